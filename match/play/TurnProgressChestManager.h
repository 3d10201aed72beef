#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/templates/tuning_rewards.pb.h"
#include "schema/game/templates/RandomRolls.h"

namespace Vevidu::Game {

class ILocalNotifManager;
class Player;

// The daily chain of turn-progress chests as the screens and the turn end see
// it. It keeps no state: the chain lives in the player record's
// `turn_progress_chest_state`, which only the turn-end command changes. All
// times here are local readings; the chain starts again at local midnight.
class TurnProgressChestManager {
 public:
  // The chest tuning of the feature template (111795) in the current player's
  // content; null when the template or its component is missing.
  static const game::TurnProgressChestComponent* TurnProgressChestComponent();
  static bool IsFeatureUnlocked();

  // Whole days, fraction dropped, from 16 April 2023 00:00 local time to the
  // local reading `nowLocal`: the day changes at local midnight.
  static std::int32_t GetCurrentDailyIndex(Common::DateTime nowLocal);

  // The player has a chain and it belongs to another day than `nowLocal`'s.
  static bool IsStateProgressExpired(const Player& player, Common::DateTime nowLocal);
  // Today's chain has filled its last chest: further turns add nothing until midnight.
  static bool IsStateCapped(const Player& player, Common::DateTime nowLocal);

  // Puts the chest's reminders on the schedule: "turn_progress_chest_expiry"
  // at 20:00 today while that is ahead and the day is not capped, and
  // "turn_progress_chest_new" at 09:00 plus one drawn offset of 0 to 30
  // minutes on each of the next seven days. Nothing while the feature is locked.
  static void ScheduleLocalNotifications(const Player& player, Common::DateTime nowLocal,
                                         ILocalNotifManager& notifications, const game::RollInclusive& minutes);
  // The same with the service locator's notification manager (none: nothing)
  // and a uniform draw of the device's random source.
  static void ScheduleLocalNotifications(const Player& player, Common::DateTime nowLocal);
};

}  // namespace Vevidu::Game
