/*
 * Moves a player's cards between three lists, pile, hand and discards, so that a card leaves one
 * list as it enters another. Dealing takes from the front of the pile, and gathering appends to
 * its end before a shuffle. Setting up a deck gathers and shuffles first and places the curated
 * cards last, since a later shuffle would scatter them.
 */
#include "schema/game/match/PlayerTurnState.h"

#include <algorithm>

#include "common/ListExtensions.h"
#include "schema/game/match/CardDeck.h"

namespace game {
namespace {

constexpr int kHandSize = 5;

using Cards = google::protobuf::RepeatedPtrField<Card>;

// Moves the first `count` cards of `from` to the end of `to`, keeping their
// order. The card records themselves change lists, rather than copies made in
// new ones; a deck's few dozen cards move in one or two rounds of 32.
void MoveFirstTo(Cards& from, int count, Cards& to) {
  constexpr int kRound = 32;
  Card* moving[kRound];
  while (count > 0) {
    const int round = std::min(count, kRound);
    // Extracting hands the records over to the array, and AddAllocated gives them to the target
    // list, so each has one owner again after the round. For 70 cards the rounds are 32, 32 and 6.
    from.ExtractSubrange(0, round, moving);
    for (int i = 0; i < round; ++i) to.AddAllocated(moving[i]);
    count -= round;
  }
}

void MoveAllTo(Cards& from, Cards& to) { MoveFirstTo(from, from.size(), to); }

}  // namespace

PlayerTurnState NewPlayerTurnState() {
  PlayerTurnState state;
  state.set_last_recap_index(-1);
  return state;
}

void FillHand(PlayerTurnState& state) {
  // The lower bound 0 covers a hand of more than five, the upper bound a short pile: with 2 in
  // hand and 2 in the pile, 3 are wanted but 2 dealt.
  const int dealt = std::clamp(kHandSize - state.cards_hand_size(), 0, state.cards_remaining_size());
  MoveFirstTo(*state.mutable_cards_remaining(), dealt, *state.mutable_cards_hand());
}

void ShuffleDiscard(PlayerTurnState& state) {
  MoveAllTo(*state.mutable_cards_discarded(), *state.mutable_cards_remaining());
  Vevidu::Common::ListExtensions::Shuffle(*state.mutable_cards_remaining());
}

void ShuffleAll(PlayerTurnState& state) {
  MoveAllTo(*state.mutable_cards_discarded(), *state.mutable_cards_remaining());
  MoveAllTo(*state.mutable_cards_hand(), *state.mutable_cards_remaining());
  Vevidu::Common::ListExtensions::Shuffle(*state.mutable_cards_remaining());
}

bool TryGetScoreFor(const PlayerTurnState& state, ScoreType type, const PlayerTurnScore*& score) {
  for (const PlayerTurnScore& entry : state.scores()) {
    if (entry.type() == type) {
      score = &entry;
      return true;
    }
  }
  score = nullptr;
  return false;
}

void SetupDeck(PlayerTurnState& state, const MatchTuningComponent* tuning, int scoredSlots) {
  ShuffleAll(state);
  // The bounds check must come before the indexed read below; a count equal to the number of
  // curated decks is already outside.
  if (tuning == nullptr || scoredSlots < 0 || scoredSlots >= tuning->curated_decks_size()) return;
  ApplyCuratedDeck(tuning->curated_decks(scoredSlots), *state.mutable_cards_remaining());
}

void CreateNewMatchDeck(PlayerTurnState& state, const MatchTuningComponent* tuning) {
  google::protobuf::RepeatedPtrField<Card> deck = CreateStandardDeck();
  MoveAllTo(deck, *state.mutable_cards_remaining());
  SetupDeck(state, tuning, 0);
}

}  // namespace game
