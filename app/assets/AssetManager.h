#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "common/view/IAssetManager.h"

namespace Engine {
class Node;
class Sprite;
struct TextAsset;
}  // namespace Engine

namespace Vevidu::Game {

// Assets packed into the app (templates, sprites, texts) by resource path,
// with a per-path cache that is filled only when a caller asks and read by
// every request. Bundles are not supported. Every failure is an error log
// and an empty answer, never an exception. Main thread only.
class AssetManager final : public Common::IAssetManager {
 public:
  using Cached =
      std::variant<std::shared_ptr<Engine::Node>, std::shared_ptr<Engine::Sprite>, std::shared_ptr<Engine::TextAsset>>;

  void Init() { loadedObjects_.clear(); }

  // T is Engine::Node (a template), Engine::Sprite or Engine::TextAsset.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view path, std::string_view bundleId, bool shouldCache);

  Engine::Node* CreateAsset(std::string_view path, std::string_view bundleId, bool shouldCache) override;
  std::shared_ptr<Engine::Node> LoadTemplate(std::string_view path) override;
  std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view path) override;

 private:
  std::map<std::string, Cached, std::less<>> loadedObjects_;
};

}  // namespace Vevidu::Game
