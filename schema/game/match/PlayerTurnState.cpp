#include "schema/game/match/PlayerTurnState.h"

#include <utility>

#include "common/ListExtensions.h"
#include "schema/game/match/CardDeck.h"

namespace game {
namespace {

constexpr int kHandSize = 5;

// Moves every card of `from` to the end of `to`, keeping their order.
void MoveAllTo(google::protobuf::RepeatedPtrField<Card>& from, google::protobuf::RepeatedPtrField<Card>& to) {
  for (Card& card : from) *to.Add() = std::move(card);
  from.Clear();
}

}  // namespace

PlayerTurnState NewPlayerTurnState() {
  PlayerTurnState state;
  state.set_last_recap_index(-1);
  return state;
}

void FillHand(PlayerTurnState& state) {
  int dealt = 0;
  while (state.cards_hand_size() < kHandSize && dealt < state.cards_remaining_size()) {
    *state.add_cards_hand() = state.cards_remaining(dealt);
    ++dealt;
  }
  state.mutable_cards_remaining()->DeleteSubrange(0, dealt);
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
  if (tuning == nullptr || scoredSlots < 0 || scoredSlots >= tuning->curated_decks_size()) return;
  ApplyCuratedDeck(tuning->curated_decks(scoredSlots), *state.mutable_cards_remaining());
}

void CreateNewMatchDeck(PlayerTurnState& state, const MatchTuningComponent* tuning) {
  google::protobuf::RepeatedPtrField<Card> deck = CreateStandardDeck();
  MoveAllTo(deck, *state.mutable_cards_remaining());
  SetupDeck(state, tuning, 0);
}

}  // namespace game
