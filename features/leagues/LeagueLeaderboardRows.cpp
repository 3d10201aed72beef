/*
 * Turns a ranked member list and a tier's two counts into the rows a league table shows, and
 * answers questions about those rows. Build sets each member's zone through MemberRow, puts the
 * zone lines between the members and trims the top last. The player lookup and the coaching
 * message then work on the finished rows, where lines take up indexes too. No state is kept
 * between calls.
 */
#include "features/leagues/LeagueLeaderboardRows.h"

#include <algorithm>

#include "common/text/CultureInfo.h"
#include "services/social/leagues/LeagueConfiguration.h"

namespace Vevidu::Game {

using Services::Social::EventLeaderboardMember;
using Services::Social::LeagueTier;

LeagueLeaderboardCellData LeagueLeaderboardRows::MemberRow(const EventLeaderboardMember& record, const LeagueTier* tier,
                                                           std::int64_t index, std::int64_t recordsCount) {
  LeagueLeaderboardCellData row;
  row.Record = record;
  row.LeagueTier = tier;
  if (tier == nullptr) return row;
  // Widened to 64 bits before the sum, so two large 32-bit counts can't overflow. With 30 records,
  // StayCount 20 and PromotionCount 5, indexes 0 to 9 are in the promotion range and 24 to 29 in
  // the demotion range.
  const std::int64_t stay = tier->StayCount;
  const std::int64_t movers = stay + tier->PromotionCount;
  row.PromotionRange = recordsCount - stay > 0 && index < recordsCount - stay;
  row.DemotionRange = movers < recordsCount && index >= movers - 1;
  return row;
}

std::vector<LeagueLeaderboardCellData> LeagueLeaderboardRows::Build(const std::vector<EventLeaderboardMember>& records,
                                                                    const LeagueTier* tier, std::int32_t startIndex) {
  std::vector<LeagueLeaderboardCellData> rows;
  if (tier == nullptr) return rows;
  const auto n = static_cast<std::int64_t>(records.size());
  const std::int64_t stay = tier->StayCount;
  const std::int64_t movers = stay + tier->PromotionCount;
  for (std::int64_t i = 0; i < n; ++i) rows.push_back(MemberRow(records[static_cast<std::size_t>(i)], tier, i, n));
  LeagueLeaderboardCellData breaker;
  breaker.DataType = LeagueListItemDataType::Breaker;
  if (n - stay > 0) {
    breaker.IsPromotionTier = true;
    const auto at = std::min<std::int64_t>(n - stay, static_cast<std::int64_t>(rows.size()));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), breaker);
  }
  if (movers < n) {
    breaker.IsPromotionTier = false;
    // With those counts the promotion line already stands at 10, so index 25 is directly before
    // member 24, the first of the demotion range. Inserted before the promotion line, this one
    // would land a member lower.
    const auto at = std::clamp<std::int64_t>(movers, 0, static_cast<std::int64_t>(rows.size()));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), breaker);
  }
  // Trimmed last, so zones and lines keep the places they have in the whole table. A line counts
  // as a row here, and a startIndex past the end leaves an empty list.
  if (startIndex > 0) rows.erase(rows.begin(), rows.begin() + std::min<std::ptrdiff_t>(startIndex, std::ssize(rows)));
  return rows;
}

const LeagueLeaderboardCellData* LeagueLeaderboardRows::FindPlayerRow(
    const std::vector<LeagueLeaderboardCellData>& rows, std::int64_t playerId) {
  // The result points into `rows`, so it holds only while that vector lives unchanged. Breakers
  // are skipped by type, since their record is just a default one.
  const LeagueLeaderboardCellData* found = nullptr;
  for (const auto& row : rows) {
    if (row.DataType == LeagueListItemDataType::Player && row.Record.PlayerId == playerId) found = &row;
  }
  return found;
}

LeagueCoachingMessage LeagueLeaderboardRows::CoachingMessage(const std::vector<LeagueLeaderboardCellData>& rows,
                                                             const LeagueTier& tier, std::int64_t playerId) {
  const LeagueLeaderboardCellData* me = FindPlayerRow(rows, playerId);
  if (me == nullptr) return {};
  const std::int64_t myScore = me->Record.Score;
  if (me->PromotionRange) {
    if (me->Record.Rank == 0) return {"leagues_first_place_message", ""};
    const std::int64_t behind = std::int64_t{rows.front().Record.Score} - myScore;
    if (behind > 0) return {"leagues_points_to_first_message", std::to_string(behind)};
    return {"leagues_generic_message", ""};
  }
  // Counted over the rows as listed, breakers included. The record count is the member rows'.
  const auto members = std::count_if(rows.begin(), rows.end(), [](const LeagueLeaderboardCellData& row) {
    return row.DataType == LeagueListItemDataType::Player;
  });
  // An index into the whole table, lines included, so it needs rows built from startIndex 0. For
  // 30 members, StayCount 20 and PromotionCount 5 it is 11, member 10 just under the promotion
  // line, or 26, member 24 just under the demotion line.
  const std::int64_t j = me->DemotionRange ? std::int64_t{tier.StayCount} + tier.PromotionCount + 1
                                           : static_cast<std::int64_t>(members) - tier.StayCount + 1;
  if (j >= 0 && j < std::ssize(rows) && rows[static_cast<std::size_t>(j)].DataType == LeagueListItemDataType::Player) {
    const std::int64_t gap = std::int64_t{rows[static_cast<std::size_t>(j)].Record.Score} - myScore;
    if (gap > 0) {
      return {me->DemotionRange ? "leagues_demotion_message" : "leagues_promotion_message",
              Common::CultureInfo::CurrentCulture().FormatN0(gap)};
    }
  }
  return {"leagues_generic_message", ""};
}

std::string LeagueLeaderboardRows::ZoneState(const LeagueLeaderboardCellData& row) {
  // Promotion wins for a row that is in both ranges, as it does in the coaching message.
  if (row.PromotionRange) return "promotion";
  return row.DemotionRange ? "demotion" : "stay";
}

std::string LeagueLeaderboardRows::RankState(const LeagueLeaderboardCellData& row) {
  const std::int64_t position = std::int64_t{row.Record.Rank} + 1;
  return position < 4 ? std::to_string(position) : "other";
}

std::vector<EventLeaderboardMember> LeagueLeaderboardRows::ModifyRecordsSoPlayerIsAtGivenRank(
    std::int32_t playerRank, const std::vector<EventLeaderboardMember>& records, const EventLeaderboardMember& me,
    std::int32_t playerScoreOffset) {
  std::vector<EventLeaderboardMember> others;
  bool removed = false;
  for (const auto& record : records) {
    if (record.PlayerId == me.PlayerId) {
      removed = true;
      continue;
    }
    EventLeaderboardMember copy = record.Clone();
    // Needs the records in rank order: those after the removed player close up by one, those
    // before keep their rank.
    if (removed) --copy.Rank;
    others.push_back(copy);
  }
  EventLeaderboardMember placed = me.Clone();
  placed.Rank = playerRank;
  placed.Score = me.Score - playerScoreOffset;
  std::vector<EventLeaderboardMember> result;
  bool inserted = false;
  for (auto& record : others) {
    if (!inserted && record.Rank >= playerRank) {
      result.push_back(placed);
      inserted = true;
    }
    if (inserted) ++record.Rank;
    result.push_back(record);
  }
  // No other record ranks that low, so the player goes last and keeps `playerRank` even if that
  // leaves a gap, such as rank 20 in a list of 8.
  if (!inserted) result.push_back(placed);
  return result;
}

}  // namespace Vevidu::Game
