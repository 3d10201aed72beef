/*
 * Runs a match turn handler against a test bed whose frames are advanced by hand, and checks the
 * turn clock, turn submission and match end. Each test adds a local match to the record or a
 * server match to the match cache, accepts it with a command and binds a handler to it by id
 * before asking anything of it. The handler works through the services in ServiceLocator, so tests
 * swap those to count calls or to hold them back. Results are read back from the player record,
 * the log of executed commands, the feature journal and the counted analytics.
 */
#include "match/play/PellmoraMatchHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/Random.h"
#include "engine/core/TestLogSink.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/testing/FakeMatchFeatures.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/ISimulationManager.h"
#include "player/testing/FakeAnalytics.h"
#include "player/testing/TestResources.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Testing::Slot;

// Saves counts stored times by this exact log text. If the command were renamed, checks that
// expect no save would still pass, so keep the two in step.
constexpr const char* kSaveLine = "Executing MatchPlayerTurnSetTimeRemaining command.";

constexpr std::int32_t kBotDifficulty = 500;
constexpr std::int32_t kGems = KnownETs::PremiumCurrency;

// Builds six match tunings that differ in one trait or two: plain, without timer, ranking
// challenge, and three ways of timing the bot. A test picks the trait by naming the mode when it
// adds its match.
TestContentPack Pack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  Testing::AddPremiumCurrency(pack);
  // Tunings are filled through references into the pack. timedBots is read again after later
  // tunings have been added, so those references must stay valid while the pack grows.
  game::MatchTuningComponent& classic = Testing::AddMatchTuning(pack, 1, "Default", "classic");
  classic.set_player_turn_time(60);
  *classic.add_win_rewards() = TestResources::ResourceGrant(kGems, 25);
  *classic.add_lose_rewards() = TestResources::ResourceGrant(kGems, 5);
  game::MatchTuningComponent& relaxed = Testing::AddMatchTuning(pack, 2, "Default", "relaxed");
  relaxed.set_player_turn_time(60);
  relaxed.set_disable_timer(true);
  Testing::AddMatchTuning(pack, 3, "Default", "ranking_challenge");
  game::MatchTuningComponent& timedBots = Testing::AddMatchTuning(pack, 4, "Default", "timed_bots");
  // The chances add up as the list is walked: 0.25 and then 0.25 + 0.75 = 1.0. A roll of 0.2 picks
  // 30 seconds and a roll of 0.6 picks 90, so no roll is left without a time.
  for (const auto& [chance, seconds] : std::vector<std::pair<float, int>>{{0.25f, 30}, {0.75f, 90}}) {
    game::BotTurnTimeTuning& time = *timedBots.add_bot_turn_times();
    time.set_pick_chance(chance);
    time.set_time_seconds(seconds);
  }
  game::MatchTuningComponent& shortBots = Testing::AddMatchTuning(pack, 5, "Default", "short_bots");
  *shortBots.mutable_bot_turn_times() = timedBots.bot_turn_times();
  // Lowers the second chance so that the sum stops at 0.5. A roll of 0.7 then matches no entry and
  // the bot's delay is 0.
  shortBots.mutable_bot_turn_times(1)->set_pick_chance(0.25f);
  game::MatchTuningComponent& quickBots = Testing::AddMatchTuning(pack, 6, "Default", "quick_bots");
  *quickBots.mutable_bot_turn_times() = timedBots.bot_turn_times();
  // Keeps the copied turn times next to the flag, so that a delay of 0 shows that the flag wins
  // over them.
  quickBots.set_bots_play_immediately(true);
  // A bot that plays a plausible game: one tuning entry without requirements.
  game::BotDifficultyComponent& bot =
      *pack.Add(kBotDifficulty, "e_bot_difficulty_test").mutable_components()->mutable_bot_difficulty();
  bot.add_tuning()->set_bot_win_percentage(50);
  bot.set_min_bot_score(100);
  bot.set_max_bot_score(1500);
  for (const int offset : {20, 120}) bot.add_bot_win_score_offset(offset);
  for (const int offset : {10, 60}) bot.add_bot_lose_score_offset(offset);
  return pack;
}

// Properties made from the match itself, so that a count shows which match was asked about.
class MatchAnalytics : public FakeAnalytics {
 public:
  StatsProperties GetMatchProperties(const Match& match) override {
    return {{StatsProp::source, match.UniqueId}, {StatsProp::message, match.Mode()}};
  }
};

// Fixture for the clock tests. Helpers start a turn, step the frames and read the stored time,
// which is apart from the live time that the handler reports.
class PellmoraMatchHandlerTest : public ::testing::Test {
 protected:
  // A handler of a local match in that mode, accepted, with its turn started.
  PellmoraMatchHandler& Started(const std::string& mode = "classic", int extraTime = 0) {
    bed.AddLocalMatch("m", mode);
    bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
    handler.Init("m");
    // The status must be StartTurn before StartTurn is called, and that call moves it on to
    // TurnStarted. The expectations here stop a failed start from passing for a clock fault later.
    EXPECT_TRUE(handler.SetTurnStatus(game::StartTurn).IsCompletedSuccessfully());
    EXPECT_TRUE(handler.StartTurn(extraTime).IsCompletedSuccessfully());
    // Drops the lines written while starting, so that Saves and the log checks in a test cover
    // just what follows the start.
    log.Clear();
    return handler;
  }
  // Reads the record and not the handler, so it shows the time as of the last save. It needs an
  // accepted match with the id "m".
  float Stored() { return bed.Record().player_turn_states().at("m").time_remaining(); }
  std::size_t Saves() { return log.Matching(kSaveLine).size(); }
  // Frames of `step` seconds for `seconds`, the screen polling the clock after each.
  void Poll(double seconds, double step = 1.0 / 60) {
    // Adding 1/60 over and over leaves a rounding error. Without the 1e-9 of slack, a sum just
    // short of 10 after 600 frames would run one frame too many.
    for (double passed = 0; passed + 1e-9 < seconds; passed += step) {
      bed.Loop().Frame(step);
      // The poll is what stores the time. Frames alone lower the live time and leave the record as
      // it was.
      handler.CheckPlayerTurnOver();
    }
  }

  // Declared before the handler and so destroyed after it, which keeps the record and services in
  // place for as long as the handler exists.
  Testing::MatchTestBed bed{Pack()};
  PellmoraMatchHandler handler;
  Engine::TestLogSink log;
};

TEST_F(PellmoraMatchHandlerTest, StartingTheTurnStoresTheTunedTimeAndRunsTheClock) {
  bed.AddLocalMatch("m");
  bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
  handler.Init("m");
  EXPECT_TRUE(handler.IsLocalMatch());
  // Compares addresses: the handler must look at the record's own entry and not at a copy, or
  // later changes to the record would pass it by.
  EXPECT_EQ(handler.GameMatch().LocalMatch, &bed.Record().mutable_local_matches()->at("m"));
  EXPECT_EQ(handler.GetStartTurnTime(), 60);
  EXPECT_FALSE(handler.TurnInProgress());
  // Over and in progress are not plain opposites for a caller: before the start there is no turn,
  // and the poll already answers true.
  EXPECT_TRUE(handler.CheckPlayerTurnOver()) << "no turn in progress reads as over";
  ASSERT_EQ(log.Matching("@Match play\nm\nActivePlayer: Player\n").size(), 1u);

  handler.SetTurnStatus(game::StartTurn);
  EXPECT_EQ(bed.Record().player_turn_states().at("m").status(), game::StartTurn);
  // The argument is extra time on top of the tuned time: 60 + 5 = 65 seconds are stored at once,
  // before the first poll.
  handler.StartTurn(5);
  EXPECT_EQ(bed.Record().player_turn_states().at("m").status(), game::TurnStarted);
  EXPECT_FLOAT_EQ(Stored(), 65);
  EXPECT_TRUE(handler.TurnInProgress());
  EXPECT_FALSE(handler.CheckPlayerTurnOver());
  bed.Loop().Frame(0.5);
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), 64.5, 1e-4);
}

TEST_F(PellmoraMatchHandlerTest, TheTurnStartIsCountedWithTheMatchsProperties) {
  // Takes the place of the bed's analytics before the turn starts, because the turn_started count
  // and its properties are made during the start.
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
  // Ten seconds at 60 frames a second. A save needs slightly more than a second since the last
  // one, so at least 61 frames: nine saves fit, while a tenth could not come before frame 610.
  for (int frame = 0; frame < 60 * 10; ++frame) {
    bed.Loop().Frame(1.0 / 60);
    // Counting before and after the poll catches the stored value in the very frame that saved it.
    const std::size_t before = Saves();
    EXPECT_FALSE(handler.CheckPlayerTurnOver());
    if (Saves() != before) saves.push_back(Stored());
  }
  ASSERT_EQ(saves.size(), 9u);
  EXPECT_LT(saves[0], 59.0f);
  EXPECT_GT(saves[0], 58.9f);
  for (std::size_t i = 1; i < saves.size(); ++i) {
    // The gap between two saves must be above 1.0 and below 1.1 seconds, so the saves neither come
    // early nor drift by more than a few frames.
    EXPECT_LT(saves[i], saves[i - 1] - 1.0f) << i;
    EXPECT_GT(saves[i], saves[i - 1] - 1.1f) << i;
  }
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), 50.0, 0.02);
}

TEST_F(PellmoraMatchHandlerTest, AFrozenFrameCostsAtMostOnePointOneSeconds) {
  Started();
  // One frame of 5 seconds takes 1.1 seconds off the clock: 60 - 1.1 = 58.9. The player does not
  // lose the turn to a hang or a long load.
  bed.Loop().Frame(5.0);
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), 58.9, 1e-4);
  EXPECT_FALSE(handler.CheckPlayerTurnOver());
  // The capped 1.1 seconds still exceed the second between saves, so a single poll after the
  // frozen frame is enough to store the time.
  EXPECT_EQ(Saves(), 1u);
  EXPECT_NEAR(Stored(), 58.9, 1e-4);
  // The cap holds per frame, whatever its length: 300 seconds cost another 1.1, which leaves 57.8.
  bed.Loop().Frame(300.0);
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), 57.8, 1e-4);
}

TEST_F(PellmoraMatchHandlerTest, TheEndOfTheTimeIsDetectedAndStoredOnce) {
  Started();
  int frames = 0;
  bool over = false;
  // The bound of 70 seconds ends the loop if the clock never runs out, so that a fault fails the
  // test and does not hang it.
  while (!over && frames < 60 * 70) {
    bed.Loop().Frame(1.0 / 60);
    ++frames;
    over = handler.CheckPlayerTurnOver();
    // The remaining time must stop at zero. Checked in the loop, because a negative value in the
    // last frame would otherwise reach the screen for a moment.
    ASSERT_GE(handler.GetTurnTimeRemaining(), 0);
  }
  ASSERT_TRUE(over);
  // A tolerance of two frames allows for the rounding of 3,600 additions of 1/60.
  EXPECT_NEAR(frames, 60 * 60, 2) << "a minute polled every frame";
  EXPECT_EQ(Stored(), 0);
  const std::size_t saves = Saves();
  // Ten more seconds of polling would be time for several saves if the clock were still storing.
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
  // Pausing stores the time at once, without waiting for the second between polled saves, so this
  // is the exact time and not the last poll's.
  const float paused = Stored();
  EXPECT_NEAR(paused, 50.0, 0.02);
  EXPECT_FALSE(handler.TurnInProgress());

  bed.Loop().Advance(120, 0.5);
  EXPECT_FLOAT_EQ(handler.GetTurnTimeRemaining(), paused) << "a paused clock loses nothing";
  // The extension is made while the clock stands and goes to the stored time. Resuming must start
  // from that value: about 50 + 30 = 80 seconds, then 78 after two seconds of play.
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
  // Without a turn in progress the pause has no time to store. A save here would raise the count
  // taken after the first pause.
  handler.EndTurn();
  handler.PauseTurn();
  EXPECT_EQ(Saves(), saves);
}

// A restart tears the game's services down before the match screen goes; the
// screen's pause then has nowhere to store the time, and the last poll's save stands.
TEST_F(PellmoraMatchHandlerTest, APauseAfterTheServicesAreGoneStopsTheClockAndStoresNothing) {
  Started();
  Poll(3);
  // Taken before the service goes, so the comparison covers the pause alone and not the saves made
  // by the three seconds of polling.
  const std::size_t saves = Saves();
  ServiceLocator::SetPellmora(nullptr);
  EXPECT_NO_THROW(handler.PauseTurn());
  EXPECT_FALSE(handler.TurnInProgress());
  EXPECT_EQ(Saves(), saves);
}

TEST_F(PellmoraMatchHandlerTest, StartingTwiceIsRefused) {
  Started();
  // No poll follows this frame, so the record still holds the 60 seconds of the first start even
  // though the live clock has moved on.
  bed.Loop().Frame(3.0);
  EXPECT_TRUE(handler.StartTurn(0).IsCompletedSuccessfully());
  EXPECT_EQ(log.Matching("Turn already started").size(), 1u);
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
  // This is the check that tells a refusal from a restart: a second start with no extra time would
  // store 60 again, so the stored value alone would look the same.
  EXPECT_TRUE(log.Matching("Executing MatchPlayerTurnStart command.").empty());
  EXPECT_FLOAT_EQ(Stored(), 60);
}

TEST(PellmoraMatchHandlerStatusTest, TheClockRunsOnlyWhileTheTurnHasStarted) {
  // One status lies before the running turn and one after it. Resuming must leave the clock
  // stopped in both, and the poll then answers true as it does without a turn.
  for (const game::PlayerTurnStatus status : {game::StartTurn, game::RoundOver}) {
    Testing::MatchTestBed other(Pack());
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
  // The two modes reach the same result by different ways: "relaxed" has the timer disabled in its
  // tuning, while "ftue" has no tuning in the pack.
  for (const std::string mode : {"relaxed", "ftue"}) {
    Testing::MatchTestBed other(Pack());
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
    // The tuned part counts as 0 without a timer, so only the 5 extra seconds are stored.
    EXPECT_FLOAT_EQ(other.Record().player_turn_states().at("m").time_remaining(), 5) << mode;
    lines.Clear();
    // Thirty seconds of frames against 5 stored seconds. Each frame is below the 1.1 second cap,
    // so a running clock would have expired.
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
  // Ownership moves into the match store, and the returned reference is the stored object. Changes
  // made through it below are therefore seen by the handler.
  Match& cached = bed.Matches.StoreMatch(std::move(server));

  handler.Init("srv");
  EXPECT_FALSE(handler.IsLocalMatch());
  EXPECT_EQ(&handler.GameMatch(), &cached);
  EXPECT_EQ(handler.GetStartTurnTime(), 60);
  EXPECT_FALSE(handler.IsMatchComplete());
  cached.Status = Match::MatchStatus_Complete;
  EXPECT_TRUE(handler.IsMatchComplete());
  EXPECT_FALSE(handler.IsResolved());
  // Complete and resolved are separate facts: the first comes from the match status, the second
  // from the list in the player's own record.
  bed.Record().add_resolved_matches("srv");
  EXPECT_TRUE(handler.IsResolved());
}

TEST_F(PellmoraMatchHandlerTest, AMatchInNeitherStoreIsAnError) {
  EXPECT_THROW(handler.Init("nowhere"), std::out_of_range);
  // Without a stored state the handler hands out a fresh one in Intro with no time. Code that
  // changes it does not change the record.
  const MaybeOwned<game::PlayerTurnState> fresh = handler.PlayerTurnState();
  EXPECT_EQ(fresh->status(), game::Intro);
  EXPECT_EQ(fresh->time_remaining(), 0);
  EXPECT_TRUE(bed.Record().player_turn_states().empty()) << "the handler's lookup stores nothing";
}

// The id of the human opponent. The bot is filed under -1 in these tests.
constexpr std::int64_t kThem = 77;

// A full classic card: an upper section of 460 and slots totalling 1,900.
std::vector<game::PlayerTurnScore> BonusCard() {
  // Aces, Kings and Queens make the upper section: 200 + 160 + 100 = 460, enough for the bonus of
  // 350. The other three add 500 + 500 + 440 = 1,440, for 1,900 in all.
  return {Slot(game::Aces, 200),     Slot(game::Kings, 160),       Slot(game::Queens, 100),
          Slot(game::LargeRun, 500), Slot(game::FiveOfAKind, 500), Slot(game::SmallRun, 440)};
}

class CountingAdjust : public IAdjustManager {
 public:
  std::string InstallNetwork() const override { return ""; }
  std::string InstallCampaign() const override { return ""; }
  void LogSubscriptionRevenue(double, const std::string&) override {}
  void LogAdsRevenue(double, const std::string&) override {}
  void LogEvent(const std::string&) override {}
  void LogMatchComplete() override { ++MatchesCompleted; }
  std::string AdRevMilestoneToken() const override { return ""; }
  std::string FirstRewardedAdToken() const override { return ""; }
  std::string RewardedAdToken() const override { return ""; }

  int MatchesCompleted = 0;
};

// Fixture for submitting turns and, through MatchEndTest, for ending matches. It has one handler,
// and both Local and Server bind it anew, so after a second call it answers for the newer match.
class MatchTurnSubmissionTest : public ::testing::Test {
 protected:
  MatchTurnSubmissionTest() {
    // The real requirement and grant managers: turn ends and resolutions pay rewards.
    ServiceLocator::SetUpDefaults();
    ServiceLocator::SetAdjust(&adjust);
    // A fixed marker in the match properties. A count that carries "props" shows that the handler
    // asked analytics for them.
    bed.Analytics.MatchProperties = {{StatsProp::source, std::string("props")}};
  }

  std::int64_t Me() { return bed.Record().id(); }
  // An accepted local match against the test bot, bound to the handler.
  game::LocalMatch& Local(const std::string& matchId, const std::string& mode = "classic", bool turnBased = false) {
    game::LocalMatch& local = bed.AddLocalMatch(matchId, mode, turnBased);
    local.mutable_game_state()->set_bot_difficulty_etid(kBotDifficulty);
    bed.Run(MatchPlayerTurnAcceptCommand::Create(matchId));
    handler.Init(matchId);
    return local;
  }
  // A classic server match against kThem, whose move it is as given, bound to the handler.
  Match& Server(std::int64_t activePlayer) {
    auto server = std::make_unique<Match>();
    server->UniqueId = "srv";
    server->Status = Match::MatchStatus_InProgress;
    server->FormatName = "Default";
    server->ActivePlayer = activePlayer;
    server->Players = {Me(), kThem};
    game::MatchGameState state;
    state.set_match_id("srv");
    state.set_mode("classic");
    // The order matters: this player is at index 0 and the opponent at index 1, and later code
    // sets and reads the scores by index.
    state.add_players()->set_player_id(Me());
    state.add_players()->set_player_id(kThem);
    server->SetDeserializedGameState(state);
    Match& stored = bed.Matches.StoreMatch(std::move(server));
    bed.Run(MatchPlayerTurnAcceptCommand::Create("srv"));
    handler.Init("srv");
    return stored;
  }
  game::PlayerTurnState& TurnState(const std::string& matchId) {
    // The entry must exist already, so call Local or Server for the match first.
    return bed.Record().mutable_player_turn_states()->at(matchId);
  }
  // The card as the classic screen leaves it: every slot scored, the clock stopped.
  void Card(const std::string& matchId, const std::vector<game::PlayerTurnScore>& slots, float timeRemaining) {
    // Writes the record directly and not through commands, so filling the card adds no lines for
    // Commands to pick up.
    game::PlayerTurnState& state = TurnState(matchId);
    state.clear_scores();
    for (const game::PlayerTurnScore& slot : slots) *state.add_scores() = slot;
    state.set_time_remaining(timeRemaining);
  }
  // Call it without a score to file the whole card, or with one slot in a turn-based match. The
  // returned text is the handler's error, such as SocialServiceUnavailable.
  std::string Submit(std::optional<game::PlayerTurnScore> score = std::nullopt) {
    return bed.Await(handler.SubmitPlayerTurn(std::move(score)));
  }
  // The commands run since the log was last cleared, in order.
  std::vector<std::string> Commands() {
    std::vector<std::string> names;
    const std::string prefix = "Executing ";
    const std::string suffix = " command.";
    for (const Engine::TestLogSink::Line& line : log.Lines()) {
      const std::string& text = line.message;
      // The length is checked first because the sizes are unsigned: on a shorter line the start
      // position of the suffix would wrap round. From "Executing MatchPlayerTurnEnd command." the
      // name MatchPlayerTurnEnd is kept.
      if (text.size() > prefix.size() + suffix.size() && text.rfind(prefix, 0) == 0 &&
          text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
        names.push_back(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
      }
    }
    return names;
  }
  // The pointers lead into the bed's own list of counts. Use them before running anything that may
  // add another count.
  std::vector<const FakeStats::CountCall*> CountsOf(StatsAction action) {
    std::vector<const FakeStats::CountCall*> counts;
    for (const FakeStats::CountCall& count : bed.Stats().Counts) {
      if (count.Action == action) counts.push_back(&count);
    }
    return counts;
  }

  Testing::MatchTestBed bed{Pack()};
  Testing::FakeMatchFeatures features{bed.Registry()};
  CountingAdjust adjust;
  PellmoraMatchHandler handler;
  Engine::TestLogSink log;
};

TEST_F(MatchTurnSubmissionTest, AClassicCardScoresItsSlotsTheUpperBonusOnceAndTheTimeLeft) {
  struct Case {
    const char* mode;
    float timeRemaining;
    std::vector<game::PlayerTurnScore> slots;
    // turnScore leaves out the upper bonus and takes in the time bonus, which is 2 points a
    // second. 12.3 seconds round up to 13, so 1,900 + 26 = 1,926, and the filed score is 1,926 +
    // 350 = 2,276.
    int secondsLeft, turnScore, bonusPoints;
  };
  std::vector<game::PlayerTurnScore> below = BonusCard();
  // Lowering the Queens by 20 takes the upper section from 460 to 440 and loses the bonus. The
  // slots then total 1,880, and 5 seconds add 10, for 1,890.
  below[2].set_score(80);  // an upper section of 440
  const std::vector<Case> cases = {
      {"classic", 12.3f, BonusCard(), 13, 1926, 350},
      {"relaxed", 12.3f, BonusCard(), 13, 1900, 350},  // no timer: the seconds are kept, without their bonus
      {"classic", 0.0f, BonusCard(), 0, 1900, 350},    // time up
      {"classic", 5.0f, below, 5, 1890, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string id = "m" + std::to_string(i);
    Local(id, c.mode);
    Card(id, c.slots, c.timeRemaining);
    log.Clear();
    EXPECT_EQ(Submit(), "") << id;
    const game::MatchGameState& state = bed.Record().local_matches().at(id).game_state();
    ASSERT_EQ(state.turns().count(Me()), 1u) << id;
    const game::MatchGameStateTurn& turn = state.turns().at(Me());
    EXPECT_EQ(turn.seconds_left(), c.secondsLeft) << id;
    EXPECT_EQ(turn.bonus_points(), c.bonusPoints) << id;
    EXPECT_EQ(turn.score(), c.turnScore + c.bonusPoints) << id;
    EXPECT_EQ(turn.scores_size(), static_cast<int>(c.slots.size())) << id;
    EXPECT_EQ(state.players(0).score(), c.turnScore + c.bonusPoints) << id;
    // The turn end counts the points without the upper bonus.
    const auto finished = CountsOf(StatsAction::turn_finished);
    ASSERT_FALSE(finished.empty()) << id;
    // Counts pile up over the cases, so the last one belongs to the match just submitted.
    EXPECT_EQ(std::get<std::int32_t>(finished.back()->Properties.at(StatsProp::points)), c.turnScore) << id;
  }
}

TEST_F(MatchTurnSubmissionTest, ALocalTurnIsFiledThenTheBotRepliesThenTheTurnEnds) {
  Local("m");
  Card("m", BonusCard(), 12.3f);
  log.Clear();
  EXPECT_FALSE(handler.IsMatchComplete());
  EXPECT_EQ(Submit(), "");
  // The first submission is the player's turn and the second the bot's. The turn end comes last,
  // when the match already holds both turns and is complete.
  EXPECT_EQ(Commands(),
            (std::vector<std::string>{"MatchLocalSubmitTurn", "MatchLocalSubmitTurn", "MatchPlayerTurnEnd"}));
  const game::LocalMatch& local = bed.Record().local_matches().at("m");
  EXPECT_EQ(local.game_state().turns().count(-1), 1u) << "the bot's reply";
  EXPECT_EQ(local.status(), Match::MatchStatus_Complete);
  // The handler's view follows the record: the screen goes on to the match end.
  EXPECT_TRUE(handler.IsMatchComplete());
  EXPECT_FALSE(handler.GameMatch().WinningPlayers.empty());
  EXPECT_EQ(TurnState("m").status(), game::RoundOver);
  EXPECT_EQ(TurnState("m").saved_turn().score(), 2276) << "a local match keeps the player's turn as the saved turn";

  // The order is part of the check: the submitted turn is reported with points and bonus apart,
  // then the same turn as one sum of 2,276.
  EXPECT_EQ(features.Journal, (std::vector<std::string>{"TryScore SubmitTurn [Points=1926, UpperBonus=350] x1",
                                                        "TryScore ScorePoints none x2276"}))
      << "a classic card reports no slot: the screen reports each when it is scored";
  const auto finished = CountsOf(StatsAction::turn_finished);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(std::get<std::string>(finished[0]->Properties.at(StatsProp::source)), "props");
  EXPECT_EQ(bed.Analytics.MatchesAsked.back()->UniqueId, "m");
}

TEST_F(MatchTurnSubmissionTest, ARankingChallengeEndsWithThePlayersOneTurn) {
  Local("ranking_challenge", "ranking_challenge");
  Card("ranking_challenge", BonusCard(), 0);
  log.Clear();
  EXPECT_EQ(Submit(), "");
  // One submission and not two: the bot does not reply in this mode, so the player's turn alone
  // completes the match.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"MatchLocalSubmitTurn", "MatchPlayerTurnEnd"}));
  EXPECT_EQ(bed.Record().local_matches().at("ranking_challenge").game_state().turns_size(), 1);
  EXPECT_TRUE(handler.IsMatchComplete());
}

TEST_F(MatchTurnSubmissionTest, TurnBasedSlotsCarryTheUpperBonusOnlyWhenTheyFirstReachIt) {
  Local("m", "classic", true);
  // The upper section grows to 200, 360, 460 and 500. It reaches the bonus with the Queens, so
  // that turn scores 100 + 350 = 450, and the Tens must not earn it again.
  const std::vector<game::PlayerTurnScore> slots = {Slot(game::Aces, 200), Slot(game::Kings, 160),
                                                    Slot(game::Queens, 100), Slot(game::Tens, 40)};
  for (const game::PlayerTurnScore& slot : slots) EXPECT_EQ(Submit(slot), "");
  const game::MatchGameState& state = bed.Record().local_matches().at("m").game_state();
  std::vector<int> bonuses;
  std::vector<int> scores;
  for (int i = 0; i < state.submitted_turns_size(); ++i) {
    const game::MatchGameStateTurn& turn = state.submitted_turns(i);
    // Four slots give eight turns: even indexes are the player's and odd ones the bot's, so the
    // order of filing is checked along with the number.
    EXPECT_EQ(turn.player_id(), i % 2 == 0 ? Me() : -1) << "the bot replies to every turn, turn " << i;
    if (turn.player_id() != Me()) continue;
    bonuses.push_back(turn.bonus_points());
    scores.push_back(turn.score());
    EXPECT_EQ(turn.seconds_left(), 0);
    EXPECT_EQ(turn.scores_size(), 1);
  }
  EXPECT_EQ(bonuses, (std::vector<int>{0, 0, 350, 0}));
  EXPECT_EQ(scores, (std::vector<int>{200, 160, 450, 40}));
  EXPECT_EQ(state.submitted_turns_size(), 8);
  // The third turn's reports: the points apart from the bonus, then the slot.
  EXPECT_NE(std::find(features.Journal.begin(), features.Journal.end(),
                      "TryScore SubmitTurn [Points=100, UpperBonus=350] x1"),
            features.Journal.end());
  EXPECT_NE(std::find(features.Journal.begin(), features.Journal.end(),
                      "TryScore SubmitScore [ScoreTypeStr=\"Queens\", Points=100] x1"),
            features.Journal.end());
}

TEST_F(MatchTurnSubmissionTest, ASocialTurnOutOfMoveIsKeptAsTheSavedTurn) {
  // It is the opponent's move, so the player's card cannot be filed in the match yet. It is kept
  // in the turn state, and the turn still ends and is reported.
  Server(kThem);
  Card("srv", BonusCard(), 12.3f);
  log.Clear();
  EXPECT_EQ(Submit(), "");
  EXPECT_EQ(Commands(), (std::vector<std::string>{"MatchPlayerTurnEnd"}));
  EXPECT_EQ(TurnState("srv").saved_turn().score(), 2276);
  EXPECT_EQ(TurnState("srv").saved_turn().player_id(), Me());
  EXPECT_EQ(features.Journal.size(), 2u);
}

TEST_F(MatchTurnSubmissionTest, ARetriedTurnTheServiceAlreadyHoldsIsNotSavedAgain) {
  // Again the opponent's move, but with the player's turn already in the match state. The turn
  // must still end, or the retry would leave the player stuck on it, while saving it once more
  // would leave a second copy to send.
  Match& server = Server(kThem);
  // The late reply of the first attempt brought the player's turn back.
  (*server.DeserializedGameState()->mutable_turns())[Me()] = game::CreatePlayerTurn(Me(), 1926, 350, {}, 13);
  Card("srv", BonusCard(), 12.3f);
  log.Clear();
  EXPECT_EQ(Submit(), "");
  EXPECT_EQ(Commands(), (std::vector<std::string>{"MatchPlayerTurnEnd"}));
  EXPECT_FALSE(TurnState("srv").has_saved_turn());
}

// In a classic match a turn filed under the player's id settles it, whatever its slots. In a
// turn-based match both the player and the slot must agree, because a player files many turns
// there.
TEST(TurnOnServiceTest, AFiledTurnOrAFiledSlotOfThePlayerIsTheTurn) {
  constexpr std::int64_t kMine = 5;
  constexpr std::int64_t kTheirs = 9;
  const auto turnOf = [](std::int64_t player, std::vector<game::ScoreType> slots) {
    game::MatchGameStateTurn turn;
    turn.set_player_id(player);
    for (const game::ScoreType slot : slots) turn.add_scores()->set_type(slot);
    return turn;
  };
  struct Case {
    const char* name;
    bool turnBased;
    std::vector<game::MatchGameStateTurn> filed;
    bool expected;
  };
  const Case cases[] = {
      {"classic, nothing filed", false, {}, false},
      {"classic, the opponent's turn filed", false, {turnOf(kTheirs, {})}, false},
      {"classic, the player's turn filed", false, {turnOf(kMine, {})}, true},
      {"turn-based, another slot of the player", true, {turnOf(kMine, {game::Aces})}, false},
      {"turn-based, the opponent's same slot", true, {turnOf(kTheirs, {game::Kings})}, false},
      {"turn-based, the player's same slot", true, {turnOf(kMine, {game::Aces}), turnOf(kMine, {game::Kings})}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Match match;
    game::MatchGameState state;
    state.set_enable_turn_based(c.turnBased);
    for (const auto& turn : c.filed) {
      // The two kinds of match keep their turns in different places: turn-based ones in a list,
      // classic ones in a map with one entry per player.
      if (c.turnBased) {
        *state.add_submitted_turns() = turn;
      } else {
        (*state.mutable_turns())[turn.player_id()] = turn;
      }
    }
    match.SetDeserializedGameState(state);
    EXPECT_EQ(PellmoraMatchHandler::IsTurnOnService(match, turnOf(kMine, {game::Kings})), c.expected);
  }
}

// With the player on the move the turn has to reach the service, and here that fails. Nothing may
// change or be reported, so that the same card can be submitted again later.
TEST_F(MatchTurnSubmissionTest, ASocialTurnThatMustBeSentFailsAndStaysUnsubmitted) {
  Server(Me());
  Card("srv", BonusCard(), 12.3f);
  // Comparing the serialized state covers all its fields at once: scores, time, status and saved
  // turn.
  const std::string before = TurnState("srv").SerializeAsString();
  log.Clear();
  EXPECT_EQ(Submit(), PellmoraMatchHandler::SocialServiceUnavailable);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(TurnState("srv").SerializeAsString(), before);
  EXPECT_TRUE(features.Journal.empty());
  EXPECT_TRUE(CountsOf(StatsAction::turn_finished).empty());
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
}

TEST_F(MatchTurnSubmissionTest, TheBotsDelayIsPickedByTheCumulativeChances) {
  struct Case {
    const char* mode;
    float firstLimit;   // rolls up to here pick 30 s
    float secondLimit;  // then up to here 90 s; above, 0
  };
  for (const Case& c : std::vector<Case>{{"timed_bots", 0.25f, 1.0f}, {"short_bots", 0.25f, 0.5f}}) {
    Local(c.mode, c.mode);
    const game::MatchGameState state = *handler.GameState();
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
      // Seeding twice lets the test see the roll that the handler will draw next. This works as
      // long as GetBotTurnDuration uses the first value after seeding for its pick.
      Engine::Random::InitState(seed);
      const float roll = Engine::Random::Value();
      Engine::Random::InitState(seed);
      const int expected = roll <= c.firstLimit ? 30 : roll <= c.secondLimit ? 90 : 0;
      EXPECT_EQ(handler.GetBotTurnDuration(state), expected) << c.mode << " roll " << roll;
      seen.insert(expected);
    }
    // Makes sure that the 60 seeds reached all outcomes of the mode: 30, 90 and 0 where the
    // chances stop at 0.5, otherwise just 30 and 90.
    EXPECT_EQ(seen.size(), c.secondLimit < 1.0f ? 3u : 2u) << c.mode;
  }

  Local("quick_bots", "quick_bots");
  EXPECT_EQ(handler.GetBotTurnDuration(*handler.GameState()), 0);
  Local("classic");
  EXPECT_EQ(handler.GetBotTurnDuration(*handler.GameState()), 0) << "no turn times";
  // Uses the mode whose chances cover all rolls, so a delay of 0 can come only from the match
  // being turn-based.
  Local("tb", "timed_bots", true);
  EXPECT_EQ(handler.GetBotTurnDuration(*handler.GameState()), 0) << "turn-based";
}

TEST_F(MatchTurnSubmissionTest, TheRecapFindsTheFirstOpponentTurnAfterTheLastOneReplayed) {
  game::LocalMatch& local = Local("m", "classic", true);
  // Opponent turns end up at indexes 2, 4 and 6. Two turns of the player come first, so a search
  // that simply took every second entry would fail.
  for (const std::int64_t player : {Me(), Me(), std::int64_t{-1}, Me(), std::int64_t{-1}, Me(), std::int64_t{-1}}) {
    game::MatchGameStateTurn& turn = *local.mutable_game_state()->add_submitted_turns();
    turn.set_player_id(player);
    // The size is read after the turn was added, so the score is the index plus one and shows
    // which turn was copied out.
    turn.set_score(local.game_state().submitted_turns_size());
  }
  struct Case {
    int lastRecapIndex;
    bool found;
    int index;
  };
  // The search begins after the last index replayed: from 3 it finds 4, and from 4 it passes the
  // player's turn at 5 and finds 6. After 6 none is left.
  for (const Case& c : std::vector<Case>{{-1, true, 2}, {3, true, 4}, {4, true, 6}, {6, false, 0}}) {
    TurnState("m").set_last_recap_index(c.lastRecapIndex);
    game::MatchGameStateTurn turn;
    turn.set_score(99);
    // The odd start values of 99 and -5 show that both outputs are written even when nothing is
    // found: the turn is cleared and the index becomes 0.
    std::int32_t index = -5;
    EXPECT_EQ(handler.CheckOpponentTurnNeedsRecap(turn, index), c.found) << c.lastRecapIndex;
    EXPECT_EQ(index, c.index) << c.lastRecapIndex;
    EXPECT_EQ(turn.score(), c.found ? c.index + 1 : 0) << c.lastRecapIndex;
    EXPECT_EQ(handler.OpponentTurnToRecap(), c.found ? std::optional<std::int32_t>(c.index) : std::nullopt)
        << c.lastRecapIndex;
  }
}

// Adds matches that are already over to the submission fixture. Both helpers set up a win, one
// against the bot and one against the other player.
class MatchEndTest : public MatchTurnSubmissionTest {
 protected:
  // A local classic match that is over: 1,500 to the bot's 1,200.
  void FinishedLocal(const std::string& mode = "classic") {
    game::LocalMatch& local = Local("m", mode);
    game::MatchGameState& state = *local.mutable_game_state();
    state.mutable_players(0)->set_score(1500);
    state.mutable_players(1)->set_score(1200);
    (*state.mutable_turns())[Me()].set_player_id(Me());
    (*state.mutable_turns())[-1].set_player_id(-1);
    local.set_status(Match::MatchStatus_Complete);
    // Binds the handler again, because Local bound it while the match was still in progress. The
    // server match needs no second Init, since the handler there looks at the cached object that
    // is edited.
    handler.Init("m");
  }
  // A classic server match that is over: a 1,500 card with a royal flush to their 1,200, on a streak of 2.
  void FinishedServer() {
    Match& match = Server(kThem);
    game::MatchGameState& state = *match.DeserializedGameState();
    state.mutable_players(0)->set_score(1500);
    state.mutable_players(1)->set_score(1200);
    game::MatchGameStateTurn& card = (*state.mutable_turns())[Me()];
    card.set_player_id(Me());
    *card.add_scores() = Slot(game::RoyalFlush, 450);
    (*state.mutable_turns())[kThem].set_player_id(kThem);
    match.Status = Match::MatchStatus_Complete;
    match.WinningPlayers = {Me()};
    // The streak before this win. The resolution raises it to 3, which is the value the report
    // must carry.
    bed.Record().mutable_player_stats()->set_current_win_streak(2);
  }
  MatchEndSummary End() { return bed.Await(handler.ProcessMatchEnd()); }

  // The reports of the finished server match; the win streak is read after the resolution has counted this win.
  const std::vector<std::string> serverMatchReports = {
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one report, split over two lines
      "TryScore CompleteMatch [MatchOutcome=\"win\", MatchScore=1500, MatchMode=\"classic\", MyWinStreak=3, "
      "PointDifference=300, RoyalFlushCount=1, FiveOfaKindCount=0, NoZeros=1] x1",
      "Daily HighScore 1500", "Daily TotalScore 1500",
      "Command IncrementWeeklyWinsCommand {report_step { match_id: \"srv\" step: \"weekly-wins\" report_key: \"srv#*\" "
      "}}",
      "Daily Wins 1"};
};

TEST_F(MatchEndTest, AFinishedMatchIsResolvedOnceWithItsRewards) {
  FinishedLocal();
  log.Clear();
  const MatchEndSummary summary = End();
  EXPECT_EQ(summary.outcome, MatchEndSummary::Outcome::Won);
  ASSERT_TRUE(summary.HasGrants());
  ASSERT_EQ(summary.grants->size(), 1u);
  EXPECT_EQ((*summary.grants)[0].grant_subject_id(), kGems);
  // The win reward of the classic tuning. A lost match would pay 5.
  EXPECT_EQ((*summary.grants)[0].grant_amount(), 25);
  EXPECT_FALSE(summary.timerDisabled);
  EXPECT_TRUE(handler.IsResolved());
  EXPECT_EQ(Commands(), (std::vector<std::string>{"ResolvedMatch"}));
  EXPECT_TRUE(features.Journal.empty()) << "a practice match reports nothing";
  ASSERT_EQ(CountsOf(StatsAction::game_finished).size(), 1u);
  EXPECT_EQ(std::get<std::string>(CountsOf(StatsAction::game_finished)[0]->Properties.at(StatsProp::source)), "props");
  EXPECT_EQ(adjust.MatchesCompleted, 0) << "a local match is no attribution event";

  // Again: the same summary, without grants, and nothing reported or counted.
  log.Clear();
  const MatchEndSummary again = End();
  EXPECT_EQ(again.outcome, MatchEndSummary::Outcome::Won);
  EXPECT_FALSE(again.grants.has_value());
  EXPECT_FALSE(again.HasGrants());
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(CountsOf(StatsAction::game_finished).size(), 1u);
}

TEST_F(MatchEndTest, ASummaryKnowsWhetherTheMatchRanWithoutATimer) {
  FinishedLocal("relaxed");
  EXPECT_TRUE(End().timerDisabled);
  // The second call takes the path of a resolved match, where the summary has no grants but must
  // still know about the timer.
  EXPECT_TRUE(End().timerDisabled) << "also for a match resolved before";
}

TEST_F(MatchEndTest, AClassicSocialMatchReportsAfterItsResolutionAndCountsForAttribution) {
  FinishedServer();
  const MatchEndSummary summary = End();
  EXPECT_TRUE(summary.HasGrants());
  // Compares content and order. The point difference is 1,500 - 1,200 = 300, and the streak of 3
  // proves that the report is made after the resolution.
  EXPECT_EQ(features.Journal, serverMatchReports);
  EXPECT_EQ(adjust.MatchesCompleted, 1);
  EXPECT_EQ(CountsOf(StatsAction::game_finished).size(), 1u);
  // Ending the match again finds it resolved, so the attribution event must not be sent a second
  // time.
  End();
  EXPECT_EQ(adjust.MatchesCompleted, 1);
}

// A command pipeline whose commands wait until released, as they do on their
// way to a command service; then the real pipeline runs them.
class HeldSimulation : public ISimulationManager {
 public:
  // Remembers the registered manager before taking its place, and the destructor puts it back.
  // Create it after the bed and let it go first, because it keeps a reference to the real
  // pipeline.
  explicit HeldSimulation(ISimulationManager& real) : real_(real), previous_(ServiceLocator::SimulationManager()) {
    ServiceLocator::SetSimulationManager(this);
  }
  ~HeldSimulation() override { ServiceLocator::SetSimulationManager(previous_); }
  // A copy would restore the previous manager when it goes, while the first object is still meant
  // to hold commands.
  HeldSimulation(const HeldSimulation&) = delete;
  HeldSimulation& operator=(const HeldSimulation&) = delete;

  Engine::Task<SimulationInitializationResult> Init(std::int64_t id, std::string version,
                                                    ISaveStateManager* saves) override {
    return real_.Init(id, std::move(version), saves);
  }
  Engine::Task<bool> Reset() override { return real_.Reset(); }
  void Update() override { real_.Update(); }
  void Panic(const std::string& reason) override { real_.Panic(reason); }
  void Suspend() override { real_.Suspend(); }
  void Resume() override { real_.Resume(); }
  void ForceSave() override { real_.ForceSave(); }
  bool PersistenceEnabled() const override { return real_.PersistenceEnabled(); }
  void SetPersistenceEnabled(bool enabled) override { real_.SetPersistenceEnabled(enabled); }

  Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) override {
    // Stores the command with a promise of its own. The caller gets an unfinished task, so
    // whatever awaits it stops here until Release.
    held_.emplace_back(std::move(command), Engine::Promise<game::PlayerCommandResult>{});
    return held_.back().second.GetTask();
  }
  // Runs the held commands on the real pipeline, which answers at once, and
  // completes their tasks with its results; until no more are held.
  void Release() {
    while (!held_.empty()) {
      // The pair is copied out and erased before the command runs. Completing the promise may
      // resume code that enqueues again, which would change the list under a reference into it.
      // The loop then takes up those commands too.
      auto [command, promise] = held_.front();
      held_.erase(held_.begin());
      const Engine::Task<game::PlayerCommandResult> result = real_.EnqueueCommand(std::move(command));
      // Guards the Result call below, which needs a finished task. An unfinished one is a fault of
      // the test setup and so throws.
      if (!result.IsCompletedSuccessfully()) throw std::logic_error("The real pipeline did not answer at once");
      promise.TrySetResult(result.Result());
    }
  }
  std::size_t HeldCount() const { return held_.size(); }

 private:
  ISimulationManager& real_;
  ISimulationManager* previous_;
  std::vector<std::pair<game::PlayerCommand, Engine::Promise<game::PlayerCommandResult>>> held_;
};

// The end screen may close while the resolution is on its way: the match is
// still resolved and reported in full; only the analytics count, which needs
// the handler's view of the match, is left out.
TEST_F(MatchEndTest, AMatchEndIsReportedInFullWhenItsHandlerGoesMeanwhile) {
  FinishedServer();
  // Installed after the match was set up, so the accept command has already run and the resolution
  // is the one command held.
  HeldSimulation pipeline(bed.Simulation());
  // A handler of its own on the heap, so that it can be destroyed in the middle of the match end.
  // The fixture's handler stays bound to the same match and checks the result.
  auto leaving = std::make_unique<PellmoraMatchHandler>();
  leaving->Init("srv");
  const Engine::Task<MatchEndSummary> ending = leaving->ProcessMatchEnd();
  ASSERT_EQ(pipeline.HeldCount(), 1u) << "the resolution is on its way";
  // The order is the point of the test: the handler goes while its match end waits for the
  // command, and what follows the release must not touch it.
  leaving.reset();
  pipeline.Release();

  const MatchEndSummary summary = bed.Await(ending);
  EXPECT_TRUE(summary.HasGrants());
  EXPECT_TRUE(handler.IsResolved());
  EXPECT_EQ(features.Journal, serverMatchReports);
  EXPECT_EQ(adjust.MatchesCompleted, 1);
  EXPECT_TRUE(CountsOf(StatsAction::game_finished).empty());
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Warn),
            (std::vector<std::string>{"The match srv ended after its handler went; its end is not counted"}));
}

}  // namespace
}  // namespace Vevidu::Game
