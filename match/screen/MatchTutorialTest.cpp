/*
 * Plays both tutorials on a hosted match screen through taps and checks what they leave behind:
 * the player's flags, the scored slots, the counted stats and the cards that take taps. The
 * fixture advances the harness in small steps and lets a follower, or in one test the scripted
 * player, tap what is pointed at until a condition holds. Main-tutorial tests open the curated
 * first-time-user match; the no-points tests open a plain match and tap a slot its first hand
 * cannot score in. A positive flag names the step to resume at and -1 means ended, so many checks
 * compare the flag with the step on show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/rules/ScoreMap.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchTutorial.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/screen/testing/TutorialFollower.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/testing/FakeStats.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Testing::GameScreenHost;
using Testing::TutorialFollower;

constexpr const char* kFtueMatch = "ftue-match";
constexpr const char* kMain = MatchTutorial::MainTutorialFlag;
constexpr const char* kNoPoints = MatchTutorial::NoPointsTutorialFlag;

// The classic screen over the first-time-user match of the sample content's
// tuning, or over a plain classic match, with a player who taps what the
// tutorial points at.
class MatchTutorialTest : public ::testing::Test {
 protected:
  // `follower_` keeps to the screen that `host_` shows, so the host has to be constructed first
  // and therefore declared first.
  MatchTutorialTest()
      : host_(Engine::HarnessConfig{.fixedDelta = 1.0 / 30}, Testing::FtuePack(VEVIDU_SAMPLE_FTUE_TUNING)),
        follower_(host_) {}

  // Creates the match without opening it, so that a test can open it, leave it and open it again
  // as the same saved match.
  void AddFtueMatch() {
    game::MatchGameState state = host_.Match.Pellmora.CreateMatchGameState(kFtueMatch, "en-US", "ftue").Result();
    state.set_bot_difficulty_etid(GameScreenHost::BotDifficulty);
    host_.Run(CreateLocalMatchCommand::Create(kFtueMatch, game::Practice, state, "", "", 0));
  }
  void OpenFtueMatch() {
    AddFtueMatch();
    ASSERT_TRUE(host_.Open(kFtueMatch));
  }

  // Fails by exception when the classic screen is not up, for instance while the lobby shows.
  // Conditions passed to `Until` should therefore use `State()` or `Tutorial()` only while the
  // match screen is there.
  GameScreenView& Screen() {
    GameScreenView* screen = host_.Classic();
    if (screen == nullptr) throw std::logic_error("The classic screen is not shown");
    return *screen;
  }
  MatchTutorial& Tutorial() { return *Screen().matchTutorial; }
  const MatchPlayState& State() { return Screen().PlayState(); }
  // 0 stands for a flag that was never set, which keeps it apart from both a step number and the
  // -1 of an ended tutorial.
  std::int32_t Flag(const char* name) { return host_.Match.ActivePlayer().GetFlag(name, 0); }
  game::PlayerTurnState& Turn(const std::string& matchId = kFtueMatch) { return host_.TurnState(matchId); }
  std::string ShownState(const Engine::Ref<StateSwitch>& states) {
    // A switch keeps its state while its layer is hidden, so a hidden one reads as empty;
    // otherwise a finished tutorial could still seem to show its last step.
    return states && states->GetNode().ActiveInHierarchy() ? states->State().value_or("") : "";
  }

  // The tutorial waits for the player at `step`: its state shows and nothing animates.
  bool WaitsAt(int step) {
    // Does not look at which tutorial runs: step 1 of either one satisfies it, so tests that care
    // also check the flag's name or the switch's state.
    const MatchPlayState& state = State();
    return state.isTutorialActive && state.tutorialStep == step && !state.isDrawAnimating &&
           !state.isScoringAnimating && (Tutorial().IsWaiting() || !Tutorial().TutorialHands().empty());
  }
  bool Until(const std::function<bool()>& done, double seconds = 30) {
    return host_.Harness().AdvanceUntil(done, seconds);
  }
  // Follows the tutorial until `done`; every step shown on the way, in order.
  std::vector<int> FollowUntil(const std::function<bool()>& done, double seconds = 120) {
    // Running out of time is not reported here; the list simply ends. Callers have to check the
    // outcome themselves, as the tests do with the flag or with `WaitsAt`.
    std::vector<int> shown;
    for (double spent = 0; spent < seconds && !done(); spent += kMoveSeconds) {
      host_.Harness().Advance(kMoveSeconds);
      // Looked at again between the advance and the tap: when the condition is a step that waits,
      // a further tap would already play that step.
      if (done()) break;
      const MatchPlayState& state = State();
      // Compares with the last entry alone, so a step seen over many rounds is listed once, while
      // a step that came back later would be listed again and fail the comparison.
      if (state.isTutorialActive && (shown.empty() || shown.back() != state.tutorialStep)) {
        shown.push_back(state.tutorialStep);
      }
      follower_.TapNext(Tutorial());
    }
    return shown;
  }

  // The counts of one action, each as "id step" (the step left out when absent).
  std::vector<std::string> Counted(StatsAction action) {
    std::vector<std::string> counted;
    // The cast to a reference throws when the registered stats service is not the fake, so a wrong
    // setup cannot pass as an empty list.
    for (const FakeStats::CountCall& call : dynamic_cast<FakeStats&>(*ServiceLocator::Stats()).Counts) {
      if (call.Action != action) continue;
      // `at` throws when the id property is lacking, whereas the step is looked up with `find`
      // because start and complete counts come without one.
      std::string text = std::get<std::string>(call.Properties.at(StatsProp::id));
      if (const auto step = call.Properties.find(StatsProp::step); step != call.Properties.end()) {
        text += " " + std::to_string(std::get<std::int32_t>(step->second));
      }
      counted.push_back(text);
    }
    return counted;
  }

  // The values of the hand's cards that take taps, and how many hands point at cards.
  std::multiset<game::CardValue> TappableValues() {
    // A multiset, since equal values matter: two tappable Tens must not compare equal to one.
    std::multiset<game::CardValue> values;
    const auto& hand = Turn().cards_hand();
    for (GameCard* card : Screen().cardController->GetGameCards({hand.begin(), hand.end()})) {
      if (card != nullptr && card->CanClick) values.insert(card->Card.value());
    }
    return values;
  }
  int HandsOnCards() {
    int count = 0;
    for (const Engine::Ref<Engine::Node>& hand : Tutorial().TutorialHands()) {
      // A hand is counted when a card is among its parents, so the ones on the draw button or on a
      // slot are left out.
      if (hand && hand->GetComponentInParent<GameCard>(true) != nullptr) ++count;
    }
    return count;
  }
  // Requires that the node is shown and that a finger can reach it. A control hidden under the
  // tutorial's panel therefore fails here, not later as a tap without effect.
  void TapNamed(const std::string& name) {
    Engine::Node* node = ScriptedMatchPlayer::FindShown(name);
    ASSERT_NE(node, nullptr) << name << " is not shown";
    ASSERT_TRUE(follower_.TapNode(*node)) << name << " is out of a finger's reach";
  }

  static constexpr double kMoveSeconds = 0.25;

  GameScreenHost host_;
  TutorialFollower follower_;
};

TEST_F(MatchTutorialTest, TheMainTutorialIsPlayedThroughItsFourteenStepsByTapsOnTheCuratedDeck) {
  OpenFtueMatch();
  // The screen's opening and the first deal take time, so nothing is compared before step 1 really
  // waits.
  ASSERT_TRUE(Until([this] { return WaitsAt(1); }));
  EXPECT_TRUE(Screen().MatchHandler()->IsTimerDisabled());
  EXPECT_EQ(Counted(StatsAction::ftue_start), std::vector<std::string>{"main_tutorial"});
  // Only the two Tens of the first hand take taps, each with a hand on it.
  EXPECT_EQ(TappableValues(), (std::multiset<game::CardValue>{game::Ten, game::Ten}));
  // Together with the values above this shows that no hand points at a card that refuses taps: two
  // tappable cards, two hands.
  EXPECT_EQ(HandsOnCards(), 2);

  // Both halves are needed: the flag tells that the end was recorded, the play state that the
  // running tutorial has let go of the screen.
  const std::vector<int> shown = FollowUntil([this] { return Flag(kMain) == -1 && !State().isTutorialActive; });
  // Equality with the full list also rules out skipped and repeated steps.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  ASSERT_EQ(Flag(kMain), -1);

  // The three slots the script points at, scored with the hands it dealt.
  std::vector<std::string> slots;
  // Read in the order the turn keeps them, so the comparison covers which slots were scored, their
  // points and their sequence.
  for (const game::PlayerTurnScore& score : Turn().scores()) {
    slots.push_back(game::ScoreType_Name(score.type()) + " " + std::to_string(score.score()));
  }
  EXPECT_EQ(slots, (std::vector<std::string>{"Tens 40", "FullHouse 300", "FiveOfAKind 700"}));
  EXPECT_EQ(follower_.PagesClosed(), 3) << "the score, combination and major-hand pages after steps 5, 9 and 14";

  std::vector<std::string> steps;
  for (int step = 1; step <= 14; ++step) steps.push_back("main_tutorial " + std::to_string(step));
  // Each step is counted once as it completes, so a played-through tutorial leaves fourteen
  // entries, from `main_tutorial 1` to `main_tutorial 14`.
  EXPECT_EQ(Counted(StatsAction::ftue_step), steps);
  EXPECT_EQ(Counted(StatsAction::ftue_complete), std::vector<std::string>{"main_tutorial"});
  // The match goes on as any other: every card takes taps, no hand is left, the layer is gone.
  EXPECT_TRUE(Tutorial().TutorialHands().empty());
  EXPECT_FALSE(Screen().tutorialContainer->ActiveSelf());
  // All five cards of the hand are tappable again, where step 1 allowed two.
  EXPECT_EQ(TappableValues().size(), 5U);
  EXPECT_EQ(host_.ActiveScreen()->Id(), "Game");
}

// The scripted player (the explorer's, the autoplay's) follows the hands and
// the pages as a player does, so a walk gets through the first match's tutorial.
TEST_F(MatchTutorialTest, TheScriptedPlayerPlaysTheMainTutorialThroughItsPagesToItsEnd) {
  OpenFtueMatch();
  ScriptedMatchPlayer player(kFtueMatch);
  std::vector<int> shown;
  const bool done = Until(
      [&] {
        // The condition itself plays: each time the harness evaluates it, it notes the step and
        // then makes at most one move. The end is tested first, so no tap reaches the match after
        // the tutorial is over.
        if (Flag(kMain) == -1 && !State().isTutorialActive) return true;
        if (State().isTutorialActive && (shown.empty() || shown.back() != State().tutorialStep))
          shown.push_back(State().tutorialStep);
        // An empty result means there is nothing to tap at present; the harness then just lets
        // more time pass.
        if (const auto move = player.Next()) follower_.Tap(move->at);
        return false;
      },
      240);
  // On a timeout the message names the last step seen, or 0 if the tutorial never started.
  ASSERT_TRUE(done) << "the tutorial stopped after step " << (shown.empty() ? 0 : shown.back());
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  std::vector<std::string> slots;
  for (const game::PlayerTurnScore& score : Turn().scores()) {
    slots.push_back(game::ScoreType_Name(score.type()) + " " + std::to_string(score.score()));
  }
  // The same slots and points as with the follower, since both play the same curated deck.
  EXPECT_EQ(slots, (std::vector<std::string>{"Tens 40", "FullHouse 300", "FiveOfAKind 700"}));
}

TEST_F(MatchTutorialTest, AMatchReopenedAtStepSixStartsThereWithTheJacksAndQueensTappable) {
  OpenFtueMatch();
  FollowUntil([this] { return WaitsAt(6); });
  // Also catches a `FollowUntil` that ran out of time. The flag is 6 because completing step 5
  // recorded the next step to show.
  ASSERT_EQ(Flag(kMain), 6);
  // The app goes away mid-step: the screen is left without a tap of the player.
  Common::TaskExtensions::WrapErrors(
      host_.Scene().BeginShowScreenAsync("Lobby", {}, false, false, ScreenView::TransitionType::Swipe, ""));
  ASSERT_TRUE(Until([this] { return host_.ActiveScreen()->Id() == "Lobby"; }));
  // Leaving stops the tutorial without writing anything, so step 6 is still the one to resume at.
  EXPECT_EQ(Flag(kMain), 6) << "a step is recorded only once it is done";

  // The match screen's swipe out ends first.
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Open(kFtueMatch));
  ASSERT_TRUE(Until([this] { return WaitsAt(6); }));
  EXPECT_EQ(ShownState(Tutorial().mainTutorialStateSwitch), "step6");
  // The tappable cards are worked out anew from the saved hand, which still holds both pairs from
  // before the screen was left.
  EXPECT_EQ(TappableValues(), (std::multiset<game::CardValue>{game::Jack, game::Jack, game::Queen, game::Queen}));
  EXPECT_EQ(HandsOnCards(), 4);
  // Resuming counts as a start too, hence two entries for a tutorial that is played once.
  EXPECT_EQ(Counted(StatsAction::ftue_start), (std::vector<std::string>{"main_tutorial", "main_tutorial"}));

  // The step goes on from the saved turn: the full house follows.
  FollowUntil([this] { return WaitsAt(8); });
  // Flag and stat differ by one at the same moment: the flag names the step now waiting, 8, and
  // the last counted step is the one just done, 7.
  EXPECT_EQ(Flag(kMain), 8);
  EXPECT_EQ(Counted(StatsAction::ftue_step).back(), "main_tutorial 7");
}

TEST_F(MatchTutorialTest, SkippingAtStepFourAsksThenEndsTheTutorialForGoodAndLeavesForTheLobby) {
  OpenFtueMatch();
  FollowUntil([this] { return WaitsAt(4); });
  // Asserted separately because the loop above returns the same way on success and on timeout.
  ASSERT_TRUE(WaitsAt(4));

  // Kept: the prompt's other button changes nothing.
  TapNamed("TutorialSkipButton");
  ASSERT_TRUE(Until([] { return ScriptedMatchPlayer::FindShown("CancelButton") != nullptr; }, 5));
  TapNamed("CancelButton");
  host_.Harness().Advance(1);
  // The tutorial keeps waiting behind the prompt, so declining leaves step, flag and stats as they
  // were.
  EXPECT_TRUE(WaitsAt(4));
  EXPECT_EQ(Flag(kMain), 4);
  EXPECT_TRUE(Counted(StatsAction::ftue_skipped).empty());

  TapNamed("TutorialSkipButton");
  ASSERT_TRUE(Until([] { return ScriptedMatchPlayer::FindShown("SkipButton") != nullptr; }, 5));
  TapNamed("SkipButton");
  ASSERT_TRUE(Until([this] { return host_.ActiveScreen()->Id() == "Lobby"; }, 10));
  EXPECT_EQ(Flag(kMain), -1);
  // The skip is counted with the step it happened at, and the list below ends at 3: a step that is
  // skipped does not count as done.
  EXPECT_EQ(Counted(StatsAction::ftue_skipped), std::vector<std::string>{"main_tutorial 4"});
  EXPECT_EQ(Counted(StatsAction::ftue_step),
            (std::vector<std::string>{"main_tutorial 1", "main_tutorial 2", "main_tutorial 3"}));
  EXPECT_TRUE(Counted(StatsAction::ftue_complete).empty());

  // Reopened once the swipe out has ended, the match is played without the tutorial.
  host_.Harness().Advance(1);
  // The flag of -1 is what keeps the tutorial from starting on this second opening; the match
  // itself is the one left before.
  ASSERT_TRUE(host_.Open(kFtueMatch));
  host_.Harness().Advance(1);
  EXPECT_FALSE(State().isTutorialActive);
  EXPECT_FALSE(Screen().tutorialContainer->ActiveSelf());
  EXPECT_EQ(TappableValues().size(), 5U);
}

// Taps that would normally draw or score must not reach the turn while the tutorial waits for held
// cards.
TEST_F(MatchTutorialTest, DuringAHoldStepADrawTapAndAnotherSlotDoNothing) {
  OpenFtueMatch();
  ASSERT_TRUE(Until([this] { return WaitsAt(1); }));
  // The hand is kept as text, so a redrawn card would show as a difference even though the number
  // of cards stays the same.
  const std::string hand = Testing::RenderCards(Turn().cards_hand());
  TapNamed("DrawButton");
  // A slot that would score (every hand has a sum), out from under the step's message.
  TapNamed("Item_Sum");
  host_.Harness().Advance(1.5);
  EXPECT_TRUE(WaitsAt(1));
  EXPECT_EQ(Testing::RenderCards(Turn().cards_hand()), hand);
  // Two draws are left, so the tap was refused by the tutorial and not for want of a draw.
  EXPECT_EQ(Turn().free_draws_amt(), 2);
  EXPECT_EQ(Turn().scores_size(), 0);
  // The back button is refused while the tutorial runs.
  TapNamed("BackButton");
  host_.Harness().Advance(1);
  // `TapNamed` has made sure that the back button could be reached, so staying in the match is the
  // screen's doing and not a missed tap.
  EXPECT_EQ(host_.ActiveScreen()->Id(), "Game");

  // At the draw step the same tap draws, and the next step waits for the dealt cards.
  FollowUntil([this] { return WaitsAt(2); });
  // The loop stops before tapping at step 2, which leaves the draw to this tap.
  TapNamed("DrawButton");
  ASSERT_TRUE(Until([this] { return WaitsAt(3); }));
  // Exactly one of the two draws is used. The wait for step 3 ends only after the draw animation,
  // so the three Tens below belong to the dealt hand.
  EXPECT_EQ(Turn().free_draws_amt(), 1);
  EXPECT_EQ(TappableValues(), (std::multiset<game::CardValue>{game::Ten, game::Ten, game::Ten}));
}

TEST_F(MatchTutorialTest, WithItsFlagDoneTheFirstTimeUserMatchHasNoTutorial) {
  // The flag has to be set before the match opens, since the screen looks at it when it decides
  // whether to start the tutorial.
  host_.Run(SetFlagCommand::Create(kMain, -1));
  OpenFtueMatch();
  ASSERT_TRUE(Until([this] { return Turn().status() == game::TurnStarted; }));
  // Gives a tutorial that should not start the time to do so, as there is no event to wait for
  // when nothing happens.
  host_.Harness().Advance(2);
  EXPECT_FALSE(State().isTutorialActive);
  EXPECT_FALSE(Screen().tutorialContainer->ActiveSelf());
  EXPECT_TRUE(Counted(StatsAction::ftue_start).empty());
  EXPECT_EQ(TappableValues().size(), 5U);
}

TEST_F(MatchTutorialTest, TheRulesButtonShowsTheRulesPagesWithTheClockPausedUntilTheyAreClosed) {
  host_.AddMatch();
  ASSERT_TRUE(host_.Open());
  ASSERT_TRUE(Until([this] { return Turn(GameScreenHost::MatchId).status() == game::TurnStarted; }));
  host_.Harness().Advance(2);
  PellmoraMatchHandler& handler = *Screen().MatchHandler();
  // Establishes that the clock runs beforehand; without it the paused state checked below would
  // prove nothing.
  ASSERT_TRUE(handler.TurnInProgress());
  // The dialog is found through whichever of its buttons is on show: the continue button on the
  // earlier pages, the close button on the last. Null means that no rules page is up.
  const auto rules = [] {
    Engine::Node* next = ScriptedMatchPlayer::FindShown("ContinueButton");
    Engine::Node* close = ScriptedMatchPlayer::FindShown("CloseButton");
    Engine::Node* any = next != nullptr ? next : close;
    return any != nullptr ? any->GetComponentInParent<FtueRulesDialog>() : nullptr;
  };

  TapNamed("HelpButton");
  ASSERT_TRUE(Until([&] { return rules() != nullptr; }, 5));
  // `TurnInProgress` turns false while the rules are open, which is how this test sees the paused
  // clock.
  EXPECT_FALSE(handler.TurnInProgress());
  EXPECT_EQ(ScriptedMatchPlayer::FindShown("CloseButton"), nullptr) << "the way out shows once every page was seen";
  rules()->OnUnderlayClicked();
  host_.Harness().Advance(1);
  ASSERT_NE(rules(), nullptr) << "the underlay does not close it before the last page";
  // The number of pages is left to the content; the limit of 20 keeps a dialog that never reaches
  // its last page from looping for ever.
  for (int page = 0; page < 20 && ScriptedMatchPlayer::FindShown("ContinueButton") != nullptr; ++page) {
    TapNamed("ContinueButton");
    host_.Harness().Advance(0.5);
  }
  ASSERT_NE(ScriptedMatchPlayer::FindShown("CloseButton"), nullptr);
  // Reaching the last page does not resume the turn yet; closing the dialog does.
  EXPECT_FALSE(handler.TurnInProgress());
  // The same call that was ignored on the first page now closes the dialog, as every page has been
  // seen.
  rules()->OnUnderlayClicked();
  // Once closed the clock runs again.
  ASSERT_TRUE(Until([&] { return rules() == nullptr; }, 5));
  host_.Harness().Advance(1);
  EXPECT_TRUE(handler.TurnInProgress());
  EXPECT_EQ(host_.ActiveScreen()->Id(), "Game");
}

// A plain classic match whose first hand scores nothing in some slot.
class NoPointsTutorialTest : public MatchTutorialTest {
 protected:
  // Opens the match and taps a slot the hand scores nothing in; that slot's name.
  std::string TapAZeroSlot() {
    // Failures give back an empty name because the fatal assertions of the test library can only
    // be used in functions that return nothing. Callers assert that the name is not empty.
    host_.AddMatch();
    if (!host_.Open()) return {};
    if (!Until([this] { return Turn(GameScreenHost::MatchId).status() == game::TurnStarted; })) return {};
    host_.Harness().Advance(2);
    const ScoreMap possible = host_.Match.Pellmora.GetPossibleScores(GameScreenHost::MatchId);
    // Takes the first of these slots that is absent from the possible scores. If the hand could
    // score a royal flush, for example, that one is passed over and five of a kind is tried next.
    for (const game::ScoreType type : {game::RoyalFlush, game::FiveOfAKind, game::LargeRun, game::FullHouse}) {
      if (possible.Contains(type)) continue;
      std::string name = "Item_" + GameScoreBoardItem::ScoreTypeName(type);
      TapNamed(name);
      return name;
    }
    return {};
  }
  void TapContinueTwiceAtOnce() {
    Engine::Node* next = ScriptedMatchPlayer::FindShown(ScriptedMatchPlayer::TutorialContinueButton);
    ASSERT_NE(next, nullptr);
    // The touch point is worked out once, before either tap, so the second tap lands on the same
    // spot even if the first has already changed what is shown there.
    const std::optional<Engine::Vec2> at = ScriptedMatchPlayer::TouchPoint(*next);
    ASSERT_TRUE(at.has_value());
    follower_.Tap(*at);
    follower_.Tap(*at);
  }
};

TEST_F(NoPointsTutorialTest, TheFirstZeroPointSlotOpensItAndStaysEmptyUntilItIsDone) {
  const std::string slot = TapAZeroSlot();
  ASSERT_FALSE(slot.empty()) << "no slot of the first hand scores zero";
  ASSERT_TRUE(Until([this] { return WaitsAt(1); }, 5));
  // Step 1 alone would not tell the two tutorials apart; the flag's name does.
  EXPECT_EQ(State().tutorialFlag, kNoPoints);
  EXPECT_EQ(ShownState(Tutorial().noPointsTutorialStateSwitch), "step1");
  EXPECT_EQ(Turn(GameScreenHost::MatchId).scores_size(), 0) << "the slot is not scored";
  EXPECT_EQ(Counted(StatsAction::ftue_start), std::vector<std::string>{"no_points_tutorial"});
  // Nothing points at cards, and no other slot is taken meanwhile.
  EXPECT_TRUE(Tutorial().TutorialHands().empty());
  // A slot that could score is refused as well, so the running tutorial blocks all scoring and not
  // just the slot that opened it.
  TapNamed("Item_Sum");
  host_.Harness().Advance(1);
  EXPECT_EQ(Turn(GameScreenHost::MatchId).scores_size(), 0);

  FollowUntil([this] { return Flag(kNoPoints) == -1 && !State().isTutorialActive; }, 10);
  EXPECT_EQ(Counted(StatsAction::ftue_complete), std::vector<std::string>{"no_points_tutorial"});
  EXPECT_FALSE(Screen().tutorialContainer->ActiveSelf());

  // Done for good: the same slot now scores zero.
  TapNamed(slot);
  // The tap that opened the tutorial was not kept for later: the slot scores only when tapped
  // again, and with the flag at -1 it takes its zero at once.
  ASSERT_TRUE(Until([this] { return Turn(GameScreenHost::MatchId).scores_size() == 1; }, 10));
  EXPECT_EQ(Turn(GameScreenHost::MatchId).scores(0).score(), 0);
  // Still the one start from before, so the second tap did not open the tutorial again.
  EXPECT_EQ(Counted(StatsAction::ftue_start).size(), 1U);
}

TEST_F(NoPointsTutorialTest, TheTurnBasedScreenOpensItAtItsFirstZeroPointSlotAndSubmitsNothing) {
  host_.AddMatch(GameScreenHost::MatchId, true);
  ASSERT_TRUE(host_.Open());
  // The fixture's `Screen()`, `State()` and `Tutorial()` go through the classic screen, so this
  // test reads everything from the turn-based screen instead.
  GameScreenView_TurnBased* screen = host_.TurnBased();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Until([this] { return Turn(GameScreenHost::MatchId).status() == game::TurnStarted; }));
  host_.Harness().Advance(2);
  const ScoreMap possible = host_.Match.Pellmora.GetPossibleScores(GameScreenHost::MatchId);
  GameScoreBoardItem* zero = nullptr;
  for (const game::ScoreType type : {game::RoyalFlush, game::FiveOfAKind, game::LargeRun, game::FullHouse}) {
    // A type missing from the possible scores is one the hand would get nothing for; the first
    // such slot is used.
    if (!possible.Contains(type)) {
      zero = screen->playerScoreBoard->GetItem(type);
      break;
    }
  }
  ASSERT_NE(zero, nullptr) << "no slot of the first hand scores zero";
  ASSERT_TRUE(follower_.TapNode(zero->GetNode()));

  const MatchPlayState& state = screen->PlayState();
  ASSERT_TRUE(Until([&] { return state.isTutorialActive && state.tutorialFlag == kNoPoints; }, 5));
  host_.Harness().Advance(1);
  EXPECT_EQ(ShownState(screen->matchTutorial->noPointsTutorialStateSwitch), "step1");
  // Submitting a slot would move the turn on from this status, so an unchanged status shows that
  // the tap was held back.
  EXPECT_EQ(Turn(GameScreenHost::MatchId).status(), game::TurnStarted) << "the slot is not submitted";
  EXPECT_EQ(Counted(StatsAction::ftue_start), std::vector<std::string>{"no_points_tutorial"});
}

TEST_F(NoPointsTutorialTest, TwoQuickContinueTapsCompleteOneStep) {
  ASSERT_FALSE(TapAZeroSlot().empty()) << "no slot of the first hand scores zero";
  ASSERT_TRUE(Until([this] { return WaitsAt(1); }, 5));
  // The second tap falls within `ContinueTapSeconds` of the first, when step 2 may already be
  // waiting. Without that limit it would complete step 2, the last one, and end the tutorial.
  TapContinueTwiceAtOnce();
  ASSERT_TRUE(Until([this] { return WaitsAt(2); }, 5));
  // A full second is longer than the 0.3 seconds in which taps are dropped, so a late effect of
  // the second tap would show by now.
  host_.Harness().Advance(1);
  EXPECT_TRUE(WaitsAt(2));
  EXPECT_EQ(Flag(kNoPoints), 2);
  EXPECT_EQ(ShownState(Tutorial().noPointsTutorialStateSwitch), "step2");
  // One completed step for two taps, matching the flag, which names step 2 as the one to do next.
  EXPECT_EQ(Counted(StatsAction::ftue_step), std::vector<std::string>{"no_points_tutorial 1"});
}

}  // namespace
}  // namespace Vevidu::Game
