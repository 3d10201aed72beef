/*
 * Serves assets from the engine's main asset registry and keeps no state of its own. Creating an
 * asset loads its template and clones it, with failures logged and returned as null. The two plain
 * loads pass the registry's answer through without logging.
 */
#include "common/view/EngineAssetManager.h"

#include <string>

#include "engine/core/Logger.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"

namespace Vevidu::Common {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Common.EngineAssetManager"); }

}  // namespace

Engine::Node* EngineAssetManager::CreateAsset(std::string_view path, std::string_view bundleId, bool shouldCache) {
  if (!bundleId.empty()) {
    Log().Error("Bundled assets not supported yet for path " + std::string(path) + " bundle" + std::string(bundleId));
    return nullptr;
  }
  auto templ = Engine::Assets::Main().LoadTemplate(path, shouldCache);
  if (!templ) {
    Log().Error("Failed to load asset at path " + std::string(path));
    return nullptr;
  }
  // The caller gets a clone, so changing it leaves a cached template as it was for the next
  // request.
  return &Engine::Node::Clone(*templ);
}

std::shared_ptr<Engine::Node> EngineAssetManager::LoadTemplate(std::string_view path) {
  return Engine::Assets::Main().LoadTemplate(path);
}

std::shared_ptr<Engine::Sprite> EngineAssetManager::LoadSprite(std::string_view path) {
  return Engine::Assets::Main().LoadSprite(path);
}

}  // namespace Vevidu::Common
