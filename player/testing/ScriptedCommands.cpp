/*
 * Routes each admin command of a registry to the script named by its string argument, so a test
 * makes a command with Make and supplies its behaviour with Add or AddSync.
 */
#include "player/testing/ScriptedCommands.h"

#include <stdexcept>

#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

ScriptedCommands::ScriptedCommands(PlayerCommandRegistry& registry, bool urgent) {
  // The registered function keeps a pointer to this object, which must therefore outlive any
  // command the registry runs. The script is looked up when the command executes, so scripts may
  // be added or replaced after registration.
  registry.Register(
      game::PlayerCommand::kAdmin,
      [this](Player& player, const game::PlayerCommand& command, const game::PlayerCommandBatch& batch,
             PlayerCommandExecutionContext& context) {
        const auto script = scripts_.find(command.admin().string_argument());
        if (script == scripts_.end()) throw std::logic_error("No script " + command.admin().string_argument());
        return script->second(player, command, batch, context);
      },
      PlayerCommandTraits{.Urgent = urgent});
}

void ScriptedCommands::AddSync(const std::string& name, std::function<void(Player&)> body) {
  Add(name, [body = std::move(body)](Player& player, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                     PlayerCommandExecutionContext&) {
    body(player);
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  });
}

game::PlayerCommand ScriptedCommands::Make(const std::string& name) {
  game::PlayerCommand command;
  command.mutable_admin()->set_string_argument(name);
  return command;
}

}  // namespace Vevidu::Game
