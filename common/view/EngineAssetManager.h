#pragma once

#include "common/view/IAssetManager.h"

namespace Vevidu::Common {

// The asset manager over the engine's asset registry: templates built once
// per path (kept only when asked to cache), sprites by path. A bundle id is
// refused, as bundled assets are not supported.
class EngineAssetManager final : public IAssetManager {
 public:
  Engine::Node* CreateAsset(std::string_view path, std::string_view bundleId, bool shouldCache) override;
  std::shared_ptr<Engine::Node> LoadTemplate(std::string_view path) override;
  std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view path) override;
};

}  // namespace Vevidu::Common
