/*
 * Checks which tier a rank takes, over content tiers built from pairs of ranks, and then how the
 * services' JSON is read into tiers, from its places and grants to the names and goods that come
 * out.
 */
#include "tools/explorer/RewardTiers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/competitions/tuning_events.pb.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Json = nlohmann::ordered_json;
using Below = RewardTiers::Below;

constexpr std::int32_t kCoins = 101;

// One tier for each pair, in the order given. The coins halve from tier to tier (1000, 500, 250),
// so no two of these short lists' tiers hold the same goods.
google::protobuf::RepeatedPtrField<game::BaseEventReward> ContentTiers(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& ranks) {
  google::protobuf::RepeatedPtrField<game::BaseEventReward> tiers;
  std::int32_t coins = 1000;
  for (const auto& [first, last] : ranks) {
    game::BaseEventReward& tier = *tiers.Add();
    tier.set_min_rank(first);
    tier.set_max_rank(last);
    game::Grant& grant = *tier.add_grants();
    grant.set_grant_type(game::ResourceGrant);
    grant.set_grant_subject_id(kCoins);
    grant.set_grant_amount(coins);
    coins /= 2;
  }
  return tiers;
}

// `covering` is the expected index into `ranks`, or -1 when no tier takes the rank.
struct Case {
  const char* name;
  std::vector<std::pair<std::int32_t, std::int32_t>> ranks;
  Below below;
  std::int64_t rank;
  int covering;
};

void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

class RewardTiersTest : public testing::TestWithParam<Case> {};

TEST_P(RewardTiersTest, TheFirstTierThatCoversTheRankIsTaken) {
  const Case& each = GetParam();
  EXPECT_EQ(RewardTiers::FromContent(ContentTiers(each.ranks), each.below).Covering(each.rank), each.covering);
}

// The two lists end alike, in a last rank of -1; the Below value passed with them decides whether
// that tier covers anything.
const std::vector<std::pair<std::int32_t, std::int32_t>> kBoard{{1, 1}, {2, 3}, {4, -1}};
const std::vector<std::pair<std::int32_t, std::int32_t>> kScoreEvent{{1, 1}, {2, 10}, {11, -1}};

// Rank 11 reaches the score event's last tier by its first rank, but 11 <= -1 is false, so it gets
// none; on the board, rank 500 takes the tier that starts at 4.
INSTANTIATE_TEST_SUITE_P(
    Ranks, RewardTiersTest,
    testing::Values(Case{"FirstPlace", kBoard, Below::CoversAll, 1, 0},
                    Case{"TheLastRankOfATier", kBoard, Below::CoversAll, 3, 1},
                    Case{"ABoardsLastTierRunsOnBelow", kBoard, Below::CoversAll, 500, 2},
                    Case{"AScoreEventsOpenTierCoversNone", kScoreEvent, Below::CoversNone, 11, -1},
                    Case{"AScoreEventsClosedTier", kScoreEvent, Below::CoversNone, 10, 1},
                    Case{"OverlappingTiersTakeTheFirst", {{1, 5}, {3, 10}}, Below::CoversNone, 4, 0},
                    Case{"NoPlace", kBoard, Below::CoversAll, -1, -1},
                    Case{"PastEveryTier", kScoreEvent, Below::CoversNone, 51, -1}));

TEST(RewardTiersTest, TheServicesTiersCountPlacesFromNothingAndReadTheirGrants) {
  // The second tier holds its rewards as JSON text inside the JSON, the others as objects, so both
  // forms RewardsOf takes are read.
  const Json tiers = Json::parse(R"([
    {"ThresholdType": 0, "StartThreshold": 0, "EndThreshold": 0,
     "Rewards": {"ChestType": "gold", "Grants": [{"grantType": "ResourceGrant", "grantSubjectId": 101, "grantAmount": 500}]}},
    {"ThresholdType": 0, "StartThreshold": 1, "EndThreshold": 2,
     "Rewards": "{\"Grants\": [{\"grantType\": \"ResourceGrant\", \"grantSubjectId\": 101, \"grantAmount\": 250}]}"},
    {"ThresholdType": 0, "StartThreshold": 3, "EndThreshold": 9,
     "Rewards": {"Grants": [{"grantType": "LootGrant", "grantAmount": 1, "loot": {"rolls": [
       {"rollCount": 2, "rollType": "All", "outcomes": [{"grants": [
         {"grantType": "ResourceGrant", "grantSubjectId": 105, "grantAmount": 3}]}]}]}}]}}
  ])");
  const RewardTiers read = RewardTiers::FromServices(tiers);
  ASSERT_EQ(read.Tiers().size(), 3U);
  EXPECT_EQ(read.Tiers()[0].Name, "the tier of rank 1");
  EXPECT_EQ(read.Tiers()[1].Name, "the tier of ranks 2 to 3");
  EXPECT_EQ(read.Tiers()[1].Goods.Text(), "250 of resource 101");
  // Two rolls of 3 make the 6.
  EXPECT_EQ(read.Tiers()[2].Goods.Text(), "a chest of its own loot (6 of resource 105)");
  // Place 2, rank 3, takes the second tier; place 10, rank 11, none.
  EXPECT_EQ(read.Covering(3), 1);
  // Rank 10 is place 9, the third tier's last, since both ends are inclusive.
  EXPECT_EQ(read.Covering(10), 2);
  EXPECT_EQ(read.Covering(11), -1);
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
