#pragma once

#include <cstdint>
#include <string>

#include "game/commands/commands.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// The developer tools' one command for changing the record directly. Each
// factory answers an envelope without a header, ready for `Enqueue`; the
// execution is registered by `AdminCommands` next to `AdminManager`.
class AdminCommand {
 public:
  static game::PlayerCommand Create(game::AdminActionType actionType);
  static game::PlayerCommand ResourceGrant(const game::EntityTemplate& entityTemplate, std::int32_t incrementBy);
  static game::PlayerCommand TestCounter(const std::string& counterName, std::int32_t incrementBy);
  static game::PlayerCommand SetCounter(const std::string& counterName, std::int32_t newValue);

  // Named developer actions.
  static game::PlayerCommand ResetDailyBonus();
  static game::PlayerCommand SetDailyPuzzleScore(std::int32_t dailyLevelId, std::int32_t scoreCount);
  static game::PlayerCommand AdvanceDailyPuzzle(std::int32_t amt);
  static game::PlayerCommand ToggleLetterCheat();
  static game::PlayerCommand ZeroCoins();
  // Grants whatever brings the resource to `amount`.
  static game::PlayerCommand SetResource(std::int32_t resourceEtid, std::int32_t amount);
  static game::PlayerCommand SkipFtue();
  static game::PlayerCommand SendPushNotificationToSelf(const std::string& text);
  static game::PlayerCommand SendBulkPushNotificationsToSelf();
  static game::PlayerCommand LoadTestImages();
  static game::PlayerCommand DuelJourneyBoss();
  static game::PlayerCommand ClearLeagueSeasonRewards(std::int32_t season);

 private:
  static game::PlayerCommand DevAction(const char* actionName, std::int32_t intArgument = 0,
                                       std::int32_t intArgument2 = 0, const std::string& stringArgument2 = "");
};

}  // namespace Vevidu::Game
