#pragma once

#include <google/protobuf/map.h>

#include <concepts>
#include <cstdint>

#include "game/competitions/player_events.pb.h"

namespace game {

// The tries of one solo score event; the high-score and total-score records
// have the same fields and the same rules.
template <class State>
concept ScoreEventRecord = std::same_as<State, EventHighScoreState> || std::same_as<State, EventTotalScoreState>;

// A free try is left: no record yet, or fewer tries than the free ones.
template <ScoreEventRecord State>
bool HasFreePlay(const State* state, std::int32_t numFreeTries) {
  return state == nullptr || state->num_tries() < numFreeTries;
}

// The one rewarded-video try is left.
template <ScoreEventRecord State>
bool HasRvPlay(const State* state) {
  return state == nullptr || state->num_rv() == 0;
}

// An ordinary try once the free ones are used up (video tries count) is paid
// with tickets; a rewarded-video try never is.
template <ScoreEventRecord State>
bool IsTicketTry(const State* state, std::int32_t numFreeTries, bool rewardedVideo) {
  return !rewardedVideo && !HasFreePlay(state, numFreeTries);
}

// A try begins: the record is made when missing; every try counts, a video
// try also as one.
template <ScoreEventRecord State>
State& RecordScoreEventBegin(google::protobuf::Map<std::int64_t, State>& states, std::int64_t eventId,
                             bool rewardedVideo) {
  State& state = states[eventId];
  state.set_event_id(eventId);
  if (rewardedVideo && state.num_rv() < INT32_MAX) state.set_num_rv(state.num_rv() + 1);
  if (state.num_tries() < INT32_MAX) state.set_num_tries(state.num_tries() + 1);
  return state;
}

}  // namespace game
