#pragma once

#include <cstdint>

#include "game/templates/tuning_rewards.pb.h"
#include "schema/game/templates/IEntityTemplateProvider.h"

namespace game {

// The grant list of a template, for granting it by id. A missing template,
// or one without a grant list, is logged and gives null: nothing is granted.
const GrantListComponent* FindGrantList(Vevidu::Game::IEntityTemplateProvider& templates,
                                        std::int32_t entityTemplateId);

}  // namespace game
