#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"

namespace Vevidu::Services::Social {

class EventLeaderboard;

// The owner that names the local player's row of a leaderboard.
class ILeaderboardContainer {
 public:
  virtual ~ILeaderboardContainer() = default;
  // None while the owner knows no player; then no row is the player's.
  virtual std::optional<std::int64_t> PlayerId() const = 0;
};

// One row of a leaderboard; in a team leaderboard `PlayerId` is the team's id.
struct EventLeaderboardMember {
  std::int64_t PlayerId = -1;
  // The row's index in the received list, 0 for first place.
  std::int32_t Rank = 0;
  std::int32_t Score = -1;
  const EventLeaderboard* ContainingLeaderboard = nullptr;

  bool Parse(const Common::JsonValue& raw, const EventLeaderboard* containingLeaderboard);
  // The same row without a containing leaderboard, for screens that build modified lists.
  EventLeaderboardMember Clone() const;
};

// An event's standings as the service last sent them. Holders keep a
// reference: a later load updates the same object in place.
class EventLeaderboard {
 public:
  // Loaded more than this long ago on the device's clock, a board is stale.
  static constexpr double StaleSeconds = 60;

  std::vector<EventLeaderboardMember> Members;
  // A local score change made the list out of date; each parse clears it.
  bool IsDirty = false;
  // The device's UTC clock at the last parse, not the game clock.
  Common::DateTime LoadedOn;
  // The game clock when the request of the last load whose rows all parsed was sent; none before one, or after a
  // load that failed part-way.
  // An event's end is paid only from a board loaded after it, since an earlier one may rank the player too high.
  std::optional<Common::DateTime> GameTimeLoaded;
  // The player's row in the latest parse; none when that parse did not list the player.
  std::optional<EventLeaderboardMember> Me;
  std::int64_t EventId = -1;

  // Replaces the rows. False when an element is no object, though the
  // valid rows still load; a row that does not parse is skipped.
  bool Parse(const Common::JsonValue& rows, const ILeaderboardContainer* container);
  // The player's row's rank when found, else the position sent apart (-1 when none was).
  std::int32_t GetMyPosition() const;
  void ParseMyPosition(std::int64_t position);
  bool IsStale() const;
  // A whole load came through at or after `gameTime`.
  bool LoadedSince(Common::DateTime gameTime) const { return GameTimeLoaded && *GameTimeLoaded >= gameTime; }
  Common::TimeSpan TimeSinceLoaded() const;
  void MarkDirty() { IsDirty = true; }

 private:
  const ILeaderboardContainer* containingManager_ = nullptr;
  std::int32_t myPosition_ = -1;
};

}  // namespace Vevidu::Services::Social
