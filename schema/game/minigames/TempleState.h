#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/minigames/player_minigames.pb.h"
#include "game/minigames/tuning_temple.pb.h"

namespace game {

inline constexpr std::int32_t TempleDoorCount = 5;
inline constexpr std::int32_t TemplePaidPickaxeLimit = 5;

// The schedule's current window: starts every `recur_duration` seconds from
// `start_time` (the window number is the quotient taken in single precision)
// and lasts `duration` seconds; active from its start to its end inclusive.
struct TempleWindow {
  Vevidu::Common::DateTime Start;
  Vevidu::Common::DateTime End;
  bool IsActive = false;
};
// A schedule that does not recur (0 or less) has its one window at `start_time`.
TempleWindow GetTempleWindow(const TempleSchedule& schedule, Vevidu::Common::DateTime now);

// The record belongs to the window starting at that instant (its id is the
// start in unix seconds); otherwise it must be replaced by a fresh one.
bool IsTempleStateOfWindow(const TempleState* state, Vevidu::Common::DateTime windowStart);
TempleState MakeTempleState(Vevidu::Common::DateTime windowStart);

// Doors remain in the window.
bool HasTempleDoorsLeft(const TempleState& state);

// A broken cell of the current door: its row, then its column.
void BreakTempleTile(TempleState& state, std::int32_t row, std::int32_t column);

// Opens the current door: answers its index (into `temple_configs`, whose
// rewards the caller grants) and starts the next door with no broken cells.
std::int32_t CompleteTempleDoor(TempleState& state);

// A video pickaxe puts the offer on a 24-hour cooldown; a paid one counts.
void RecordTemplePickaxeVideo(TempleState& state, Vevidu::Common::DateTime gameTime);
void RecordTemplePickaxePurchase(TempleState& state);
bool IsTemplePickaxeVideoReady(const TempleState& state, Vevidu::Common::DateTime gameTime);

}  // namespace game
