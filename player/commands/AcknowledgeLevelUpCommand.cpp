/*
 * Builds and runs the command that marks a ladder's level-ups as seen and pays what they queued.
 * The handler checks the id against the content, then against the player's own level state,
 * empties that state's reward queue and hands the rewards to the grant manager. Both checks and
 * the manager lookup come before the first change to the record, so leaving early keeps it as it
 * was.
 */
#include "player/commands/AcknowledgeLevelUpCommand.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/player/LevelState.h"

namespace Vevidu::Game {

game::PlayerCommand AcknowledgeLevelUpCommand::Create(std::int32_t levelConfigId) {
  game::PlayerCommand envelope;
  envelope.mutable_acknowledge_level_up()->set_level_config_id(levelConfigId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> AcknowledgeLevelUpCommand::ExecuteCommand(
    const game::AcknowledgeLevelUpCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  const std::int32_t id = command.level_config_id();
  const game::EntityTemplate* et = player.GetEntityTemplateById(id);
  // An id with no template and a template that is no ladder get the same error.
  if (et == nullptr || !et->components().has_level_config()) {
    return Result::FromResult(game::PlayerCommandResultError(fmt::format("no level config for etid {0}", id)));
  }
  auto& states = *player.Record().mutable_level_state();
  // A find, as operator[] would insert an empty state for a ladder the player has no state in.
  const auto state = states.find(id);
  if (state == states.end()) {
    return Result::FromResult(game::PlayerCommandResultError(fmt::format("no level state for etid {0}", id)));
  }
  // Looked up before the queue is emptied: a throw after that point would lose rewards already
  // taken off the queue.
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to grant level rewards with");
  // The queue is emptied before its rewards are granted, so that a level those
  // rewards reach keeps its own rewards queued for the next acknowledgement.
  const std::optional<std::vector<game::Grant>> rewards = game::AcknowledgeLevelUp(state->second);
  // Only a missing value means nothing was pending; a list that is present but empty still goes on
  // to the grant call.
  if (!rewards) {
    // A second dialog's close or a repeated tap: the level is seen and paid already.
    Engine::Logger::Get("Vevidu.Game.AcknowledgeLevelUpCommand")
        .Warn(fmt::format("no unseen level-up to acknowledge for etid {0}; nothing to do", id));
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  const auto commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  grants->ProcessGrants(*rewards, player, commandTime, GrantContext(GrantContextType::LevelUp));
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
