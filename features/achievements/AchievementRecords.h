#pragma once

#include <cstdint>
#include <string>

#include "common/time/DateTime.h"
#include "game/player/player.pb.h"
#include "game/progression/player_achievements.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/progression/AchievementComponent.h"

namespace Vevidu::Game {

class Player;

// The player's record of an achievement; null when there is none, which
// readers take as a fresh record. Only commands create records.
const game::AchievementState* FindAchievementState(const game::Player& record, std::int32_t achievementEtid);
// Inside a command: the record, made (nothing notified, created at `now`) when missing.
game::AchievementState& GetOrCreateAchievementState(Player& player, std::int32_t achievementEtid, Common::DateTime now);

// What the tier rules read for one achievement of the player at `now`.
game::AchievementContext MakeAchievementContext(Player& player, const game::EntityTemplate& achievementEt,
                                                const game::AchievementState* state, Common::DateTime now);

}  // namespace Vevidu::Game
