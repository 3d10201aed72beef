#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "schema/game/competitions/ScoreEventState.h"

namespace game {

// The two score events price their plays alike; the records' headers
// (HighScoreEventComponent.h, TotalScoreEventComponent.h) apply these rules
// over the tries the state counts (ScoreEventState.h).

// What the event screen offers next.
enum class ScoreEventPlay { Free, RewardedVideo, Tickets };

// What the play command takes for one play; RecordScoreEventBegin then counts it.
struct ScoreEventPlayCharge {
  std::int32_t tickets = 0;  // spent under the event's entry grant context
  bool rewardedVideo = false;
};

namespace detail {

// A player without a state of the event has made no tries yet, so with no
// free tries configured there is no free play.
template <ScoreEventRecord State>
bool HasFreeTryLeft(const State* state, std::int32_t numFreeTries) {
  return (state != nullptr ? state->num_tries() : 0) < numFreeTries;
}

// A free play needs no score above 0 on the event's leaderboard and a free try
// left; then one video play per event; then tickets.
template <class Component, ScoreEventRecord State>
ScoreEventPlay OfferedScoreEventPlay(const Component& event, const State* state, bool hasScoreAboveZero) {
  if (!hasScoreAboveZero && HasFreeTryLeft(state, event.num_free_tries())) return ScoreEventPlay::Free;
  return HasRvPlay(state) ? ScoreEventPlay::RewardedVideo : ScoreEventPlay::Tickets;
}

// The command itself charges nothing while free tries are left, whatever the
// leaderboard holds.
template <class Component, ScoreEventRecord State>
std::variant<ScoreEventPlayCharge, std::string> PlanScoreEventPlay(const Component& event, const State* state,
                                                                   bool rewardedVideo, std::int32_t ticketsHeld) {
  if (rewardedVideo || HasFreeTryLeft(state, event.num_free_tries())) return ScoreEventPlayCharge{0, rewardedVideo};
  if (ticketsHeld < event.ticket_cost()) return std::string("not enough tickets");
  return ScoreEventPlayCharge{event.ticket_cost(), false};
}

}  // namespace detail
}  // namespace game
