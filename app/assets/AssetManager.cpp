/*
 * Answers requests for packed templates, sprites and texts from a per-path cache or, on a miss,
 * from Engine::Assets. The other loading methods end in the LoadAsset template, which gets its
 * engine loader and its printed type name from AssetKind. The path alone is the cache key, so a
 * path holds one kind at a time.
 */
#include "app/assets/AssetManager.h"

#include "engine/core/Logger.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AssetManager"); }

// Has no general definition, so LoadAsset with another type fails to compile.
template <class T>
struct AssetKind;
template <>
struct AssetKind<Engine::Node> {
  static constexpr const char* Name = "Engine.Node";
  static std::shared_ptr<Engine::Node> Load(std::string_view path) {
    return Engine::Assets::Main().LoadTemplate(path, false);
  }
};
template <>
struct AssetKind<Engine::Sprite> {
  static constexpr const char* Name = "Engine.Sprite";
  static std::shared_ptr<Engine::Sprite> Load(std::string_view path) { return Engine::Assets::Main().LoadSprite(path); }
};
template <>
struct AssetKind<Engine::TextAsset> {
  static constexpr const char* Name = "Engine.TextAsset";
  static std::shared_ptr<Engine::TextAsset> Load(std::string_view path) {
    return Engine::Assets::Main().LoadText(path);
  }
};

// The case numbers follow the order of the alternatives in AssetManager::Cached; change both
// together, or the log names the wrong kind.
const char* KindName(const AssetManager::Cached& cached) {
  switch (cached.index()) {
    case 0: return AssetKind<Engine::Node>::Name;
    case 1: return AssetKind<Engine::Sprite>::Name;
    default: return AssetKind<Engine::TextAsset>::Name;
  }
}

}  // namespace

template <class T>
std::shared_ptr<T> AssetManager::LoadAsset(std::string_view path, std::string_view bundleId, bool shouldCache) {
  const std::string pathText(path);
  // Comes before the cache lookup, so a bundle request fails even when its path is cached.
  if (!bundleId.empty()) {
    Log().Error("Bundled assets not supported yet for path " + pathText + " bundle" + std::string(bundleId));
    return nullptr;
  }
  if (const auto cached = loadedObjects_.find(path); cached != loadedObjects_.end()) {
    // get_if gives null when the entry holds another kind; the request is then refused and the
    // entry stays.
    if (const auto* asset = std::get_if<std::shared_ptr<T>>(&cached->second)) return *asset;
    Log().Error("Failed cast asset at path " + pathText + " - asset was " + KindName(cached->second) +
                " and cannot be cast to " + AssetKind<T>::Name);
    return nullptr;
  }
  auto asset = AssetKind<T>::Load(path);
  if (!asset) {
    Log().Error("Failed to load asset at path " + pathText);
    return nullptr;
  }
  // Failed loads have returned by now, so no null is cached and a missing path is tried again next
  // time.
  if (shouldCache) loadedObjects_.insert_or_assign(pathText, asset);
  return asset;
}

// The template's body is in this file, so other files can link only against the kinds instantiated
// here.
template std::shared_ptr<Engine::Node> AssetManager::LoadAsset<Engine::Node>(std::string_view, std::string_view, bool);
template std::shared_ptr<Engine::Sprite> AssetManager::LoadAsset<Engine::Sprite>(std::string_view, std::string_view,
                                                                                 bool);
template std::shared_ptr<Engine::TextAsset> AssetManager::LoadAsset<Engine::TextAsset>(std::string_view,
                                                                                       std::string_view, bool);

// The caller gets a clone, never the shared template; the local pointer keeps the template alive
// while it is copied.
Engine::Node* AssetManager::CreateAsset(std::string_view path, std::string_view bundleId, bool shouldCache) {
  const auto templ = LoadAsset<Engine::Node>(path, bundleId, shouldCache);
  return templ ? &Engine::Node::Clone(*templ) : nullptr;
}

std::shared_ptr<Engine::Node> AssetManager::LoadTemplate(std::string_view path) {
  return LoadAsset<Engine::Node>(path, {}, false);
}

std::shared_ptr<Engine::Sprite> AssetManager::LoadSprite(std::string_view path) {
  return LoadAsset<Engine::Sprite>(path, {}, false);
}

}  // namespace Vevidu::Game
