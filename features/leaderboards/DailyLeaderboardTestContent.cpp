/*
 * Builds a content pack for tests by extending the events pack with one leaderboard feature: its
 * unlock flag, type cycles, durations, reward tiers and bot settings. Tests that rely on these
 * numbers depend on the values and on the order in which they are added.
 */
#include "features/leaderboards/DailyLeaderboardTestContent.h"

#include "features/events/EventsTestContent.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {
namespace {

// Appends one tier covering ranks min to max. The chest is "gold" only when the tier starts at
// rank 1, so 2 to 3 gets "silver".
void AddTier(google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers, std::int32_t min, std::int32_t max,
             std::int32_t coins) {
  auto& tier = *tiers.Add();
  tier.set_chest_type(min == 1 ? "gold" : "silver");
  tier.set_min_rank(min);
  tier.set_max_rank(max);
  *tier.add_grants() = TestResources::ResourceGrant(EventsTestContent::Coins, coins);
}

}  // namespace

TestContentPack DailyLeaderboardTestContent::Pack() {
  TestContentPack pack = EventsTestContent::Pack();
  // The reference is kept so that the settings below land in the pack that is returned.
  auto& et = pack.Add(KnownETs::FeatureDailyLeaderboards, "FeatureDailyLeaderboards");
  *et.mutable_components()->mutable_feature()->mutable_requirements()->add_unlock() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, DailyFlag);
  auto& daily = *et.mutable_components()->mutable_daily_leaderboard();
  for (const auto type :
       {game::DailyLeaderboardType_HighScore, game::DailyLeaderboardType_TotalScore, game::DailyLeaderboardType_Wins}) {
    daily.add_daily_cycle(type);
  }
  daily.add_weekly_cycle(game::DailyLeaderboardType_Wins);
  daily.add_weekly_cycle(game::DailyLeaderboardType_TotalScore);
  daily.set_daily_duration_seconds(86'400);
  daily.set_weekly_duration_seconds(604'800);
  AddTier(*daily.mutable_daily_rewards(), 1, 1, 100);
  AddTier(*daily.mutable_daily_rewards(), 2, 3, 50);
  // A max of -1 leaves the tier open-ended. Rank 4 falls between this tier and the previous one,
  // so it has no daily reward.
  AddTier(*daily.mutable_daily_rewards(), 5, -1, 5);
  AddTier(*daily.mutable_weekly_rewards(), 1, 1, 500);
  AddTier(*daily.mutable_weekly_rewards(), 2, 10, 100);
  daily.set_daily_bots_count(5);
  daily.set_daily_bots_new_player_total_score(1000);
  daily.set_daily_bots_new_player_high_score(300);
  daily.set_daily_bots_new_player_best_turn(60);
  daily.set_daily_bots_total_score_min(50);
  daily.set_daily_bots_high_score_min(40);
  daily.mutable_daily_bots_score_refresh_seconds()->set_min(30);
  daily.mutable_daily_bots_score_refresh_seconds()->set_max(90);
  return pack;
}

}  // namespace Vevidu::Game::Testing
