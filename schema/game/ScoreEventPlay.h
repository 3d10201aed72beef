#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace game {

// The two score events price their plays alike; the records' headers
// (HighScoreEventComponent.h, TotalScoreEventComponent.h) apply these rules.

// What the event screen offers next.
enum class ScoreEventPlay { Free, RewardedVideo, Tickets };

// What the play command takes for one play.
struct ScoreEventPlayCharge {
  std::int32_t tickets = 0;  // spent under the event's entry grant context
  bool rewardedVideo = false;
};

namespace detail {

// A free play needs no score above 0 on the event's leaderboard and a free try
// left; then one video play per event; then tickets.
template <class Component, class State>
ScoreEventPlay OfferedScoreEventPlay(const Component& event, const State* state, bool hasScoreAboveZero) {
  const std::int32_t tries = state != nullptr ? state->num_tries() : 0;
  if (!hasScoreAboveZero && tries < event.num_free_tries()) return ScoreEventPlay::Free;
  if (state == nullptr || state->num_rv() == 0) return ScoreEventPlay::RewardedVideo;
  return ScoreEventPlay::Tickets;
}

// The command itself charges nothing while free tries are left, whatever the
// leaderboard holds.
template <class Component, class State>
std::variant<ScoreEventPlayCharge, std::string> PlanScoreEventPlay(const Component& event, const State* state,
                                                                   bool rewardedVideo, std::int32_t ticketsHeld) {
  if (rewardedVideo) return ScoreEventPlayCharge{0, true};
  const std::int32_t tries = state != nullptr ? state->num_tries() : 0;
  if (tries < event.num_free_tries()) return ScoreEventPlayCharge{};
  if (ticketsHeld < event.ticket_cost()) return std::string("not enough tickets");
  return ScoreEventPlayCharge{event.ticket_cost(), false};
}

template <class State>
void ApplyScoreEventPlay(State& state, const ScoreEventPlayCharge& charge) {
  state.set_num_tries(state.num_tries() + 1);
  if (charge.rewardedVideo) state.set_num_rv(state.num_rv() + 1);
}

}  // namespace detail
}  // namespace game
