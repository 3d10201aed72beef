#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "features/leagues/LeagueReminderDialog.h"

namespace Vevidu::Game {

// Which leaderboard rows the league reminder shows, by the player's place:
// the top three when the player leads; the top three and the player inside
// the upper zone; the last two upper places and the player below it.
struct LeagueReminderSelection {
  std::vector<std::size_t> Members;  // indexes into the leaderboard, in the order shown
  LeaderboardReminderState State = LeaderboardReminderState::First;

  // `memberIds` in leaderboard order; none when there is nothing to remind of.
  static std::optional<LeagueReminderSelection> Pick(const std::vector<std::int64_t>& memberIds, std::int64_t playerId,
                                                     std::int32_t stayCount);
};

}  // namespace Vevidu::Game
