#pragma once

#include "game/commands/commands.pb.h"
#include "player/testing/CommandTestBed.h"
#include "player/testing/FakeAnalytics.h"

namespace Vevidu::Game {

// The command test bed with analytics that record what reaches them, and a
// way to run a command's execution directly.
class ContentSimulationTestBed : public CommandTestBed {
 public:
  explicit ContentSimulationTestBed(const TestContentPack& pack);

  // Runs the command's registered execution on the player directly, with a
  // header stamped at the game clock's now: a failure returns its result
  // without stopping the pipeline, so a test may try several.
  game::PlayerCommandResult Execute(game::PlayerCommand command);

  FakeAnalytics Analytics;
};

}  // namespace Vevidu::Game
