/*
 * Packs developer actions into admin command envelopes. The action type decides what the general
 * string and integer arguments mean, and AdminManager reads them back by the same convention, so
 * both sides must change together. Developer actions share one type and are told apart by the name
 * in the string argument, which has to match AdminManager's comparison letter for letter; a name
 * it does not know changes nothing and still answers OK.
 */
#include "features/devtools/AdminCommand.h"

namespace Vevidu::Game {

game::PlayerCommand AdminCommand::Create(game::AdminActionType actionType) {
  game::PlayerCommand envelope;
  envelope.mutable_admin()->set_action_type(actionType);
  return envelope;
}

game::PlayerCommand AdminCommand::ResourceGrant(const game::EntityTemplate& entityTemplate, std::int32_t incrementBy) {
  auto envelope = Create(game::AdminActionTypeGrantResource);
  // The resource goes first and the amount second; the counter commands carry their amount in the
  // first integer, since the string names the counter.
  envelope.mutable_admin()->set_int_argument(entityTemplate.entity_template_id());
  envelope.mutable_admin()->set_int_argument2(incrementBy);
  return envelope;
}

game::PlayerCommand AdminCommand::TestCounter(const std::string& counterName, std::int32_t incrementBy) {
  auto envelope = Create(game::AdminActionTypeTestCounter);
  envelope.mutable_admin()->set_string_argument(counterName);
  envelope.mutable_admin()->set_int_argument(incrementBy);
  return envelope;
}

game::PlayerCommand AdminCommand::SetCounter(const std::string& counterName, std::int32_t newValue) {
  auto envelope = Create(game::AdminActionTypeSetCounter);
  envelope.mutable_admin()->set_string_argument(counterName);
  envelope.mutable_admin()->set_int_argument(newValue);
  return envelope;
}

// The name occupies the first string argument, so an action with text of its own, such as the push
// notification, sends it in the second.
game::PlayerCommand AdminCommand::DevAction(const char* actionName, std::int32_t intArgument, std::int32_t intArgument2,
                                            const std::string& stringArgument2) {
  auto envelope = Create(game::AdminActionTypeDevAction);
  auto& admin = *envelope.mutable_admin();
  admin.set_string_argument(actionName);
  admin.set_int_argument(intArgument);
  admin.set_int_argument2(intArgument2);
  admin.set_string_argument2(stringArgument2);
  return envelope;
}

game::PlayerCommand AdminCommand::ResetDailyBonus() { return DevAction("ResetDailyBonus"); }

game::PlayerCommand AdminCommand::SetDailyPuzzleScore(std::int32_t dailyLevelId, std::int32_t scoreCount) {
  return DevAction("DailyPuzzleScore", dailyLevelId, scoreCount);
}

// The amount is added to the offset already stored, so repeated commands add up.
game::PlayerCommand AdminCommand::AdvanceDailyPuzzle(std::int32_t amt) { return DevAction("AdvanceDailyPuzzle", amt); }

game::PlayerCommand AdminCommand::ToggleLetterCheat() { return DevAction("ToggleLetterCheat"); }

game::PlayerCommand AdminCommand::ZeroCoins() { return DevAction("ZeroCoins"); }

// Takes a total, not an increment: sent twice with the same amount, the second changes nothing.
game::PlayerCommand AdminCommand::SetResource(std::int32_t resourceEtid, std::int32_t amount) {
  return DevAction("SetResource", resourceEtid, amount);
}

game::PlayerCommand AdminCommand::SkipFtue() { return DevAction("SkipFtue"); }

game::PlayerCommand AdminCommand::SendPushNotificationToSelf(const std::string& text) {
  return DevAction("PushNotifToSelf", 0, 0, text);
}

game::PlayerCommand AdminCommand::SendBulkPushNotificationsToSelf() { return DevAction("PushBulkNotifToSelf"); }

game::PlayerCommand AdminCommand::LoadTestImages() { return DevAction("LoadTestImages"); }

game::PlayerCommand AdminCommand::DuelJourneyBoss() { return DevAction("DuelJourneyBoss"); }

// The season is the key of the entry that is removed from the league rewards.
game::PlayerCommand AdminCommand::ClearLeagueSeasonRewards(std::int32_t season) {
  return DevAction("ClearLeagueSeasonRewards", season);
}

}  // namespace Vevidu::Game
