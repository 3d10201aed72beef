/*
 * Runs a real card table inside a test screen host and checks that its widgets end up where the
 * turn state puts their cards. A typical test changes the turn state through the host first, then
 * starts a choreography of the table, steps the harness clock, and compares widgets with state.
 * The order matters because the table reads its target places from the state. Fixture tests share
 * helpers for that comparison, while the setup and teardown tests at the end build their own
 * hosts, since they repeat the run or take the table away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/testing/FakeCollectionLevelManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Haptics.h"
#include "engine/scene/Node.h"
#include "engine/test/Controls.h"
#include "engine/ui/Image.h"
#include "match/commands/MatchPlayerTurnScoredCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/testing/TestCards.h"

namespace Vevidu::Game {
namespace {

using CardLocation = GameCard::CardLocation;
using Engine::Vec2;
using Testing::MatchScreenHost;
using Testing::RenderCard;

// Every player is at tile level 3 without a style of their own.
class LevelWithoutStyle : public FakeCollectionLevelManager {
 public:
  // Answering true with a style id of zero keeps two facts apart: the level is known, the style is
  // not. The look test relies on this to see level 3 reported while the cards still show the
  // default back.
  bool TryGetTileStyle(std::int64_t /*playerId*/, std::int32_t& tileStyleEtid, std::int32_t& level) const override {
    tileStyleEtid = 0;
    level = 3;
    return true;
  }
};

// Gives the sprite's address, so two cards count as having the same look when they share one
// sprite object. The back container must carry an Image, as the result of the lookup is
// dereferenced unchecked.
const Engine::Sprite* BackOf(const GameCard& card) {
  return card.cardBackContainer->GetComponent<Engine::Image>()->GetSprite().get();
}

// Gives a test a fresh host with the table already set up and no hand dealt yet, so all 22 cards
// start face down in the pile. A test that wants a hand calls FillHand, which changes the state
// and leaves the widgets where they are until a choreography or another Setup.
class GameCardControllerTest : public ::testing::Test {
 protected:
  GameCardControllerTest() { table.Setup(MatchScreenHost::MatchId); }

  // Every widget sits where the turn state puts its card: location, index,
  // parent, offset, scale; hand cards face up, the others face down (but the
  // pile's top while a hand is dealt).
  void ExpectAtTheTurnState(const std::string& when) {
    host.Harness().Advance(0.5);  // the pile's top turns without being waited for
    const game::PlayerTurnState& state = host.TurnState();
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line. It stops the loop from passing on a table that has too few widgets.
    ASSERT_EQ(table.Instances().size(), 22U) << when;
    for (GameCard* card : table.Instances()) {
      int index = -1;
      const CardLocation location = table.GetCardLocation(card->Card, index);
      const std::string what = when + ": " + RenderCard(card->Card);
      EXPECT_EQ(card->CurLocation, location) << what;
      EXPECT_EQ(card->CurIndex, index) << what;
      Vec2 offset;
      // The call also fills in the offset that the next two position checks compare against, so it
      // has to stay ahead of them.
      EXPECT_EQ(card->GetNode().Parent(), table.GetCardMarker(location, index, offset)) << what;
      EXPECT_NEAR(card->GetNode().Rect().AnchoredPosition().x, offset.x, 0.01) << what;
      EXPECT_NEAR(card->GetNode().Rect().AnchoredPosition().y, offset.y, 0.01) << what;
      EXPECT_NEAR(card->GetNode().Rect().LocalScale().x, 1, 0.001) << what;
      // Index 0 is the pile's top. With five cards in the hand, pile index 0 is expected face up
      // at 0 degrees and index 1 face down at 180; with an empty hand both are expected at 180.
      const bool topShown = location == CardLocation::CardPile && index == 0 && state.cards_hand_size() > 0;
      const bool face = location == CardLocation::Hand || topShown;
      EXPECT_EQ(card->ShowingFace, face) << what;
      EXPECT_NEAR(card->GetNode().Rect().LocalEulerAngles().y, face ? 0 : 180, 0.01) << what;
      EXPECT_NEAR(card->GetNode().Rect().LocalEulerAngles().z, 0, 0.01) << what;
    }
  }
  // Reads the marks off the widgets, not the held ids of the turn state, so it tells what a player
  // would see. Sorting by unique id lets two results be compared even when the widget list or the
  // hand has changed its order in between.
  std::vector<std::int32_t> HeldMarks() const {
    std::vector<std::int32_t> held;
    for (GameCard* card : table.Instances()) {
      if (card->IsHeld) held.push_back(card->Card.unique());
    }
    std::sort(held.begin(), held.end());
    return held;
  }
  // Dereferences the lookup at once, so the card must have a widget on the table. The match goes
  // by unique id alone; a card with nothing else filled in finds its widget too.
  GameCard& Widget(const game::Card& card) const { return *table.GetGameCard(card); }
  // The count runs from the start of the harness and never resets, so a test that has already
  // moved cards must subtract an earlier reading.
  int Haptics() {
    return static_cast<int>(std::count(host.Harness().Haptics().begin(), host.Harness().Haptics().end(),
                                       Engine::HapticPreset::LightImpact));
  }
  // The draw as the screens run it when the pile lasts.
  void PlainDraw() {
    // Both tasks are started before either is waited for, so the old hand turns face down while it
    // travels to the discards. The new hand turns up after both are done, and the pile's top comes
    // last, skipped when the pile is empty because there is no card 0 to read.
    Engine::Task<void> moves = table.MoveCards(true);
    Engine::Task<void> discards = table.FlipCards(Discards(), false, true);
    ASSERT_TRUE(host.Finish(moves));
    ASSERT_TRUE(host.Finish(discards));
    ASSERT_TRUE(host.Finish(table.FlipCards(Hand(), true, true)));
    if (host.TurnState().cards_remaining_size() > 0) {
      ASSERT_TRUE(host.Finish(table.FlipCard(host.TurnState().cards_remaining(0), true, true)));
    }
  }
  // Returns copies, so a test can keep the cards of one hand and still look them up after a later
  // draw has rewritten the turn state.
  GameCardController::Cards Hand() {
    return {host.TurnState().cards_hand().begin(), host.TurnState().cards_hand().end()};
  }
  GameCardController::Cards Discards() {
    return {host.TurnState().cards_discarded().begin(), host.TurnState().cards_discarded().end()};
  }

  // Must stay declared before the table reference, which is bound through it: members are
  // initialised in order of declaration.
  MatchScreenHost host;
  GameCardController& table = host.Table();
};

// A pile card is shifted by its index times the pile's step, and the index stops counting at 8.
// Discard 3 therefore rests at three steps and discard 14 at eight, while a hand slot has no shift
// because its marker is the place itself.
TEST_F(GameCardControllerTest, PlacementsFollowTheLayoutRule) {
  struct Case {
    CardLocation location;
    int index;
    Vec2 offset;
  };
  const Vec2 pile = table.cardPileOffset;
  const Vec2 discard = table.discardPileOffset;
  ASSERT_EQ(table.cardPileMaxOffsetAmt, 8);
  ASSERT_EQ(table.discardPileMaxOffsetAmt, 8);
  const Case cases[] = {
      {CardLocation::CardPile, 0, {0, 0}},
      {CardLocation::CardPile, 1, pile},
      {CardLocation::CardPile, 8, pile * 8},
      {CardLocation::CardPile, 9, pile * 8},
      {CardLocation::CardPile, 21, pile * 8},
      {CardLocation::DiscardPile, 0, {0, 0}},
      {CardLocation::DiscardPile, 3, discard * 3},
      {CardLocation::DiscardPile, 14, discard * 8},
      {CardLocation::Hand, 0, {0, 0}},
      {CardLocation::Hand, 4, {0, 0}},
  };
  for (const Case& c : cases) {
    // Starts from a value no case expects, so a call that leaves the offset unwritten fails even
    // where the right answer is zero.
    Vec2 offset{99, 99};
    Engine::Node* anchor = table.GetCardMarker(c.location, c.index, offset);
    ASSERT_NE(anchor, nullptr) << GameCard::LocationName(c.location) << " " << c.index;
    EXPECT_NEAR(offset.x, c.offset.x, 1e-4) << GameCard::LocationName(c.location) << " " << c.index;
    EXPECT_NEAR(offset.y, c.offset.y, 1e-4) << GameCard::LocationName(c.location) << " " << c.index;
  }
  Vec2 offset;
  // A place the table does not have gives null instead of a fallback anchor. Five slots make 0 to
  // 4 valid, so slot 5 is the first one past the end.
  EXPECT_EQ(table.GetCardMarker(CardLocation::Unknown, 0, offset), nullptr);
  EXPECT_EQ(table.GetCardMarker(CardLocation::Hand, 5, offset), nullptr);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(table.GetCardMarker(CardLocation::Hand, i, offset), table.cardHandMarkers[i].Get());
  }

  // The pile's top is its last child, so it draws above the rest; the latest discard likewise.
  Engine::Node& pileMarker = *table.cardPileMarker;
  // The two piles order their children in opposite ways. In the draw pile index 0 is the last
  // child and index 21 the first, whereas discard 1 is child 1, so a later discard is drawn above
  // the earlier ones.
  EXPECT_EQ(table.GetIndexPlacement(pileMarker, 0, false), pileMarker.Child(pileMarker.ChildCount() - 1));
  EXPECT_EQ(table.GetIndexPlacement(pileMarker, 21, false), pileMarker.Child(0));
  Engine::Node& discards = *table.discardPileMarker;
  Engine::Node* second = table.GetIndexPlacement(discards, 1, true);
  EXPECT_EQ(second, discards.Child(1));
  EXPECT_EQ(table.GetIndexPlacement(discards, 1, true), second) << "kept, not made again";
  EXPECT_EQ(second->Name(), GameCardController::PlacementName);

  // Before the deal: the whole deck face down in the pile, the top card drawn last.
  ExpectAtTheTurnState("set up");
  const game::Card& top = host.TurnState().cards_remaining(0);
  EXPECT_EQ(Widget(top).GetNode().Parent(), pileMarker.Child(pileMarker.ChildCount() - 1));
  EXPECT_FALSE(Widget(top).ShowingFace) << "no hand yet, so the top stays down";
}

TEST_F(GameCardControllerTest, NothingToMoveStartsNoTweenAndCompletesAtOnce) {
  host.Harness().Frame();
  // The widgets already sit where the state wants them, so the task must be complete on return,
  // without a frame being run. A caller waiting on it loses no time.
  const Engine::Task<void> moves = table.MoveCards(true);
  EXPECT_TRUE(moves.IsCompleted());
  EXPECT_EQ(Haptics(), 0);
}

TEST_F(GameCardControllerTest, ThreeDealtCardsStartOneDelayApartEachWithAHapticAndThePileShiftsWithTheThird) {
  host.Harness().Frame();
  // Three cards of the hand come from the pile: fill, then hold two and draw.
  host.FillHand();
  ASSERT_TRUE(host.Finish(table.MoveCardsForDraw()));
  // Holding slots 0 and 1 leaves slots 2, 3 and 4 to be filled from the pile, which are the slots
  // counted below.
  host.Draw({0, 1});
  const float d = table.cardMoveDelay;
  const GameCardController::Cards hand = Hand();
  const game::Card deepPile = host.TurnState().cards_remaining(5);
  // The draw has changed the turn state but no widget, so this is still the index from the
  // previous layout. The pile counts as shifted once the widget's index differs from it.
  const int deepIndexBefore = Widget(deepPile).CurIndex;
  const int hapticsBefore = Haptics();

  const Engine::Task<void> moves = table.MoveCards(true);
  struct Sample {
    double at;  // seconds since the start
    int dealtStarted;
    bool pileShifted;
  };
  // The deals start at 0, d and 2d. Sampling at 0.5d, 1.5d and 2.5d lands halfway between starts,
  // so the rounding of a frame cannot tip a count. The pile closes up together with the third
  // deal, which is why the last sample alone expects a shift.
  const Sample samples[] = {{0.0, 1, false}, {0.5 * d, 1, false}, {1.5 * d, 2, false}, {2.5 * d, 3, true}};
  double now = 0;
  for (const Sample& s : samples) {
    // Advance takes a length of time, not a point in time, hence the difference from the previous
    // sample.
    host.Harness().Advance(s.at - now);
    now = s.at;
    int started = 0;
    for (int slot = 2; slot < 5; ++slot) {
      // A widget's location changes when its move starts, not when it arrives, so this counts
      // cards that have set off.
      if (Widget(hand[static_cast<std::size_t>(slot)]).CurLocation == CardLocation::Hand) ++started;
    }
    EXPECT_EQ(started, s.dealtStarted) << "at " << s.at;
    EXPECT_EQ(Haptics() - hapticsBefore, s.dealtStarted) << "at " << s.at;
    EXPECT_EQ(Widget(deepPile).CurIndex != deepIndexBefore, s.pileShifted) << "at " << s.at;
  }
  EXPECT_EQ(Widget(hand[0]).CurIndex, 0) << "held cards slide at once";
  ASSERT_TRUE(host.Finish(moves));
}

TEST_F(GameCardControllerTest, FlippingAHandWithTwoFacesUpStaggersOnlyTheOtherThree) {
  host.FillHand();
  // Lays the filled hand out at once, face up in its slots, so the test can then choose which
  // cards are face down without running a deal.
  table.Setup(MatchScreenHost::MatchId);
  host.Harness().Frame();
  const GameCardController::Cards hand = Hand();
  // Hand face down but slots 1 and 3; one pile card in the call too.
  for (std::size_t i : {0U, 2U, 4U}) Widget(hand[i]).Flip(false, 0, 0, Engine::Ease::Linear);
  const game::Card pileCard = host.TurnState().cards_remaining(4);
  Widget(pileCard).Flip(true, 0, 0, Engine::Ease::Linear);
  // Slot 4 comes first in the list on purpose: the stagger must follow the hand slots, not the
  // order of the argument. Slots 1 and 3 already show their faces and use up no delay, so slots 0,
  // 2 and 4 start after zero, one and two delays.
  GameCardController::Cards cards = {hand[4], pileCard, hand[0], hand[1], hand[2], hand[3]};
  // Brings the angle in line with the side each widget claims to show, because the checks below
  // read the angle to tell whether a card has begun to turn.
  for (GameCard* card : table.Instances())
    card->GetNode().Rect().SetLocalEulerAngles(card->ShowingFace ? Engine::Vec3{0, 0, 0} : Engine::Vec3{0, 180, 0});

  const Engine::Task<void> flips = table.FlipCards(cards, true, true);
  const float delay = table.cardFlipDelay;
  // This small lead stays in every later sample: the checks fall 0.02 s after zero, one and two
  // delays, just past the start being tested and well before the next one.
  host.Harness().Advance(0.02);
  auto turning = [&](const game::Card& card) { return Widget(card).GetNode().Rect().LocalEulerAngles().y < 179.9F; };
  EXPECT_TRUE(turning(hand[0])) << "slot 0 at once";
  EXPECT_FALSE(turning(hand[2]));
  EXPECT_FALSE(turning(hand[4]));
  host.Harness().Advance(delay);
  EXPECT_TRUE(turning(hand[2])) << "slot 2 after one delay";
  EXPECT_FALSE(turning(hand[4]));
  host.Harness().Advance(delay);
  EXPECT_TRUE(turning(hand[4])) << "slot 4 after two delays";
  ASSERT_TRUE(host.Finish(flips));
  for (const game::Card& card : cards) EXPECT_TRUE(Widget(card).ShowingFace) << RenderCard(card);
  EXPECT_NEAR(Widget(pileCard).GetNode().Rect().LocalEulerAngles().y, 0, 0.01);
}

// The phases run one after another on the same table, so each begins from what the last one left
// behind. A card left off its place or on the wrong side would carry over into the next phase.
TEST_F(GameCardControllerTest, EveryChoreographyEndsWithTheCardsWhereTheTurnStatePutsThem) {
  host.Harness().Frame();
  host.FillHand();
  ASSERT_TRUE(host.Finish(table.PlayShuffleAnimation()));
  ASSERT_TRUE(host.Finish(table.MoveCardsForDraw()));
  ExpectAtTheTurnState("deal");

  // A draw holding slots 1 and 3 that the pile serves.
  Widget(host.TurnState().cards_hand(1)).OnClicked();
  Widget(host.TurnState().cards_hand(3)).OnClicked();
  host.Harness().Frame(3);
  const std::vector<std::int32_t> held = HeldMarks();
  ASSERT_EQ(held.size(), 2U);
  // Draw tells whether the discards had to be shuffled back into the pile. Here 17 cards remain
  // after the first hand and three are needed, so the pile serves the draw and 14 are left.
  ASSERT_FALSE(host.Draw({1, 3}));
  PlainDraw();
  ExpectAtTheTurnState("draw");
  EXPECT_EQ(HeldMarks(), held) << "holds stay through a draw";
  EXPECT_EQ(Widget(host.TurnState().cards_hand(0)).IsHeld, true) << "held cards move to the front";

  // Draw until the pile runs out and the discards are shuffled back.
  bool reshuffled = false;
  // Each pass takes three cards, so the pile goes 14, 11, 8, 5, 2 and the fifth draw cannot be
  // served from it. Six passes are enough to meet the reshuffle, and the assertion after the loop
  // catches a run that never did.
  for (int i = 0; i < 6 && !reshuffled; ++i) {
    reshuffled = host.Draw({0, 1});
    if (reshuffled) {
      // When the discards return to the pile, cards travel back as well as out, so this draw needs
      // its own choreography in place of the plain one.
      ASSERT_TRUE(host.Finish(table.MoveCardsForReshuffleAfterDraw()));
    } else {
      PlainDraw();
    }
  }
  ASSERT_TRUE(reshuffled);
  ExpectAtTheTurnState("draw with reshuffle");

  // Scoring a slot deals a new hand from a whole new deck.
  const ScoreMap possible = host.Match.Pellmora.GetPossibleScores(MatchScreenHost::MatchId);
  ASSERT_FALSE(possible.empty());
  // Any open slot would do, so the first is taken; the check above guards the dereference of an
  // empty map's begin.
  host.Run(MatchPlayerTurnScoredCommand::Create(MatchScreenHost::MatchId, *possible.begin()));
  ASSERT_TRUE(host.Finish(table.MoveCardsForReshuffle()));
  ExpectAtTheTurnState("reshuffle after a scored slot");
  EXPECT_TRUE(HeldMarks().empty());
}

// A hold is for a card of the hand: the pile's and the discards' cards are
// only shown, take no tap, show no hold and record none, whatever the record
// held for them before.
TEST_F(GameCardControllerTest, OnlyACardInTheHandTakesTheHoldTap) {
  host.Harness().Frame();
  host.FillHand();
  ASSERT_TRUE(host.Finish(table.MoveCardsForDraw()));
  // Holding nothing sends all five cards to the discards, which gives the test a discard to tap.
  // The plain draw then turns the pile's top face up, so a card that shows its face but is not in
  // the hand is covered too.
  ASSERT_FALSE(host.Draw({}));
  PlainDraw();
  ASSERT_GT(host.TurnState().cards_discarded_size(), 0);
  ASSERT_GT(host.TurnState().cards_remaining_size(), 0);
  struct Case {
    const char* where;
    game::Card card;
    bool holds;
  };
  const std::vector<Case> cases = {{"the pile's top", host.TurnState().cards_remaining(0), false},
                                   {"a discard", host.TurnState().cards_discarded(0), false},
                                   {"a card of the hand", host.TurnState().cards_hand(2), true}};
  for (const Case& c : cases) {
    GameCard& card = Widget(c.card);
    EXPECT_EQ(Engine::TakesTouch(card.GetNode(), Engine::PointerEventKind::Click), c.holds) << c.where;
    // Calls the handler directly, past the touch check above. A card outside the hand must
    // therefore refuse the hold itself, not just be unreachable for a finger.
    card.OnClicked();
    host.Harness().Frame(3);
    EXPECT_EQ(card.IsHeld, c.holds) << c.where;
  }
  ASSERT_EQ(host.TurnState().held_cards_size(), 1);
  EXPECT_EQ(host.TurnState().held_cards(0), host.TurnState().cards_hand(2).unique());

  // A hold the record kept for a discard shows nowhere once the table is laid out again.
  host.TurnState().add_held_cards(host.TurnState().cards_discarded(0).unique());
  table.Setup(MatchScreenHost::MatchId);
  host.Harness().Advance(1);
  EXPECT_FALSE(Widget(host.TurnState().cards_discarded(0)).IsHeld);
  EXPECT_TRUE(Widget(host.TurnState().cards_hand(2)).IsHeld);
}

TEST_F(GameCardControllerTest, BackToTheDeckStacksHandThenDiscardsThenPileFaceDownAndClearsTheHolds) {
  host.FillHand();
  ASSERT_TRUE(host.Finish(table.MoveCardsForDraw()));
  ASSERT_FALSE(host.Draw({}));
  PlainDraw();
  Widget(host.TurnState().cards_hand(2)).SetHeld(true);
  ASSERT_EQ(host.TurnState().cards_discarded_size(), 5);
  // Noted before the cards move. The deck stacks five hand cards at 0 to 4, five discards at 5 to
  // 9 and the twelve left in the pile at 10 to 21.
  std::vector<std::int32_t> expected;
  for (const auto* list :
       {&host.TurnState().cards_hand(), &host.TurnState().cards_discarded(), &host.TurnState().cards_remaining()}) {
    for (const game::Card& card : *list) expected.push_back(card.unique());
  }
  ASSERT_TRUE(host.Finish(table.MoveAllCardsBackToDeck()));
  host.Harness().Frame();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    game::Card card;
    card.set_unique(expected[i]);
    const GameCard& widget = Widget(card);
    EXPECT_EQ(widget.CurLocation, CardLocation::CardPile);
    EXPECT_EQ(widget.CurIndex, static_cast<int>(i));
    EXPECT_FALSE(widget.IsHeld);
    EXPECT_FALSE(widget.ShowingFace);
    EXPECT_NEAR(widget.GetNode().Rect().LocalEulerAngles().y, 180, 0.01) << "turned while it moved";
    Vec2 offset;
    table.GetCardMarker(CardLocation::CardPile, static_cast<int>(i), offset);
    EXPECT_NEAR(widget.GetNode().Rect().AnchoredPosition().x, offset.x, 0.01) << "moved while it turned";
    EXPECT_NEAR(widget.GetNode().Rect().AnchoredPosition().y, offset.y, 0.01);
  }
}

TEST_F(GameCardControllerTest, TheOpponentRecapDealsItsHandFaceDownWithoutHoldsAfterItsDelay) {
  host.Harness().Frame();
  host.FillHand();
  ASSERT_TRUE(host.Finish(table.MoveCardsForDraw()));
  Widget(host.TurnState().cards_hand(0)).OnClicked();
  host.Harness().Frame(3);
  // Makes sure the state really records a hold on a card of this hand; otherwise the recap showing
  // no holds would prove nothing.
  ASSERT_EQ(host.TurnState().held_cards_size(), 1);
  const GameCardController::Cards hand = Hand();
  const Engine::Task<void> recap = table.MoveCardsForOpponentRecap(hand, 0.3F, 987654);
  // Stops 0.05 s short of the start delay. The table held 22 widgets before the call, so an empty
  // list shows that the old cards go at once and the recap's cards are made after the wait.
  host.Harness().Advance(0.25);
  EXPECT_TRUE(table.Instances().empty()) << "nothing before the start delay";
  ASSERT_TRUE(host.Finish(recap));
  ASSERT_EQ(table.Instances().size(), 5U);
  for (std::size_t i = 0; i < 5; ++i) {
    const GameCard* card = table.Instances()[i];
    EXPECT_EQ(card->Card.unique(), hand[i].unique());
    EXPECT_EQ(card->CurLocation, CardLocation::Hand);
    EXPECT_EQ(card->CurIndex, static_cast<int>(i));
    EXPECT_EQ(card->GetNode().Parent(), table.cardHandMarkers[i].Get());
    EXPECT_FALSE(card->IsHeld) << "a recap shows no holds";
    EXPECT_FALSE(Engine::TakesTouch(card->GetNode(), Engine::PointerEventKind::Click)) << "nor takes one";
    EXPECT_FALSE(card->ShowingFace);
  }
}

TEST_F(GameCardControllerTest, TheIntroFansFromFiftyFourAndAHalfDegreesRevealsFromTheAceOfSpadesAndEndsOnThePile) {
  host.Harness().Frame();
  ASSERT_TRUE(host.Finish(table.SetupForIntroSequence()));
  // Setting up the intro sorts the widget list into display order: two Jokers, then five cards for
  // each suit. That puts the Ten of Diamonds at 2 and the Ace of Spades at 21, and the fan and the
  // reveal both follow this order.
  const std::vector<GameCard*> order = table.Instances();
  ASSERT_EQ(order.size(), 22U);
  EXPECT_EQ(order.front()->Card.value(), game::Joker);
  EXPECT_EQ(RenderCard(order[2]->Card), "Td") << "then Diamonds from the Ten";
  EXPECT_EQ(RenderCard(order.back()->Card), "As");
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(order[i]->CurLocation, CardLocation::Hand);
    // All cards wait stacked on slot 2, the middle one of the five, from which the fan opens to
    // both sides.
    EXPECT_EQ(order[i]->CurIndex, 2);
    EXPECT_EQ(order[i]->GetNode().Name(), "GameCard_" + std::to_string(i));
  }
  // The angles below hold for this step only: from 54.5 degrees, 21 steps of 5 lead to -50.5, and
  // the rotation applied is the negative of each.
  ASSERT_EQ(table.cardIntroArcRotation, 5);

  const Engine::Task<void> intro = table.PlayIntroSequence();
  // Fanned out: 0.5 s pause, then the move.
  host.Harness().Advance(0.5 + table.cardMoveDuration + 0.1);
  EXPECT_NEAR(order.front()->GetNode().Rect().LocalEulerAngles().z, -54.5, 0.05);
  EXPECT_NEAR(order.back()->GetNode().Rect().LocalEulerAngles().z, 50.5, 0.05) << "minus the last angle of -50.5";
  EXPECT_NEAR(order.front()->GetNode().Rect().LocalEulerAngles().y, 180, 0.05) << "still face down";
  const Vec2 left = order.front()->GetNode().Rect().AnchoredPosition();
  EXPECT_LT(left.x, 0) << "the first card at the left end";
  const float r = table.cardIntroArcRadius;
  const float angle = 54.5F * 3.14159265F / 180;
  // The fan lies on a circle whose centre is one radius below the arc height, so a card at angle
  // zero would sit at x 0 and y equal to the arc height. The first card is 54.5 degrees to the
  // left of that point.
  EXPECT_NEAR(left.x, -r * std::sin(angle), 0.5);
  EXPECT_NEAR(left.y, table.cardIntroArcHeight - r + r * std::cos(angle), 0.5);

  // The reveal, after the second pause: the last card first.
  host.Harness().Advance(0.5 - 0.15);
  EXPECT_NEAR(order.back()->GetNode().Rect().LocalEulerAngles().y, 180, 0.05) << "not before the pause ends";
  EXPECT_NEAR(order.back()->GetNode().Rect().LocalScale().x, 1, 0.001);
  host.Harness().Advance(0.15 + 0.02);
  EXPECT_LT(order.back()->GetNode().Rect().LocalEulerAngles().y, 179) << "the Ace of Spades turns first";
  EXPECT_NEAR(order.front()->GetNode().Rect().LocalEulerAngles().y, 180, 0.05);
  // Between 22 cards lie 21 gaps, and the reveal runs from the back of the list, so the first card
  // of the list waits for all of them.
  const double lastReveal = table.cardIntroFlipDelay * 21;
  host.Harness().Advance(lastReveal - 0.15);  // now 0.12 s into the reveal: to 0.03 s before the last one
  EXPECT_NEAR(order.front()->GetNode().Rect().LocalEulerAngles().y, 180, 0.05) << "the Joker turns last";
  host.Harness().Advance(0.08);
  EXPECT_LT(order.front()->GetNode().Rect().LocalEulerAngles().y, 179);

  ASSERT_TRUE(host.Finish(intro));
  ExpectAtTheTurnState("intro");
}

TEST_F(GameCardControllerTest, TwoSetupsWithTheSameLookReuseTheWidgets) {
  host.Harness().Frame();
  const std::vector<GameCard*> first = table.Instances();
  table.Setup(MatchScreenHost::MatchId);
  host.Harness().Frame();
  std::vector<GameCard*> again = table.Instances();
  std::vector<GameCard*> sortedFirst = first;
  // Both lists are sorted by address because reused widgets may be given out in another order.
  // Equal lists mean that the second setup made no new widget.
  std::sort(sortedFirst.begin(), sortedFirst.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, sortedFirst);
}

TEST_F(GameCardControllerTest, TheRankingChallengeLookKeepsTheLevelAndOtherwiseTheDefaultLookShowsWithoutAStyle) {
  LevelWithoutStyle styles;
  ServiceLocator::SetCollectionLevelManager(&styles);
  table.Setup(MatchScreenHost::MatchId);
  host.Harness().Frame();
  EXPECT_EQ(table.TileStyleLevel(), 3) << "the level reported";
  EXPECT_EQ(BackOf(*table.Instances().front()), BackOf(*table.gameCardTemplate)) << "no style: the default look";

  host.Match.Record()
      .mutable_local_matches()
      ->at(MatchScreenHost::MatchId)
      .set_local_match_type(game::RankingChallenge);
  // Takes back the fake while it is still alive, as the locator was given a bare pointer to this
  // local object. It also means the level of 3 checked below cannot come from asking the fake
  // again.
  ServiceLocator::SetCollectionLevelManager(nullptr);
  table.Setup(MatchScreenHost::MatchId);
  host.Harness().Frame();
  EXPECT_EQ(BackOf(*table.Instances().front()), BackOf(*table.gameCardRankingChallengeTemplate));
  EXPECT_EQ(table.TileStyleLevel(), 3) << "a ranking challenge keeps the level";
  ExpectAtTheTurnState("new look");
}

TEST_F(GameCardControllerTest, AChoreographyOnACardWithoutAWidgetFaults) {
  host.Harness().Frame();
  game::Card stranger;
  stranger.set_unique(99);
  // The failure arrives inside the returned task and not as an exception from the call, so a
  // caller that never looks at the task would miss it.
  const Engine::Task<void> flip = table.FlipCard(stranger, true, true);
  EXPECT_TRUE(flip.IsFaulted());
  float endDelay = 0;
  std::vector<Engine::Task<void>> moves = table.MoveCards({stranger}, true, 0, endDelay);
  // An unknown card still yields a task of its own, already faulted, so the caller finds the
  // failure by waiting on the list as usual.
  ASSERT_EQ(moves.size(), 1U);
  EXPECT_TRUE(moves[0].IsFaulted());
}

// Where each card of the table stands against the turn state, one name per card off its place; empty when
// every card is where the state puts it.
std::string CardsOffTheirPlaces(MatchScreenHost& host) {
  GameCardController& table = host.Table();
  std::string wrong;
  for (GameCard* card : table.Instances()) {
    int index = -1;
    const CardLocation location = table.GetCardLocation(card->Card, index);
    Vec2 offset;
    // Looks the anchor up without making it, so checking the table does not change it. An anchor
    // not made yet is null, which never equals a widget's parent, and the card is then listed as
    // off its place.
    const Engine::Node* anchor = table.RestingAnchor(location, index, offset);
    const Engine::Node& node = card->GetNode();
    if (card->CurLocation != location || card->CurIndex != index || node.Parent() != anchor ||
        (node.Rect().AnchoredPosition() - offset).Length() > 0.5F)
      wrong += RenderCard(card->Card) + " ";
  }
  return wrong;
}

// What a choreography faulted with; empty while it has not.
std::string FaultOf(const Engine::Task<void>& task) {
  if (!task.IsFaulted()) return "";
  try {
    // Reading the result of a faulted task rethrows the fault, which is how its message is
    // reached. The early return above keeps this from being tried on a task that is still running
    // or that ended quietly.
    task.Result();
  } catch (const std::exception& fault) {
    return fault.what();
  }
  return "a fault of no message";
}

// The match opened again in the intro's last moments, as the cards gather onto the pile: the table set up
// anew is whole before anything of the earlier intro could run on, so neither a fault ("A card of the table
// has no widget") nor a card the old gather moves off the new deal.
TEST(GameCardControllerSetupTest, ASetupDuringTheIntrosGatherDealsATableTheOldGatherLeavesAlone) {
  // A first run on a host of its own measures how many frames the intro takes, so the restarts
  // below follow the layout's timings instead of fixed numbers. The limit of 1200 ends the loop if
  // the intro never completes.
  int introFrames = 0;
  {
    MatchScreenHost host;
    host.Table().Setup(MatchScreenHost::MatchId);
    host.Harness().Frame();
    const Engine::Task<void> intro = host.Table().SetUpAndPlayIntroSequence();
    for (; introFrames < 1200 && !intro.IsCompleted(); ++introFrames) host.Harness().Frame();
    ASSERT_TRUE(intro.IsCompleted());
  }
  // The gather takes the intro's last second; a frame past its end as well.
  for (int at = std::max(0, introFrames - 70); at <= introFrames + 1; at += 2) {
    for (const bool dealt : {false, true}) {
      SCOPED_TRACE("opened again " + std::to_string(at) + " frames into the intro of " + std::to_string(introFrames) +
                   (dealt ? ", its hand dealt" : ""));
      MatchScreenHost host;
      const Engine::TestLogSink logs;
      GameCardController& table = host.Table();
      table.Setup(MatchScreenHost::MatchId);
      host.Harness().Frame();
      const Engine::Task<void> intro = table.SetUpAndPlayIntroSequence();
      host.Harness().Frame(at);
      // With a hand in the state, the new setup must put five cards into the slots while the old
      // gather was sending everything to the pile, so a leftover move would show up clearly.
      if (dealt) host.FillHand();
      table.Setup(MatchScreenHost::MatchId);
      EXPECT_EQ(FaultOf(intro), "") << "the earlier intro ran on into the new table";
      ASSERT_EQ(table.Instances().size(), 22U);
      // Checked before another frame runs: the setup has to place the cards itself and may not
      // leave that to later tweens.
      EXPECT_EQ(CardsOffTheirPlaces(host), "") << "off their places as the table is set up";
      // Long enough for what was left of the old intro to come due, so a surviving delay or tween
      // would have moved a card by now.
      host.Harness().Advance(1.5);
      EXPECT_EQ(CardsOffTheirPlaces(host), "") << "off their places after the old intro's time";
      EXPECT_EQ(FaultOf(intro), "");
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
    }
  }
}

// The choreographies of a turn, each started and let run for a while: still
// under way then, a delay or a tween of it due later.
struct Choreography {
  std::string name;
  std::function<Engine::Task<void>(MatchScreenHost&)> start;
  // Has to be shorter than the choreography. Both teardown tests assert that the task is still
  // running at this point, since a finished one would leave nothing to tear down.
  double seconds;
};

std::vector<Choreography> Choreographies() {
  // Captured by copy in the entry that uses it, because this local is gone once the list has been
  // returned.
  const auto hand = [](MatchScreenHost& host) {
    return GameCardController::Cards(host.TurnState().cards_hand().begin(), host.TurnState().cards_hand().end());
  };
  return {
      {"the hand turning, the later cards waiting out their delays",
       [hand](MatchScreenHost& host) {
         host.FillHand();
         host.Table().Setup(MatchScreenHost::MatchId);
         return host.Table().FlipCards(hand(host), false, true);
       },
       0.05},
      {"the deal moving",
       [](MatchScreenHost& host) {
         // No Setup follows the fill, so the widgets are still in the pile and the move has five
         // cards to deal.
         host.FillHand();
         return host.Table().MoveCards(true);
       },
       0.05},
      {"the shuffle", [](MatchScreenHost& host) { return host.Table().PlayShuffleAnimation(); }, 0.05},
      {"the deal with its flips",
       [](MatchScreenHost& host) {
         host.FillHand();
         return host.Table().MoveCardsForDraw();
       },
       0.6},
      {"back to the deck", [](MatchScreenHost& host) { return host.Table().MoveAllCardsBackToDeck(); }, 0.05},
      {"the intro reveal", [](MatchScreenHost& host) { return host.Table().SetUpAndPlayIntroSequence(); }, 2.5},
  };
}

// Taking the screen away in the middle of a choreography frees the table and
// every card: nothing still running (a flip, a move, a delay) keeps them.
TEST(GameCardControllerTeardownTest, TheScreenGoingMidChoreographyFreesTheTableAndItsCards) {
  for (const Choreography& c : Choreographies()) {
    SCOPED_TRACE(c.name);
    // Declared outside the block so that it outlives the host. Weak pointers keep nothing alive,
    // so an object that has not expired afterwards is being held by something other than this
    // test.
    std::vector<std::weak_ptr<const void>> pinned;
    {
      MatchScreenHost host;
      const Engine::Task<void> running = c.start(host);
      host.Harness().Advance(c.seconds);
      ASSERT_FALSE(running.IsCompleted());
      // The table goes in first, so object 0 in a failure message is the table and object 1 the
      // first card of its list.
      pinned.emplace_back(host.Table().PinForFlow());
      for (GameCard* card : host.Table().Instances()) pinned.emplace_back(card->PinForFlow());
    }
    for (std::size_t i = 0; i < pinned.size(); ++i) EXPECT_TRUE(pinned[i].expired()) << "object " << i;
  }
}

// A restart takes the table away while the game runs on: the delays still
// due end their flows there, touching neither the freed table nor a card.
TEST(GameCardControllerTeardownTest, TimeRunningOnAfterTheTableWentTouchesNothingOfIt) {
  for (const Choreography& c : Choreographies()) {
    SCOPED_TRACE(c.name);
    MatchScreenHost host;
    const Engine::Task<void> running = c.start(host);
    host.Harness().Advance(c.seconds);
    ASSERT_FALSE(running.IsCompleted());
    // Destroys the table but keeps both the host and the task, so the clock can go on with flows
    // still pending. The table must not be asked for again after this line.
    Engine::Object::DestroyImmediate(&host.Table().GetNode());
    // Ten seconds outlast the delays still pending, so each one comes due with the table gone. The
    // task must then be complete, or whoever waits on it would hang.
    host.Harness().Advance(10);
    EXPECT_TRUE(running.IsCompleted()) << "the flow ended with its screen";
  }
}

}  // namespace
}  // namespace Vevidu::Game
