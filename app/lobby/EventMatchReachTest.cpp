// From the lobby of the booted game, by taps: the matches of the features
// around the lobby, each played to its end. A score event's try from its row
// on the events tab pays the match's points onto the event's board once and
// leads back to the lobby, whose row shows the try on the event's screen; a duel-journey match from the home tab's
// button shows the journey's panel at its end and climbs the ladder once; a
// match on the service feeds the race joined from the home tab's race button,
// whose won round is claimed there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/events/EventResultCells.h"
#include "features/events/GameEventManager.h"
#include "features/events/ScoreEventScreenView.h"
#include "features/ladders/dueljourney/DuelJourneyListItem.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/dueljourney/DuelJourneyView.h"
#include "features/ladders/racemode/RaceModeCarouselItem.h"
#include "features/ladders/racemode/RaceModeDialog.h"
#include "features/ladders/racemode/RaceModeHUDButton.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "features/ladders/racemode/RaceModeMatchWidget.h"
#include "features/ladders/racemode/RaceModeStartDialog.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/ScoreEventTabItem.h"
#include "features/lobby/TabButton.h"
#include "match/play/MatchEndSummary.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Past every feature of the events tab and the home tab's duel-journey button.
constexpr int kEventLevels = 20;

// Drives the booted game by taps and frame waits, then checks each outcome in the player's record,
// in the state the services sent and in what the screens show. Each test boots at the same level,
// enters a match from the lobby and plays it through with PlayToTheEnd, which hands back the way
// out as a move not yet tapped. That leaves the match end on screen while its labels and the
// totals are compared. Only then does the test tap the stored point, and it reads the totals again
// in the lobby or on the feature's own screen. The helpers keep no state and look up the active
// screen or lobby on each call, so a caller first waits for the screen it needs.
class EventMatchReachTest : public Testing::MatchOnLocalServices {
 protected:
  // Serves failure messages only: typeid of the dereferenced pointer gives the screen's dynamic
  // type, in whatever spelling the compiler uses. The null check comes first because typeid of a
  // dereferenced null pointer throws.
  static std::string ScreenName() {
    ScreenView* screen = ActiveScreen();
    return screen != nullptr ? typeid(*screen).name() : "none";
  }

  // Plays the match to its end; the classic end's score is submitted before its summary shows, as a player taps it.
  std::optional<Move> PlayToTheEnd(const std::string& matchId, const std::function<void(const Move&)>& beforeTap = {}) {
    // The base method wants a record to fill; these tests do not read it, so it ends with the
    // call.
    Seen seen;
    // The base is named explicitly because this method hides the base's overloads of the same
    // name. The callback returns true only when the submit button was showing and the tap on it
    // went through.
    return MatchOnLocalServices::PlayToTheEnd(matchId, seen, beforeTap, [this](bool) {
      Engine::Node* submit = ScriptedMatchPlayer::FindShown("SubmitButton");
      return submit != nullptr && Tap(*submit);
    });
  }

  // The match screen opened by a tap, its match's id; "" when none opens.
  std::string OpenedMatch() {
    // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function with a
    // string result. The test goes on after a failure here, so callers must check the id for ""
    // before they use it.
    EXPECT_TRUE(FramesUntil([] { return MatchScreen() != nullptr; }, 10000)) << "a match screen opens";
    return MatchScreen() != nullptr ? MatchScreen()->MatchId() : std::string();
  }

  // The home tab's race button, null while it does not show.
  static RaceModeHUDButton* RaceButton() {
    // There is no lobby to search while another screen, such as a match, is up.
    if (Lobby() == nullptr) return nullptr;
    for (RaceModeHUDButton* button : Lobby()->GetNode().GetComponentsInChildren<RaceModeHUDButton>()) {
      if (button->GetNode().ActiveInHierarchy()) return button;
    }
    return nullptr;
  }
  bool TapRaceButton() {
    // Filled by the wait below and tapped after it. The wait's own result is dropped because an
    // empty point says the same. A true result means only that a touch was sent, so callers still
    // wait for the dialog they expect.
    std::optional<Engine::Vec2> at;
    FramesUntil(
        [&] {
          RaceModeHUDButton* button = RaceButton();
          // The point is taken anew on each poll, so a button that shows but cannot be touched yet
          // keeps the wait going.
          if (button != nullptr) at = ScriptedMatchPlayer::TouchPoint(button->GetNode());
          return at.has_value();
        },
        1200);
    if (at) TapAt(*at);
    return at.has_value();
  }
  // A null active screen also gives false, as dynamic_cast of null is null.
  static bool OnTheEventScreen() { return dynamic_cast<HighScoreEventScreenView*>(ActiveScreen()) != nullptr; }

  // The event screen's results: a row for each member of the board, in rank order, the player's among them; a top
  // place's tier sits in its own row, over no member's row.
  static void ExpectEveryMemberHasItsRowAndNoTierCoversOne() {
    // A fatal failure leaves only this helper; the calling test carries on after it.
    auto* screen = dynamic_cast<HighScoreEventScreenView*>(ActiveScreen());
    ASSERT_NE(screen, nullptr);
    std::vector<std::int32_t> ranks;
    bool mine = false;
    for (const auto& item : screen->CellData()) {
      // The list mixes kinds of cells, so entries that are not leaderboard rows or carry no record
      // are passed over.
      const auto* row = dynamic_cast<const BaseEventResultLeaderboardCellData*>(item.get());
      if (row == nullptr || row->LeaderboardCellData == nullptr) continue;
      // The record's rank counts from 0: ranks 0, 1, 2 are collected as 1, 2, 3.
      ranks.push_back(row->LeaderboardCellData->Record.Rank + 1);
      mine = mine || row->LeaderboardCellData->Record.PlayerId == GameState::Player()->Record().id();
    }
    // The expected list is 1 up to the number of rows found. A gap such as 1, 2, 4, a repeat such
    // as 1, 1, 2 or a wrong order all differ from 1, 2, 3. An empty list would match an empty one,
    // but the check for the player's row then fails.
    std::vector<std::int32_t> inOrder(ranks.size());
    std::iota(inOrder.begin(), inOrder.end(), 1);
    EXPECT_EQ(ranks, inOrder) << "each rank has its row";
    EXPECT_TRUE(mine) << "the player's row is listed";

    const auto rectOf = [](Engine::Node& node) {
      // The typed null says that no draw list is passed and settles which constructor is meant.
      return Engine::NodeQuery({&node}, static_cast<const Engine::DrawList*>(nullptr)).ScreenRect();
    };
    const auto views = screen->GetNode().GetComponentsInChildren<EventHighScoreResultLeaderboardCellView>();
    int tiers = 0;
    for (EventHighScoreResultLeaderboardCellView* top : views) {
      // Cells that are switched off or show no tier have nothing that could cover a row.
      if (!top->GetNode().ActiveInHierarchy() || !top->RewardTier || !top->RewardTier->GetNode().ActiveInHierarchy())
        continue;
      ++tiers;
      // The inner loop does not leave out the cell that owns the tier, so a tier must keep clear
      // of its own member's row as well as of the others.
      for (EventHighScoreResultLeaderboardCellView* row : views) {
        if (!row->GetNode().ActiveInHierarchy() || !row->LeaderboardCell) continue;
        EXPECT_FALSE(Overlap(rectOf(top->RewardTier->GetNode()), rectOf(row->LeaderboardCell->GetNode())))
            << "the tier of " << top->GetNode().Path() << " over the row " << row->GetNode().Path();
      }
    }
    // Without this count the overlap check would pass unnoticed when no tier shows at all.
    EXPECT_GT(tiers, 0) << "the top places show their tiers";
  }

  // The player's score on the event's board as the service last sent it.
  std::int32_t EventScore(std::int64_t eventId) const {
    const Services::Social::EventManager& events = context->GameEvents->Service();
    const Services::Social::EventParticipant* me = events.Me();
    // Each missing piece reads as 0: no participant, no state for this event, no configuration or
    // no score under the name. Callers therefore cannot tell "not entered" from "scored nothing",
    // and wait for a change or for an exact value.
    if (me == nullptr) return 0;
    const auto* state = me->GetEventState(eventId);
    const Services::Social::EventInstance* event = events.GetEventInstanceById(eventId);
    if (state == nullptr || event == nullptr || event->Configuration == nullptr) return 0;
    // The events name their scores themselves, so the configuration says which entry of the map is
    // the one to compare.
    const auto found = state->Scores.find(event->Configuration->Scoring.PrimaryScoreName);
    return found != state->Scores.end() ? found->second : 0;
  }
};

TEST_F(EventMatchReachTest, AScoreEventTryIsPlayedToItsEndPaysItsPointsOnceAndTheEventsScreenShowsIt) {
  BootToTheLobbyAt(kEventLevels);
  ASSERT_TRUE(harness.Tap("**/TabBar/EventsTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->EventsTabButton->IsActive(); }, 120));
  CloseWhatTheVisitShows();
  Engine::Node* row = HighScoreRow();
  ASSERT_NE(row, nullptr) << "the running event has its row";
  ASSERT_TRUE(TapShown(*row));
  ASSERT_TRUE(FramesUntil([&] { return OnTheEventScreen(); }, 3000));
  CloseWhatTheVisitShows();
  // Read before the try starts, as the baseline for both the wait and the comparison after the
  // match.
  const std::int32_t scoreBefore = EventScore(kSeededHighScoreEvent);
  // The tap itself is the condition: it is tried on each poll and the wait ends with the first one
  // that lands, so the try is started once.
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(ActiveScreen()->GetNode().Path() + "/Play/free"); }, 600))
      << "the first try is free";
  const std::string matchId = OpenedMatch();
  ASSERT_FALSE(matchId.empty());
  // The try is counted when its match opens, before a single move is played.
  ASSERT_EQ(GameState::Player()->Record().event_high_score_states().at(kSeededHighScoreEvent).num_tries(), 1)
      << "the try is the event's";

  const std::optional<Move> close = PlayToTheEnd(matchId);
  ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
  MatchEndSequence* end = ShownMatchEnd();
  ASSERT_NE(end, nullptr);
  // The labels are compared only after the summary's show animation has finished.
  ASSERT_TRUE(FramesUntil([&] { return end->ShowAnimationDone(); }, 3000));
  const auto& local = GameState::Player()->Record().local_matches().at(matchId);
  const std::int32_t shown = game::MyPlayer(local.game_state())->score();
  EXPECT_GT(shown, 0);
  // The leading "0" keeps stoi from throwing on an empty label: "" is read as 0 and fails the
  // comparison, while "312" becomes "0312" and still reads as 312.
  EXPECT_EQ(std::stoi("0" + end->playerScoreLabel->Text()), shown) << "the match end shows the match's score";
  ASSERT_TRUE(end->opponentProfile && end->opponentProfile->nameText);
  EXPECT_NE(end->opponentProfile->nameText->Text(), Common::Loc::alize(game::General, "unknown_player_name"))
      << "the event's bot has a name";
  // The wait ends when the board leaves its earlier value, so the try has to beat scoreBefore;
  // from a board at 0 any positive score does.
  ASSERT_TRUE(FramesUntil([&] { return EventScore(kSeededHighScoreEvent) != scoreBefore; }, 3000))
      << "the match's score reaches the event's board";
  // From 0, a try of 312 must leave 312. A second payment added on top would give 624 and fail.
  EXPECT_EQ(EventScore(kSeededHighScoreEvent), std::max(scoreBefore, shown)) << "the board keeps the best try";
  Shoot("high-score-event-match-end");

  // The match screen goes back to the lobby, whatever screen opened the match; the event's row leads on to its
  // screen, which shows the try on the board.
  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000))
      << "the close button leads to the lobby; on " << ScreenName() << " end " << (ShownMatchEnd() != nullptr);
  CloseWhatTheVisitShows();
  ASSERT_TRUE(harness.Tap("**/TabBar/EventsTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->EventsTabButton->IsActive(); }, 120));
  CloseWhatTheVisitShows();
  // The row is looked up again because the match screen came in between; the earlier pointer is
  // not relied on.
  Engine::Node* again = HighScoreRow();
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(TapShown(*again));
  ASSERT_TRUE(FramesUntil([&] { return OnTheEventScreen(); }, 3000));
  CloseWhatTheVisitShows();
  // The condition never holds, so this simply lets 120 frames pass, giving a late second payment
  // the time to show up before the next check.
  FramesUntil([] { return false; }, 120);
  EXPECT_EQ(EventScore(kSeededHighScoreEvent), std::max(scoreBefore, shown)) << "paid once";
  EXPECT_EQ(GameState::Player()->Record().event_high_score_states().at(kSeededHighScoreEvent).num_tries(), 1);
  EXPECT_TRUE(Showing(ActiveScreen()->GetNode().Path() + "/Play/free").empty()) << "the free try is spent";
  Shoot("high-score-event-after-its-match");
  ExpectEveryMemberHasItsRowAndNoTierCoversOne();
  ASSERT_TRUE(TapShowing(ActiveScreen()->GetNode().Path() + "/Back"));
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000)) << "and from there to the lobby";
}

TEST_F(EventMatchReachTest, ADuelJourneyMatchFromTheHomeTabShowsTheJourneysPanelAtItsEndAndClimbsTheLadderOnce) {
  BootToTheLobbyAt(kEventLevels);
  // The locator's type is cast to the concrete manager, whose state and levels are read below.
  auto* journey = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney());
  ASSERT_NE(journey, nullptr);
  const std::string button = "**/Panels/Home/**/DuelJourneyButton/Button";
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(button).Visible(); }, 1200)) << "a journey runs";
  ASSERT_TRUE(harness.Tap(button));
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<DuelJourneyView*>(ActiveScreen()) != nullptr; }, 3000));
  CloseWhatTheVisitShows();
  // A copy, not a reference, so that it still holds the old progress and lives once the match has
  // changed the manager's state.
  const game::DuelJourneyLocalState before = journey->GetState();
  // With at least one life now, the count expected after a loss, one less, cannot fall below 0.
  ASSERT_GT(before.lives_left(), 0);
  // The current level's card, the one that plays, once the ladder has scrolled it into reach.
  std::optional<Engine::Vec2> card;
  ASSERT_TRUE(FramesUntil(
      [&] {
        for (DuelJourneyListItem* item : ActiveScreen()->GetNode().GetComponentsInChildren<DuelJourneyListItem>()) {
          // Progress is the index of the level to play: at progress 3 the card with LevelIndex 3
          // is the one to tap, and cards before and after it are skipped.
          if (item->LevelIndex() != before.progress() || !item->GetNode().ActiveInHierarchy()) continue;
          if (item->itemStateSwitch) card = ScriptedMatchPlayer::TouchPoint(item->itemStateSwitch->GetNode());
        }
        return card.has_value();
      },
      1200))
      << "the ladder shows its current level";
  Shoot("duel-journey-ladder");
  TapAt(*card);
  const std::string matchId = OpenedMatch();
  ASSERT_FALSE(matchId.empty());
  const auto& local = GameState::Player()->Record().local_matches().at(matchId);
  // The journey's match is kept in the player's record, which is why it can be found by its id
  // here and again at its end.
  EXPECT_EQ(local.local_match_type(), game::DuelJourney);
  EXPECT_EQ(local.event_id(), before.event_id()) << "the match is the running journey's";

  bool panelShown = false;
  // Runs before each tap of the played match, so the picture is taken at the first tap that finds
  // the panel fully opaque, before that tap can change the screen. The flag keeps it to one
  // picture.
  const std::optional<Move> close = PlayToTheEnd(matchId, [&](const Move&) {
    MatchEndSequence* end = ShownMatchEnd();
    if (end == nullptr || panelShown || end->duelJourneyContainer->alpha < 1) return;
    panelShown = true;
    Shoot("duel-journey-match-end");
  });
  ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
  MatchEndSequence* end = ShownMatchEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return end->ShowAnimationDone(); }, 3000));
  // Covers the case where no tap came while the panel was opaque; by now its animation is over.
  if (!panelShown) Shoot("duel-journey-match-end");
  EXPECT_TRUE(end->duelJourneyContainer->GetNode().ActiveInHierarchy()) << "the journey's panel shows";
  EXPECT_EQ(end->duelJourneyContainer->alpha, 1);
  // Asks for the node's own switch, so being hidden by an inactive parent would not be enough.
  EXPECT_FALSE(end->dailyGoalsContainer->GetNode().ActiveSelf()) << "a journey's match shows no daily goals";

  const game::MatchGameState& state = GameState::Player()->Record().local_matches().at(matchId).game_state();
  const std::int32_t mine = game::MyPlayer(state)->score();
  const std::int32_t bot = game::OpponentPlayer(state)->score();
  // Copied while the match end is still open; it is compared with the state before the match now,
  // and with the state after leaving further down.
  const game::DuelJourneyLocalState after = journey->GetState();
  // The result depends on how the match went, so both ways are covered. From progress 3 with 2
  // lives, a win must give 4 and 2, a loss 3 and 1. Equal scores enter neither branch.
  if (mine > bot) {
    EXPECT_EQ(after.progress(), before.progress() + 1) << "a won level climbs one rung";
    EXPECT_EQ(after.lives_left(), before.lives_left());
  } else if (mine < bot) {
    EXPECT_EQ(after.progress(), before.progress());
    EXPECT_EQ(after.lives_left(), before.lives_left() - 1) << "a lost level costs a life";
  }
  // The panel's percentage is the ladder's.
  const std::int32_t levels = static_cast<std::int32_t>(journey->GetLevels().size());
  // The percentage is worked out from the progress after the match, so a panel still showing the
  // old rung fails when the two percentages differ.
  EXPECT_EQ(end->duelJourneyPanel->duelJourneyProgressAmountText->Text(),
            std::to_string(MatchEndDuelJourneyPanel::ProgressPercent(after.progress(), levels)) + "%");

  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return MatchScreen() == nullptr; }, 5000)) << "the close button leaves the match";
  // Lets 120 frames pass after the match is left, so that a second climb or a second lost life
  // would be seen by the checks below.
  FramesUntil([] { return false; }, 120);
  CloseWhatTheVisitShows();
  EXPECT_EQ(journey->GetState().progress(), after.progress()) << "paid once";
  EXPECT_EQ(journey->GetState().lives_left(), after.lives_left());
}

TEST_F(EventMatchReachTest, AMatchOnTheServiceFeedsTheRaceSoItsRoundIsWonAndClaimedFromTheHomeTab) {
  BootToTheLobbyAt(kEventLevels);
  RaceModeManager& race = *ServiceLocator::RaceMode();
  ASSERT_TRUE(race.IsActive()) << "our content runs a race at this level";
  // The home tab's race button opens the start dialog, whose join starts a round.
  ASSERT_TRUE(TapRaceButton());
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<RaceModeStartDialog*>(TopDialog()) != nullptr; }, 600));
  Shoot("race-start-dialog");
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(TopDialog()->GetNode().Path() + "/**/Join"); }, 600));
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<RaceModeDialog*>(TopDialog()) != nullptr; }, 600));
  // Joining is what makes the round active; the score set further down belongs to this round.
  ASSERT_EQ(race.Round().GetRoundState(), game::RaceModeState::Active) << "the join started a round";
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(TopDialog()->GetNode().Path() + "/**/Close"); }, 600));
  // The carousel page is tapped next, so the dialog must be gone from above the lobby first.
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));

  // The lobby's carousel has the running race's page, which opens the race too.
  const std::string page = CarouselPage<RaceModeCarouselItem>();
  ASSERT_FALSE(page.empty()) << "the race has its page on the carousel";
  auto* item = harness.Find(page).One().GetComponent<RaceModeCarouselItem>();
  // The state is optional; an unset one turns into "" and fails the comparison instead of being
  // dereferenced.
  EXPECT_EQ(item->stateSwitch->State().value_or(""), "active");
  Shoot("race-carousel-page");
  ASSERT_TRUE(harness.Tap(page));
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<RaceModeDialog*>(TopDialog()) != nullptr; }, 600));
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(TopDialog()->GetNode().Path() + "/**/Close"); }, 600));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));

  // One match short of the goal, as if the round's earlier matches had been played.
  const std::int32_t goal = race.Round().GetGoalScore();
  // Written straight into the player's record. With a goal of 20 the score becomes 19, so an
  // outcome worth at least 1 point is enough to win the round.
  GameState::Player()->Record().mutable_race_mode_state()->set_score(goal - 1);
  // Taken before the claim, because claiming moves the race on to the next tier and the round
  // would then no longer answer for this one.
  const std::vector<game::Grant> rewards = race.Round().GetRewards();
  ASSERT_FALSE(rewards.empty());

  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  // Matches kept in the player's own record are listed there by id; a count of 0 shows that this
  // one is not among them.
  ASSERT_EQ(GameState::Player()->Record().local_matches().count(matchId), 0u) << "a match on the service";
  const std::optional<Move> close = PlayToTheEnd(matchId);
  ASSERT_TRUE(close.has_value());
  MatchEndSequence* end = ShownMatchEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return end->ShowAnimationDone(); }, 3000));
  // The points follow the outcome that was actually played, so the test does not depend on winning
  // the match.
  const std::int32_t points = end->Summary()->outcome == MatchEndSummary::Outcome::Won    ? RaceModeManager::WinPoints
                              : end->Summary()->outcome == MatchEndSummary::Outcome::Draw ? RaceModeManager::DrawPoints
                                                                                          : RaceModeManager::LossPoints;
  // The sum is not cut off at the goal: with a goal of 20 and an outcome worth 3 points, 19
  // becomes 22.
  EXPECT_EQ(GameState::Player()->Record().race_mode_state().score(), goal - 1 + points) << "the match fed the race";
  // The score from before the match is kept beside the new one.
  EXPECT_EQ(GameState::Player()->Record().race_mode_state().prev_score(), goal - 1);
  ASSERT_EQ(race.Round().GetRoundState(), game::RaceModeState::OverWon);
  // The match end shows the race's progress filled from the score before the match to the goal.
  ASSERT_TRUE(end->raceModeContainer && end->raceModeContainer->ActiveInHierarchy()) << "the match end shows the race";
  auto* widget = end->raceModeContainer->GetComponentInChildren<RaceModeMatchWidget>();
  ASSERT_NE(widget, nullptr);
  // The label, too, shows the full sum, even where it passes the goal.
  EXPECT_EQ(widget->scoreText->Text(), std::to_string(goal - 1 + points));
  EXPECT_EQ(widget->stateSwitch->State().value_or(""), "complete");
  EXPECT_TRUE(harness.Find(widget->GetNode().Path()).Visible());
  Shoot("race-match-end");
  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000));
  CloseWhatTheVisitShows();

  // The button says the race is won; its dialog claims the tier's rewards once.
  auto* button = RaceButton();
  ASSERT_NE(button, nullptr);
  // The button's state may follow some frames after the lobby opens, so it is waited for rather
  // than read once.
  ASSERT_TRUE(FramesUntil([&] { return button->stateSwitch->State().value_or("") == "won"; }, 600));
  Shoot("race-won-on-the-home-tab");
  // Read after the match end and just before the claim, so coins gained earlier do not enter the
  // difference.
  const std::int64_t coinsBefore = GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true);
  ASSERT_TRUE(TapRaceButton());
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<RaceModeDialog*>(TopDialog()) != nullptr; }, 600));
  auto* won = dynamic_cast<RaceModeDialog*>(TopDialog());
  // The icon counts as drawn once its node has a child.
  ASSERT_TRUE(FramesUntil([&] { return won->rewardIcon && !won->rewardIcon->GetNode().Children().empty(); }, 120))
      << "the reward draws its currency's icon";
  Shoot("race-won-dialog");
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(TopDialog()->GetNode().Path() + "/**/Claim"); }, 600));
  CloseWhatTheVisitShows();
  // Adds up the coin grants alone; with grants of 100 coins and 1 of another resource the sum is
  // 100. If the tier grants no coins it stays 0, and the balance must then be unchanged.
  std::int64_t coins = 0;
  for (const game::Grant& grant : rewards) {
    if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == KnownETs::Coins)
      coins += grant.grant_amount();
  }
  // An exact match, so a claim paid twice fails as surely as one not paid.
  EXPECT_EQ(GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true) - coinsBefore, coins);
  EXPECT_EQ(race.Round().GetRoundState(), game::RaceModeState::NotStarted) << "the next tier waits for its start";
  // The claim has moved the index on to 1, while the round state above shows that the new tier has
  // not begun by itself.
  EXPECT_EQ(GameState::Player()->Record().race_mode_state().tier_index(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
