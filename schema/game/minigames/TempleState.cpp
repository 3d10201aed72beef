/*
 * Computes the schedule's window for an instant and maintains the player's record for that window.
 * The window's start links the two: MakeTempleState stores it as the record's id, and
 * IsTempleStateOfWindow compares against it. The functions that change or query a record do not
 * check its window, so the caller has to make that comparison first.
 */
#include "schema/game/minigames/TempleState.h"

#include <cmath>
#include <limits>

#include "common/time/DateTimeExtensions.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeExtensions;

TempleWindow GetTempleWindow(const TempleSchedule& schedule, DateTime now) {
  const DateTime first = DateTimeExtensions::FromUnixTime(schedule.start_time());
  // Stays 0 for a schedule that does not recur, which also avoids dividing by zero.
  double index = 0;
  if (schedule.recur_duration() > 0) {
    const auto elapsed = static_cast<float>((now - first).TotalSeconds());
    // With start 1000, recurrence 500 and now 1600, 600 / 500 floors to 1, so the window starts at
    // 1500.
    index = std::floor(elapsed / static_cast<float>(schedule.recur_duration()));
  }
  TempleWindow window;
  window.Start = first.AddSeconds(index * static_cast<double>(schedule.recur_duration()));
  window.End = window.Start.AddSeconds(static_cast<double>(schedule.duration()));
  window.IsActive = window.Start <= now && now <= window.End;
  return window;
}

bool IsTempleStateOfWindow(const TempleState* state, DateTime windowStart) {
  return state != nullptr &&
         state->id() == static_cast<std::int64_t>(std::floor(DateTimeExtensions::ToUnixTime(windowStart)));
}

TempleState MakeTempleState(DateTime windowStart) {
  TempleState state;
  // Unix seconds in 32 bits, as the record stores them (good until 2038).
  state.set_id(static_cast<std::int32_t>(std::floor(DateTimeExtensions::ToUnixTime(windowStart))));
  return state;
}

bool HasTempleDoorsLeft(const TempleState& state) { return state.doors_completed() < TempleDoorCount; }

// Cells are stored flat: breaking (2, 3) and then (0, 1) appends 2, 3, 0, 1, so readers must take
// the values in pairs.
void BreakTempleTile(TempleState& state, std::int32_t row, std::int32_t column) {
  state.add_tiles_cleared(row);
  state.add_tiles_cleared(column);
}

std::int32_t CompleteTempleDoor(TempleState& state) {
  const std::int32_t door = state.doors_completed();
  // At the largest 32-bit value the count stays put instead of overflowing.
  if (door < std::numeric_limits<std::int32_t>::max()) state.set_doors_completed(door + 1);
  state.clear_tiles_cleared();
  return door;
}

void RecordTemplePickaxeVideo(TempleState& state, DateTime gameTime) {
  *state.mutable_rv_cooldown_timestamp() = ToTimestamp(gameTime.AddHours(24));
}

void RecordTemplePickaxePurchase(TempleState& state) {
  if (state.pickaxes_purchased() < std::numeric_limits<std::int32_t>::max()) {
    state.set_pickaxes_purchased(state.pickaxes_purchased() + 1);
  }
}

bool IsTemplePickaxeVideoReady(const TempleState& state, DateTime gameTime) {
  // A record without a timestamp is ready at once; otherwise the offer returns at the very instant
  // the cooldown ends.
  return !state.has_rv_cooldown_timestamp() || gameTime >= ToDateTime(state.rv_cooldown_timestamp());
}

}  // namespace game
