#include "tools/explorer/CardTableCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/testing/MatchScreenHost.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Game::GameCard;
using Game::GameCardController;
using Game::Testing::MatchScreenHost;
using CardLocation = GameCard::CardLocation;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A match's table dealt its first hand and at rest, as the turn holds it.
struct DealtTable {
  DealtTable() {
    host.FillHand();
    table.Setup(MatchScreenHost::MatchId);
    host.Harness().Advance(0.5);
  }
  GameCard& WidgetOf(const game::Card& card) const { return *table.GetGameCard(card); }
  void Move(const game::Card& card, CardLocation location, int index) {
    ASSERT_TRUE(host.Finish(table.MoveCard(&WidgetOf(card), location, index, false, 0, false)));
  }
  const game::PlayerTurnState& Turn() { return host.TurnState(); }
  std::string Faults() { return Joined(CardTableCheck::Faults(table, host.TurnState())); }

  MatchScreenHost host;
  GameCardController& table = host.Table();
};

TEST(CardTableCheckTest, ATableAsTheTurnHoldsItHasNoFault) {
  DealtTable dealt;
  EXPECT_EQ(dealt.Faults(), "");
  // Drawn, and moved as the screens move the cards after a draw, it agrees again.
  dealt.host.Draw({0, 3});
  ASSERT_TRUE(dealt.host.Finish(dealt.table.MoveCardsForDraw()));
  EXPECT_EQ(dealt.Faults(), "");
}

// Before its deal the turn holds no cards: the deck in the pile agrees with it, a card in the hand does not
// (a turn the record lost while the table still plays it).
TEST(CardTableCheckTest, ATurnNotYetDealtHoldsTheWholeDeckInThePile) {
  {
    MatchScreenHost host;
    GameCardController& table = host.Table();
    table.Setup(MatchScreenHost::MatchId);
    host.Harness().Advance(0.5);
    ASSERT_EQ(host.TurnState().cards_hand_size(), 0);
    ASSERT_FALSE(table.Instances().empty());
    EXPECT_EQ(Joined(CardTableCheck::Faults(table, host.TurnState())), "");
  }
  DealtTable dealt;
  const game::PlayerTurnState undealt;
  const std::string faults = Joined(CardTableCheck::Faults(dealt.table, undealt));
  EXPECT_NE(faults.find("lies at Hand 0, though the turn holds no cards"), std::string::npos) << faults;
}

// Each fault planted on a table of its own, and the line the check writes for it.
TEST(CardTableCheckTest, FindsEachFaultPlantedOnTheTable) {
  struct Case {
    const char* name;
    std::function<void(DealtTable&)> plant;
    const char* found;
  };
  const Case cases[] = {
      {"a pile card named for a slot past the hand's five",
       [](DealtTable& t) { t.Move(t.Turn().cards_remaining(3), CardLocation::Hand, 7); },
       "lies at Hand 7, a slot the hand of 5 does not have"},
      {"a card of the turn's hand left on the pile",
       [](DealtTable& t) { t.Move(t.Turn().cards_hand(2), CardLocation::CardPile, 4); },
       "in hand slot 2 of the turn, lies at CardPile 4 under placement"},
      {"two hand cards in each other's slots",
       [](DealtTable& t) {
         t.Move(t.Turn().cards_hand(0), CardLocation::Hand, 1);
         t.Move(t.Turn().cards_hand(1), CardLocation::Hand, 0);
       },
       "in hand slot 0 of the turn, lies at Hand 1"},
      {"a hand card named for its slot but short of it",
       [](DealtTable& t) {
         t.WidgetOf(t.Turn().cards_hand(4)).GetNode().Rect().SetAnchoredPosition({0, 40});
       },
       "in hand slot 4 of the turn, lies at Hand 4"},
      {"a card shown twice", [](DealtTable& t) { t.table.CreateCards({t.Turn().cards_remaining(0)}, false); },
       "shows 2 times on the table"},
      {"a card of the turn with none on the table",
       [](DealtTable& t) {
         t.table.SetupGameCardPool(0);
         t.table.CreateCards({t.Turn().cards_hand().begin(), t.Turn().cards_hand().end()}, false);
       },
       "of the turn has no card on the table"},
      {"a pile card named for its place but resting far above it, over the boards",
       [](DealtTable& t) {
         t.WidgetOf(t.Turn().cards_remaining(5)).GetNode().Rect().SetAnchoredPosition({0, 400});
       },
       "units off CardPile 5, the place it is named for"},
      {"a hand card the turn holds with no hold marker",
       [](DealtTable& t) { t.host.TurnState().add_held_cards(t.Turn().cards_hand(1).unique()); },
       "in hand slot 1 of the turn, is held by the turn but shows no hold"},
      {"a hand card marked held that the turn does not hold",
       [](DealtTable& t) { t.WidgetOf(t.Turn().cards_hand(3)).SetHeld(true); },
       "in hand slot 3 of the turn, shows a hold the turn does not hold"},
      {"a hand card turned to its back",
       [](DealtTable& t) { (void)t.WidgetOf(t.Turn().cards_hand(0)).Flip(false, 0, 0, Engine::Ease::Linear); },
       "in hand slot 0 of the turn, shows its back"},
      {"a hand card faded out", [](DealtTable& t) { t.WidgetOf(t.Turn().cards_hand(2)).container->alpha = 0; },
       "in hand slot 2 of the turn, does not show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealtTable dealt;
    c.plant(dealt);
    const std::string faults = dealt.Faults();
    EXPECT_NE(faults.find(c.found), std::string::npos) << faults;
  }
}

// While the player can act, each card is held to the place the turn holds it in, not only to the place the
// table names it for: a card of the pile or the discard at rest on a hand slot, or two cards on one slot, lie
// where they are named and still show the player a hand the turn does not hold.
TEST(CardTableCheckTest, HoldsEveryCardToTheTurnsOwnPlaceForIt) {
  struct Case {
    const char* name;
    std::function<void(DealtTable&)> plant;
    std::vector<std::string> found;  // none for a table that agrees
  };
  const auto drawn = [](DealtTable& t) {
    t.host.Draw({0, 3});
    ASSERT_TRUE(t.host.Finish(t.table.MoveCardsForDraw()));
  };
  const Case cases[] = {
      {"the table as the turn holds it, drawn once", drawn, {}},
      {"a pile card on a hand slot",
       [](DealtTable& t) { t.Move(t.Turn().cards_remaining(3), CardLocation::Hand, 2); },
       {"at CardPile 3 of the turn, is named for Hand 2", "hand slot 2 holds 2 cards"}},
      {"a discarded card on a hand slot",
       [&drawn](DealtTable& t) {
         drawn(t);
         ASSERT_GT(t.Turn().cards_discarded_size(), 0);
         t.Move(t.Turn().cards_discarded(0), CardLocation::Hand, 4);
       },
       {"at DiscardPile 0 of the turn, is named for Hand 4", "hand slot 4 holds 2 cards"}},
      {"a pile card out of its order in the pile",
       [](DealtTable& t) { t.Move(t.Turn().cards_remaining(3), CardLocation::CardPile, 0); },
       {"at CardPile 3 of the turn, is named for CardPile 0"}},
      {"two hand cards on one slot",
       [](DealtTable& t) { t.Move(t.Turn().cards_hand(1), CardLocation::Hand, 0); },
       {"hand slot 0 holds 2 cards", "in hand slot 1 of the turn, lies at Hand 0"}},
      {"the whole deck stacked on the five slots, the turn's hand on its own",
       [](DealtTable& t) {
         const google::protobuf::RepeatedPtrField<game::Card> pile = t.Turn().cards_remaining();
         for (int i = 0; i < pile.size(); ++i) t.Move(pile[i], CardLocation::Hand, i % 5);
       },
       {"hand slot 0 holds 5 cards", "hand slot 4 holds 4 cards", "at CardPile 0 of the turn, is named for Hand 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealtTable dealt;
    c.plant(dealt);
    const std::string faults = dealt.Faults();
    const CardTableCheck::View acting{.turn = &dealt.Turn(), .cardsStill = true, .atRest = true};
    EXPECT_EQ(Joined(CardTableCheck::Read(dealt.table, acting).faults), faults) << "the walk reads the same";
    if (c.found.empty()) EXPECT_EQ(faults, "");
    for (const std::string& line : c.found) EXPECT_NE(faults.find(line), std::string::npos) << line << "\n" << faults;
  }
}

// What the walk reads of a screen in each state it shows a table in: the checks that hold whatever the deal
// (a card twice, a slot past the hand, and at rest each card on its place) hold through a turn's start and end,
// a match over and a turn gone from the record too.
TEST(CardTableCheckTest, ReadsTheTableInEveryStateTheScreenShowsItIn) {
  using View = CardTableCheck::View;
  struct Case {
    const char* name;
    game::PlayerTurnStatus status;
    std::function<void(DealtTable&)> plant;
    std::function<View(const game::PlayerTurnState&)> view;
    const char* found;  // "" for a table that agrees
  };
  const auto still = [](const game::PlayerTurnState& turn) { return View{.turn = &turn, .cardsStill = true}; };
  const auto over = [](const game::PlayerTurnState& turn) {
    return View{.turn = &turn, .matchOver = true, .cardsStill = true};
  };
  const auto gone = [](const game::PlayerTurnState&) { return View{.matchOver = true, .cardsStill = true}; };
  const auto pileOverTheBoards = [](DealtTable& t) {
    for (int i = 0; i < t.Turn().cards_remaining_size(); ++i)
      t.WidgetOf(t.Turn().cards_remaining(i)).GetNode().Rect().SetAnchoredPosition({0, 400});
  };
  const auto noPlant = [](DealtTable&) {};
  const auto twice = [](DealtTable& t) { t.table.CreateCards({t.Turn().cards_remaining(0)}, false); };
  const auto pastTheHand = [](DealtTable& t) { t.Move(t.Turn().cards_remaining(3), CardLocation::Hand, 7); };
  const auto pileCardOnASlot = [](DealtTable& t) { t.Move(t.Turn().cards_remaining(3), CardLocation::Hand, 2); };
  const auto twoOnASlot = [](DealtTable& t) { t.Move(t.Turn().cards_hand(1), CardLocation::Hand, 0); };
  const auto pileCardHeld = [](DealtTable& t) { t.WidgetOf(t.Turn().cards_remaining(4)).SetHeld(true); };
  const Case cases[] = {
      {"a turn not yet started, a pile card twice", game::StartTurn, twice, still, "shows 2 times on the table"},
      {"a turn over, a card past the hand", game::RoundOver, pastTheHand, still,
       "lies at Hand 7, a slot the hand of 5 does not have"},
      {"a turn not yet started, the pile at rest over the boards", game::StartTurn, pileOverTheBoards, still,
       "units off CardPile 0, the place it is named for"},
      {"a turn not yet started, the screen taking no touch (an intro's pause), the pile at rest over the boards",
       game::StartTurn, pileOverTheBoards,
       [](const game::PlayerTurnState& turn) { return View{.turn = &turn, .atRest = true}; },
       "units off CardPile 0, the place it is named for"},
      {"a turn not yet started, its cards still moving: a card past the hand", game::StartTurn, pastTheHand,
       [](const game::PlayerTurnState& turn) { return View{.turn = &turn}; }, "a slot the hand of 5 does not have"},
      {"a turn not yet started, its cards still moving: the pile on its way back", game::StartTurn, pileOverTheBoards,
       [](const game::PlayerTurnState& turn) { return View{.turn = &turn}; }, ""},
      {"a match over keeping its last hand", game::TurnStarted, noPlant, over, ""},
      {"a match over, a card twice", game::TurnStarted, twice, over, "shows 2 times on the table"},
      {"a turn gone from the record, a card past the hand", game::TurnStarted, pastTheHand, gone,
       "a slot the hand of 5 does not have"},
      {"a round over, two hand cards on one slot", game::RoundOver, twoOnASlot, still, "hand slot 0 holds 2 cards"},
      {"a turn not yet started, a pile card on a slot", game::StartTurn, pileCardOnASlot, still,
       "hand slot 2 holds 2 cards"},
      {"a turn not yet started, the screen taking no touch, two cards on one slot at rest", game::StartTurn, twoOnASlot,
       [](const game::PlayerTurnState& turn) { return View{.turn = &turn, .atRest = true}; },
       "hand slot 0 holds 2 cards"},
      {"a turn gone from the record, two cards on one slot", game::TurnStarted, twoOnASlot, gone,
       "hand slot 0 holds 2 cards"},
      {"a round over, a pile card marked held", game::RoundOver, pileCardHeld, still,
       "at CardPile 4 shows a hold off the hand"},
      {"a match over, a pile card marked held", game::TurnStarted, pileCardHeld, over,
       "at CardPile 4 shows a hold off the hand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealtTable dealt;
    dealt.host.TurnState().set_status(c.status);
    c.plant(dealt);
    const std::string faults = Joined(CardTableCheck::Read(dealt.table, c.view(dealt.Turn())).faults);
    if (*c.found == '\0') {
      EXPECT_EQ(faults, "");
    } else {
      EXPECT_NE(faults.find(c.found), std::string::npos) << faults;
    }
  }
}

// A conceded match's turn erased while its screen stays up with the last hand in its slots: the hand of a turn
// that is gone. The match end that a resolved match shows over its table keeps that hand by right.
TEST(CardTableCheckTest, AHandWhoseTurnIsGoneIsNamedUnlessTheMatchEndShows) {
  DealtTable dealt;
  const CardTableCheck::View gone{.matchOver = true, .cardsStill = true};
  const std::string left = Joined(CardTableCheck::Read(dealt.table, gone).handWithoutATurn);
  EXPECT_NE(left.find("lies at Hand 0, though the record holds no turn of the match"), std::string::npos) << left;
  EXPECT_NE(left.find("lies at Hand 4"), std::string::npos) << left;
  const CardTableCheck::View ended{.matchOver = true, .cardsStill = true, .matchEndShown = true};
  EXPECT_EQ(Joined(CardTableCheck::Read(dealt.table, ended).handWithoutATurn), "");
}

// The intro stacks the deck on the middle hand slot and fans it out from there while the screen takes no
// touch, pausing with the fan spread: nothing there breaks what holds whatever the deal.
TEST(CardTableCheckTest, TheIntroFanPausedOffTheMiddleSlotIsNoFault) {
  MatchScreenHost host;
  GameCardController& table = host.Table();
  table.Setup(MatchScreenHost::MatchId);
  host.Harness().Advance(0.5);
  ASSERT_TRUE(host.Finish(table.SetupForIntroSequence()));
  const CardTableCheck::View intro{.turn = &host.TurnState(), .atRest = true};
  EXPECT_EQ(Joined(CardTableCheck::Read(table, intro).faults), "");
  // The deck stacked on the middle slot while the turn holds it in the pile, the screen taking touch: the intro's
  // own stack, not the player's hand.
  ASSERT_EQ(host.TurnState().status(), game::Intro);
  const CardTableCheck::View touchable{.turn = &host.TurnState(), .cardsStill = true, .atRest = true};
  EXPECT_EQ(Joined(CardTableCheck::Read(table, touchable).faults), "");
  // The first match's rules dialog holds the deal back after the turn is recorded as starting: the same stack.
  game::PlayerTurnState held = host.TurnState();
  held.set_status(game::StartTurn);
  const CardTableCheck::View dealHeldBack{.turn = &held, .cardsStill = true, .atRest = true};
  EXPECT_EQ(Joined(CardTableCheck::Read(table, dealHeldBack).faults), "");
  // One card of that deck on another slot is no stack: the slots hold the player's hand.
  GameCard* stray = table.Instances().back();
  stray->GetNode().SetParent(table.cardHandMarkers[0].Get());
  EXPECT_NE(Joined(CardTableCheck::Read(table, dealHeldBack).faults).find("hand slot 2 holds"), std::string::npos);
  stray->GetNode().SetParent(table.cardHandMarkers[2].Get());
  float x = -300;
  for (GameCard* card : table.Instances()) card->GetNode().Rect().SetAnchoredPosition({x += 25, 400});
  EXPECT_EQ(Joined(CardTableCheck::Read(table, intro).faults), "");
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
