/*
 * Runs player commands in tests against a content pack, either through the simulation manager's
 * queue or directly on the player. The constructor installs the locator's defaults, templates and
 * analytics before starting the simulation, since the start binds the player to that content. Sim
 * is declared after the content and so is destroyed before it.
 */
#include "player/ContentSimulationTestBed.h"

#include <stdexcept>

#include "player/Player.h"
#include "player/PlayerCommandEnqueue.h"
#include "player/PlayerCommandExecutionContext.h"
#include "player/ServiceLocator.h"
#include "schema/game/TimestampExtensions.h"

namespace Vevidu::Game {

ContentSimulationTestBed::ContentSimulationTestBed(const TestContentPack& pack) : content_(pack), Sim(dir_.Path()) {
  ServiceLocator::SetUpDefaults();
  ServiceLocator::SetGlobalEntityTemplateManager(&content_.Manager());
  ServiceLocator::SetAnalytics(&Analytics);
  // Init binds the new player to the content and makes it the current one.
  if (!Sim.Init().Successful) throw std::logic_error("The simulation did not start");
}

// The locator must let go of the template manager before the members, and with them the content
// that owns it, are destroyed.
ContentSimulationTestBed::~ContentSimulationTestBed() { ServiceLocator::SetGlobalEntityTemplateManager(nullptr); }

game::Player& ContentSimulationTestBed::Record() { return ThePlayer().Record(); }

game::PlayerCommandResult ContentSimulationTestBed::Run(game::PlayerCommand command) {
  const auto task = game::Enqueue(&Sim.Manager(), std::move(command));
  // The limit of 100 pumps turns a command that never finishes into a thrown error instead of a
  // hung test.
  for (int i = 0; i < 100 && !task.IsCompleted(); ++i) Sim.Loop.Pump();
  if (!task.IsCompletedSuccessfully()) throw std::logic_error("The command's result did not arrive");
  return task.Result();
}

game::PlayerCommandResult ContentSimulationTestBed::Execute(game::PlayerCommand command) {
  *command.mutable_header()->mutable_created_on() = game::ToTimestamp(Sim.Time.GameTime());
  const auto* entry = Sim.Registry.Find(command.PlayerCommandInternal_case());
  if (entry == nullptr) throw std::logic_error("The command has no registered execution");
  PlayerCommandExecutionContext context;
  context.CurrentTime = Sim.Time.GameTime();
  const auto task = entry->ExecuteCommand(ThePlayer(), command, game::PlayerCommandBatch(), context);
  // Nothing pumps the loop here, so only executions that complete without waiting can be run this
  // way.
  if (!task.IsCompletedSuccessfully()) throw std::logic_error("The command did not finish at once");
  return task.Result();
}

}  // namespace Vevidu::Game
