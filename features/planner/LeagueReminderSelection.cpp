/*
 * Picks at most four leaderboard rows for a reminder, as indexes, with the player's own row last
 * unless the player leads. Boards of two or fewer, a player not on the board and a stay count that
 * leaves no upper zone give nothing, but a leader is answered before the stay count is looked at.
 */
#include "features/planner/LeagueReminderSelection.h"

namespace Vevidu::Game {

std::optional<LeagueReminderSelection> LeagueReminderSelection::Pick(const std::vector<std::int64_t>& memberIds,
                                                                     std::int64_t playerId, std::int32_t stayCount) {
  const auto size = static_cast<std::int64_t>(memberIds.size());
  if (size <= 2) return std::nullopt;
  if (memberIds[0] == playerId) return LeagueReminderSelection{{0, 1, 2}, LeaderboardReminderState::First};
  const std::int64_t cut = size - stayCount;
  std::optional<std::size_t> player;
  for (std::size_t i = 0; i < memberIds.size(); ++i) {
    if (memberIds[i] == playerId) player = i;
  }
  if (cut <= 0 || !player) return std::nullopt;
  // With 10 members and a stay count of 4 the cut is 6 and the last upper index 5, so a player at
  // 7 gets rows 4, 5 and 7.
  const auto lastUpper = static_cast<std::size_t>(cut - 1);
  LeagueReminderSelection selection;
  if (*player <= lastUpper) {
    selection.State = LeaderboardReminderState::AlmostFirst;
    for (std::size_t i = 0; i < 3; ++i) {
      if (i != *player) selection.Members.push_back(i);
    }
  } else {
    selection.State = LeaderboardReminderState::AlmostPromotion;
    if (lastUpper > 0) selection.Members.push_back(lastUpper - 1);
    selection.Members.push_back(lastUpper);
  }
  selection.Members.push_back(*player);
  return selection;
}

}  // namespace Vevidu::Game
