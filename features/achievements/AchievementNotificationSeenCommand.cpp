/*
 * Marks an achievement's reached tiers as notified, from building the command envelope to
 * executing it. Execution looks up the template and the player's record by etid, measures the
 * highest claimable tier and stores it in the record, where the manager's pending-notification
 * check compares against it. The command carries just the etid, so the tier comes from the
 * player's state at execution and not from the sender.
 */
#include "features/achievements/AchievementNotificationSeenCommand.h"

#include "common/hub/GameTime.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementCommandSupport.h"
#include "features/achievements/AchievementRecords.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AchievementNotificationSeenCommand"); }

}  // namespace

game::PlayerCommand AchievementNotificationSeenCommand::Create(std::int32_t achievementEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_achievement_notification_seen()->set_achievement_etid(achievementEtid);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> AchievementNotificationSeenCommand::ExecuteCommand(
    const game::AchievementNotificationSeenCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Log().Info("Executing AchievementNotificationSeen command.");
  const std::int32_t etid = command.achievement_etid();
  const game::EntityTemplate* et = FindAchievementTemplate(player, etid);
  auto& states = *player.Record().mutable_achievement_states();
  const auto found = states.find(etid);
  // Without a record there is nowhere to keep the mark; the command still succeeds.
  if (et != nullptr && found != states.end()) {
    game::AchievementState& state = found->second;
    // The context reads the same record that is written here. The new index is worked out before
    // the setter runs, so the old mark is still in place while the tiers are judged.
    state.set_notif_tier_index(game::GetHighestClaimableTierIndex(
        et->components().achievement(), MakeAchievementContext(player, *et, &state, GameTime::Now())));
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
