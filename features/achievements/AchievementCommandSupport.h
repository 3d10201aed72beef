#pragma once

#include <cstdint>

#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;

// The achievement template a command names; null for an id the content does
// not know or a template without an achievement.
const game::EntityTemplate* FindAchievementTemplate(Player& player, std::int32_t achievementEtid);

}  // namespace Vevidu::Game
