/*
 * Drives slot scoring on a fake match screen and checks what a tap leaves behind: the recorded or
 * submitted slot, sounds, achievement reports, the flying ball, the turn clock and the input
 * switches. ScoringFixture owns the host, the fake features and the screen. A typical test sets
 * the earlier slots, deals a known hand, taps a slot through the real score board and then reads
 * the turn state and the recorders. Tests that need the scoring task itself start it directly, so
 * that they can look at its fault or end the screen while it runs. Classic and turn-based matches
 * share the fixture and differ in where a scored slot ends up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/audio/AudioEvent.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "features/planner/InterstitialResult.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/IInterstitialPlanner.h"
#include "match/screen/SlotScoringFlow.h"
#include "match/screen/testing/FakeMatchPlayScreen.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/testing/FakeMatchFeatures.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/testing/FakeStats.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The flows wait on whole animations; coarse frames keep the tests quick.
Engine::HarnessConfig CoarseFrames() {
  Engine::HarnessConfig config;
  // Each frame advances 1/15 of a second, so two frames move a running clock by about 0.13.
  config.fixedDelta = 1.0 / 15;
  return config;
}

using Testing::FakeMatchFeatures;
using Testing::FakeMatchPlayScreen;
using Testing::MakeCard;
using Testing::MatchScreenHost;
using Testing::Slot;

// Every slot type but the one given, each with a few points.
std::vector<game::PlayerTurnScore> SlotsBut(game::ScoreType open, int count) {
  // Walks the types in enum order from Tens, so a small count yields the first types.
  // SlotsBut(Sum, 12) gives twelve slots of 10 points and leaves Sum as the open one. The result
  // is shorter than count if the types run out first.
  std::vector<game::PlayerTurnScore> slots;
  for (int type = game::Tens; type <= game::RoyalFlush && static_cast<int>(slots.size()) < count; ++type) {
    if (type != open) slots.push_back(Slot(static_cast<game::ScoreType>(type), 10));
  }
  return slots;
}

std::shared_ptr<InterstitialResult> MakePrompt(std::int32_t etid) {
  auto prompt = std::make_shared<InterstitialResult>();
  prompt->EntityTemplateId = etid;
  return prompt;
}

// Answers the prompt it is given and records what it was asked.
class RecordingPlanner : public IInterstitialPlanner {
 public:
  std::shared_ptr<InterstitialResult> GetMatchPrompt(const std::string& /*context*/) override { return nullptr; }
  std::shared_ptr<InterstitialResult> GetAutoHomeScenePrompt() override { return nullptr; }
  std::shared_ptr<InterstitialResult> GetMatchMiddlePrompt(const std::string& context) override {
    // The question is recorded even when Prompt is null, which lets a test tell "asked, nothing
    // due" from "not asked".
    Asked.push_back(context);
    return Prompt;
  }
  Engine::Task<bool> Display(std::shared_ptr<InterstitialResult> result, bool record) override {
    // Reads the result without a check, so it must not be null. The coroutine has nothing to wait
    // for and finishes with true.
    Shown.push_back({result->EntityTemplateId, record});
    co_return true;
  }
  std::shared_ptr<InterstitialResult> Prompt = MakePrompt(105208);
  std::vector<std::string> Asked;
  std::vector<std::pair<std::int32_t, bool>> Shown;
};

// Shared by both screens' tests: the host, its screen and the steering of a hand.
class ScoringFixture {
 public:
  explicit ScoringFixture(bool turnBased, const std::function<void(MatchScreenHost&)>& prepare = {}) {
    // Runs before the screen exists, so that changes to the match record, such as its mode or
    // earlier turns, are in place when the screen is built.
    if (prepare) prepare(host);
    screen = std::make_unique<FakeMatchPlayScreen>(host, turnBased);
    host.FillHand();
    EXPECT_TRUE(host.Finish(host.Table().MoveCardsForDraw()));
  }

  game::PlayerTurnState& Turn() { return host.TurnState(); }
  // Puts exactly these cards in the hand (face up) and the rest of the deck in the pile.
  void Deal(std::string_view cards) {
    const auto hand = Testing::Hand(cards);
    // The leftover cards are copied out before any list is cleared, because the loops read the
    // very fields that are rewritten below. Hand, pile and discards are all searched, so a card
    // used by an earlier hand goes back into the pile.
    std::vector<game::Card> rest;
    for (const auto* list : {&Turn().cards_hand(), &Turn().cards_remaining(), &Turn().cards_discarded()}) {
      for (const game::Card& card : *list) {
        // Cards are matched by their unique id, so a card that moves into the hand is left out of
        // the pile and does not occur twice.
        const bool inHand =
            std::any_of(hand.begin(), hand.end(), [&card](const game::Card& h) { return h.unique() == card.unique(); });
        if (!inHand) rest.push_back(card);
      }
    }
    *Turn().mutable_cards_hand() = hand;
    Turn().clear_cards_discarded();
    Turn().clear_cards_remaining();
    for (const game::Card& card : rest) *Turn().add_cards_remaining() = card;
    // The table has to catch up with the rewritten turn state first; then the cards of the new
    // hand are turned. Both animations run to their end here, so a running turn clock moves on
    // during a deal.
    EXPECT_TRUE(host.Finish(host.Table().MoveCards(false)));
    EXPECT_TRUE(host.Finish(host.Table().FlipCards({hand.begin(), hand.end()}, true, false)));
  }
  void SetScores(const std::vector<game::PlayerTurnScore>& slots) {
    // Replaces the slots of the current turn only. Submitted turns of a turn-based match are kept
    // elsewhere and stay as they are.
    Turn().clear_scores();
    for (const game::PlayerTurnScore& slot : slots) *Turn().add_scores() = slot;
  }
  // Taps the slot and runs until the scoring is over; whether a ball flew meanwhile.
  bool Tap(game::ScoreType type) {
    bool ballFlew = false;
    // Counted before the tap so that only a new submission ends the wait. The thirteenth classic
    // slot leaves isScoringAnimating set, and without this second condition the wait would run to
    // its limit of 20.
    const std::size_t submissions = screen->Submissions.size();
    host.PlayerBoard().GetItem(type)->OnSelected();
    host.Harness().AdvanceUntil(
        [&] {
          // The ball is gone again once scoring ends, so it is looked for at each check and a
          // single sighting is kept. An ignored tap sets no flag, which makes the condition true
          // straight away and the result false.
          ballFlew = ballFlew || BallInFlight();
          return !screen->State.isScoringAnimating || screen->Submissions.size() > submissions;
        },
        20);
    host.Harness().Frame(2);
    return ballFlew;
  }
  bool BallInFlight() const {
    // The ball may be the screen's own node or another child named "FlyingBall", so both are
    // looked at.
    if (screen->Ball->ActiveInHierarchy()) return true;
    for (Engine::Node* child : host.Screen().Children()) {
      if (child != screen->Ball && child->Name() == "FlyingBall" && child->ActiveSelf()) return true;
    }
    return false;
  }
  std::vector<std::string> Sounds(const std::vector<std::string>& of) {
    std::vector<std::string> names;
    // The harness keeps the sounds of the whole test, in order. Tests with several taps therefore
    // compare the full list, or take a count before the tap.
    for (const Engine::AudioEvent& e : host.Harness().Sounds()) {
      if (std::find(of.begin(), of.end(), e.name) != of.end()) names.push_back(e.name);
    }
    return names;
  }
  std::vector<std::string> SlotSounds() {
    return Sounds({SlotScoringFlow::ScoredSound, SlotScoringFlow::ScratchSound});
  }
  std::vector<std::string> Reports(const std::string& action) {
    std::vector<std::string> lines;
    for (const std::string& line : features.Journal) {
      // Only lines that begin with the prefix count; a mention later in a line does not.
      if (line.find("TryScore " + action) == 0) lines.push_back(line);
    }
    return lines;
  }

  MatchScreenHost host{CoarseFrames()};
  FakeMatchFeatures features{host.Match.Registry()};
  std::unique_ptr<FakeMatchPlayScreen> screen;
};

class SlotScoringFlowTest : public ::testing::Test, public ScoringFixture {
 protected:
  SlotScoringFlowTest() : ScoringFixture(false) {}
};

TEST_F(SlotScoringFlowTest, TheBallFliesForPointsInAnUpperSlotOnlyFromAFaceTotalOf449OrLess) {
  struct Case {
    std::string name;
    std::vector<game::PlayerTurnScore> before;
    std::string hand;
    game::ScoreType slot;
    int points;
    bool ball;
  };
  // The face total before the tap decides, not the total after it: 400 + 150 passes 450 and the
  // ball still flies, while 450 + 40 does not send it and 449 + 40 does. A scratch and a lower
  // slot send none at any total.
  const std::vector<Case> cases = {
      {"Aces of 150 from 400", {Slot(game::Kings, 400)}, "As Ac Ah Ks Qs", game::Aces, 150, true},
      {"Tens from 450", {Slot(game::Kings, 450)}, "Ts Tc Th Td Ks", game::Tens, 40, false},
      {"Tens from 449", {Slot(game::Kings, 449)}, "Ts Tc Th Td Ks", game::Tens, 40, true},
      {"a scratch of Aces", {}, "Ts Tc Js Qs Kd", game::Aces, 0, false},
      {"a lower slot", {}, "Ts Tc Th Td Ks", game::Sum, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScores(c.before);
    Deal(c.hand);
    // Cleared for each case because the reports are counted per case, whereas the sounds checked
    // after the loop add up over all five.
    features.Journal.clear();
    EXPECT_EQ(Tap(c.slot), c.ball);
    // The new slot is appended behind those set up, so the count grows by one and the last entry
    // is the one tapped.
    ASSERT_EQ(Turn().scores_size(), static_cast<int>(c.before.size()) + 1);
    EXPECT_EQ(Turn().scores(Turn().scores_size() - 1).type(), c.slot);
    EXPECT_EQ(Turn().scores(Turn().scores_size() - 1).score(), c.points);
    const std::vector<std::string> reports = Reports("SubmitScore");
    ASSERT_EQ(reports.size(), c.points > 0 ? 1U : 0U) << "a scratch scores no slot achievement";
    if (c.points > 0) {
      const std::string slot = "TryScore SubmitScore [ScoreTypeStr=\"" + GameScoreBoardItem::ScoreTypeName(c.slot) +
                               "\", Points=" + std::to_string(c.points) + ",";
      // Compared only up to the comma after the points; the properties that follow are not
      // checked.
      EXPECT_EQ(reports[0].substr(0, slot.size()), slot);
    }
    // A new hand is dealt and the player may go on.
    EXPECT_FALSE(screen->State.isScoringAnimating);
    EXPECT_TRUE(screen->InputOn);
    EXPECT_EQ(Turn().cards_hand_size(), 5);
    EXPECT_EQ(Turn().free_draws_amt(), 2);
  }
  EXPECT_EQ(SlotSounds(), (std::vector<std::string>{"NewWord", "NewWord", "NewWord", "InvalidWord", "NewWord"}));
  // Five cases give five shuffles, which also means that the fixture's own deals add none.
  EXPECT_EQ(Sounds({GameCardController::ShuffleSound}).size(), cases.size()) << "each slot deals from a new deck";
}

TEST_F(SlotScoringFlowTest, TheTotalCountsTheSlotWhenTheScoreHasLanded) {
  Deal("As Ac Ah Ks Qs");
  // Brings the label to the state before the slot, so that the later text can only come from the
  // tap.
  host.PlayerBoard().RefreshTotalScore(0);
  TextLabel* total = host.PlayerBoard().ScoreLabel();
  ASSERT_NE(total, nullptr);
  const std::string before = total->Text();
  Tap(game::Aces);
  EXPECT_NE(total->Text(), before);
  // Three aces at 50 each on an otherwise empty card.
  EXPECT_EQ(total->Text(), "150");
  EXPECT_NEAR(total->GetNode().Rect().LocalScale().x, 1, 1e-3) << "the pulse has ended";
}

TEST_F(SlotScoringFlowTest, AScratchTriesTheNoPointsTutorialFirstWhichThenTakesTheTap) {
  Deal("Ts Tc Js Qs Kd");
  screen->NoPointsTutorialStarts = true;
  // The hand has no ace, so the slot would score 0. The tutorial takes the tap over before
  // anything is recorded, played or switched, which is why all of these stay empty.
  Tap(game::Aces);
  EXPECT_EQ(screen->NoPointsTutorialTries, 1);
  EXPECT_EQ(Turn().scores_size(), 0);
  EXPECT_TRUE(SlotSounds().empty());
  EXPECT_TRUE(screen->InputSwitches.empty());

  // Points never ask the tutorial.
  Tap(game::Tens);
  // Two tens are worth points, so the try count stays at 1 although the tutorial would still start
  // if it were asked.
  EXPECT_EQ(screen->NoPointsTutorialTries, 1);
  EXPECT_EQ(Turn().scores_size(), 1);
}

TEST_F(SlotScoringFlowTest, AnAlreadyScoredSlotOrATapWhileAnimatingIsIgnoredSilently) {
  SetScores({Slot(game::Aces, 100)});
  Deal("As Ac Ah Ks Qs");
  Tap(game::Aces);
  EXPECT_EQ(Turn().scores_size(), 1);
  EXPECT_TRUE(SlotSounds().empty());
  EXPECT_TRUE(screen->InputSwitches.empty());

  // The hand holds a king and the Kings slot is open, so only the draw animation can be what stops
  // this tap.
  screen->State.isDrawAnimating = true;
  Tap(game::Kings);
  EXPECT_EQ(Turn().scores_size(), 1);
  EXPECT_TRUE(SlotSounds().empty());
}

// A card reopened with its thirteen slots taken (one of them twice, as a
// failed submission can leave it) takes no fourteenth, even in a slot it lacks.
TEST_F(SlotScoringFlowTest, ATapOnAFullCardIsIgnoredSilently) {
  // Twelve different slots plus a second Tens make thirteen entries with Sum still open. A check
  // of the tapped slot alone would let it through; the number of entries has to stop it.
  std::vector<game::PlayerTurnScore> full = SlotsBut(game::Sum, 12);
  full.push_back(Slot(game::Tens, 10));
  SetScores(full);
  Deal("Ts Tc Th Td Ks");
  Tap(game::Sum);
  EXPECT_EQ(Turn().scores_size(), 13);
  EXPECT_TRUE(SlotSounds().empty());
  EXPECT_TRUE(screen->InputSwitches.empty());
  EXPECT_TRUE(screen->Submissions.empty());
}

TEST_F(SlotScoringFlowTest, ATutorialLetsOnlyTheSlotItWaitsForThrough) {
  Deal("Ks Kc Kh Ts Tc");
  screen->State.isTutorialActive = true;
  // The part after "score_" names the slot the tutorial waits for. Sum could score with this hand,
  // yet its tap is dropped; FullHouse matches, and its tag is passed on once.
  screen->State.continueTutorialTag = "score_FullHouse";
  Tap(game::Sum);
  EXPECT_EQ(Turn().scores_size(), 0);
  Tap(game::FullHouse);
  ASSERT_EQ(Turn().scores_size(), 1);
  EXPECT_EQ(Turn().scores(0).type(), game::FullHouse);
  EXPECT_EQ(screen->TutorialTags, std::vector<std::string>{"score_FullHouse"});
}

TEST(SlotScoringFlowStatsTest, EachSlotIsCountedAsScoredOrInAFirstTimeMatchAsFtueScored) {
  struct Case {
    std::string mode;
    std::string counted;
  };
  // Three kings at 40 each give 120; the two tens add nothing to this slot. The mode changes only
  // which action is counted.
  const Case cases[] = {{"classic", "scored ThreeOfAkind 120"}, {"ftue", "ftue_scored ThreeOfAkind 120"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ScoringFixture f(false, [&c](MatchScreenHost& host) {
      // Set through the prepare hook, so the mode is already in the record when the screen is
      // created.
      host.Match.Record().mutable_local_matches()->at(MatchScreenHost::MatchId).mutable_game_state()->set_mode(c.mode);
    });
    f.Deal("Ks Kc Kh Ts Tc");
    f.Tap(game::ThreeOfAKind);
    std::vector<std::string> counted;
    // Casting to a reference throws if the installed stats service is not the fake one, so the
    // test fails instead of counting nothing.
    for (const auto& call : dynamic_cast<FakeStats&>(*ServiceLocator::Stats()).Counts) {
      if (call.Action != StatsAction::scored && call.Action != StatsAction::ftue_scored) continue;
      counted.push_back((call.Action == StatsAction::scored ? "scored " : "ftue_scored ") +
                        std::get<std::string>(call.Properties.at(StatsProp::type)) + " " +
                        std::to_string(std::get<std::int32_t>(call.Properties.at(StatsProp::points))));
    }
    EXPECT_EQ(counted, std::vector<std::string>{c.counted});
  }
}

TEST_F(SlotScoringFlowTest, TheSixthSlotAsksForTheMidMatchPromptOnlyUnderTheExperiment) {
  RecordingPlanner planner;
  screen->Scoring.SetInterstitialPlanner(&planner);
  struct Case {
    int variant;
    int scoredBefore;
    bool asked;
  };
  // Five slots before make the tapped one the sixth, and variants 1 and 2 both ask there. Variant
  // 0 does not, nor does the fifth slot (4 before) or the seventh (6 before).
  const Case cases[] = {{1, 5, true}, {0, 5, false}, {2, 5, true}, {1, 4, false}, {1, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant) + ", " + std::to_string(c.scoredBefore) + " slots before");
    screen->Variants[SlotScoringFlow::MidMatchExperiment] = c.variant;
    planner.Asked.clear();
    planner.Shown.clear();
    SetScores(SlotsBut(game::Sum, c.scoredBefore));
    Deal("Ts Tc Th Td Ks");
    Tap(game::Sum);
    EXPECT_EQ(planner.Asked, c.asked ? std::vector<std::string>{"after_6"} : std::vector<std::string>{});
    EXPECT_EQ(planner.Shown.size(), c.asked ? 1U : 0U);
    if (c.asked) {
      EXPECT_EQ(planner.Shown[0], (std::pair<std::int32_t, bool>{105208, true})) << "shown and recorded";
    }
    EXPECT_FALSE(screen->State.isScoringAnimating);
  }
  // No prompt due: scoring goes on.
  planner.Prompt.reset();
  screen->Variants[SlotScoringFlow::MidMatchExperiment] = 1;
  SetScores(SlotsBut(game::Sum, 5));
  Deal("Ts Tc Th Td Ks");
  Tap(game::Sum);
  EXPECT_EQ(planner.Asked.size(), 1U);
  EXPECT_TRUE(planner.Shown.empty());
  EXPECT_FALSE(screen->State.isScoringAnimating);
}

TEST_F(SlotScoringFlowTest, TheThirteenthSlotSubmitsTheCardWithoutAReshuffle) {
  // Starts the turn clock; without it the final check that no turn is in progress would prove
  // nothing.
  ASSERT_TRUE(host.Finish(screen->MatchHandler()->StartTurn(0)));
  SetScores(SlotsBut(game::Sum, 12));
  Deal("Ts Tc Th Td Ks");
  // Counted after the deal, so that the comparison covers the tap alone.
  const std::size_t shuffles = Sounds({GameCardController::ShuffleSound}).size();
  Tap(game::Sum);
  EXPECT_EQ(Turn().scores_size(), 13);
  ASSERT_EQ(screen->Submissions.size(), 1U);
  EXPECT_FALSE(screen->Submissions[0].has_value()) << "the classic card is submitted whole";
  EXPECT_EQ(Sounds({GameCardController::ShuffleSound}).size(), shuffles);
  // Unlike after an earlier slot, the flag stays set, and Tap returned because of the submission.
  // Input is on again all the same.
  EXPECT_TRUE(screen->State.isScoringAnimating) << "the turn's end takes over";
  EXPECT_TRUE(screen->InputOn);
  EXPECT_FALSE(screen->MatchHandler()->TurnInProgress()) << "the clock stays paused";
}

TEST_F(SlotScoringFlowTest, TheClockStandsStillWhileASlotAnimates) {
  ASSERT_TRUE(host.Finish(screen->MatchHandler()->StartTurn(0)));
  PellmoraMatchHandler& handler = *screen->MatchHandler();
  const float start = handler.GetTurnTimeRemaining();
  // Shows first that the clock runs at all; a clock that never moved would pass the comparison
  // after the tap.
  host.Harness().Advance(2);
  const float before = handler.GetTurnTimeRemaining();
  ASSERT_LT(before, start - 1) << "the clock runs outside the animations: " << start << " then " << before;

  SetScores({Slot(game::Kings, 400)});
  Deal("As Ac Ah Ks Qs");
  // Read after the deal, whose animations use up turn time, and directly before the tap.
  const float tapped = handler.GetTurnTimeRemaining();
  host.PlayerBoard().GetItem(game::Aces)->OnSelected();
  // Waits here instead of through Tap, which runs two more frames after the end. The clock would
  // run in those and exceed the tolerance of 0.001.
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return !screen->State.isScoringAnimating; }, 20));
  // Index 1 is the new slot; index 0 is the 400 set up for Kings.
  EXPECT_GT(Turn().scores(1).score(), 0) << "the score, the ball and the reshuffle ran";
  EXPECT_NEAR(handler.GetTurnTimeRemaining(), tapped, 1e-3);
  EXPECT_TRUE(handler.TurnInProgress()) << "and runs again after them";
}

TEST_F(SlotScoringFlowTest, AFaultClearsTheFlagAndGivesTheInputBackBeforeItIsReported) {
  ASSERT_TRUE(host.Finish(screen->MatchHandler()->StartTurn(0)));
  features.FailOn = game::SubmitScore;
  Deal("As Ac Ah Ks Qs");
  // Started directly because a tap through the board hands back no task, and the fault is read
  // from it here.
  const Engine::Task<void> scoring = screen->Scoring.BeginScoreSelected(game::Aces);
  host.Harness().AdvanceUntil([&scoring] { return scoring.IsCompleted(); }, 5);
  ASSERT_TRUE(scoring.IsFaulted());
  EXPECT_FALSE(screen->State.isScoringAnimating);
  EXPECT_TRUE(screen->InputOn);
  // One switch off and one on: the input was taken for the scoring and given back exactly once
  // despite the fault.
  EXPECT_EQ(screen->InputSwitches, (std::vector<bool>{false, true}));
  EXPECT_TRUE(screen->MatchHandler()->TurnInProgress()) << "the clock runs again";
  EXPECT_THROW(scoring.Result(), std::exception);

  // The screen is not left dead: the next slot scores.
  features.FailOn.reset();
  Deal("Ts Tc Th Td Ks");
  Tap(game::Tens);
  // The Aces slot was recorded before its report failed and is kept, so Tens makes two.
  EXPECT_EQ(Turn().scores_size(), 2);
  EXPECT_FALSE(screen->State.isScoringAnimating);
}

// The showing ends while the slot animates (a restart takes the screen and its
// handler): the flow ends without touching either, which the sanitizers check.
TEST_F(SlotScoringFlowTest, AScoringWhoseScreenWentEndsWithoutIt) {
  ASSERT_TRUE(host.Finish(screen->MatchHandler()->StartTurn(0)));
  SetScores({Slot(game::Kings, 400)});
  Deal("As Ac Ah Ks Qs");
  const Engine::Task<void> scoring = screen->Scoring.BeginScoreSelected(game::Aces);
  // Two frames let the scoring begin but are too few for its animations to end, so the screen goes
  // while the flow is waiting.
  host.Harness().Frame(2);
  ASSERT_FALSE(scoring.IsCompleted()) << "the score and the ball are still on their way";
  screen.reset();
  EXPECT_TRUE(host.Harness().AdvanceUntil([&scoring] { return scoring.IsCompleted(); }, 20));
  EXPECT_FALSE(scoring.IsFaulted());
  // The turn state belongs to the host and can still be read: the 400 for Kings and the new Aces
  // slot.
  EXPECT_EQ(Turn().scores_size(), 2) << "the slot was recorded before the screen went";
}

// The turn-based match: the player's earlier turns hold 440 in the upper section.
void MakeTurnBased(MatchScreenHost& host) {
  game::MatchGameState& state =
      *host.Match.Record().mutable_local_matches()->at(MatchScreenHost::MatchId).mutable_game_state();
  state.set_enable_turn_based(true);
  // 160 + 250 + 30 = 440, each slot in a submitted turn of its own. The current turn holds no
  // slots, so both the face total and the check for taken slots have to look at the submitted
  // turns.
  for (const game::PlayerTurnScore& slot : {Slot(game::Kings, 160), Slot(game::Aces, 250), Slot(game::Queens, 30)}) {
    game::MatchGameStateTurn& turn = *state.add_submitted_turns();
    turn.set_player_id(Testing::MatchTestBed::PlayerId);
    *turn.add_scores() = slot;
  }
}

TEST(SlotScoringFlowTurnBasedTest, AnUpperSlotPastTheBonusPlaysTheScoreTheBallAndTheBonusThenSubmitsTheSlot) {
  ScoringFixture f(true, MakeTurnBased);
  GameScoreBoard& board = f.host.PlayerBoard();
  // Sets the board up for the match and player before the tap, as the checks at the end read its
  // bonus progress label and bar.
  board.Setup(MatchScreenHost::MatchId, Testing::MatchTestBed::PlayerId);
  f.Deal("Ts Tc Th Td Ks");
  // Four tens take the total from 440 to 480. The ball flies because the total before the tap is
  // under 450, and the slot carries it past the bonus.
  const bool ball = f.Tap(game::Tens);
  EXPECT_TRUE(ball) << "440 is below the bonus";
  ASSERT_EQ(f.screen->Submissions.size(), 1U);
  ASSERT_TRUE(f.screen->Submissions[0].has_value());
  EXPECT_EQ(f.screen->Submissions[0]->type(), game::Tens);
  EXPECT_EQ(f.screen->Submissions[0]->score(), 40);
  EXPECT_EQ(f.Turn().scores_size(), 0) << "the turn-based slot is recorded by its submission";
  // A turn-based slot clears the flag after its submission, whereas the thirteenth classic slot
  // leaves it set.
  EXPECT_FALSE(f.screen->State.isScoringAnimating);
  EXPECT_TRUE(f.screen->InputOn);
  // The bonus flew: its progress label is left hidden and the bar shows it complete.
  EXPECT_FALSE(board.topScoreProgressLabel->GetNode().ActiveSelf());
  EXPECT_EQ(board.topScoreProgressStateSwitch->State(), std::optional<std::string>(GameScoreBoard::TopScoreComplete));
  EXPECT_EQ(f.SlotSounds(), std::vector<std::string>{"NewWord"});
  EXPECT_TRUE(f.Reports("SubmitScore").empty());
}

TEST(SlotScoringFlowTurnBasedTest, ABallInFlightWhenTheScreenGoesEndsTheScoringWithoutIt) {
  ScoringFixture f(true, MakeTurnBased);
  f.host.PlayerBoard().Setup(MatchScreenHost::MatchId, Testing::MatchTestBed::PlayerId);
  f.Deal("Ts Tc Th Td Ks");
  const Engine::Task<void> scoring = f.screen->Scoring.BeginScoreSelected(game::Tens);
  // Stops on the first frame that shows the ball, so that the screen goes during the flight and
  // not during the score animation before it.
  ASSERT_TRUE(f.host.Harness().AdvanceUntil([&] { return f.BallInFlight(); }, 20)) << "440 is below the bonus";
  ASSERT_FALSE(scoring.IsCompleted());
  // The screen goes mid-flight, as a restart takes it.
  f.screen.reset();
  // From here only the task is polled, since BallInFlight would reach through the screen that was
  // just reset.
  EXPECT_TRUE(f.host.Harness().AdvanceUntil([&scoring] { return scoring.IsCompleted(); }, 20));
  EXPECT_FALSE(scoring.IsFaulted());
}

TEST(SlotScoringFlowTurnBasedTest, ASlotOfAnEarlierTurnIsNotScoredAgainAndAScratchSubmitsWithoutAnimations) {
  ScoringFixture f(true, MakeTurnBased);
  f.Deal("As Ac Ah Ks Qs");
  // Aces sits in a submitted turn and not in the current one, so the tap is refused although three
  // aces would score 150.
  f.Tap(game::Aces);
  EXPECT_TRUE(f.screen->Submissions.empty());
  EXPECT_TRUE(f.SlotSounds().empty());

  f.Deal("Ts Tc Js Qs Kd");
  // The hand has one pair and no full house, so the slot is worth 0. It is still submitted, with
  // the scratch sound and no ball.
  EXPECT_FALSE(f.Tap(game::FullHouse));
  ASSERT_EQ(f.screen->Submissions.size(), 1U);
  EXPECT_EQ(f.screen->Submissions[0]->score(), 0);
  EXPECT_EQ(f.SlotSounds(), std::vector<std::string>{"InvalidWord"});
}

}  // namespace
}  // namespace Vevidu::Game
