#include "schema/game/match/CardDeck.h"

#include "common/ListExtensions.h"

namespace game {
namespace {

constexpr CardSuit kSuitsInOrder[] = {Spades, Clubs, Hearts, Diamonds};
constexpr CardValue kSuitedValuesInOrder[] = {Ten, Jack, Queen, King, Ace};

void AddCard(google::protobuf::RepeatedPtrField<Card>& deck, int unique, CardSuit suit, CardValue value) {
  Card* card = deck.Add();
  card->set_unique(unique);
  card->set_suit(suit);
  card->set_value(value);
}

// Moves the card at `from` to `to`, shifting the cards between: the same as
// removing it and inserting it again at `to`.
void MoveCard(google::protobuf::RepeatedPtrField<Card>& pile, int from, int to) {
  for (int i = from; i > to; --i) pile.SwapElements(i, i - 1);
  for (int i = from; i < to; ++i) pile.SwapElements(i, i + 1);
}

int FindBySuitAndValue(const google::protobuf::RepeatedPtrField<Card>& pile, const Card& wanted) {
  for (int i = 0; i < pile.size(); ++i) {
    if (pile[i].suit() == wanted.suit() && pile[i].value() == wanted.value()) return i;
  }
  return -1;
}

google::protobuf::RepeatedPtrField<Card> StandardDeckInOrder() {
  google::protobuf::RepeatedPtrField<Card> deck;
  deck.Reserve(22);
  for (const CardSuit suit : kSuitsInOrder) {
    for (const CardValue value : kSuitedValuesInOrder) AddCard(deck, 5 * suit + value, suit, value);
  }
  AddCard(deck, 20, Spades, Joker);
  AddCard(deck, 21, Clubs, Joker);
  return deck;
}

}  // namespace

google::protobuf::RepeatedPtrField<Card> CreateStandardDeck() {
  google::protobuf::RepeatedPtrField<Card> deck = StandardDeckInOrder();
  Vevidu::Common::ListExtensions::Shuffle(deck);
  return deck;
}

void ApplyCuratedDeck(const CardDeck& curated, google::protobuf::RepeatedPtrField<Card>& pile) {
  for (int position = 0; position < curated.deck_size(); ++position) {
    // Past the pile there is no place to put a card; a curated deck is at most the deck's 22 cards long.
    if (position >= pile.size()) break;
    const int found = FindBySuitAndValue(pile, curated.deck(position));
    if (found >= 0) MoveCard(pile, found, position);
  }
}

}  // namespace game
