#pragma once

#include "game/match/content_match_tuning.pb.h"
#include "game/match/player_match.pb.h"

namespace game {

// A record as the match rules make one when a match has none yet: nothing
// replayed (`last_recap_index` -1), everything else zero.
PlayerTurnState NewPlayerTurnState();

// Deals from the top of the pile into the hand until the hand holds 5 cards or
// the pile is empty; the discards are never touched.
void FillHand(PlayerTurnState& state);

// The discards go to the end of the pile, the whole pile is shuffled and the
// discards are emptied.
void ShuffleDiscard(PlayerTurnState& state);

// The discards and then the hand go to the end of the pile, the whole pile is
// shuffled, and the hand and the discards are emptied.
void ShuffleAll(PlayerTurnState& state);

// The first slot of `scores` of that type, with true; null with false when the
// slot is not scored in this turn.
bool TryGetScoreFor(const PlayerTurnState& state, ScoreType type, const PlayerTurnScore*& score);

// Gathers the whole deck into the pile and shuffles it, then places curated
// deck k of the match's tuning on top (k = slots scored so far in the turn).
// Without a tuning, or with k outside its curated decks, the pile stays as shuffled.
void SetupDeck(PlayerTurnState& state, const MatchTuningComponent* tuning, int scoredSlots);

// The deck of a newly accepted match: a shuffled standard deck appended to the
// pile, then set up for the first deal.
void CreateNewMatchDeck(PlayerTurnState& state, const MatchTuningComponent* tuning);

}  // namespace game
