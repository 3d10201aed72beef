/*
 * Checks local play from outside: that a player's record survives a restart, that the turn-based
 * experiment decides the kind of a new match, and that destruction empties the shared slots. The
 * fixture builds the environment and content first, and Start then creates the LocalPlay and pumps
 * the test bed's loop until its task finishes. Player and services are mostly reached through
 * GameState and ServiceLocator, as that shared state is what is being tested.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/lobby/LocalPlay.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/TempDirectory.h"
#include "content/testing/TestContentManager.h"
#include "match/testing/LocalMatchDriver.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentManager.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kCounter = "lobby_visits";

// Local play over a data directory of its own, with the test bed's clock,
// environment and hubs, and content with a classic and a turn-based tuning.
class LocalPlayTest : public ::testing::Test {
 protected:
  // The test bed gets a subpath of its own, while Start passes the directory itself to the local
  // play under test.
  LocalPlayTest() : bed_(directory_.Path() / "unused"), content_(Testing::LocalMatchDriver::Pack()) {
    ServiceLocator::SetUpDefaults();
    ServiceLocator::SetGlobalEntityTemplateManager(&content_.Manager());
    // No account yet: the local player's own id.
    GameState::SetGameAccount(std::nullopt);
  }

  // Starts a new local play over the directory, the earlier one gone first.
  LocalPlay& Start() {
    // Assigning alone would build the new object before destroying the old one, leaving two alive
    // at once.
    play_.reset();
    play_ = std::make_unique<LocalPlay>(directory_.Path());
    const auto started = play_->Start(PlayerTestBed::AppVersion);
    // The limit of 50 pumps turns a load that never finishes into a failed expectation instead of
    // a hang.
    for (int i = 0; i < 50 && !started.IsCompleted(); ++i) bed_.Loop.Pump();
    EXPECT_TRUE(started.IsCompleted() && started.Result().Successful);
    return *play_;
  }
  template <class T>
  T Await(const Engine::Task<T>& task) {
    for (int i = 0; i < 50 && !task.IsCompleted(); ++i) bed_.Loop.Pump();
    return task.Result();
  }

  // Members are destroyed in reverse order, so play_ goes first, while the content, the test bed
  // and the directory still exist. bed_ also needs directory_ built before it, for its path.
  Common::TempDirectory directory_;
  PlayerTestBed bed_;
  TestContentManager content_;
  std::unique_ptr<LocalPlay> play_;
};

TEST_F(LocalPlayTest, ThePlayerIsSavedUnderTheDataDirectoryAndComesBackOnTheNextStart) {
  LocalPlay& first = Start();
  ASSERT_NE(GameState::Player(), nullptr);
  EXPECT_EQ(GameState::Player(), first.Simulation().ActivePlayer());
  EXPECT_EQ(ServiceLocator::SimulationManager(), &first.Simulation());
  EXPECT_EQ(ServiceLocator::Pellmora(), &first.Pellmora());
  EXPECT_EQ(GameState::Player()->Record().id(), LocalPlay::LocalPlayerId);
  const auto counted = game::Enqueue(ServiceLocator::SimulationManager(), SetCounterCommand::Increment(kCounter, 3));
  ASSERT_TRUE(Await(counted).successful());
  // The record has to be on disk before the next Start destroys this object and loads again from
  // the same directory.
  first.Stop();

  Start();
  ASSERT_NE(GameState::Player(), nullptr);
  EXPECT_EQ(GameState::Player()->Record().id(), LocalPlay::LocalPlayerId);
  EXPECT_EQ(GameState::Player()->GetCounterValue(kCounter), 3) << "the second start loaded the saved record";
}

TEST_F(LocalPlayTest, ThePlayersTurnBasedExperimentMakesTheNewMatchClassicOrTurnBased) {
  LocalPlay& play = Start();
  struct Case {
    const char* name;
    const char* received;
    std::optional<std::int32_t> overridden;
    bool turnBased;
  };
  // Variant 0 means classic, 1 and 2 both mean turn-based, and an override beats the received
  // value: "0" received with an override of 1 gives turn-based and the mode "classic_tb".
  const Case cases[] = {
      {"no experiments yet", nullptr, std::nullopt, false}, {"variant 0 received", "0", std::nullopt, false},
      {"variant 1 received", "1", std::nullopt, true},      {"variant 2 received", "2", std::nullopt, true},
      {"variant 1 overridden to 0", "1", 0, false},         {"variant 0 overridden to 1", "0", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player& player = *GameState::Player();
    // The cases share one player, so experiments and overrides are cleared first; otherwise the
    // override of 0 in the fifth case could reach a later one.
    player.SetExperiments(nullptr);
    player.Record().clear_experiment_overrides();
    if (c.received != nullptr) {
      player.InitializeExperiments();
      auto& experiments = dynamic_cast<ExperimentManager&>(*player.Experiments());
      experiments.ReceiveKestrowConfig({{"turn_based", c.received}});
      if (c.overridden) (*player.Record().mutable_experiment_overrides())["turn_based"] = *c.overridden;
    }
    const std::optional<std::string> id =
        Await(play.Pellmora().CreateLocalMatch(game::Practice, "", 0, "", "", 0, "classic"));
    ASSERT_TRUE(id.has_value());
    const game::LocalMatch& local = GameState::Player()->Record().local_matches().at(*id);
    EXPECT_EQ(local.game_state().enable_turn_based(), c.turnBased);
    EXPECT_EQ(local.game_state().mode(), c.turnBased ? "classic_tb" : "classic");
  }
}

TEST_F(LocalPlayTest, GoingEmptiesItsSlots) {
  Start();
  // The LocalPlay destructor's body never names GameState, yet the current player must be gone too
  // once its members are destroyed.
  play_.reset();
  EXPECT_EQ(ServiceLocator::SimulationManager(), nullptr);
  EXPECT_EQ(ServiceLocator::Pellmora(), nullptr);
  EXPECT_EQ(ServiceLocator::GameMatches(), nullptr);
  EXPECT_EQ(GameState::Player(), nullptr);
  EXPECT_EQ(LocalPlay::Installed(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
