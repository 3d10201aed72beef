#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Node;
class Sprite;
}  // namespace Engine

namespace Vevidu::Common {

// The application's asset manager as the view helpers see it: view-object
// templates and sprites by resource path. The shell's manager implements it
// and installs itself in the service locator; until then the engine's asset registry
// answers (EngineAssetManager).
class IAssetManager {
 public:
  virtual ~IAssetManager() = default;

  // A new instance of the template at `path`, a root of the world; null (and
  // the manager's error log) when there is none or a bundle is named.
  virtual Engine::Node* CreateAsset(std::string_view path, std::string_view bundleId, bool shouldCache) = 0;
  // The template at `path` without an instance; null when missing.
  virtual std::shared_ptr<Engine::Node> LoadTemplate(std::string_view path) = 0;
  virtual std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view path) = 0;
};

}  // namespace Vevidu::Common
