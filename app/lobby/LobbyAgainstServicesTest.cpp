// The lobby of the booted game against the local services: the list of a
// boot with none, three or twelve matches on the social stand-in; a
// suggested bot's play makes a match there and opens it, and its row opens it
// again; a match update pushed over the chat socket reloads the list; a
// match is cancelled from its row, and a row's rematch makes a new match
// against the same opponent; after the season's announcement, a visit with
// nothing else due shows the piggy bank by itself, once; a visit pays an
// ended score event and daily board one after the other, and does so before
// a planner prompt that is due, even one offered at every visit.
// A run kept open past its session's first month still has an ended event paid.
// A team event the player scored in is paid once after its end, marked among
// the claimed events, whatever screen shows; one the catalogue dropped keeps
// its mark through a failed claim at boot and is paid once at the next boot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/events/GameEventManager.h"
#include "features/events/ScoreEventCommands.h"
#include "features/events/ScoreEventKind.h"
#include "features/events/ScoreEventManager.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueTutorialDialog.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyMatchCellView.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "features/planner/InterstitialResult.h"
#include "features/planner/SkipItIntroDialog.h"
#include "features/shop/PiggyBankDialog.h"
#include "features/shop/SkipItsOfferDialog.h"
#include "features/teams/TeamEventManager.h"
#include "match/features/SuggestedMatch.h"
#include "match/screen/IInterstitialPlanner.h"
#include "match/screen/IMatchPlayScreen.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/BotManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventTypes.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "tools/localservices/EventRoute.h"
#include "tools/localservices/FaultRule.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;

// The seeded events the visits pay: a high-score event and the first daily
// board, both running from the services' first start.
constexpr std::int64_t kHighScoreEvent = 4101;
constexpr std::int64_t kDailyBoard = 4105;
// The team event of the services' seed, running for three days from an hour before their first start.
constexpr std::int64_t kTeamEvent = 4112;
// Past the end of both and of the team event (and of the league's hourly season); the weekly board still runs.
constexpr std::int64_t kPastTheirEnd = std::int64_t{3} * 86'400;
// A day past the team event's end, well inside the window in which the services still pay it.
constexpr std::int64_t kADayPastTheTeamEventsEnd = std::int64_t{4} * 86'400;
// Past the window in which the services pay the team event's end: the catalogue no longer lists it.
constexpr std::int64_t kPastTheTeamEventsClaimWindow =
    kADayPastTheTeamEventsEnd + Tools::LocalServices::EventRoute::ClaimWindowSeconds;

class LobbyAgainstServicesTest : public Testing::LobbyOnLocalServices {
 protected:
  Services::Social::MatchManager& Matches() const { return *context->Social->Matches(); }
  std::int64_t Bot(std::size_t index) const {
    const auto& bots = context->Social->Bots()->BotPlayerIds();
    return bots.at(index % bots.size());
  }
  static std::int64_t MyId() { return GameState::GameAccount()->GameAccountId; }

  // Booted past the tutorials, the player scores in the services' team event, as the developer settings' button
  // does, and the record marks it.
  void ScoreInTheTeamEvent() {
    using Services::Social::EventActionType;
    using Services::Social::EventType;
    BootHome();
    PastTheTutorials();
    ReachLevel(10);
    auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return events->GetEvent(kTeamEvent) != nullptr; }, 3000));
    Await(context->TeamEvents->SubmitLeaderboardScore(EventType::TeamEventTotal, EventActionType::TeamEventTotal, 50));
    ASSERT_TRUE(
        FramesUntil([] { return GameState::Player()->Record().team_event_states().contains(kTeamEvent); }, 600));
  }

  // The match the active match screen plays, "" when no match screen shows.
  static std::string PlayedMatch() {
    auto* screen = dynamic_cast<IMatchPlayScreen*>(ActiveScreen());
    return screen != nullptr ? screen->MatchId() : std::string();
  }

  // The player plays the high-score event and the daily board once each,
  // first on both, through the game's own command and score submissions.
  void TakePartInTheEventAndTheDailyBoard(int levels) {
    ReachLevel(levels);
    const auto begun = Await(game::Enqueue(ScoreEventBeginCommand<HighScoreEventKind>::Create(kHighScoreEvent, false)));
    ASSERT_TRUE(begun.successful()) << begun.error_message();
    Await(context->HighScoreEvents->SubmitLeaderboardScore(5000));
    DailyLeaderboardManager& boards = *context->DailyLeaderboards;
    boards.Update();
    ASSERT_TRUE(FramesUntil([&] { return boards.ActiveDaily().has_value() && boards.ActiveDaily()->EventInstance; }));
    ASSERT_EQ(boards.ActiveDaily()->EventInstance->UniqueId, kDailyBoard);
    Await(boards.SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, 5000));
    ASSERT_TRUE(HasPendingRewards());
  }
  static bool HasPendingRewards() {
    const game::Player& record = GameState::Player()->Record();
    return record.event_high_score_states().contains(kHighScoreEvent) &&
           record.daily_leaderboard_state().daily_leaderboard_event_states().contains(kDailyBoard);
  }
  static bool PaidBoth() {
    const game::Player& record = GameState::Player()->Record();
    return !record.event_high_score_states().contains(kHighScoreEvent) &&
           !record.daily_leaderboard_state().daily_leaderboard_event_states().contains(kDailyBoard);
  }
  // The event's chest, then the daily board's result and its chest, then the chain's next prompt.
  static void ExpectPaidThenTheChainGoesOn(const std::vector<std::string>& shown) {
    const std::vector<std::string> paid = {"EventChestOverlayDialog", "DailyLeaderboardOverDialog",
                                           "EventChestOverlayDialog"};
    ASSERT_GT(shown.size(), paid.size()) << ::testing::PrintToString(shown);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(paid.size())), paid);
  }
  std::string NewMatchAgainst(std::int64_t bot) {
    const auto made =
        Await(Matches().CreateCustomMatch(bot, "custom", true, "", "Default", std::nullopt, 0, "", "", ""));
    EXPECT_TRUE(made != nullptr && made->NewMatch != nullptr);
    return made != nullptr && made->NewMatch != nullptr ? made->NewMatch->UniqueId : std::string();
  }
};

TEST_F(LobbyAgainstServicesTest, ASuggestedBotIsPlayedOnTheServiceAndItsRowOpensTheMatchAgain) {
  // Past the first match's tutorial, whose script holds the back key while it runs.
  BootHome();
  PastTheTutorials();
  ShowTheLobby();
  const SuggestedMatch suggestion(Bot(0), game::SuggestedMatchStat_HighestScore, 1);
  SuggestedMatchCarouselView::PlaySuggestion(suggestion);
  ASSERT_TRUE(FramesUntil([] { return !PlayedMatch().empty(); }, 5000)) << "the match screen opens";
  const std::string matchId = PlayedMatch();
  const Match* made = Matches().FindMatch(matchId);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsBotMatch);
  EXPECT_EQ(made->OpponentId(), suggestion.BotId);

  ShowTheLobby();
  LobbyMatchCellView* row = RowOf(matchId);
  ASSERT_NE(row, nullptr) << "the new match has its row";
  row->OnPlayClicked();
  ASSERT_TRUE(FramesUntil([&] { return PlayedMatch() == matchId; }, 5000)) << "the row opens its match";
  // The match screen's back-key handler leaves the match once the screen allows it.
  EXPECT_TRUE(FramesUntil(
      [&] {
        if (Lobby() != nullptr) return true;
        if (ScreenView* screen = ActiveScreen()) screen->OnEscapePressed();
        return false;
      },
      5000))
      << "back to the lobby";
  EXPECT_NE(RowOf(matchId), nullptr) << "and the lobby lists it again";
}

TEST_F(LobbyAgainstServicesTest, TheLobbyBootsWithNoneThreeOrTwelveMatchesOfTheService) {
  BootToTheLobby();
  std::set<std::string> made;
  for (const std::size_t count : {0U, 3U, 12U}) {
    while (made.size() < count) made.insert(NewMatchAgainst(Bot(made.size())));
    BootToTheLobby();  // the game's restart, with the matches on the service
    EXPECT_EQ(ListedMatches(), made) << count << " matches";
  }
}

TEST_F(LobbyAgainstServicesTest, AMatchUpdatePushedOverTheChatSocketReloadsTheListAtOnceOnlyWhileHomeShows) {
  BootToTheLobby();
  const SuggestedMatch suggestion(Bot(3), game::SuggestedMatchStat_AverageScore, 1);
  SuggestedMatchCarouselView::PlaySuggestion(suggestion);
  ASSERT_TRUE(FramesUntil([] { return !PlayedMatch().empty(); }, 5000));
  const std::string matchId = PlayedMatch();
  ShowTheLobby();
  ASSERT_TRUE(ListedMatches().contains(matchId));
  auto push = [&] { bed.Host().Chat().MatchChanged(matchId, {MyId(), suggestion.BotId}, suggestion.BotId); };

  push();
  EXPECT_TRUE(FramesUntil([&] { return List().IsReloading(); }, 3000)) << "while the home tab shows: at once";
  ASSERT_TRUE(ListedMatches().contains(matchId));

  Lobby()->OnShopTabButtonClicked();
  push();
  EXPECT_TRUE(FramesUntil([&] { return List().MatchesDirty(); }, 3000));
  EXPECT_FALSE(List().IsReloading()) << "while another tab shows: not yet";
  Lobby()->OnHomeButtonClicked();
  EXPECT_TRUE(List().IsReloading()) << "the home tab's next display reloads";
}

TEST_F(LobbyAgainstServicesTest, AMatchIsCancelledFromItsRowAndAnotherRowsRematchMakesANewMatch) {
  BootToTheLobby();
  const std::string cancelled = NewMatchAgainst(Bot(1));
  const std::string kept = NewMatchAgainst(Bot(2));
  ASSERT_FALSE(cancelled.empty() || kept.empty());
  List().Refresh(true, true);
  LobbyMatchCellView* row = RowOf(cancelled);
  ASSERT_NE(row, nullptr);
  ASSERT_LT(row->data->match->TurnCount, 2) << "a fresh match is cancelled, not conceded";
  row->OnConcedeClicked();
  ASSERT_TRUE(FramesUntil(
      [&] {
        return harness.Click("**/ConfirmDialog/**/RedButton") || harness.Click("**/ConfirmDialog/**/GreenButton");
      },
      600));
  ASSERT_TRUE(FramesUntil(
      [&] {
        const Match* match = Matches().FindMatch(cancelled);
        return match != nullptr && match->Status == Match::MatchStatus_Complete;
      },
      5000));
  // The stand-in's own record, not only the client's copy.
  Await(Matches().RefreshMatches(false));
  const Match* after = Matches().FindMatch(cancelled);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Status, Match::MatchStatus_Complete);
  EXPECT_TRUE(after->Conceded);
  EXPECT_EQ(after->ConcededBy, MyId());
  EXPECT_EQ(RowOf(cancelled), nullptr) << "a cancelled match of one turn leaves the list";

  LobbyMatchCellView* keptRow = RowOf(kept);
  ASSERT_NE(keptRow, nullptr);
  keptRow->OnRematch();
  ASSERT_TRUE(FramesUntil([] { return !PlayedMatch().empty(); }, 5000)) << "the rematch opens";
  const Match* rematch = Matches().FindMatch(PlayedMatch());
  ASSERT_NE(rematch, nullptr);
  EXPECT_NE(rematch->UniqueId, kept);
  EXPECT_EQ(rematch->OpponentId(), Bot(2));
}

TEST_F(LobbyAgainstServicesTest, AVisitWithNothingElseDueShowsThePiggyBankOnce) {
  BootHome();
  PastTheTutorials();
  ShowTheLobby();
  const bool shown = FramesUntil([] { return ShownDialog() == "PiggyBankDialog"; }, 600);
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  ASSERT_TRUE(shown) << "shown: '" << ShownDialog() << "', script: "
                     << (scripts != nullptr && scripts->ActiveScript() != nullptr
                             ? std::to_string(scripts->ActiveScript()->entity_template_id())
                             : "none");
  EXPECT_TRUE(FramesUntil([] { return GameState::Player()->CheckFlag(PiggyBankDialog::SeenFlag, false, 0); }, 600));
  UIManager::Installed()->CurrentlyDisplayedDialog(0)->Close();
  ASSERT_TRUE(FramesUntil([] { return ShownDialog().empty(); }, 600));

  ShowTheLobby();
  for (int i = 0; i < 120; ++i) harness.Frame();
  EXPECT_EQ(ShownDialog(), "") << "seen, and a bank that cannot be bought yet is not offered again";
}

TEST_F(LobbyAgainstServicesTest, AVisitWithNoPlannerPromptPaysTheEndedEventAndTheDailyBoardOneAfterTheOther) {
  BootHome();
  PastTheTutorials();
  TakePartInTheEventAndTheDailyBoard(10);
  MoveTheClocks(kPastTheirEnd);
  ASSERT_EQ(IInterstitialPlanner::Installed()->GetAutoHomeScenePrompt(), nullptr) << "no planner prompt is due";

  ShowTheLobby();
  ExpectPaidThenTheChainGoesOn(CloseWhatTheVisitShows());
  EXPECT_TRUE(PaidBoth());
}

// The player reads the daily board and the score event at first place; another player passes them on the
// services before both end. A visit while every event request fails pays neither and keeps both owed; the next
// visit pays each at second place, where it ended.
TEST_F(LobbyAgainstServicesTest, AnEndedBoardAndEventArePaidAtThePlaceTheyEndedInNotThePlaceReadBeforeTheEnd) {
  using Tools::LocalServices::FaultKind;
  using Tools::LocalServices::FaultRule;
  BootHome();
  PastTheTutorials();
  TakePartInTheEventAndTheDailyBoard(10);
  auto& events = *dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  const Services::Social::EventInstance& board = *events.GetEvent(kDailyBoard);
  const Services::Social::EventInstance& event = *events.GetEvent(kHighScoreEvent);
  ASSERT_NE(Await(events.Service().GetLeaderboardForEvent(board)), nullptr);
  ASSERT_NE(Await(events.Service().GetLeaderboardForEvent(event)), nullptr);
  ASSERT_EQ(context->DailyLeaderboards->GetRewardForEvent(board, true).rewardedRank, 1) << "read at first place";
  ASSERT_EQ(context->HighScoreEvents->GetRewardForEvent(event).rewardedRank, 1) << "read at first place";
  AnotherPlayerScores(board, 1'000'000);
  AnotherPlayerScores(event, 1'000'000);
  const std::int64_t coins = Balance(KnownETs::Coins);
  const std::int64_t tickets = Balance(KnownETs::ResourceEventTicket);
  MoveTheClocks(kPastTheirEnd);

  bed.Host().Faults().Add(
      {.Path = "/SocialCompressed", .Action = "Event", .Kind = FaultKind::Status, .Times = FaultRule::Always});
  ShowTheLobby();
  const std::vector<std::string> offline = CloseWhatTheVisitShows();
  bed.Host().Faults().Clear();
  EXPECT_EQ(std::count(offline.begin(), offline.end(), "EventChestOverlayDialog"), 0)
      << ::testing::PrintToString(offline);
  EXPECT_TRUE(HasPendingRewards()) << "both still owed";
  EXPECT_EQ(Balance(KnownETs::Coins), coins);

  ShowTheLobby();
  const std::vector<std::string> shown = CloseWhatTheVisitShows();
  EXPECT_TRUE(PaidBoth()) << ::testing::PrintToString(shown);
  // Second place: the board's 150 coins, the event's 250 coins and 2 tickets.
  EXPECT_EQ(Balance(KnownETs::Coins) - coins, 150 + 250);
  EXPECT_EQ(Balance(KnownETs::ResourceEventTicket) - tickets, 2);
}

// The game takes its session tokens at start-up and keeps them for the run. A run kept open past its session's
// first thirty days, reading another board on the way, still has its requests answered: the high-score event it
// took part in at the boot, whose final board it has not read, is paid at a visit five weeks later.
TEST_F(LobbyAgainstServicesTest, ARunKeptOpenPastItsSessionsFirstMonthStillHasItsEndedEventPaid) {
  BootHome();
  PastTheTutorials();
  ReachLevel(10);
  const auto begun = Await(game::Enqueue(ScoreEventBeginCommand<HighScoreEventKind>::Create(kHighScoreEvent, false)));
  ASSERT_TRUE(begun.successful()) << begun.error_message();
  Await(context->HighScoreEvents->SubmitLeaderboardScore(5000));
  ASSERT_TRUE(GameState::Player()->Record().event_high_score_states().contains(kHighScoreEvent));
  auto& events = *dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  MoveTheClocks(std::int64_t{20} * 86'400);
  ASSERT_NE(Await(events.Service().GetLeaderboardForEvent(*events.GetEvent(kDailyBoard))), nullptr)
      << "the run reads another board";
  ASSERT_EQ(events.Service().GetFinalLeaderboardForEventImmediate(*events.GetEvent(kHighScoreEvent)), nullptr);
  const std::int64_t coins = Balance(KnownETs::Coins);

  MoveTheClocks(std::int64_t{36} * 86'400);
  ShowTheLobby();
  const std::vector<std::string> shown = CloseWhatTheVisitShows();
  EXPECT_FALSE(GameState::Player()->Record().event_high_score_states().contains(kHighScoreEvent))
      << ::testing::PrintToString(shown);
  EXPECT_GT(Balance(KnownETs::Coins), coins);
}

TEST_F(LobbyAgainstServicesTest, AVisitWithAnUnclaimedLeagueSeasonDueStillPaysTheEndedRewardsBeforeIt) {
  BootHome();
  PastTheTutorials();
  TakePartInTheEventAndTheDailyBoard(20);
  // The league's season ends within the hour, so its reward is the prompt due.
  GameLeagueManager& leagues = *context->Leagues;
  ASSERT_TRUE(FramesUntil([&] { return leagues.IsRegistered(); }, 3000)) << "the unlocked league registers by itself";
  // Hard wins reported through their match record put the player ahead of the league's bots.
  Match hardWin;
  hardWin.Difficulty = "Hard";
  for (int win = 0; win < 3; ++win) ASSERT_TRUE(Await(hardWin.LogLeaguePoints()));
  MoveTheClocks(kPastTheirEnd);
  ASSERT_TRUE(Await(leagues.RefreshLeaderboard()));
  ASSERT_NE(leagues.GetFirstUnclaimedReward(), nullptr);
  const auto prompt = IInterstitialPlanner::Installed()->GetAutoHomeScenePrompt();
  ASSERT_NE(prompt, nullptr);
  ASSERT_EQ(prompt->EntityTemplateId, KnownETs::FeatureLeagues);

  // The player closes the season's result unclaimed, so it is the prompt due at every visit.
  ShowTheLobby();
  const std::vector<std::string> shown = CloseWhatTheVisitShows();
  ExpectPaidThenTheChainGoesOn(shown);
  EXPECT_EQ(shown.back(), "LeagueRewardsDialog") << ::testing::PrintToString(shown);
  EXPECT_TRUE(PaidBoth()) << "the rewards do not wait for the season's claim";
  ASSERT_NE(leagues.GetFirstUnclaimedReward(), nullptr);

  ShowTheLobby();
  const std::vector<std::string> again = CloseWhatTheVisitShows();
  EXPECT_EQ(std::count(again.begin(), again.end(), "EventChestOverlayDialog"), 0) << ::testing::PrintToString(again);
  EXPECT_EQ(std::count(again.begin(), again.end(), "DailyLeaderboardOverDialog"), 0) << "nothing is paid twice";
  EXPECT_GE(std::count(again.begin(), again.end(), "LeagueRewardsDialog"), 1) << "the season is offered again";
}

TEST_F(LobbyAgainstServicesTest, ATeamEventThePlayerScoredInIsPaidOnceAfterItsEnd) {
  using Services::Social::EventActionType;
  using Services::Social::EventType;
  BootHome();
  PastTheTutorials();
  ReachLevel(10);
  auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  ASSERT_NE(events, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return events->GetEvent(kTeamEvent) != nullptr; }, 3000));
  // As the developer settings' team-event button scores it.
  TeamEventManager& teams = *context->TeamEvents;
  Await(teams.SubmitLeaderboardScore(EventType::TeamEventTotal, EventActionType::TeamEventTotal, 50));
  const game::Player& record = GameState::Player()->Record();
  ASSERT_TRUE(FramesUntil([&] { return record.team_event_states().contains(kTeamEvent); }, 600));
  ASSERT_TRUE(events->GetEvent(kTeamEvent)->IsRegistered());
  const auto hints = [] {
    return GameState::Player()->GetResourceValue(KnownETs::ResourceHint, GameTime::Now(), true);
  };
  const std::int32_t hintsBefore = hints();

  MoveTheClocks(kPastTheirEnd);
  const auto paid = [&] {
    const auto& claimed = record.claimed_event_rewards();
    return std::find(claimed.begin(), claimed.end(), kTeamEvent) != claimed.end();
  };
  // The team manager's tick, every 30 s, claims it; the player alone on its board takes the first place's tier.
  ASSERT_TRUE(FramesUntil(paid, 6000)) << "the ended team event is claimed and paid";
  EXPECT_FALSE(record.team_event_states().contains(kTeamEvent));
  EXPECT_EQ(hints() - hintsBefore, 2);

  // Further ticks and a claim made again pay nothing more.
  for (int i = 0; i < 2400; ++i) harness.Frame();
  Await(teams.ClaimTeamEvent(kTeamEvent));
  EXPECT_EQ(hints() - hintsBefore, 2);
  EXPECT_EQ(std::count(record.claimed_event_rewards().begin(), record.claimed_event_rewards().end(), kTeamEvent), 1);
}

// An ended team event's claim that fails through a whole run keeps the event's mark, and the next boot's claim
// pays it once.
TEST_F(LobbyAgainstServicesTest, ATeamEventsEndIsKeptThroughAFailedClaimAndPaidOnceAtTheNextBoot) {
  using Tools::LocalServices::FaultKind;
  using Tools::LocalServices::FaultRule;
  ASSERT_NO_FATAL_FAILURE(ScoreInTheTeamEvent());
  const auto record = [] { return &GameState::Player()->Record(); };
  const auto hints = [] {
    return GameState::Player()->GetResourceValue(KnownETs::ResourceHint, GameTime::Now(), true);
  };
  const std::int32_t hintsBefore = hints();
  const auto timesPaid = [&] {
    const auto& claimed = record()->claimed_event_rewards();
    return std::count(claimed.begin(), claimed.end(), kTeamEvent);
  };

  // The event ended; through the next run every event action of the services fails.
  MoveTheClocks(kADayPastTheTeamEventsEnd);
  bed.Host().Faults().Add({"/SocialCompressed", "Event", FaultKind::Status, 503, {}, FaultRule::Always});
  Engine::TestLogSink log;
  BootHome();
  auto* rebooted = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  ASSERT_NE(rebooted, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return rebooted->Service().IsEnabled(); }, 3000));
  ASSERT_TRUE(FramesUntil(
      [&] {
        return !log.Matching("Kept team event " + std::to_string(kTeamEvent)).empty() ||
               !record()->team_event_states().contains(kTeamEvent);
      },
      6000));
  EXPECT_TRUE(record()->team_event_states().contains(kTeamEvent)) << "a failed claim keeps the mark";
  EXPECT_EQ(timesPaid(), 0);
  EXPECT_EQ(hints(), hintsBefore);

  bed.Host().Faults().Clear();
  BootHome();
  ASSERT_TRUE(FramesUntil([&] { return timesPaid() > 0 && !record()->team_event_states().contains(kTeamEvent); }, 6000))
      << "the next boot's claim pays it";
  EXPECT_EQ(hints() - hintsBefore, 2);
  for (int i = 0; i < 2400; ++i) harness.Frame();
  EXPECT_EQ(timesPaid(), 1);
  EXPECT_EQ(hints() - hintsBefore, 2);
}

// The boot's clean-up claims a team event the catalogue no longer lists: a claim lost on the way keeps its mark,
// and only the services' answer that they will never pay it lets the mark go.
TEST_F(LobbyAgainstServicesTest, ATeamEventTheCatalogueDroppedKeepsItsMarkUntilTheServicesRefuseItForGood) {
  using Tools::LocalServices::FaultKind;
  using Tools::LocalServices::FaultRule;
  ASSERT_NO_FATAL_FAILURE(ScoreInTheTeamEvent());
  const auto record = [] { return &GameState::Player()->Record(); };
  // The game stays away until the services no longer pay the event; the first run back loses every claim's reply.
  MoveTheClocks(kPastTheTeamEventsClaimWindow);
  bed.Host().Faults().Add({"/SocialCompressed", "Event", FaultKind::Status, 503, {}, FaultRule::Always});
  Engine::TestLogSink log;
  BootHome();
  auto* rebooted = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  ASSERT_NE(rebooted, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return rebooted->Service().IsEnabled(); }, 3000));
  ASSERT_EQ(rebooted->GetEvent(kTeamEvent), nullptr) << "the catalogue dropped it";
  ASSERT_TRUE(
      FramesUntil([&] { return !log.Matching("Kept team event " + std::to_string(kTeamEvent)).empty(); }, 6000));
  EXPECT_TRUE(record()->team_event_states().contains(kTeamEvent)) << "a lost reply keeps the mark";

  bed.Host().Faults().Clear();
  BootHome();
  ASSERT_TRUE(FramesUntil([&] { return !record()->team_event_states().contains(kTeamEvent); }, 6000))
      << "the services' refusal lets the mark go";
  EXPECT_FALSE(log.Matching("Team event " + std::to_string(kTeamEvent) + " will never be paid").empty());
  const auto& claimed = record()->claimed_event_rewards();
  EXPECT_EQ(std::count(claimed.begin(), claimed.end(), kTeamEvent), 0);
}

}  // namespace
}  // namespace Vevidu::Game
