#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "game/match/tuning_cards.pb.h"

namespace game {

// The 22 cards of a match, shuffled with the shared list shuffle: for each
// suit (Spades, Clubs, Hearts, Diamonds) the values Ten to Ace with `unique` =
// 5 x suit + value, then the Joker of Spades (20) and the Joker of Clubs (21).
google::protobuf::RepeatedPtrField<Card> CreateStandardDeck();

// Brings the curated deck's cards to the top of the pile: entry i moves the
// first pile card (searching from position 0) with the entry's suit and value
// to position i. `unique` is not read. An entry that matches no card is
// skipped, and so is an entry whose position lies past the end of the pile.
void ApplyCuratedDeck(const CardDeck& curated, google::protobuf::RepeatedPtrField<Card>& pile);

}  // namespace game
