#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "common/time/ITimeManager.h"
#include "content/testing/ContentTestBed.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "match/play/PellmoraGameManager.h"
#include "match/testing/FakeRealtimeGameClock.h"
#include "player/testing/FakeAnalytics.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {
class IRankingChallengeManager;
}

namespace Vevidu::Game::Testing {

// A match tuning template of that format and mode, to be filled by the caller
// before the next template is added.
game::MatchTuningComponent& AddMatchTuning(TestContentPack& pack, std::int32_t id, const std::string& format,
                                           const std::string& mode);
// The global tuning template.
game::GlobalTuningComponent& AddGlobalTuning(TestContentPack& pack);
// The premium currency: a wallet resource from 0 up to far more than a test spends.
game::ResourceComponent& AddPremiumCurrency(TestContentPack& pack);

// The one assembled world of the match tests, for every test that needs the
// current player, the match-play service or the command pipeline: a new
// player (id PlayerId) made current in the game state, content from the
// test's pack with the requirement and grant doubles, the match commands
// registered with the bed's match-play service (over its social match table)
// and the given ranking challenge bound, an analytics double and the
// real-time game clock. Installed into the service locator and the game state
// for its lifetime. A test of one command's rules needs none of this: it
// calls the execution with plain collaborators.
//
// Over a player bed of the caller's, the match-play service and the match
// commands join that bed's player instead, so that a feature's own world
// plays matches: its content, managers, clock and analytics stay as that bed
// set them (Analytics and Clock here are then unused).
class MatchTestBed {
 public:
  static constexpr std::int64_t PlayerId = PlayerTestBed::PlayerId;

  // The global tuning and a "Default" "classic" match tuning, nothing curated.
  static TestContentPack BasicPack();

  explicit MatchTestBed(const TestContentPack& pack = BasicPack(),
                        IRankingChallengeManager* rankingChallenge = nullptr);
  // The bed's pack needs the match tunings of the matches played; the player bed must outlive this one.
  explicit MatchTestBed(PlayerTestBed& players, IRankingChallengeManager* rankingChallenge = nullptr);
  ~MatchTestBed();
  MatchTestBed(const MatchTestBed&) = delete;
  MatchTestBed& operator=(const MatchTestBed&) = delete;

  Player& ActivePlayer() { return bed_.Player(); }
  game::Player& Record();
  Engine::TestLoop& Loop() { return bed_.Loop; }
  FakeStats& Stats() { return bed_.Stats; }
  LocalSimulationManager& Simulation() { return bed_.Manager(); }
  PlayerTestBed& Players() { return bed_; }
  // Where a test registers doubles of commands that other features execute.
  PlayerCommandRegistry& Registry() { return bed_.Registry; }

  // Hands the command to the pipeline; the task of its result.
  Engine::Task<game::PlayerCommandResult> Enqueue(game::PlayerCommand command);
  // Runs the command and gives its result; a task that did not complete with one is a test failure.
  game::PlayerCommandResult Run(game::PlayerCommand command);
  // Pumps the loop until the task has finished and gives its outcome: its
  // value, or its fault rethrown. A task still waiting after the pump's own
  // work waits on a service behind the player's bed: frames of no engine time
  // follow until it finishes, for at most 20 s of real time. A task that does
  // not finish is a test failure (std::logic_error).
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Finish(task);
    return task.Result();
  }
  // The same of a task nobody reads again: its value is taken over, not copied.
  template <class T>
  T Await(Engine::Task<T>&& task) {
    Finish(task);
    return std::move(task).TakeResult();
  }

  // The value of a finished task, read where it lies; the task keeps it.
  template <class T>
  const T& AwaitInPlace(const Engine::Task<T>& task) {
    Finish(task);
    return task.Result();
  }

  // A local match of the player against the bot in that mode, in progress.
  game::LocalMatch& AddLocalMatch(const std::string& matchId, const std::string& mode = "classic",
                                  bool turnBased = false);

  Common::TempDirectory Directory;
  Services::Social::MatchManager Matches;
  // The experiment variants the match-play service reads, by name; a name
  // that is not here reads its fallback.
  std::map<std::string, std::int32_t> Experiments;
  PellmoraGameManager Pellmora{&Matches, [this](const std::string& name, std::int32_t fallback, bool) {
                                 const auto found = Experiments.find(name);
                                 return found != Experiments.end() ? found->second : fallback;
                               }};
  FakeAnalytics Analytics;
  FakeRealtimeGameClock Clock{Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc)};

 private:
  void PumpUntil(const std::function<bool()>& done);
  template <class T>
  void Finish(const Engine::Task<T>& task) {
    PumpUntil([&] { return task.IsCompleted(); });
    if (!task.IsFaulted() && !task.IsCompletedSuccessfully()) throw std::logic_error("The task did not finish");
  }

  // Puts back what this bed installs over a player bed of the caller's.
  HubScope hubs_;
  std::optional<TestContentManager> content_;
  std::optional<PlayerTestBed> ownPlayers_;
  PlayerTestBed& bed_;
  std::optional<ContentTestBed> services_;
};

}  // namespace Vevidu::Game::Testing
