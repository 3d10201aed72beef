/*
 * Adds recording analytics to the started command bed and runs a command by calling its registry
 * entry, with no queue in between.
 */
#include "player/testing/ContentSimulationTestBed.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

ContentSimulationTestBed::ContentSimulationTestBed(const TestContentPack& pack) : CommandTestBed(pack) {
  // The base constructor has filled the locator by now, so this must come after it.
  ServiceLocator::SetAnalytics(&Analytics);
}

game::PlayerCommandResult ContentSimulationTestBed::Execute(game::PlayerCommand command) {
  // One clock reading serves both the header and the context, so the two times agree.
  const Common::DateTime now = Simulation().Time.GameTime();
  *command.mutable_header()->mutable_created_on() = game::ToTimestamp(now);
  const auto* entry = Simulation().Registry.Find(command.PlayerCommandInternal_case());
  if (entry == nullptr) throw std::logic_error("The command has no registered execution");
  PlayerCommandExecutionContext context;
  context.CurrentTime = now;
  const auto task = entry->ExecuteCommand(Player(), command, game::PlayerCommandBatch(), context);
  // Nothing pumps the loop here, so an execution that has to wait throws.
  if (!task.IsCompletedSuccessfully()) throw std::logic_error("The command did not finish at once");
  return task.Result();
}

}  // namespace Vevidu::Game
