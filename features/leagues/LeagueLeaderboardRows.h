#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/social/events/EventLeaderboard.h"

namespace Vevidu::Services::Social {
struct LeagueTier;
}

namespace Vevidu::Game {

enum class LeagueListItemDataType { Player = 0, Breaker = 1 };

// One row of the league table: a member with its zone, or a zone line.
struct LeagueLeaderboardCellData {
  Services::Social::EventLeaderboardMember Record;
  // Prices the row's reward; null on breakers.
  const Services::Social::LeagueTier* LeagueTier = nullptr;
  LeagueListItemDataType DataType = LeagueListItemDataType::Player;
  // Breakers: the promotion line, else the demotion line.
  bool IsPromotionTier = false;
  std::int32_t CellIndex = 0;
  bool PromotionRange = false;
  bool DemotionRange = false;
};

// The coaching line under the table: a text key and its "score" substitution
// (empty when the key takes none).
struct LeagueCoachingMessage {
  std::string Key;
  std::string Score;
  bool operator==(const LeagueCoachingMessage&) const = default;
};

// The rules of the league table's rows, apart from the widgets that show
// them: the zones and zone lines of a tier, the state names a row shows, the
// coaching message, and the list with the player moved to a given rank.
class LeagueLeaderboardRows {
 public:
  // The promotion range is the first N - StayCount rows; the demotion range
  // starts at row StayCount + PromotionCount - 1. No tier: no rows.
  // The member row at `index` of a list of `recordsCount` records, zones set by `tier` (none without one).
  static LeagueLeaderboardCellData MemberRow(const Services::Social::EventLeaderboardMember& record,
                                             const Services::Social::LeagueTier* tier, std::int64_t index,
                                             std::int64_t recordsCount);
  static std::vector<LeagueLeaderboardCellData> Build(
      const std::vector<Services::Social::EventLeaderboardMember>& records, const Services::Social::LeagueTier* tier,
      std::int32_t startIndex);
  // Null when the player has no member row (the last one counts).
  static const LeagueLeaderboardCellData* FindPlayerRow(const std::vector<LeagueLeaderboardCellData>& rows,
                                                        std::int64_t playerId);
  // No message (empty key) when the player has no row.
  static LeagueCoachingMessage CoachingMessage(const std::vector<LeagueLeaderboardCellData>& rows,
                                               const Services::Social::LeagueTier& tier, std::int64_t playerId);
  // "promotion", "demotion" or "stay".
  static std::string ZoneState(const LeagueLeaderboardCellData& row);
  // "1", "2", "3" or "other", by the 1-based position.
  static std::string RankState(const LeagueLeaderboardCellData& row);
  // The list without the player's rows, ranks closed up, and `me` placed at
  // `playerRank` with `playerScoreOffset` fewer points; rows after it move one
  // rank down. Works on copies: the records given stay as they were.
  static std::vector<Services::Social::EventLeaderboardMember> ModifyRecordsSoPlayerIsAtGivenRank(
      std::int32_t playerRank, const std::vector<Services::Social::EventLeaderboardMember>& records,
      const Services::Social::EventLeaderboardMember& me, std::int32_t playerScoreOffset);
};

}  // namespace Vevidu::Game
