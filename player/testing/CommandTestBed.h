#pragma once

#include <memory>

#include "common/testing/TempDirectory.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "game/commands/commands.pb.h"
#include "player/testing/SimulationTestBed.h"

namespace Vevidu::Game {

class Player;

// The simulation test bed over a small content pack, with the service
// locator's default managers, its player created and current: commands run
// through the real pipeline against content the test chose.
class CommandTestBed {
 public:
  explicit CommandTestBed(const TestContentPack& pack);

  // Enqueues the command and runs it to its result, which the pipeline has
  // delivered by then (a failed command also panics the test game).
  game::PlayerCommandResult Run(game::PlayerCommand command);

  Vevidu::Game::Player& Player() { return bed_->ActivePlayer(); }
  game::Player& Record();
  SimulationTestBed& Simulation() { return *bed_; }

 private:
  Common::TempDirectory dir_;
  TestContentManager content_;
  std::unique_ptr<SimulationTestBed> bed_;
};

}  // namespace Vevidu::Game
