#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "game/progression/player_cosmetics.pb.h"
#include "game/progression/tuning_achievements.pb.h"
#include "game/templates/tuning_rewards.pb.h"

namespace game {

// Filling the day's ladder, its day index and its cap are the state's rules
// (TurnProgressChestState.h); these read the rest of the tuning.

// The achievement action an opened chest counts: gold, silver, else wood.
AchievementScoreActionType GetChestOpenedAction(const std::string& chestType);
// The player counter "chest_opened_" + type counts the first openings of a type, up to this many.
std::string GetChestOpenedCounterName(const std::string& chestType);
inline constexpr std::int32_t ChestOpenedCountLimit = 5;
// Openings of "wood", "silver" and "gold" chests are also reported to the attribution service.
bool IsAttributedChestType(const std::string& chestType);

// Whether the chest at `chestIndex` can still be reached today (the play
// button of the open-a-chest achievements): always without a ladder of today;
// never once today's ladder is capped; else when it is not below the chest the
// player works towards (the next once the current one is open).
bool CanStillReachChest(const TurnProgressChestComponent& chests, const TurnProgressChestState* state,
                        std::int32_t dayIndex, std::int32_t chestIndex);
// Points still needed for the chest the player works towards today (the next
// chest's whole goal once the current one is open); none once the day is capped.
std::optional<std::int32_t> GetPointsToNextChest(const TurnProgressChestComponent& chests,
                                                 const TurnProgressChestState* state, std::int32_t dayIndex);

// The shop's video chest shows "cooldown" until the last claim plus its
// cooldown has passed, then "active".
std::string GetShopRvChestState(const TurnProgressChestComponent& chests, const CosmeticsState* cosmetics,
                                Vevidu::Common::DateTime now);
// The shop's coin chest: why its claim fails ("cant afford"), or none.
std::optional<std::string> CheckShopPaidChest(const TurnProgressChestComponent& chests, std::int32_t coinsHeld);

}  // namespace game
