#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/minigames/tuning_temple.pb.h"
#include "schema/game/player/IEngagementModifier.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The window and the player's period record are the state's rules
// (TempleState.h); these read the rest of the tuning.

// Unlocked, inside the schedule's window and with fewer than five doors open.
// A temple without a schedule is never active.
bool IsTempleActive(const TempleComponent& temple, Vevidu::Common::DateTime now, bool featureUnlocked,
                    std::int32_t doorsCompleted);

// The chest of the door opened next, after that many doors; null past the fifth
// door or past the configured doors.
const TempleDoorConfig* GetTempleDoorConfig(const TempleComponent& temple, std::int32_t doorsCompleted);

// The first pickaxe tier whose requirements pass; null when none does.
const TemplePickaxeConfig* GetTemplePickaxeConfig(const TempleComponent& temple, const RequirementCheck& requirements);
// Gems for one pickaxe: the tier's price, 20 without a tier.
std::int32_t GetTemplePickaxeCost(const TempleComponent& temple, const RequirementCheck& requirements);
// Pickaxes per match for the player: the tier's count scaled by the engagement
// modifier "temple", 0 without a tier. `engagement` may be null.
std::int32_t GetTempleMatchPickaxeCount(const TempleComponent& temple, const RequirementCheck& requirements,
                                        const IEngagementModifier* engagement);

}  // namespace game
