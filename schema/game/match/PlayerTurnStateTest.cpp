/*
 * Tests the card moves of a turn by following the `unique` number of each card through pile, hand
 * and discards. Shuffled order is random, so the tests check list sizes, the set of cards, or an
 * order read from the pile just before a deal. Most start from an accepted match with a 22-card
 * pile and replay draws through a local helper that combines FillHand and ShuffleDiscard.
 */
#include "schema/game/match/PlayerTurnState.h"

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A multiset keeps duplicates, so comparing it with FullDeck exposes a doubled card as well as a
// lost one.
std::multiset<int> AllUniques(const game::PlayerTurnState& state) {
  std::multiset<int> uniques;
  for (const auto* list : {&state.cards_remaining(), &state.cards_discarded(), &state.cards_hand()}) {
    for (const game::Card& card : *list) uniques.insert(card.unique());
  }
  return uniques;
}

// The standard deck numbers its cards 0 to 21, each once.
std::multiset<int> FullDeck() {
  std::multiset<int> uniques;
  for (int unique = 0; unique < 22; ++unique) uniques.insert(unique);
  return uniques;
}

// Keeps list order, unlike AllUniques, for tests that care which card is on top.
std::vector<int> Uniques(const google::protobuf::RepeatedPtrField<game::Card>& cards) {
  std::vector<int> uniques;
  for (const game::Card& card : cards) uniques.push_back(card.unique());
  return uniques;
}

// A draw without holds, as the draw command does it: the whole hand is
// discarded, the hand refilled, and when it stays short the discards are
// reshuffled into the pile and the hand refilled again.
bool DrawWithoutHolds(game::PlayerTurnState& state) {
  // The hand is copied to the discards before it is cleared; the other order would lose the cards.
  for (game::Card& card : *state.mutable_cards_hand()) *state.add_cards_discarded() = card;
  state.clear_cards_hand();
  game::FillHand(state);
  // The reshuffle depends on the hand being short, not on the pile being empty. The result tells
  // whether a reshuffle took place.
  if (state.cards_hand_size() >= 5) return false;
  game::ShuffleDiscard(state);
  game::FillHand(state);
  return true;
}

// No cards are dealt yet: the whole deck is in the pile, and hand and discards are empty.
game::PlayerTurnState AcceptedMatch(const game::MatchTuningComponent* tuning = nullptr) {
  game::PlayerTurnState state = game::NewPlayerTurnState();
  game::CreateNewMatchDeck(state, tuning);
  return state;
}

TEST(PlayerTurnStateTest, ANewRecordHasReplayedNothing) {
  const game::PlayerTurnState state = game::NewPlayerTurnState();
  EXPECT_EQ(state.last_recap_index(), -1);
  EXPECT_EQ(state.status(), game::Intro);
  EXPECT_TRUE(state.cards_remaining().empty());
}

TEST(PlayerTurnStateTest, AnAcceptedMatchDealsFiveFromTwentyTwo) {
  game::PlayerTurnState state = AcceptedMatch();
  EXPECT_EQ(state.cards_remaining_size(), 22);
  EXPECT_TRUE(state.cards_hand().empty());
  EXPECT_TRUE(state.cards_discarded().empty());
  EXPECT_EQ(AllUniques(state), FullDeck());

  // The order is noted before dealing, because the shuffle makes it unpredictable; the hand must
  // then be the first five of it and the pile the rest.
  const std::vector<int> top = Uniques(state.cards_remaining());
  game::FillHand(state);
  EXPECT_EQ(state.cards_hand_size(), 5);
  EXPECT_EQ(state.cards_remaining_size(), 17);
  EXPECT_EQ(Uniques(state.cards_hand()), std::vector<int>(top.begin(), top.begin() + 5));
  EXPECT_EQ(Uniques(state.cards_remaining()), std::vector<int>(top.begin() + 5, top.end()));
}

TEST(PlayerTurnStateTest, FillHandStopsAtFiveOrAnEmptyPileAndLeavesTheDiscards) {
  game::PlayerTurnState state = AcceptedMatch();
  game::FillHand(state);
  // The second call finds a full hand, so it deals 5 - 5 = 0 cards.
  game::FillHand(state);
  EXPECT_EQ(state.cards_hand_size(), 5);

  // Three cards short with two left in the pile: the hand stays short.
  for (int i = 0; i < 3; ++i) *state.add_cards_discarded() = state.cards_hand(i);
  state.mutable_cards_hand()->DeleteSubrange(0, 3);
  // Of the 17 cards left after the first deal, 15 are removed from index 2 on, which leaves the
  // top two. The hand has 2 after losing three, so the refill brings it to 4.
  state.mutable_cards_remaining()->DeleteSubrange(2, 15);
  game::FillHand(state);
  EXPECT_EQ(state.cards_hand_size(), 4);
  EXPECT_TRUE(state.cards_remaining().empty());
  EXPECT_EQ(state.cards_discarded_size(), 3);

  game::FillHand(state);  // an empty pile does nothing
  EXPECT_EQ(state.cards_hand_size(), 4);
}

TEST(PlayerTurnStateTest, DrawsWithoutHoldsReshuffleTheDiscardsOnTheFourthDraw) {
  game::PlayerTurnState state = AcceptedMatch();
  game::FillHand(state);
  // The first deal leaves 22 - 5 = 17 in the pile, and each draw takes five more.
  for (const int pileAfter : {12, 7, 2}) {
    EXPECT_FALSE(DrawWithoutHolds(state));
    EXPECT_EQ(state.cards_remaining_size(), pileAfter);
  }
  // The fourth draw finds 2 cards, which leaves the hand three short. The 20 discards, 15 from
  // earlier draws and 5 from this one, become the new pile; three are dealt from it and 17 remain.
  EXPECT_TRUE(DrawWithoutHolds(state));
  EXPECT_EQ(state.cards_hand_size(), 5);
  EXPECT_EQ(state.cards_remaining_size(), 17);
  EXPECT_TRUE(state.cards_discarded().empty());
  EXPECT_EQ(AllUniques(state), FullDeck());
}

TEST(PlayerTurnStateTest, AFullHandAfterTheFirstRefillDoesNotReshuffleEvenWithAnEmptyPile) {
  game::PlayerTurnState state = AcceptedMatch();
  game::FillHand(state);
  for (int i = 0; i < 3; ++i) DrawWithoutHolds(state);  // 2 left in the pile
  // Three discards are copied to the pile and then deleted from the discards, so that the pile
  // holds 2 + 3 = 5 and the card total stays 22.
  state.mutable_cards_remaining()->Add()->CopyFrom(state.cards_discarded(0));
  state.mutable_cards_remaining()->Add()->CopyFrom(state.cards_discarded(1));
  state.mutable_cards_remaining()->Add()->CopyFrom(state.cards_discarded(2));
  state.mutable_cards_discarded()->DeleteSubrange(0, 3);  // exactly 5 in the pile now

  // The refill takes the last five cards and the hand is full, so the 17 discards stay where they
  // are until a later draw comes up short.
  EXPECT_FALSE(DrawWithoutHolds(state));
  EXPECT_TRUE(state.cards_remaining().empty());
  EXPECT_EQ(state.cards_hand_size(), 5);
}

TEST(PlayerTurnStateTest, ShuffleAllGathersTheWholeDeckIntoThePile) {
  game::PlayerTurnState state = AcceptedMatch();
  game::FillHand(state);
  // One draw puts cards in all three lists, 12 in the pile, 5 in hand and 5 discarded, so the
  // gathering has something to take from each.
  DrawWithoutHolds(state);
  ASSERT_EQ(state.cards_discarded_size(), 5);

  game::ShuffleAll(state);
  EXPECT_EQ(state.cards_remaining_size(), 22);
  EXPECT_TRUE(state.cards_hand().empty());
  EXPECT_TRUE(state.cards_discarded().empty());
  EXPECT_EQ(AllUniques(state), FullDeck());
}

TEST(PlayerTurnStateTest, ShuffleAllGathersListsLongerThanADeckEachCardOnce) {
  // Cards change lists in rounds of a few dozen: a list longer than a round
  // must arrive whole, no card lost or doubled.
  struct Case {
    int discarded;
    int inHand;
  };
  // The discard counts lie around the round size of 32: none, one below, exactly one round, one
  // above, and 70 for more than two rounds.
  for (const Case c : {Case{0, 5}, Case{31, 1}, Case{32, 0}, Case{33, 5}, Case{70, 3}}) {
    game::PlayerTurnState state;
    std::vector<int> expected;
    // The number ranges 0 to 3, from 100 and from 500 do not overlap, so a card's number shows
    // which list it came from.
    for (int unique = 0; unique < 4; ++unique) state.add_cards_remaining()->set_unique(unique);
    for (int i = 0; i < c.discarded; ++i) state.add_cards_discarded()->set_unique(100 + i);
    for (int i = 0; i < c.inHand; ++i) state.add_cards_hand()->set_unique(500 + i);
    // Pile, discards and hand are read in this order so that `expected` is already ascending; only
    // the shuffled pile needs sorting before the comparison.
    for (const auto* list : {&state.cards_remaining(), &state.cards_discarded(), &state.cards_hand()}) {
      for (const int unique : Uniques(*list)) expected.push_back(unique);
    }

    game::ShuffleAll(state);
    std::vector<int> pile = Uniques(state.cards_remaining());
    EXPECT_TRUE(state.cards_hand().empty()) << c.discarded;
    EXPECT_TRUE(state.cards_discarded().empty()) << c.discarded;
    std::sort(pile.begin(), pile.end());
    EXPECT_EQ(pile, expected) << c.discarded << " discarded, " << c.inHand << " in hand";

    // Dealing afterwards shows that the moved records are still usable in their new list. The
    // smallest case has 4 + 0 + 5 = 9 cards, enough for a full hand.
    game::FillHand(state);
    EXPECT_EQ(state.cards_hand_size(), 5) << c.discarded;
    EXPECT_EQ(state.cards_remaining_size(), static_cast<int>(expected.size()) - 5) << c.discarded;
  }
}

TEST(PlayerTurnStateTest, ShuffleDiscardKeepsTheHand) {
  game::PlayerTurnState state = AcceptedMatch();
  game::FillHand(state);
  DrawWithoutHolds(state);
  const std::vector<int> hand = Uniques(state.cards_hand());

  // With 12 cards in the pile and 5 discarded, the new pile has 17; the hand must keep both its
  // cards and their order.
  game::ShuffleDiscard(state);
  EXPECT_EQ(Uniques(state.cards_hand()), hand);
  EXPECT_EQ(state.cards_remaining_size(), 17);
  EXPECT_TRUE(state.cards_discarded().empty());
  EXPECT_EQ(AllUniques(state), FullDeck());
}

TEST(PlayerTurnStateTest, SetupDeckPlacesTheCuratedDeckOfTheScoredSlotCount) {
  game::MatchTuningComponent tuning;
  // Curated deck 0 gets the four aces and deck 1 the four kings, so the top cards tell which deck
  // was placed.
  for (const game::CardValue value : {game::Ace, game::King}) {
    game::CardDeck* curated = tuning.add_curated_decks();
    for (const game::CardSuit suit : {game::Spades, game::Clubs, game::Hearts, game::Diamonds}) {
      game::Card* card = curated->add_deck();
      card->set_suit(suit);
      card->set_value(value);
    }
  }
  // The `unique` numbers of these cards in the standard deck, in the suit order used above. The
  // curated cards have only suit and value set, so these numbers show that the pile's own cards
  // were brought to the top.
  const std::vector<int> aces = {4, 9, 14, 19};
  const std::vector<int> kings = {3, 8, 13, 18};

  game::PlayerTurnState state = AcceptedMatch(&tuning);  // curated deck 0 on the first deal
  const std::vector<int> first = Uniques(state.cards_remaining());
  EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 4), aces);

  game::FillHand(state);
  // The five cards in hand must return to the pile first, otherwise a king among them could not be
  // placed on top.
  game::SetupDeck(state, &tuning, 1);
  EXPECT_EQ(state.cards_remaining_size(), 22);
  const std::vector<int> afterOne = Uniques(state.cards_remaining());
  EXPECT_EQ(std::vector<int>(afterOne.begin(), afterOne.begin() + 4), kings);

  // Beyond the curated decks, or without a tuning, the pile stays fully shuffled: only the cards are checked.
  for (const game::MatchTuningComponent* maybeTuning : {static_cast<const game::MatchTuningComponent*>(&tuning),
                                                        static_cast<const game::MatchTuningComponent*>(nullptr)}) {
    game::FillHand(state);
    // With two curated decks, index 2 is the first one outside; the null tuning must end the same
    // way.
    game::SetupDeck(state, maybeTuning, 2);
    EXPECT_EQ(state.cards_remaining_size(), 22);
    EXPECT_TRUE(state.cards_hand().empty());
    EXPECT_EQ(AllUniques(state), FullDeck());
  }
}

TEST(PlayerTurnStateTest, TryGetScoreForFindsTheFirstSlotOfTheType) {
  game::PlayerTurnState state;
  for (const auto& [type, score] :
       std::vector<std::pair<game::ScoreType, int>>{{game::Tens, 30}, {game::FullHouse, 110}, {game::FullHouse, 999}}) {
    game::PlayerTurnScore* slot = state.add_scores();
    slot->set_type(type);
    slot->set_score(score);
  }

  const game::PlayerTurnScore* found = nullptr;
  ASSERT_TRUE(game::TryGetScoreFor(state, game::FullHouse, found));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->score(), 110);

  // Tens is type 0, the default: only a real entry of that type counts.
  ASSERT_TRUE(game::TryGetScoreFor(state, game::Tens, found));
  EXPECT_EQ(found->score(), 30);

  // `found` still points at the Tens slot here, so the null check shows that a miss overwrites an
  // old result.
  EXPECT_FALSE(game::TryGetScoreFor(state, game::RoyalFlush, found));
  EXPECT_EQ(found, nullptr);
  // An empty record has no slots, so even the default type is not found.
  EXPECT_FALSE(game::TryGetScoreFor(game::PlayerTurnState(), game::Tens, found));
}

TEST(PlayerTurnStateTest, ALoadedRecordDealsFromItsSavedPileOrder) {
  game::PlayerTurnState state = AcceptedMatch();
  // Dealing before saving gives both the hand and the pile cards to store.
  game::FillHand(state);
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(state, &json).ok());

  game::PlayerTurnState loaded;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &loaded).ok());
  EXPECT_EQ(loaded.last_recap_index(), -1);
  const std::vector<int> pile = Uniques(loaded.cards_remaining());
  // Two cards leave the front of the hand, so the three kept ones move to indexes 0 to 2 and the
  // refill lands at 3 and 4, in the saved pile's order.
  for (int i = 0; i < 2; ++i) *loaded.add_cards_discarded() = loaded.cards_hand(i);
  loaded.mutable_cards_hand()->DeleteSubrange(0, 2);
  game::FillHand(loaded);
  EXPECT_EQ(loaded.cards_hand(3).unique(), pile[0]);
  EXPECT_EQ(loaded.cards_hand(4).unique(), pile[1]);
}

}  // namespace
