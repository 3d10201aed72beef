/*
 * Checks the league table's row rules on made-up member lists, without widgets. Members and Tier
 * build the input, and Layout turns the built rows into a short string, so that a whole table is
 * compared at once. The table used again and again has 30 members, StayCount 20 and PromotionCount
 * 5, which puts the promotion line at row 10 and the demotion line at row 25.
 */
#include "features/leagues/LeagueLeaderboardRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/social/leagues/LeagueConfiguration.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventLeaderboardMember;
using Services::Social::LeagueTier;

// Differs from the ids Members hands out, i + 1, as long as a list has fewer than 1000 members.
constexpr std::int64_t kMe = 1000;

// n members, ranked by falling score, the player (if any) at `myRank`.
std::vector<EventLeaderboardMember> Members(int n, int myRank = -1, std::int32_t step = 10) {
  // 30 members at step 10 score 300 down to 10, with ranks from 0. A `myRank` of -1 matches no
  // index, so the player is absent.
  std::vector<EventLeaderboardMember> members;
  for (int i = 0; i < n; ++i) {
    EventLeaderboardMember m;
    m.PlayerId = i == myRank ? kMe : i + 1;
    m.Rank = i;
    m.Score = (n - i) * step;
    members.push_back(m);
  }
  return members;
}

LeagueTier Tier(std::int32_t stay, std::int32_t promotion) {
  LeagueTier tier;
  tier.Id = "Pro1";
  tier.StayCount = stay;
  tier.PromotionCount = promotion;
  return tier;
}

// The table as text: "P" promotion, "D" demotion, "B" both, "." stay, "^" and "v" the lines.
std::string Layout(const std::vector<LeagueLeaderboardCellData>& rows) {
  std::string text;
  for (const auto& row : rows) {
    if (row.DataType == LeagueListItemDataType::Breaker) {
      text += row.IsPromotionTier ? '^' : 'v';
    } else {
      text += row.PromotionRange ? (row.DemotionRange ? 'B' : 'P') : (row.DemotionRange ? 'D' : '.');
    }
  }
  return text;
}

TEST(LeagueLeaderboardRowsTest, ZonesAndLinesFollowTheTiersCounts) {
  struct Case {
    std::string name;
    int members;
    std::int32_t stay, promotion;
    std::string layout;
  };
  // In the first case 25 + 20 exceeds the 30 members, so there is no demotion line. With StayCount
  // 0 all five are promoted and the line closes the list. With no records 0 - 20 is negative, so
  // no line is drawn.
  const std::vector<Case> cases = {
      {"stay 25, promotion 20", 30, 25, 20, "PPPPP^" + std::string(25, '.')},
      {"stay 20, promotion 5", 30, 20, 5, "PPPPPPPPPP^" + std::string(14, '.') + "v" + std::string(6, 'D')},
      {"stay 0", 5, 0, 5, "PPPPP^"},
      {"no records", 0, 20, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LeagueTier tier = Tier(c.stay, c.promotion);
    EXPECT_EQ(Layout(LeagueLeaderboardRows::Build(Members(c.members), &tier, 0)), c.layout);
  }
  const LeagueTier tier = Tier(20, 5);
  const auto rows = LeagueLeaderboardRows::Build(Members(30), &tier, 0);
  EXPECT_EQ(rows[10].DataType, LeagueListItemDataType::Breaker);
  EXPECT_EQ(rows[25].DataType, LeagueListItemDataType::Breaker);
  EXPECT_EQ(rows[26].Record.Rank, 24) << "the demotion line sits directly before row 24";
  EXPECT_TRUE(LeagueLeaderboardRows::Build(Members(30), nullptr, 0).empty());
  EXPECT_EQ(LeagueLeaderboardRows::Build(Members(30), &tier, 3).size(), rows.size() - 3);
}

TEST(LeagueLeaderboardRowsTest, RowsShowTheirRankAndZoneStates) {
  const LeagueTier tier = Tier(20, 5);
  const auto rows = LeagueLeaderboardRows::Build(Members(30), &tier, 0);
  // Row indexes, not ranks: a row past the promotion line holds a member one lower, and past both
  // lines two lower, so row 12 is member 11 and row 29 is member 27.
  const std::vector<std::pair<std::size_t, std::string>> ranks = {
      {0, "1"}, {1, "2"}, {2, "3"}, {3, "other"}, {29, "other"}};
  for (const auto& [index, state] : ranks) EXPECT_EQ(LeagueLeaderboardRows::RankState(rows[index]), state) << index;
  EXPECT_EQ(LeagueLeaderboardRows::ZoneState(rows[0]), "promotion");
  EXPECT_EQ(LeagueLeaderboardRows::ZoneState(rows[12]), "stay");
  EXPECT_EQ(LeagueLeaderboardRows::ZoneState(rows[30]), "demotion");
}

TEST(LeagueLeaderboardRowsTest, TheCoachingMessageComparesWithTheNextZone) {
  const LeagueTier tier = Tier(20, 5);
  struct Case {
    std::string name;
    std::vector<EventLeaderboardMember> members;
    LeagueCoachingMessage message;
  };
  auto second = Members(30, 1);
  // The player has 290 here, so the leader gets 1540 and the gap is 1250. This gap is expected as
  // plain digits, while the zone gaps carry the culture's grouping, as in 5,000.
  second[0].Score = second[1].Score + 1250;
  auto tied = Members(30, 15);
  // The player at index 15 is compared with member 10, found at row 11. Both now have 150, so the
  // gap is 0 and the generic message is left.
  tied[10].Score = tied[15].Score;  // the row just inside promotion
  // The middle case, at step 1000, sets the player's 15,000 against member 10's 20,000. The
  // demotion case sets 30 against member 24's 60.
  const std::vector<Case> cases = {
      {"first place", Members(30, 0), {"leagues_first_place_message", ""}},
      {"second, 1,250 behind", second, {"leagues_points_to_first_message", "1250"}},
      {"in the middle", Members(30, 15, 1000), {"leagues_promotion_message", "5,000"}},
      {"level with the comparison row", tied, {"leagues_generic_message", ""}},
      {"in the demotion range", Members(30, 27), {"leagues_demotion_message", "30"}},
      {"not in the table", Members(30), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = LeagueLeaderboardRows::Build(c.members, &tier, 0);
    EXPECT_EQ(LeagueLeaderboardRows::CoachingMessage(rows, tier, kMe), c.message);
  }
}

TEST(LeagueLeaderboardRowsTest, ThePlayerIsMovedToAGivenRankOnCopies) {
  const auto records = Members(8, 2);
  const EventLeaderboardMember me = records[2];
  struct Case {
    std::int32_t rank;
    std::vector<std::pair<std::int64_t, std::int32_t>> order;  // player id, rank
  };
  // Without the player the others close up to ranks 0 to 6. Rank 5 puts the player before id 7,
  // which moves on to 6. Nobody reaches rank 20, so there the player goes last.
  const std::vector<Case> cases = {
      {5, {{1, 0}, {2, 1}, {4, 2}, {5, 3}, {6, 4}, {kMe, 5}, {7, 6}, {8, 7}}},
      {20, {{1, 0}, {2, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}, {kMe, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    const auto moved = LeagueLeaderboardRows::ModifyRecordsSoPlayerIsAtGivenRank(c.rank, records, me, 200);
    std::vector<std::pair<std::int64_t, std::int32_t>> order;
    for (const auto& m : moved) order.emplace_back(m.PlayerId, m.Rank);
    EXPECT_EQ(order, c.order);
    for (const auto& m : moved) {
      if (m.PlayerId == kMe) {
        // 60 less 200 is -140: the score is not held at zero.
        EXPECT_EQ(m.Score, me.Score - 200);
      }
    }
  }
  EXPECT_EQ(records[3].Rank, 3) << "the given records stay as they were";
}

}  // namespace
}  // namespace Vevidu::Game
