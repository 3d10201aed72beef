/*
 * Builds and executes the two player commands that follow a forced interstitial: one records that
 * it was viewed, the other whether the player accepted it. Create fills an envelope, the registry
 * entry ties its case to the command type, and ExecuteCommand changes the player record. Both
 * commands share the forced presentation state stored under the entity template id, where the view
 * resets the pacing counters and the result keeps the reject streak.
 */
#include "features/ads/ForcedPromptCommands.h"

#include "common/hub/GameState.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "features/ads/GameAdTuning.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RecordForcedInterstitialCommands"); }

// The commands do all their work before returning, so they hand back a task that is already
// completed.
Engine::Task<game::PlayerCommandResult> Ok() {
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace

// The case and the accessor must name the same envelope field that the command's Create fills, or
// the payload would not reach its command.
void ForcedPromptCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<RecordForcedInterstitialViewedCommand>(Envelope::kViewedInterstitial,
                                                           &Envelope::viewed_interstitial);
  registry.Register<RecordForcedInterstitialResultCommand>(Envelope::kRecordForcedInterstitialResult,
                                                           &Envelope::record_forced_interstitial_result);
}

game::PlayerCommand RecordForcedInterstitialViewedCommand::Create(const std::string& placementId,
                                                                  std::int32_t entityTemplateId) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_viewed_interstitial();
  command.set_placement_id(placementId);
  command.set_entity_template_id(entityTemplateId);
  // The step count is taken when the command is created and travels with it; execution stores that
  // number rather than computing it again. With no player record the field keeps its default.
  if (const game::Player* record = GameState::PlayerRecord())
    command.set_ads_step_count(GameAdTuning::GetSteps(*record));
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordForcedInterstitialViewedCommand::ExecuteCommand(
    const game::RecordForcedInterstitialViewedCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext& context) {
  Log().Info("Recording player viewed a forced interstitial " + command.placement_id());
  game::Player& record = player.Record();
  // Indexing the map adds an empty state for an id seen for the first time, so the first prompt
  // needs no setup.
  game::ForcedPresentationState& state = (*record.mutable_forced_presentations())[command.entity_template_id()];
  // Taken once from the execution context, so the stamps written below are identical.
  const google::protobuf::Timestamp now = game::ToTimestamp(context.CurrentTime);
  const bool forced = command.entity_template_id() == KnownETs::InterstitialAdEtid;
  const bool highCpm = command.entity_template_id() == KnownETs::HighCpmInterstitialAdEtid;
  // Both interstitial kinds add to the lifetime total, but only the plain forced one adds to the
  // daily count. For example, one of each raises the total by 2 and the daily count by 1.
  if (forced || highCpm) {
    auto& history = *record.mutable_player_history();
    history.set_forced_interstitials_seen(history.forced_interstitials_seen() + 1);
  }
  if (forced) {
    record.set_ads_last_forced_step_count(command.ads_step_count());
    *record.mutable_ads_last_forced_timestamp() = now;
    record.set_ads_daily_interstitial_count(record.ads_daily_interstitial_count() + 1);
  }
  // The high CPM kind keeps its own step count and timestamp, so showing one does not overwrite
  // the last values of the other.
  if (highCpm) {
    record.set_highcpm_ads_last_forced_step_count(command.ads_step_count());
    *record.mutable_highcpm_ads_last_forced_timestamp() = now;
  }
  // These resets apply to whichever template id was given, not just the two interstitials above.
  // The reject streak is left for the result command.
  state.set_levels_since_last_forced_interstitial(0);
  state.set_turns_since_last_forced_interstitial(0);
  *state.mutable_last_forced_interstitial() = now;
  return Ok();
}

game::PlayerCommand RecordForcedInterstitialResultCommand::Create(std::int32_t entityTemplateId, bool result) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_record_forced_interstitial_result();
  command.set_entity_template_id(entityTemplateId);
  command.set_result(result);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordForcedInterstitialResultCommand::ExecuteCommand(
    const game::RecordForcedInterstitialResultCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Log().Info("Executing RecordForcedInterstitialResult command.");
  game::ForcedPresentationState& state =
      (*player.Record().mutable_forced_presentations())[command.entity_template_id()];
  // Any acceptance ends the streak: refuse, refuse, accept, refuse gives 1, 2, 0, 1.
  if (command.result()) {
    state.set_reject_streak(0);
  } else {
    state.set_reject_streak(state.reject_streak() + 1);
    Log().Debug(ET::GetName(command.entity_template_id()) + " RejectStreak: " + std::to_string(state.reject_streak()));
  }
  return Ok();
}

}  // namespace Vevidu::Game
