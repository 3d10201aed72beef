#pragma once

#include <cstdint>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/match/player_match.pb.h"
#include "match/rules/ScoreMap.h"

namespace Vevidu::Game {

// A small fixed way to play a hand, so that with fixed seeds a match always
// plays out the same: hold the cards of the best open combination (Sum alone
// asks for no holds) and draw while free draws last, then score the open slot
// worth most, or give up the hardest open one when the hand fills none. The
// autoplay and the whole-match checks play by it.
class SimplePlayerStrategy {
 public:
  using Cards = google::protobuf::RepeatedPtrField<game::Card>;
  using Slots = std::vector<game::ScoreType>;

  // Every slot of the scorecard, in the order the evaluation lists them.
  static const Slots& AllSlots();

  // The hand positions to hold before a draw; `target` gets the slot the
  // holds aim for (Sum when none does).
  static std::vector<std::int32_t> Holds(const ScoreMap& possible, const Slots& open, const Cards& hand,
                                         game::ScoreType& target);
  // The slot to score with this hand: its score, or a scratch (no points) of
  // the hardest open slot holding the whole hand.
  static game::PlayerTurnScore Slot(const ScoreMap& possible, const Slots& open, const Cards& hand);
};

}  // namespace Vevidu::Game
