// From the lobby of the booted game, by taps: a ranking-challenge match. The
// challenge's page of the lobby carousel leads to its screen, whose free play
// starts the day's match; played to its end, the match shows the challenge's
// result dialog instead of the usual match end, pays the match's rewards once,
// reports its points to the day's board, and the way back leads to the
// challenge's screen, which now counts the day's play. And once the day and
// then the week have ended, each is paid once, by the challenge's result at
// the tier of the player's place, whether the event strip and the planner's
// event rewards look first or the challenge's results do, and not again after
// a restart. Results left unlooked at for days are paid at the next visit to
// the lobby, until the services' claim window closes, when they are dropped
// unpaid; and a day is paid though the week's registration was lost, which
// the game's tick or the next score makes good. The week's board opened
// from the challenge's screen and closed after the week ended pays nothing of
// the place it showed: the week and its last day stay owed to their results.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeOffsetControl.h"
#include "common/time/TimeSpan.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "features/events/SimpleEventHUD.h"
#include "features/ladders/rankingchallenge/RankingChallengeCarouselView.h"
#include "features/ladders/rankingchallenge/RankingChallengeFinishedDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeView.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/planner/InterstitialResult.h"
#include "match/play/MatchEndSummary.h"
#include "match/screen/IInterstitialPlanner.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "tools/localservices/EventRoute.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/FaultRule.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The level the ranking challenge opens at in our content.
constexpr int kChallengeLevels = 20;

class ChallengeMatchReachTest : public Testing::MatchOnLocalServices {
 protected:
  static RankingChallengeView* ChallengeScreen() { return dynamic_cast<RankingChallengeView*>(ActiveScreen()); }
  static RankingChallengeFinishedDialog* ShownResult() {
    return dynamic_cast<RankingChallengeFinishedDialog*>(TopDialog());
  }
  static std::string StateOf(const Engine::Ref<StateSwitch>& states) {
    return states && states->State() ? *states->State() : std::string();
  }

  // Plays the match on its screen by the scripted player's taps until the challenge's result shows; a dialog over
  // the match before it (the level-up's) is closed as a player closes it.
  RankingChallengeFinishedDialog* PlayToTheResult(const std::string& matchId) {
    ScriptedMatchPlayer player(matchId);
    for (int frame = 0; frame < kMatchFrames; frame += kFramesPerMove) {
      harness.Frame(kFramesPerMove);
      if (RankingChallengeFinishedDialog* result = ShownResult()) return result;
      EXPECT_NE(MatchScreen(), nullptr) << "the match stays on its screen";
      if (MatchScreen() == nullptr) return nullptr;
      if (BaseDialog* dialog = TopDialog()) {
        dialog->Close();
        continue;
      }
      if (std::optional<Move> move = player.Next(); move && move->kind != Kind::Close) TapAt(move->at);
    }
    return nullptr;
  }

  static std::int32_t TodaysPlays() { return RankingChallengeManager::Installed()->GetCurrentDayPlayCount(); }
  static std::int32_t TodaysScore() { return RankingChallengeManager::Installed()->GetCurrentEventScore(); }

  // Closes each dialog that shows as a player does, a challenge's result once its board is in (closed before, it
  // claims nothing); their types in order.
  std::vector<std::string> CloseWhatShows() {
    std::vector<std::string> shown;
    while (FramesUntil([] { return TopDialog() != nullptr; }, 600)) {
      BaseDialog* dialog = TopDialog();
      shown.emplace_back(dialog->TypeName());
      if (const auto* result = dynamic_cast<RankingChallengeLeaderboardDialog*>(dialog)) {
        const Engine::Task<void> loaded = result->Loaded();
        EXPECT_TRUE(FramesUntil([&] { return loaded.IsCompleted(); }, 10000)) << "the result's board loads";
      }
      dialog->Close();
      if (!FramesUntil([&] { return TopDialog() != dialog; }, 600)) break;
    }
    return shown;
  }
  // The event strip looks for ended events to claim, as when the lobby shows it, then the planner's event rewards
  // do; what they opened is closed. The dialogs shown.
  std::vector<std::string> TheStripAndThePlannerLook() {
    std::vector<std::string> shown;
    for (SimpleEventHUD* strip : Lobby()->GetNode().GetComponentsInChildren<SimpleEventHUD>()) strip->Render();
    for (std::string& type : CloseWhatShows()) shown.push_back(std::move(type));
    auto* planner = dynamic_cast<InterstitialPlanner*>(IInterstitialPlanner::Installed());
    EXPECT_NE(planner, nullptr);
    if (planner == nullptr) return shown;
    const Engine::Task<bool> rewards = planner->Services().Presentations.at(KnownETs::FeatureEvents)({});
    for (std::string& type : CloseWhatShows()) shown.push_back(std::move(type));
    EXPECT_TRUE(FramesUntil([&] { return rewards.IsCompleted(); }, 3000));
    return shown;
  }
  // The challenge's pending results, as the home tab's prompts and the challenge's screen show them; what showed,
  // closed.
  std::vector<std::string> TheChallengesResults() {
    const Engine::Task<bool> results = RankingChallengeManager::Installed()->CheckEventRewards();
    std::vector<std::string> shown = CloseWhatShows();
    EXPECT_TRUE(FramesUntil([&] { return results.IsCompleted(); }, 3000));
    return shown;
  }
  static bool Shows(const std::vector<std::string>& shown, std::string_view type) {
    return std::ranges::find(shown, type) != shown.end();
  }

  // The game opened anew `seconds` after the first boot: the services' clock moved, and the game's set by them.
  void OpenTheGameAt(std::int64_t seconds) {
    auto* clock = dynamic_cast<ITimeOffsetControl*>(ServiceLocator::Time());
    ASSERT_NE(clock, nullptr);
    clock->SetTimeOffset(Common::TimeSpan::FromSeconds(0));
    bed.Host().SetClockOffset(std::chrono::seconds(seconds));
    BootHome();
  }
  // What the lobby's visits showed, and what the challenge's results among them paid.
  struct Visits {
    std::vector<std::string> shown;
    std::int64_t coins = 0;
    std::int64_t tickets = 0;
  };
  // The lobby's visits until one shows nothing, with no screen of the challenge opened; a league season's result
  // is claimed and the other dialogs closed as the player does.
  Visits VisitTheLobby() {
    Visits visits;
    for (int visit = 0; visit < 4; ++visit) {
      const std::size_t before = visits.shown.size();
      ShowTheLobby();
      while (FramesUntil([] { return TopDialog() != nullptr; }, 600)) {
        BaseDialog* dialog = TopDialog();
        visits.shown.emplace_back(dialog->TypeName());
        const auto* result = dynamic_cast<RankingChallengeLeaderboardDialog*>(dialog);
        const std::int64_t coins = Balance(KnownETs::Coins);
        const std::int64_t tickets = Balance(KnownETs::ResourceEventTicket);
        if (auto* season = dynamic_cast<LeagueRewardsDialog*>(dialog)) {
          ClaimTheSeason(*season);
        } else {
          if (result != nullptr) {
            const Engine::Task<void> loaded = result->Loaded();
            EXPECT_TRUE(FramesUntil([&] { return loaded.IsCompleted(); }, 10000)) << "the result's board loads";
          }
          dialog->Close();
        }
        // Closing the result claims it, before its celebration shows.
        const bool gone = FramesUntil([&] { return TopDialog() != dialog; }, 600);
        if (result != nullptr) {
          visits.coins += Balance(KnownETs::Coins) - coins;
          visits.tickets += Balance(KnownETs::ResourceEventTicket) - tickets;
        }
        if (!gone) break;
      }
      EXPECT_EQ(ChallengeScreen(), nullptr);
      if (visits.shown.size() == before) break;
    }
    return visits;
  }
  // Steps through a season's result as the player does, up to its chest and the next season.
  void ClaimTheSeason(LeagueRewardsDialog& dialog) {
    for (void (LeagueRewardsDialog::*step)() :
         {&LeagueRewardsDialog::OnIntroContinueClicked, &LeagueRewardsDialog::OnLeaderboardSlideContinueClicked,
          &LeagueRewardsDialog::OnTapRewardChest, &LeagueRewardsDialog::OnRewardsNextClicked,
          &LeagueRewardsDialog::OnNextSeasonOkClicked}) {
      harness.Frame(60);
      if (TopDialog() != &dialog) return;
      (dialog.*step)();
    }
  }
  static const game::RankingChallengeState* Week(std::int64_t week) {
    const auto& weeks = GameState::Player()->Record().ranking_challenge_states();
    return weeks.contains(week) ? &weeks.at(week) : nullptr;
  }
  // The next score's event requests: the day's registration and score go through, and every one after them has
  // its connection cut before the services handle it, so the week's registration does not come through. The two
  // let through are named by their actions, so that a tick's refresh of a board in between does not take one.
  void LoseTheWeeksRegistrations() {
    using Tools::LocalServices::FaultKind;
    using Tools::LocalServices::FaultRule;
    for (const char* action : {"EventRegister", "IncrementScore"}) {
      bed.Host().Faults().Add(
          {.Path = "/SocialCompressed", .Action = "Event", .Kind = FaultKind::Delay, .FamilyAction = action});
    }
    bed.Host().Faults().Add({.Path = "/SocialCompressed",
                             .Action = "Event",
                             .Kind = FaultKind::CloseBeforeReply,
                             .Times = FaultRule::Always});
  }
  // The player's score in the week as the services hold it; -1 while they hold no registration.
  std::int64_t WeeksScoreAtTheServices(std::int64_t week, const std::string& scoreName) {
    std::int64_t score = -1;
    const std::int64_t me = GameState::GameAccount()->GameAccountId;
    bed.Host().Store().Transact([&](sqlite3* db) {
      const auto state = Tools::LocalServices::EventStore(db).State(me, week);
      if (!state) return;
      const auto found = state->Scores.find(scoreName);
      score = found != state->Scores.end() ? found->second : 0;
    });
    return score;
  }
  // The day's score, as a match's end reports it.
  void Score(std::int32_t points) {
    const Engine::Task<void> reported = RankingChallengeManager::Installed()->SetTodaysScore(points);
    ASSERT_TRUE(FramesUntil([&] { return reported.IsCompleted(); }, 20000));
  }
};

// The sample week's and day's tiers, first place: 600 coins and 3 tickets, and 150 coins; second place: 300 coins
// (and hints), and 60.
constexpr std::int64_t kWeeksFirstCoins = 600;
constexpr std::int64_t kWeeksFirstTickets = 3;
constexpr std::int64_t kDaysFirstCoins = 150;
constexpr std::int64_t kDaysSecondCoins = 60;
constexpr std::int64_t kWeeksSecondCoins = 300;
// Far above what any bot of the challenge or of the services' boards scores: first place of the day and the week.
constexpr std::int32_t kWinningScore = 100000;
constexpr std::int64_t kHourSeconds = 3600;
constexpr std::int64_t kDaySeconds = 24 * kHourSeconds;

TEST_F(ChallengeMatchReachTest, AnEndedDayAndWeekArePaidOnceByTheChallengesResultWhicheverScreenLooksFirst) {
  BootToTheLobbyAt(kChallengeLevels);
  RankingChallengeManager& challenge = *RankingChallengeManager::Installed();
  ASSERT_TRUE(challenge.IsActive()) << "the services run a challenge";
  const std::int64_t week = challenge.GetWeeklyEvent()->UniqueId;
  // The day's score, as a match's end reports it: the player takes part in the day and the week.
  const Engine::Task<void> reported = challenge.SetTodaysScore(kWinningScore);
  ASSERT_TRUE(FramesUntil([&] { return reported.IsCompleted(); }, 3000));
  ASSERT_EQ(TodaysScore(), kWinningScore);
  ASSERT_TRUE(GameState::Player()->Record().ranking_challenge_states().contains(week));
  const std::int64_t coins = Balance(KnownETs::Coins);
  const std::int64_t tickets = Balance(KnownETs::ResourceEventTicket);

  // The day ended: the strip and the planner look first, and leave it to the challenge's result.
  MoveTheClocks(kDaySeconds + kHourSeconds);
  std::vector<std::string> shown = TheStripAndThePlannerLook();
  EXPECT_FALSE(Shows(shown, "EventRewardsDialog"));
  EXPECT_EQ(Balance(KnownETs::Coins), coins) << "nothing paid the day yet";
  shown = TheChallengesResults();
  EXPECT_TRUE(Shows(shown, "RankingChallengeLeaderboardDialog"));
  EXPECT_EQ(Balance(KnownETs::Coins), coins + kDaysFirstCoins) << "the day's first place";
  ASSERT_TRUE(GameState::Player()->Record().ranking_challenge_states().contains(week));
  EXPECT_TRUE(GameState::Player()->Record().ranking_challenge_states().at(week).daily_states(0).resolved());

  // The week ended: the visit's result looks first, then the strip and the planner, which pay nothing more.
  MoveTheClocks(7 * kDaySeconds + kHourSeconds);
  shown = TheChallengesResults();
  EXPECT_TRUE(Shows(shown, "RankingChallengeLeaderboardDialog"));
  shown = TheStripAndThePlannerLook();
  EXPECT_FALSE(Shows(shown, "EventRewardsDialog"));
  EXPECT_EQ(Balance(KnownETs::Coins), coins + kDaysFirstCoins + kWeeksFirstCoins) << "the week's first place";
  EXPECT_EQ(Balance(KnownETs::ResourceEventTicket), tickets + kWeeksFirstTickets);
  EXPECT_FALSE(GameState::Player()->Record().ranking_challenge_states().contains(week));

  // A new run on the device shows and pays neither again.
  BootHome();
  ShowTheLobby();
  shown = CloseWhatShows();
  for (std::string& type : TheChallengesResults()) shown.push_back(std::move(type));
  for (std::string& type : TheStripAndThePlannerLook()) shown.push_back(std::move(type));
  EXPECT_FALSE(Shows(shown, "RankingChallengeLeaderboardDialog"));
  EXPECT_FALSE(Shows(shown, "EventRewardsDialog"));
  EXPECT_EQ(Balance(KnownETs::Coins), coins + kDaysFirstCoins + kWeeksFirstCoins);
  EXPECT_EQ(Balance(KnownETs::ResourceEventTicket), tickets + kWeeksFirstTickets);
}

// The player leads the day when its board is read; another player passes them on the services before the day
// ends, in the same run. The day is paid at second place, from a board loaded after its end: while every event
// request fails at the end it is neither shown nor paid, and it is paid once the services answer again.
TEST_F(ChallengeMatchReachTest, AnEndedDayIsPaidAtThePlaceItEndedInNotThePlaceReadBeforeTheEnd) {
  using Tools::LocalServices::FaultKind;
  using Tools::LocalServices::FaultRule;
  BootToTheLobbyAt(kChallengeLevels);
  RankingChallengeManager& challenge = *RankingChallengeManager::Installed();
  const std::int64_t week = challenge.GetWeeklyEvent()->UniqueId;
  Score(kWinningScore);
  const Engine::Task<std::optional<RankingChallengeManager::Leaderboard>> read =
      challenge.GetLeaderboard(challenge.GetWeeklyEvent(), challenge.GetCurrentDailyEvent());
  ASSERT_TRUE(FramesUntil([&] { return read.IsCompleted(); }, 3000));
  ASSERT_TRUE(read.Result() && read.Result()->playerMember);
  ASSERT_EQ(read.Result()->playerMember->Rank, 0) << "the player leads the day as its board is read";
  AnotherPlayerScores(*challenge.GetCurrentDailyEvent(), std::int64_t{2} * kWinningScore);
  const std::int64_t coins = Balance(KnownETs::Coins);

  MoveTheClocks(kDaySeconds + kHourSeconds);
  bed.Host().Faults().Add(
      {.Path = "/SocialCompressed", .Action = "Event", .Kind = FaultKind::Status, .Times = FaultRule::Always});
  std::vector<std::string> shown = TheChallengesResults();
  bed.Host().Faults().Clear();
  EXPECT_FALSE(Shows(shown, "RankingChallengeLeaderboardDialog")) << "no final standings yet";
  EXPECT_EQ(Balance(KnownETs::Coins), coins);
  ASSERT_NE(Week(week), nullptr);
  EXPECT_FALSE(Week(week)->daily_states(0).resolved()) << "still owed";

  shown = TheChallengesResults();
  EXPECT_EQ(std::ranges::count(shown, "RankingChallengeLeaderboardDialog"), 1) << ::testing::PrintToString(shown);
  EXPECT_EQ(Balance(KnownETs::Coins), coins + kDaysSecondCoins) << "second place, where the day ended";
  EXPECT_TRUE(Week(week)->daily_states(0).resolved());
}

// The lobby shown twice in a row, and the challenge's screen opened in the same frame: the ended day's result
// shows once, pays once and is scored once.
TEST_F(ChallengeMatchReachTest, AResultShowsOnceThoughTheLobbyIsShownTwiceAndTheChallengeOpenedInOneFrame) {
  BootToTheLobbyAt(kChallengeLevels);
  Score(kWinningScore);
  const std::int64_t coins = Balance(KnownETs::Coins);
  MoveTheClocks(kDaySeconds + kHourSeconds);
  Engine::TestLogSink log;
  ShowTheLobby();
  ShowTheLobby();
  const Engine::Task<bool> screens = RankingChallengeManager::Installed()->CheckEventRewards();
  const std::vector<std::string> shown = CloseWhatShows();
  EXPECT_TRUE(FramesUntil([&] { return screens.IsCompleted(); }, 3000));
  EXPECT_EQ(std::ranges::count(shown, "RankingChallengeLeaderboardDialog"), 1) << ::testing::PrintToString(shown);
  EXPECT_EQ(std::ranges::count(shown, "IAPCelebrationDialog"), 1) << ::testing::PrintToString(shown);
  EXPECT_EQ(Balance(KnownETs::Coins), coins + kDaysFirstCoins);
  EXPECT_TRUE(log.Matching("Nothing owed").empty());
}

// Monday played, Tuesday skipped, the game opened on Wednesday: the visit to the lobby pays Monday's result.
// The week, first looked at two weeks after it began, is paid on that visit too.
TEST_F(ChallengeMatchReachTest, ResultsLeftUnlookedAtArePaidOnTheNextVisitToTheLobby) {
  BootToTheLobbyAt(kChallengeLevels);
  const std::int64_t week = RankingChallengeManager::Installed()->GetWeeklyEvent()->UniqueId;
  Score(kWinningScore);
  ASSERT_NE(Week(week), nullptr);

  OpenTheGameAt(2 * kDaySeconds + kHourSeconds);
  ASSERT_EQ(RankingChallengeManager::Installed()->GetCurrentDayIndex(), 2) << "Wednesday";
  Visits visits = VisitTheLobby();
  EXPECT_EQ(std::ranges::count(visits.shown, "RankingChallengeLeaderboardDialog"), 1)
      << ::testing::PrintToString(visits.shown);
  EXPECT_EQ(visits.coins, kDaysFirstCoins) << "Monday's first place";
  ASSERT_NE(Week(week), nullptr);
  EXPECT_TRUE(Week(week)->daily_states(0).resolved());

  OpenTheGameAt(14 * kDaySeconds + kHourSeconds);
  visits = VisitTheLobby();
  EXPECT_EQ(std::ranges::count(visits.shown, "RankingChallengeLeaderboardDialog"), 1)
      << ::testing::PrintToString(visits.shown);
  EXPECT_EQ(visits.coins, kWeeksFirstCoins) << "the week's first place";
  EXPECT_EQ(visits.tickets, kWeeksFirstTickets);
  EXPECT_EQ(Week(week), nullptr);
}

// A week whose claim window closed before the game was opened again is gone from the record, named in the log,
// and paid nothing.
TEST_F(ChallengeMatchReachTest, AWeekPastItsClaimWindowIsDroppedWithALogLine) {
  BootToTheLobbyAt(kChallengeLevels);
  const std::int64_t week = RankingChallengeManager::Installed()->GetWeeklyEvent()->UniqueId;
  Score(kWinningScore);
  ASSERT_NE(Week(week), nullptr);

  Engine::TestLogSink log;
  OpenTheGameAt(7 * kDaySeconds + Tools::LocalServices::EventRoute::ClaimWindowSeconds + kDaySeconds);
  ASSERT_NE(Week(week), nullptr) << "the visit drops it";
  // Read just before the visit: its other prompts (a league season's result) may pay goods of their own.
  const std::int64_t coins = Balance(KnownETs::Coins);
  const std::int64_t tickets = Balance(KnownETs::ResourceEventTicket);
  ShowTheLobby();
  ASSERT_TRUE(FramesUntil([&] { return Week(week) == nullptr; }, 3000)) << "dropped, not kept unpaid";
  EXPECT_EQ(Balance(KnownETs::Coins), coins) << "the drop pays nothing of the week's tier";
  EXPECT_EQ(Balance(KnownETs::ResourceEventTicket), tickets);
  const Visits visits = VisitTheLobby();
  EXPECT_FALSE(Shows(visits.shown, "RankingChallengeLeaderboardDialog"));
  EXPECT_EQ(log.Matching("Dropping ranking challenge week " + std::to_string(week)).size(), 1U);
}

// The week's registration is lost at the day's first score: the day is paid all the same, and the week is
// registered again (by the next score, or a tick before it), which then counts both days.
TEST_F(ChallengeMatchReachTest, ADayIsPaidThoughTheWeeksRegistrationWasLostWhichTheNextScoreMakesGood) {
  BootToTheLobbyAt(kChallengeLevels);
  RankingChallengeManager& challenge = *RankingChallengeManager::Installed();
  const std::int64_t week = challenge.GetWeeklyEvent()->UniqueId;
  LoseTheWeeksRegistrations();
  Score(kWinningScore);
  bed.Host().Faults().Clear();
  ASSERT_TRUE(challenge.GetCurrentDailyEvent()->IsRegistered());
  ASSERT_FALSE(challenge.GetWeeklyEvent()->IsRegistered());
  ASSERT_EQ(TodaysScore(), kWinningScore);
  const std::int64_t coins = Balance(KnownETs::Coins);
  const std::int64_t tickets = Balance(KnownETs::ResourceEventTicket);

  MoveTheClocks(kDaySeconds + kHourSeconds);
  std::vector<std::string> shown = TheChallengesResults();
  EXPECT_TRUE(Shows(shown, "RankingChallengeLeaderboardDialog"));
  EXPECT_EQ(Balance(KnownETs::Coins), coins + kDaysFirstCoins) << "the first day's first place";

  Score(kWinningScore);
  EXPECT_TRUE(challenge.GetWeeklyEvent()->IsRegistered());
  EXPECT_EQ(challenge.GetEventScore(challenge.GetWeeklyEvent()), 2 * kWinningScore);

  MoveTheClocks(7 * kDaySeconds + kHourSeconds);
  shown = TheChallengesResults();
  EXPECT_EQ(std::ranges::count(shown, "RankingChallengeLeaderboardDialog"), 2) << "the second day and the week";
  EXPECT_EQ(Balance(KnownETs::Coins), coins + 2 * kDaysFirstCoins + kWeeksFirstCoins);
  EXPECT_EQ(Balance(KnownETs::ResourceEventTicket), tickets + kWeeksFirstTickets);
  EXPECT_EQ(Week(week), nullptr);
}

// The week's registration is lost at the day's score and again at the retry that follows it: with no further score,
// a tick registers the week while the game runs, the services then hold the day's best in the week, and the week's
// result is paid.
TEST_F(ChallengeMatchReachTest, AWeekWhoseRegistrationWasLostTwiceIsRegisteredByATickAndPaid) {
  BootToTheLobbyAt(kChallengeLevels);
  RankingChallengeManager& challenge = *RankingChallengeManager::Installed();
  const std::int64_t week = challenge.GetWeeklyEvent()->UniqueId;
  const std::string again = "Registering again for event " + std::to_string(week);
  Engine::TestLogSink log;
  LoseTheWeeksRegistrations();
  Score(kWinningScore);
  ASSERT_TRUE(challenge.GetCurrentDailyEvent()->IsRegistered());
  ASSERT_FALSE(challenge.GetWeeklyEvent()->IsRegistered());
  ASSERT_EQ(log.Matching(again).size(), 1U) << "tried again at once";
  // The first tick's retry is lost too.
  ASSERT_TRUE(FramesUntil([&] { return log.Matching(again).size() == 2; }, 3000));
  ASSERT_FALSE(challenge.GetWeeklyEvent()->IsRegistered());
  const std::int64_t coins = Balance(KnownETs::Coins);
  const std::int64_t tickets = Balance(KnownETs::ResourceEventTicket);

  bed.Host().Faults().Clear();
  ASSERT_TRUE(FramesUntil([&] { return challenge.GetWeeklyEvent()->IsRegistered(); }, 3000))
      << "a later tick registers the week";
  const std::string scoreName = challenge.GetWeeklyEvent()->Configuration->Scoring.PrimaryScoreName;
  EXPECT_TRUE(FramesUntil([&] { return WeeksScoreAtTheServices(week, scoreName) == kWinningScore; }, 3000))
      << "the week holds the day's best";
  EXPECT_EQ(challenge.GetEventScore(challenge.GetWeeklyEvent()), kWinningScore);

  MoveTheClocks(7 * kDaySeconds + kHourSeconds);
  const std::vector<std::string> shown = TheChallengesResults();
  EXPECT_EQ(std::ranges::count(shown, "RankingChallengeLeaderboardDialog"), 2) << "the day and the week";
  EXPECT_EQ(Balance(KnownETs::Coins), coins + kDaysFirstCoins + kWeeksFirstCoins);
  EXPECT_EQ(Balance(KnownETs::ResourceEventTicket), tickets + kWeeksFirstTickets);
  EXPECT_EQ(Week(week), nullptr);
  EXPECT_EQ(WeeksScoreAtTheServices(week, scoreName), kWinningScore) << "scored once";
}

// The last day played and the week's board opened from the challenge's screen while the player leads both; another
// player passes them on the services, and the board is closed only after the week ended. That close pays nothing,
// not the first place it showed: the day and the week stay owed, and their results then pay the second places
// they ended in.
TEST_F(ChallengeMatchReachTest, TheWeeksBoardHeldOpenAcrossItsEndPaysNothingOnItsCloseAndLeavesTheLastDayOwed) {
  BootToTheLobbyAt(kChallengeLevels);
  const std::int64_t week = RankingChallengeManager::Installed()->GetWeeklyEvent()->UniqueId;
  OpenTheGameAt(6 * kDaySeconds + kHourSeconds);
  ShowTheLobby();
  CloseWhatTheVisitShows();
  RankingChallengeManager& challenge = *RankingChallengeManager::Installed();
  ASSERT_EQ(challenge.GetCurrentDayIndex(), 6) << "the week's last day";
  Score(kWinningScore);
  ASSERT_TRUE(challenge.GetCurrentDailyEvent()->IsRegistered());
  ASSERT_TRUE(challenge.GetWeeklyEvent()->IsRegistered());
  const Services::Social::EventInstance& lastDay = *challenge.GetCurrentDailyEvent();
  const std::int64_t coins = Balance(KnownETs::Coins);
  const std::int64_t tickets = Balance(KnownETs::ResourceEventTicket);

  // As the carousel's page opens it.
  RankingChallengeView::Open();
  ASSERT_TRUE(FramesUntil([] { return ChallengeScreen() != nullptr; }, 3000));
  CloseWhatTheVisitShows();
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(ChallengeScreen()->GetNode().Path() + "/Header/Week"); }, 600));
  RankingChallengeLeaderboardDialog* board = nullptr;
  ASSERT_TRUE(FramesUntil(
      [&] { return (board = dynamic_cast<RankingChallengeLeaderboardDialog*>(TopDialog())) != nullptr; }, 600))
      << "the week's board opens";
  const Engine::Task<void> loaded = board->Loaded();
  ASSERT_TRUE(FramesUntil([&] { return loaded.IsCompleted(); }, 10000));
  ASSERT_TRUE(board->playerMember);
  ASSERT_EQ(board->playerMember->Rank, 0) << "the player leads the week as its board is read";

  AnotherPlayerScores(*challenge.GetWeeklyEvent(), std::int64_t{2} * kWinningScore);
  AnotherPlayerScores(lastDay, std::int64_t{2} * kWinningScore);
  MoveTheClocks(7 * kDaySeconds + kHourSeconds);
  board->Close();
  ASSERT_TRUE(FramesUntil([&] { return TopDialog() != board; }, 600)) << "the board closes";
  harness.Frame(30);
  EXPECT_EQ(Balance(KnownETs::Coins), coins) << "nothing paid from the board read before the end";
  EXPECT_EQ(Balance(KnownETs::ResourceEventTicket), tickets);
  ASSERT_NE(Week(week), nullptr) << "the week is still owed";
  EXPECT_FALSE(Week(week)->daily_states(6).resolved()) << "the last day is still owed";

  const std::vector<std::string> shown = TheChallengesResults();
  EXPECT_EQ(std::ranges::count(shown, "RankingChallengeLeaderboardDialog"), 2) << "the last day and the week";
  EXPECT_EQ(Balance(KnownETs::Coins), coins + kDaysSecondCoins + kWeeksSecondCoins)
      << "second places, where they ended";
  EXPECT_EQ(Balance(KnownETs::ResourceEventTicket), tickets) << "the week's second place pays no tickets";
  EXPECT_EQ(Week(week), nullptr);
}

TEST_F(ChallengeMatchReachTest, TheDaysMatchFromTheCarouselShowsItsResultPaysOnceAndLeadsBackToTheChallenge) {
  Engine::TestLogSink log;
  BootToTheLobbyAt(kChallengeLevels);
  ASSERT_TRUE(RankingChallengeManager::Installed()->IsActive()) << "the services run a challenge";

  const std::string page = CarouselPage<RankingChallengeCarouselView>();
  ASSERT_FALSE(page.empty()) << "the carousel shows the challenge's page";
  EXPECT_TRUE(log.Matching("has no cell identifier set").empty());
  ASSERT_TRUE(harness.Tap(page));
  ASSERT_TRUE(FramesUntil([] { return ChallengeScreen() != nullptr; }, 3000));
  CloseWhatTheVisitShows();
  EXPECT_EQ(StateOf(ChallengeScreen()->stateSwitch), "active") << "today is still to play";
  ASSERT_EQ(TodaysPlays(), 0);

  const std::int64_t coinsBefore = Balance(KnownETs::Coins);
  ASSERT_TRUE(
      FramesUntil([&] { return TapShowing(ChallengeScreen()->GetNode().Path() + "/**/Look_active/Play"); }, 600))
      << "the day's first play is free";
  ASSERT_TRUE(FramesUntil([] { return MatchScreen() != nullptr; }, 10000)) << "the match screen opens";
  const std::string matchId = MatchScreen()->MatchId();
  EXPECT_EQ(matchId, "ranking_challenge");

  RankingChallengeFinishedDialog* result = PlayToTheResult(matchId);
  ASSERT_NE(result, nullptr) << "the challenge's result shows at the match's end";
  EXPECT_EQ(ShownMatchEnd(), nullptr) << "instead of the usual match end";
  harness.Frame(30);

  // The result shows the turn's score, as high as the day's best, and the match's rewards.
  const auto& local = GameState::Player()->Record().local_matches().at(matchId);
  const std::int32_t score = game::MyPlayer(local.game_state())->score();
  EXPECT_GT(score, 0);
  EXPECT_EQ(Digits(result->playerTotalScore->Text()), std::to_string(score));
  EXPECT_EQ(StateOf(result->scoreStateSwitch), "more");
  ASSERT_NE(result->Summary(), nullptr);
  ASSERT_TRUE(result->Summary()->HasGrants()) << "the day's first match pays its rewards";
  std::int64_t paidCoins = 0;
  for (const game::Grant& grant : *result->Summary()->grants) {
    if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == KnownETs::Coins)
      paidCoins += grant.grant_amount();
  }
  EXPECT_TRUE(result->rewardsContainer->ActiveInHierarchy());
  EXPECT_EQ(TodaysPlays(), 1) << "the match counts as the day's play";
  ASSERT_TRUE(FramesUntil([&] { return TodaysScore() == score; }, 3000)) << "the score reaches the day's board";
  Shoot("ranking-challenge-match-end");

  // The plain claim closes the result; the match's rewards were paid once, and the screen goes back to where the
  // match was started from.
  Engine::Node* claim = nullptr;
  for (const char* name : {"Claim", "Continue"}) {
    for (Engine::Node* node : harness.Find(result->GetNode().Path() + "/**/" + name).All())
      if (node->ActiveInHierarchy() && ScriptedMatchPlayer::TouchPoint(*node)) claim = node;
  }
  ASSERT_NE(claim, nullptr) << "the result offers its claim";
  ASSERT_TRUE(Tap(*claim));
  ASSERT_TRUE(FramesUntil([] { return ChallengeScreen() != nullptr && TopDialog() == nullptr; }, 5000))
      << "the way back leads to the challenge's screen";
  harness.Frame(60);
  EXPECT_EQ(Balance(KnownETs::Coins), coinsBefore + paidCoins) << "the match's coins are paid once";
  EXPECT_EQ(TodaysPlays(), 1);
  EXPECT_EQ(StateOf(ChallengeScreen()->stateSwitch), "complete") << "today is played, plays remain";
  // The rewards' flights to their counters carry their templates' own icons: nothing asks for an empty path.
  for (const Engine::TestLogSink::Line& line : log.Matching("Failed to load asset at path"))
    EXPECT_NE(line.message, "Failed to load asset at path ");
  Shoot("ranking-challenge-after-match");
}

}  // namespace
}  // namespace Vevidu::Game
