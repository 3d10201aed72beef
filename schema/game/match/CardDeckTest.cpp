/*
 * Checks the make-up of the standard deck and how a curated deck reorders a pile. Since the deck
 * comes shuffled, the reordering tests start either from a pile sorted by `unique` or from a small
 * hand-built one, then compare the `unique` values by position. The helpers build cards and
 * curated decks and reduce a pile to those numbers.
 */
#include "schema/game/match/CardDeck.h"

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

game::Card MakeCard(game::CardSuit suit, game::CardValue value, int unique = 0) {
  game::Card card;
  card.set_unique(unique);
  card.set_suit(suit);
  card.set_value(value);
  return card;
}

game::CardDeck Curated(const std::vector<std::pair<game::CardSuit, game::CardValue>>& cards) {
  game::CardDeck deck;
  for (const auto& [suit, value] : cards) *deck.add_deck() = MakeCard(suit, value, 99);  // `unique` is not read
  return deck;
}

std::vector<int> Uniques(const google::protobuf::RepeatedPtrField<game::Card>& cards) {
  std::vector<int> uniques;
  for (const game::Card& card : cards) uniques.push_back(card.unique());
  return uniques;
}

TEST(CardDeckTest, TheStandardDeckHoldsEachOfTheTwentyTwoCardsOnce) {
  const auto deck = game::CreateStandardDeck();
  ASSERT_EQ(deck.size(), 22);
  std::set<int> uniques;
  int jokers = 0;
  for (const game::Card& card : deck) {
    uniques.insert(card.unique());
    if (card.value() == game::Joker) {
      ++jokers;
      EXPECT_EQ(card.unique(), card.suit() == game::Spades ? 20 : 21);
      EXPECT_TRUE(card.suit() == game::Spades || card.suit() == game::Clubs);
    } else {
      EXPECT_EQ(card.unique(), 5 * card.suit() + card.value());
    }
  }
  EXPECT_EQ(uniques.size(), 22u);
  // Twenty-two distinct numbers with 0 as the lowest and 21 as the highest can only be 0 to 21
  // without a gap.
  EXPECT_EQ(*uniques.begin(), 0);
  EXPECT_EQ(*uniques.rbegin(), 21);
  EXPECT_EQ(jokers, 2);
}

TEST(CardDeckTest, TheTenOfSpadesIsAnAllDefaultRecord) {
  const game::Card tenOfSpades = MakeCard(game::Spades, game::Ten, 0);
  // Fields holding their default value are not written, so a card with suit, value and `unique`
  // all 0 serializes to nothing. A reader must take an empty record as this card, not as a missing
  // one.
  EXPECT_EQ(tenOfSpades.SerializeAsString(), "");
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(tenOfSpades, &json).ok());
  EXPECT_EQ(json, "{}");
}

// A pile in a known order: the standard cards sorted by `unique`.
google::protobuf::RepeatedPtrField<game::Card> SortedPile() {
  // After sorting, a card's index equals its `unique`, which lets the expected lists below be read
  // as original positions.
  auto pile = game::CreateStandardDeck();
  std::sort(pile.begin(), pile.end(), [](const game::Card& a, const game::Card& b) { return a.unique() < b.unique(); });
  return pile;
}

TEST(CardDeckTest, CuratedCardsAreBroughtToTheTopInDealingOrder) {
  struct Case {
    const char* name;
    game::CardDeck curated;
    std::vector<int> top;  // uniques of the first pile positions afterwards
  };
  // In the second case the Ten of Diamonds (15) goes to position 0, the Joker of Hearts matches
  // nothing, and the Joker of Spades (20) still goes to position 2, leaving card 0 at position 1.
  // In the third, the Queen of Clubs (7) first moves to position 0, is found there again by the
  // second entry and moves on to 1, so card 0 slips back to the top.
  const std::vector<Case> cases = {
      {"aces then kings",
       Curated({{game::Hearts, game::Ace}, {game::Spades, game::King}, {game::Clubs, game::Joker}}),
       {14, 3, 21, 0, 1}},
      {"an entry without a card is skipped but keeps its place",
       Curated({{game::Diamonds, game::Ten}, {game::Hearts, game::Joker}, {game::Spades, game::Joker}}),
       {15, 0, 20, 1, 2}},
      {"a card named twice ends at the later position",
       Curated({{game::Clubs, game::Queen}, {game::Clubs, game::Queen}}),
       {0, 7, 1, 2, 3}},
      {"an empty curated deck changes nothing", Curated({}), {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    auto pile = SortedPile();
    game::ApplyCuratedDeck(c.curated, pile);
    ASSERT_EQ(pile.size(), 22) << c.name;
    const std::vector<int> all = Uniques(pile);
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + static_cast<long>(c.top.size())), c.top) << c.name;
    // The prefix check alone would miss a card lost or doubled further down the pile.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 22u) << c.name;
  }
}

TEST(CardDeckTest, TheRestOfThePileKeepsItsOrder) {
  auto pile = SortedPile();
  game::ApplyCuratedDeck(Curated({{game::Diamonds, game::Ace}}), pile);
  std::vector<int> expected = {19};
  for (int unique = 0; unique < 22; ++unique) {
    if (unique != 19) expected.push_back(unique);
  }
  EXPECT_EQ(Uniques(pile), expected);
}

TEST(CardDeckTest, EntriesPastTheEndOfThePileAreIgnored) {
  google::protobuf::RepeatedPtrField<game::Card> pile;
  *pile.Add() = MakeCard(game::Spades, game::Ten, 0);
  *pile.Add() = MakeCard(game::Hearts, game::King, 13);
  // The third entry would match the Ten of Spades again, but its target position 2 lies outside
  // this pile of two, so the order made by the first two entries stands.
  game::ApplyCuratedDeck(Curated({{game::Hearts, game::King}, {game::Spades, game::Ten}, {game::Spades, game::Ten}}),
                         pile);
  EXPECT_EQ(Uniques(pile), (std::vector<int>{13, 0}));
}

}  // namespace
