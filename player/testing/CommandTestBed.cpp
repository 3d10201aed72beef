/*
 * Starts a simulation over the test's content, then takes one command at a time from the queue to
 * its result by pumping the loop.
 */
#include "player/testing/CommandTestBed.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {

CommandTestBed::CommandTestBed(const TestContentPack& pack) : content_(pack) {
  bed_ = std::make_unique<SimulationTestBed>(dir_.Path());
  // The locator gets its defaults first and then the test's templates, all before Init starts the
  // simulation.
  ServiceLocator::SetUpDefaults();
  ServiceLocator::SetGlobalEntityTemplateManager(&content_.Manager());
  if (!bed_->Init().Successful) throw std::logic_error("The simulation test bed did not start");
}

game::PlayerCommandResult CommandTestBed::Run(game::PlayerCommand command) {
  auto task = game::Enqueue(&bed_->Manager(), std::move(command));
  // At most ten pumps, so a command that never completes throws and does not hang the test.
  for (int i = 0; i < 10 && !task.IsCompleted(); ++i) bed_->Loop.Pump();
  if (!task.IsCompleted()) throw std::logic_error("The command did not complete");
  return task.Result();
}

game::Player& CommandTestBed::Record() { return Player().Record(); }

}  // namespace Vevidu::Game
