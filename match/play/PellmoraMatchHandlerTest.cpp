#include "match/play/PellmoraMatchHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/play/MatchCommandTestBed.h"
#include "match/play/MatchTestWorld.h"
#include "player/FakeAnalytics.h"
#include "player/ServiceLocator.h"
#include "services/social/Match.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;

constexpr const char* kSaveLine = "Executing MatchPlayerTurnSetTimeRemaining command.";

TestContentPack Pack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  Testing::AddMatchTuning(pack, 1, "Default", "classic").set_player_turn_time(60);
  game::MatchTuningComponent& relaxed = Testing::AddMatchTuning(pack, 2, "Default", "relaxed");
  relaxed.set_player_turn_time(60);
  relaxed.set_disable_timer(true);
  return pack;
}

// Properties made from the match itself, so that a count shows which match was asked about.
class MatchAnalytics : public FakeAnalytics {
 public:
  StatsProperties GetMatchProperties(const Match& match) override {
    return {{StatsProp::source, match.UniqueId}, {StatsProp::message, match.Mode()}};
  }
};

class PellmoraMatchHandlerTest : public ::testing::Test {
 protected:
  // A handler of a local match in that mode, accepted, with its turn started.
  PellmoraMatchHandler& Started(const std::string& mode = "classic", int extraTime = 0) {
    bed.AddLocalMatch("m", mode);
    bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
    handler.Init("m");
    EXPECT_TRUE(handler.SetTurnStatus(game::StartTurn).IsCompletedSuccessfully());
    EXPECT_TRUE(handler.StartTurn(extraTime).IsCompletedSuccessfully());
    log.Clear();
    return handler;
  }
  float Stored() { return bed.Record().player_turn_states().at("m").time_remaining(); }
  std::size_t Saves() { return log.Matching(kSaveLine).size(); }
  // Frames of `step` seconds for `seconds`, the screen polling the clock after each.
  void Poll(double seconds, double step = 1.0 / 60) {
    for (double passed = 0; passed + 1e-9 < seconds; passed += step) {
      bed.Loop().Frame(step);
      handler.CheckPlayerTurnOver();
    }
  }

  Testing::MatchCommandTestBed bed{Pack()};
  PellmoraMatchHandler handler;
  Engine::TestLogSink log;
};

TEST_F(PellmoraMatchHandlerTest, StartingTheTurnStoresTheTunedTimeAndRunsTheClock) {
  bed.AddLocalMatch("m");
  bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
  handler.Init("m");
  EXPECT_TRUE(handler.IsLocalMatch());
  EXPECT_EQ(handler.GameMatch().LocalMatch, &bed.Record().mutable_local_matches()->at("m"));
  EXPECT_EQ(handler.GetStartTurnTime(), 60);
  EXPECT_FALSE(handler.TurnInProgress());
  EXPECT_TRUE(handler.CheckPlayerTurnOver()) << "no turn in progress reads as over";
  ASSERT_EQ(log.Matching("@Match play\nm\nActivePlayer: Player\n").size(), 1u);

  handler.SetTurnStatus(game::StartTurn);
  EXPECT_EQ(bed.Record().player_turn_states().at("m").status(), game::StartTurn);
  handler.StartTurn(5);
  EXPECT_EQ(bed.Record().player_turn_states().at("m").status(), game::TurnStarted);
  EXPECT_FLOAT_EQ(Stored(), 65);
  EXPECT_TRUE(handler.TurnInProgress());
  EXPECT_FALSE(handler.CheckPlayerTurnOver());
  bed.Loop().Frame(0.5);
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), 64.5, 1e-4);
}

TEST_F(PellmoraMatchHandlerTest, TheTurnStartIsCountedWithTheMatchsProperties) {
  MatchAnalytics analytics;
  ServiceLocator::SetAnalytics(&analytics);
  Started();
  ASSERT_EQ(bed.Stats().Counts.size(), 1u);
  EXPECT_EQ(bed.Stats().Counts[0].Action, StatsAction::turn_started);
  EXPECT_EQ(std::get<std::string>(bed.Stats().Counts[0].Properties.at(StatsProp::source)), "m");
  EXPECT_EQ(std::get<std::string>(bed.Stats().Counts[0].Properties.at(StatsProp::message)), "classic");
}

TEST_F(PellmoraMatchHandlerTest, PollingSavesAboutOnceASecond) {
  Started();
  std::vector<float> saves;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    bed.Loop().Frame(1.0 / 60);
    const std::size_t before = Saves();
    EXPECT_FALSE(handler.CheckPlayerTurnOver());
    if (Saves() != before) saves.push_back(Stored());
  }
  ASSERT_EQ(saves.size(), 9u);
  EXPECT_LT(saves[0], 59.0f);
  EXPECT_GT(saves[0], 58.9f);
  for (std::size_t i = 1; i < saves.size(); ++i) {
    EXPECT_LT(saves[i], saves[i - 1] - 1.0f) << i;
    EXPECT_GT(saves[i], saves[i - 1] - 1.1f) << i;
  }
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), 50.0, 0.02);
}

TEST_F(PellmoraMatchHandlerTest, AFrozenFrameCostsAtMostOnePointOneSeconds) {
  Started();
  bed.Loop().Frame(5.0);
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), 58.9, 1e-4);
  EXPECT_FALSE(handler.CheckPlayerTurnOver());
  EXPECT_EQ(Saves(), 1u);
  EXPECT_NEAR(Stored(), 58.9, 1e-4);
  bed.Loop().Frame(300.0);
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), 57.8, 1e-4);
}

TEST_F(PellmoraMatchHandlerTest, TheEndOfTheTimeIsDetectedAndStoredOnce) {
  Started();
  int frames = 0;
  bool over = false;
  while (!over && frames < 60 * 70) {
    bed.Loop().Frame(1.0 / 60);
    ++frames;
    over = handler.CheckPlayerTurnOver();
    ASSERT_GE(handler.GetTurnTimeRemaining(), 0);
  }
  ASSERT_TRUE(over);
  EXPECT_NEAR(frames, 60 * 60, 2) << "a minute polled every frame";
  EXPECT_EQ(Stored(), 0);
  const std::size_t saves = Saves();
  for (int poll = 0; poll < 20; ++poll) {
    bed.Loop().Frame(0.5);
    EXPECT_TRUE(handler.CheckPlayerTurnOver());
  }
  EXPECT_EQ(Saves(), saves) << "nothing more to store once the time is out";
  EXPECT_EQ(handler.GetTurnTimeRemaining(), 0);
  handler.EndTurn();
  EXPECT_FALSE(handler.TurnInProgress());
}

TEST_F(PellmoraMatchHandlerTest, APauseKeepsTheTimeAndAnExtensionAddsToIt) {
  Started();
  Poll(10);
  handler.PauseTurn();
  const float paused = Stored();
  EXPECT_NEAR(paused, 50.0, 0.02);
  EXPECT_FALSE(handler.TurnInProgress());

  bed.Loop().Advance(120, 0.5);
  EXPECT_FLOAT_EQ(handler.GetTurnTimeRemaining(), paused) << "a paused clock loses nothing";
  handler.ExtendTurn(30);
  EXPECT_FLOAT_EQ(Stored(), paused + 30);
  handler.ResumeTurn();
  EXPECT_TRUE(handler.TurnInProgress());
  Poll(2);
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), paused + 28, 0.02);

  // Pausing twice saves once; pausing with no turn saves nothing.
  handler.PauseTurn();
  const std::size_t saves = Saves();
  handler.PauseTurn();
  handler.EndTurn();
  handler.PauseTurn();
  EXPECT_EQ(Saves(), saves);
}

TEST_F(PellmoraMatchHandlerTest, StartingTwiceIsRefused) {
  Started();
  bed.Loop().Frame(3.0);
  EXPECT_TRUE(handler.StartTurn(0).IsCompletedSuccessfully());
  EXPECT_EQ(log.Matching("Turn already started").size(), 1u);
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Matching("Executing MatchPlayerTurnStart command.").empty());
  EXPECT_FLOAT_EQ(Stored(), 60);
}

TEST(PellmoraMatchHandlerStatusTest, TheClockRunsOnlyWhileTheTurnHasStarted) {
  for (const game::PlayerTurnStatus status : {game::StartTurn, game::RoundOver}) {
    Testing::MatchCommandTestBed other(Pack());
    other.AddLocalMatch("m");
    other.Run(MatchPlayerTurnAcceptCommand::Create("m"));
    PellmoraMatchHandler fresh;
    fresh.Init("m");
    fresh.SetTurnStatus(status);
    fresh.ResumeTurn();
    EXPECT_FALSE(fresh.TurnInProgress()) << status;
    EXPECT_TRUE(fresh.CheckPlayerTurnOver()) << status;
  }
}

TEST(PellmoraMatchHandlerStatusTest, WithoutATimerTheTurnNeverRunsOut) {
  for (const std::string mode : {"relaxed", "ftue"}) {
    Testing::MatchCommandTestBed other(Pack());
    Engine::TestLogSink lines;
    other.AddLocalMatch("m", mode);
    other.Run(MatchPlayerTurnAcceptCommand::Create("m"));
    PellmoraMatchHandler untimed;
    untimed.Init("m");
    EXPECT_TRUE(untimed.IsTimerDisabled()) << mode;
    EXPECT_EQ(untimed.IsFtueMatch(), mode == "ftue");
    EXPECT_EQ(untimed.GetStartTurnTime(), 0) << mode;
    untimed.SetTurnStatus(game::StartTurn);
    untimed.StartTurn(5);
    EXPECT_FLOAT_EQ(other.Record().player_turn_states().at("m").time_remaining(), 5) << mode;
    lines.Clear();
    for (int poll = 0; poll < 60; ++poll) {
      other.Loop().Frame(0.5);
      EXPECT_FALSE(untimed.CheckPlayerTurnOver()) << mode;
    }
    untimed.PauseTurn();
    EXPECT_TRUE(lines.Matching(kSaveLine).empty()) << mode;
  }
}

TEST_F(PellmoraMatchHandlerTest, AServerMatchIsTheCachedRecord) {
  auto server = std::make_unique<Match>();
  server->UniqueId = "srv";
  server->Status = Match::MatchStatus_InProgress;
  server->FormatName = "Default";
  game::MatchGameState state;
  state.set_match_id("srv");
  state.set_mode("classic");
  server->SetDeserializedGameState(state);
  Match& cached = bed.Matches.StoreMatch(std::move(server));

  handler.Init("srv");
  EXPECT_FALSE(handler.IsLocalMatch());
  EXPECT_EQ(&handler.GameMatch(), &cached);
  EXPECT_EQ(handler.GetStartTurnTime(), 60);
  EXPECT_FALSE(handler.IsMatchComplete());
  cached.Status = Match::MatchStatus_Complete;
  EXPECT_TRUE(handler.IsMatchComplete());
  EXPECT_FALSE(handler.IsResolved());
  bed.Record().add_resolved_matches("srv");
  EXPECT_TRUE(handler.IsResolved());
}

TEST_F(PellmoraMatchHandlerTest, AMatchInNeitherStoreIsAnError) {
  EXPECT_THROW(handler.Init("nowhere"), std::out_of_range);
  const MaybeOwned<game::PlayerTurnState> fresh = handler.PlayerTurnState();
  EXPECT_EQ(fresh->status(), game::Intro);
  EXPECT_EQ(fresh->time_remaining(), 0);
  EXPECT_TRUE(bed.Record().player_turn_states().empty()) << "the handler's lookup stores nothing";
}

}  // namespace
}  // namespace Vevidu::Game
