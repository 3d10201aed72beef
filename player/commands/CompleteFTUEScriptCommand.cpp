/*
 * Marks a script complete for the player and pays its completion grants. Create takes a whole
 * template but sends only its id; the handler looks the template up again, so what is paid comes
 * from the player's content at the time the command runs. A wrong id gives an error result, while
 * a repeat gives a warning and success.
 */
#include "player/commands/CompleteFTUEScriptCommand.h"

#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand CompleteFTUEScriptCommand::Create(const game::EntityTemplate& et) {
  game::PlayerCommand envelope;
  envelope.mutable_complete_ftue_script()->set_entity_template_id(et.entity_template_id());
  return envelope;
}

Engine::Task<game::PlayerCommandResult> CompleteFTUEScriptCommand::ExecuteCommand(
    const game::CompleteFTUEScriptCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto done = [](game::PlayerCommandResult result) {
    return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
  };
  auto& log = Engine::Logger::Get("Vevidu.Game.CompleteFTUEScriptCommand");
  const std::string id = std::to_string(command.entity_template_id());
  log.Info("Executing complete ftue script command " + id);
  const game::EntityTemplate* et = player.GetEntityTemplateById(command.entity_template_id());
  if (et == nullptr) return done(game::PlayerCommandResultError("Unknown entity template: " + id));
  if (!et->components().has_uxscript()) {
    return done(game::PlayerCommandResultError("Entity template wasn't a ux script " + id));
  }
  // The only guard in this handler against paying a script twice.
  if (player.IsUXScriptComplete(*et)) {
    log.Warn("Duplicate complete fcor ftue script " + id);
    return done(game::PlayerCommandResultOK());
  }
  // Has to come before the mark: a script marked with no manager to pay it would count as a
  // duplicate on the next run and stay unpaid.
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a script's completion grants with");
  // The script already counts as complete while its grants are processed.
  player.MarkUXScriptComplete(*et);
  // A script without completion grants passes an empty list and only gains its mark.
  grants->ProcessGrants(et->components().uxscript().completion_grants(), player,
                        Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)),
                        GrantContext(GrantContextType::FTUE));
  return done(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
