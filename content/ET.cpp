/*
 * Lookups that ask the service locator for the template manager on each call and forward to it, so
 * a change of manager takes effect at the next call. All go through one helper that logs the
 * absence of a manager, after which each gives its own fallback.
 */
#include "content/ET.h"

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ET"); }

// Can return null, so callers must test the result; `operation` only names the entry point in the
// log.
EntityTemplateManager* Templates(const char* operation) {
  EntityTemplateManager* templates = Vevidu::Game::ServiceLocator::GlobalEntityTemplateManager();
  if (templates == nullptr) Log().Error(std::string("Called ET.") + operation + " without a current player");
  return templates;
}

}  // namespace

const game::EntityTemplate* ET::Get(std::int32_t etid) {
  EntityTemplateManager* templates = Templates("Get");
  return templates == nullptr ? nullptr : templates->GetEntityTemplateById(etid);
}

std::string ET::GetName(std::int32_t etid) {
  EntityTemplateManager* templates = Templates("GetName");
  // The manager gives the same "unknown" for an id its index lacks, so the text alone does not
  // tell the two cases apart.
  return templates == nullptr ? "unknown" : templates->GetEntityTemplateName(etid);
}

std::string ET::GetName(const game::EntityTemplate* et) {
  EntityTemplateManager* templates = Templates("GetName");
  return templates == nullptr ? "unknown" : templates->GetEntityTemplateName(et);
}

}  // namespace Vevidu::Game
