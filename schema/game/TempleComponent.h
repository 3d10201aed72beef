#pragma once

#include <cstdint>
#include <optional>

#include "game/player_minigames.pb.h"
#include "game/tuning_temple.pb.h"
#include "schema/game/IEngagementModifier.h"
#include "schema/game/IRequirementCheck.h"

namespace game {

// Times are whole Unix seconds of the game clock, the fraction dropped.

inline constexpr std::int32_t TempleDoorCount = 5;
// Purchases with currency per temple period, whatever `pickaxe_purchase_limit` says.
inline constexpr std::int32_t TemplePickaxePurchasesPerPeriod = 5;
// Pickaxes a player holds at the start of each temple period.
inline constexpr std::int32_t TempleStartingPickaxes = 1;

// One opening of the temple; both ends belong to it.
struct TempleWindow {
  std::int64_t start = 0;
  std::int64_t end = 0;
};
// The window of the cycle that `now` falls in: windows start every
// `recur_duration` from `start_time`, before it too. A `recur_duration` of 0
// (or less) is a single window from `start_time`. None without a schedule.
std::optional<TempleWindow> GetTempleWindow(const TempleComponent& temple, std::int64_t now);
bool IsInTempleWindow(const TempleWindow& window, std::int64_t now);
// Unlocked, inside the window and with fewer than five doors open.
bool IsTempleActive(const TempleComponent& temple, std::int64_t now, bool featureUnlocked, std::int32_t doorsCompleted);

// The player's temple belongs to another period (or there is none yet): it
// starts afresh, with the window start as its id and exactly one pickaxe.
bool IsNewTemplePeriod(const TempleWindow& window, const TempleState* state);
TempleState MakeTemplePeriodState(const TempleWindow& window);

// The chest of the door opened next, after that many doors; null past the fifth
// door or past the configured doors.
const TempleDoorConfig* GetTempleDoorConfig(const TempleComponent& temple, std::int32_t doorsCompleted);

// The first pickaxe tier whose requirements pass; null when none does.
const TemplePickaxeConfig* GetTemplePickaxeConfig(const TempleComponent& temple, const IRequirementCheck& requirements);
// Gems for one pickaxe: the tier's price, 20 without a tier.
std::int32_t GetTemplePickaxeCost(const TempleComponent& temple, const IRequirementCheck& requirements);
// Pickaxes per match for the player: the tier's count scaled by the engagement
// modifier "temple", 0 without a tier. `engagement` may be null.
std::int32_t GetTempleMatchPickaxeCount(const TempleComponent& temple, const IRequirementCheck& requirements,
                                        const IEngagementModifier* engagement);

}  // namespace game
