#include "schema/game/templates/GrantListComponent.h"

#include <string>

#include "engine/core/Logger.h"

namespace game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GrantListComponent"); }

}  // namespace

const GrantListComponent* FindGrantList(Vevidu::Game::IEntityTemplateProvider& templates,
                                        std::int32_t entityTemplateId) {
  const EntityTemplate* et = templates.GetEntityTemplateById(entityTemplateId);
  if (et == nullptr) {
    Log().Error("Couldn't find a grant list by id " + std::to_string(entityTemplateId));
    return nullptr;
  }
  if (!et->components().has_grant_list()) {
    Log().Error("Entity template " + std::to_string(entityTemplateId) + " wasn't a grant list");
    return nullptr;
  }
  return &et->components().grant_list();
}

}  // namespace game
