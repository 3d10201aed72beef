#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/TestTempDirectory.h"
#include "common/time/ITimeManager.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "content/testing/TestContentServices.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "match/play/MatchServices.h"
#include "match/play/PellmoraGameManager.h"
#include "player/testing/FakeAnalytics.h"
#include "player/testing/SimulationTestBed.h"
#include "services/social/MatchManager.h"

namespace Vevidu::Game::Testing {

// A game clock that starts at a fixed UTC time and moves with the engine
// clock's real time, so that the bed's TestLoop drives it.
class RealtimeGameClock : public ITimeManager {
 public:
  explicit RealtimeGameClock(Common::DateTime start) : start_(start) {}
  void Update() override {}
  Common::DateTime GameTime() const override;

 private:
  Common::DateTime start_;
};

// The command pipeline with a new player (id SimulationTestBed::PlayerId)
// made current, content from the test's pack with the requirement doubles,
// the match commands registered, the match-play service over a social match
// table, an analytics double and the real-time game clock. Installed for its
// lifetime.
class MatchCommandTestBed {
 public:
  explicit MatchCommandTestBed(const TestContentPack& pack);
  ~MatchCommandTestBed();
  MatchCommandTestBed(const MatchCommandTestBed&) = delete;
  MatchCommandTestBed& operator=(const MatchCommandTestBed&) = delete;

  Player& ActivePlayer() { return bed_.ActivePlayer(); }
  game::Player& Record();
  Engine::TestLoop& Loop() { return bed_.Loop; }
  FakeStats& Stats() { return bed_.Stats; }
  LocalSimulationManager& Simulation() { return bed_.Manager(); }
  // Where a test registers doubles of commands that other features execute.
  PlayerCommandRegistry& Registry() { return bed_.Registry; }

  // Hands the command to the pipeline; the task of its result.
  Engine::Task<game::PlayerCommandResult> Enqueue(game::PlayerCommand command);
  // Runs the command and gives its result; a task that did not complete with one is a test failure.
  game::PlayerCommandResult Run(game::PlayerCommand command);
  // Pumps the loop until the task has finished and gives its outcome: its
  // value, or its fault rethrown. A task that does not finish is a test
  // failure (std::logic_error).
  template <class T>
  T Await(const Engine::Task<T>& task) {
    constexpr int kMaxPumps = 50;
    for (int i = 0; i < kMaxPumps && !task.IsCompleted(); ++i) Loop().Pump();
    if (!task.IsFaulted() && !task.IsCompletedSuccessfully()) throw std::logic_error("The task did not finish");
    return task.Result();
  }

  // A local match of the player against the bot in that mode, in progress.
  game::LocalMatch& AddLocalMatch(const std::string& matchId, const std::string& mode = "classic",
                                  bool turnBased = false);

  Common::TestTempDirectory Directory;
  TestContentManager Content;
  Services::Social::MatchManager Matches;
  PellmoraGameManager Pellmora;
  FakeAnalytics Analytics;
  RealtimeGameClock Clock;

 private:
  SimulationTestBed bed_;
  TestContentServices services_;
  MatchServices::Scope scope_;
};

}  // namespace Vevidu::Game::Testing
