/*
 * Records on the player's saved feature state that the dialog for a new feature was seen. The
 * command carries only the feature id, and execution passes that id to the schema helper without
 * looking it up in the game's templates, then answers OK.
 */
#include "player/commands/MarkGenericNewFeatureDialogSeenCommand.h"

#include <string>

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/player/FtueUnlockingFeaturesState.h"

namespace Vevidu::Game {

game::PlayerCommand MarkGenericNewFeatureDialogSeenCommand::Create(std::int32_t featureEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_mark_generic_new_feature_dialog_seen()->set_feature_entity_template_id(featureEtid);
  return envelope;
}

// The message written here is the same record field that LogFeatureUnlockedCommand reads and
// updates, so a change to its layout touches both commands.
Engine::Task<game::PlayerCommandResult> MarkGenericNewFeatureDialogSeenCommand::ExecuteCommand(
    const game::MarkGenericNewFeatureDialogSeenCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.MarkGenericNewFeatureDialogSeenCommand")
      .Info("Marking Generic New Feature Dialog Seen for feature " +
            std::to_string(command.feature_entity_template_id()));
  // Made on first use and saved with the player.
  game::MarkFeatureDialogSeen(*player.Record().mutable_ftue_unlocking_features_state(),
                              command.feature_entity_template_id());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
