#pragma once

#include <filesystem>

#include "common/TestTempDirectory.h"
#include "content/TestContentManager.h"
#include "content/TestContentPack.h"
#include "game/commands.pb.h"
#include "player/FakeAnalytics.h"
#include "player/SimulationTestBed.h"

namespace Vevidu::Game {

// A simulation manager whose player is bound to a content pack the test
// built, with the service locator's default managers (requirements, grants,
// levels, conversion): for commands and managers that read content and
// enqueue commands of their own. The player is the game state's current one.
class ContentSimulationTestBed {
 public:
  explicit ContentSimulationTestBed(const TestContentPack& pack);
  ~ContentSimulationTestBed();
  ContentSimulationTestBed(const ContentSimulationTestBed&) = delete;
  ContentSimulationTestBed& operator=(const ContentSimulationTestBed&) = delete;

  Player& ThePlayer() { return Sim.ActivePlayer(); }
  game::Player& Record();
  EntityTemplateManager& Templates() { return content_.Manager(); }

  // Enqueues the command and runs the task pump until its result is in; the
  // result, successful or not. The command time is the game clock's now.
  game::PlayerCommandResult Run(game::PlayerCommand command);
  // Runs the command's registered execution on the player directly, with a
  // header stamped at the game clock's now: a failure returns its result
  // without stopping the pipeline, so a test may try several.
  game::PlayerCommandResult Execute(game::PlayerCommand command);

 private:
  Common::TestTempDirectory dir_;
  TestContentManager content_;

 public:
  SimulationTestBed Sim;
  FakeAnalytics Analytics;
};

}  // namespace Vevidu::Game
