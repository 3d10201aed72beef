/*
 * Notes on the player's record that a feature's unlock was logged. Execution looks the feature up
 * in the saved unlock state and calls the state helper only when it finds no true entry, so a
 * repeated command still answers OK but does not reach the helper.
 */
#include "player/commands/LogFeatureUnlockedCommand.h"

#include <string>

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/player/FtueUnlockingFeaturesState.h"

namespace Vevidu::Game {

game::PlayerCommand LogFeatureUnlockedCommand::Create(std::int32_t featureEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_log_feature_unlocked()->set_feature_entity_template_id(featureEtid);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> LogFeatureUnlockedCommand::ExecuteCommand(
    const game::LogFeatureUnlockedCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& log = Engine::Logger::Get("Vevidu.Game.LogFeatureUnlockedCommand");
  const std::int32_t feature = command.feature_entity_template_id();
  log.Info("Logging Feature Unlocked for feature " + std::to_string(feature));
  // Made on first use and saved with the player.
  game::FtueUnlockingFeaturesState& state = *player.Record().mutable_ftue_unlocking_features_state();
  const auto logged = state.logged_unlocks_by_feature_etid().find(feature);
  // An entry holding false is treated like a missing one, so the helper still runs for it. The
  // comparison with the end has to come first, since the end iterator must not be dereferenced.
  if (logged != state.logged_unlocks_by_feature_etid().end() && logged->second) {
    log.Info("already logged unlock, probably we queued multiple unlock commands at the same time");
  } else {
    game::LogFeatureUnlocked(state, feature);
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
