/*
 * Tests small account records that need no template provider: ad revenue samples, forced
 * presentation counters, device tokens, claimed league rewards, experiment admission and the daily
 * puzzle date shift. Each test builds its own messages, applies the functions in sequence and
 * checks the fields they leave behind. Times are offsets from one fixed noon.
 */
#include <gtest/gtest.h>

#include <vector>

#include "schema/game/ads/AdRevenueRecords.h"
#include "schema/game/competitions/ClaimedLeagueReward.h"
#include "schema/game/minigames/DailyPuzzleProgression.h"
#include "schema/game/player/DeviceToken.h"
#include "schema/game/player/ExperimentState.h"
#include "schema/game/player/ForcedPresentationState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};

// Samples are appended and the oldest dropped: 51 additions under the default limit leave 2 to 51.
TEST(AdRevenueRecordsTest, TheNewestSamplesAreKept) {
  game::AdRevenueRecords records;
  for (int i = 1; i <= 51; ++i) game::AddAdRevenueRecord(records, static_cast<float>(i), Noon.AddSeconds(i));
  ASSERT_EQ(records.records_size(), 50);
  EXPECT_EQ(records.records(0).observed_cpm(), 2.0F);
  EXPECT_EQ(records.records(49).observed_cpm(), 51.0F);
  EXPECT_EQ(game::ToDateTime(records.records(49).recorded_on()), Noon.AddSeconds(51));
  // A smaller limit trims the whole list at once, leaving 50, 51 and 52. The older timestamp does
  // not matter; order of arrival does.
  game::AddAdRevenueRecord(records, 52.0F, Noon, 3);
  ASSERT_EQ(records.records_size(), 3);
  EXPECT_EQ(records.records(0).observed_cpm(), 50.0F);
}

// The count takes samples from the front of the list: 3 averages 1, 2 and 3 to 2.0, and 50 takes
// all ten for 5.5.
TEST(AdRevenueRecordsTest, AveragesTakeTheOldestKeptSamples) {
  game::AdRevenueRecords records;
  for (int i = 1; i <= 10; ++i) game::AddAdRevenueRecord(records, static_cast<float>(i), Noon);
  EXPECT_FLOAT_EQ(game::GetAverageCpm(&records, 3), 2.0F);
  EXPECT_FLOAT_EQ(game::GetAverageCpm(&records, 50), 5.5F);
  EXPECT_FLOAT_EQ(game::GetAverageCpm(&records, 1), 1.0F);
  // A count of 0 acts like 1 here, while a null or empty record gives 0.
  EXPECT_FLOAT_EQ(game::GetAverageCpm(&records, 0), 1.0F);
  EXPECT_EQ(game::GetAverageCpm(nullptr, 5), 0.0F);
  EXPECT_EQ(game::GetAverageCpm(&game::AdRevenueRecords::default_instance(), 5), 0.0F);
}

// Levels and turns are recorded for every entry of the map, while results and viewings apply to
// the one entry passed in.
TEST(ForcedPresentationStateTest, AViewingRestartsTheWaitsButNotTheCountersOfTheDayOrDeclines) {
  game::ForcedPresentations presentations;
  game::ForcedPresentationState& itt = presentations[105208];
  // Indexing alone creates this second entry, so that the shared turn counting can be seen on it
  // too.
  presentations[105232];
  game::RecordLevelCompletedForPresentations(presentations);
  game::RecordTurnEndedForPresentations(presentations, Noon);
  game::RecordTurnEndedForPresentations(presentations, Noon.AddMinutes(5));
  game::RecordForcedPresentationResult(itt, false);
  game::RecordForcedPresentationResult(itt, false);
  EXPECT_EQ(itt.levels_since_last_forced_interstitial(), 1);
  EXPECT_EQ(itt.turns_since_last_forced_interstitial(), 2);
  EXPECT_EQ(presentations.at(105232).turns_counter(), 2);
  EXPECT_EQ(game::ToDateTime(itt.turns_last_incremented()), Noon.AddMinutes(5));

  game::RecordForcedPresentationViewed(itt, Noon.AddHours(1));
  EXPECT_EQ(game::ToDateTime(itt.last_forced_interstitial()), Noon.AddHours(1));
  EXPECT_EQ(itt.levels_since_last_forced_interstitial(), 0);
  EXPECT_EQ(itt.turns_since_last_forced_interstitial(), 0);
  // A viewing resets the levels and turns since the last one, but `turns_counter` and the streak
  // of declines go on; only an accepted result ends the streak.
  EXPECT_EQ(itt.turns_counter(), 2);
  EXPECT_EQ(itt.reject_streak(), 2);
  game::RecordForcedPresentationResult(itt, true);
  EXPECT_EQ(itt.reject_streak(), 0);
}

// From the minimum streak on, the wait is seconds * 2^(streak - 1), at most 86400. A streak of 9
// with 600 seconds would be 153600 and is cut to a day.
TEST(ForcedPresentationStateTest, DeclinesStretchTheWaitUpToADay) {
  struct Case {
    int streak;
    int minStreak;
    int seconds;
    int expected;
  };
  const Case cases[] = {
      {1, 2, 600, 600},    // below the threshold
      {2, 2, 600, 1200},   // 2^1
      {4, 2, 600, 4800},   // 2^3
      {9, 2, 600, 86400},  // capped
      {500, 2, 1, 86400},  // large streaks stay capped
      {3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streak);
    EXPECT_EQ(game::GetRejectStretchedSeconds(c.streak, c.minStreak, c.seconds), c.expected);
  }
}

// Devices are matched by their id, so the third call updates the first entry in place: its token
// changes, its platform stays ios, and no third entry appears.
TEST(DeviceTokenTest, AKnownDeviceKeepsItsPlatformAndGetsTheNewToken) {
  google::protobuf::RepeatedPtrField<game::DeviceToken> tokens;
  game::RecordDeviceToken(tokens, "device-a", "token-1", "ios");
  game::RecordDeviceToken(tokens, "device-b", "token-2", "android");
  game::RecordDeviceToken(tokens, "device-a", "token-3", "android");
  ASSERT_EQ(tokens.size(), 2);
  EXPECT_EQ(tokens.Get(0).token(), "token-3");
  EXPECT_EQ(tokens.Get(0).platform(), "ios");
  EXPECT_EQ(tokens.Get(1).idfa(), "device-b");
}

game::Grant MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

// The two grants of 105191 merge into one of 150 at the place of the first, though another
// resource lies between them.
TEST(ClaimedLeagueRewardTest, ResourcesAreSummedPerResourceAndOtherGrantsKeptInOrder) {
  const std::vector<game::Grant> applied = {
      MakeGrant(game::ResourceGrant, 105191, 100), MakeGrant(game::LeagueBoosterGrant, 105250, 1),
      MakeGrant(game::ResourceGrant, 111966, 2),   MakeGrant(game::ResourceGrant, 105191, 50),
      MakeGrant(game::TileStyleGrant, 111719, 1),
  };
  const game::ClaimedLeagueReward reward = game::MakeClaimedLeagueReward(31, 4, "top ten", applied);
  EXPECT_EQ(reward.season(), 31);
  EXPECT_EQ(reward.position(), 4);
  EXPECT_EQ(reward.note(), "top ten");
  ASSERT_EQ(reward.resource_grants_size(), 2);
  EXPECT_EQ(reward.resource_grants(0).grant_subject_id(), 105191);
  EXPECT_EQ(reward.resource_grants(0).grant_amount(), 150);
  EXPECT_EQ(reward.resource_grants(1).grant_amount(), 2);
  ASSERT_EQ(reward.other_grants_size(), 2);
  EXPECT_EQ(reward.other_grants(0).grant_type(), game::LeagueBoosterGrant);
  EXPECT_EQ(reward.other_grants(1).grant_type(), game::TileStyleGrant);
  EXPECT_EQ(game::MakeClaimedLeagueReward(32, 1, "", {}).resource_grants_size(), 0);
}

// First consideration admits a roll up to and including the rate, while the later check needs the
// roll to be strictly below it. At 25 and 25 the two therefore differ.
TEST(ExperimentStateTest, ARollEqualToTheRateIsAdmittedOnceAndNeverAgain) {
  game::ExperimentState state;
  state.set_hash_roll(25.0F);
  EXPECT_TRUE(game::IsAdmittedAtFirstConsideration(25.0F, 25.0F));
  EXPECT_FALSE(game::DoesExperimentApply(state, 25.0F));
  EXPECT_TRUE(game::IsAdmittedAtFirstConsideration(24.9F, 25.0F));
  EXPECT_TRUE(game::DoesExperimentApply(state, 25.5F));
  EXPECT_FALSE(game::IsAdmittedAtFirstConsideration(25.1F, 25.0F));
}

// Without a progression the call does nothing and does not create one. With one, the steps add up
// and may go below zero: 1 + 1 - 5 = -3.
TEST(DailyPuzzleProgressionTest, TheDeveloperShiftNeedsAProgression) {
  game::Player player;
  game::AdvanceDailyPuzzle(player, 1);
  EXPECT_FALSE(player.has_daily_puzzle_progression());
  player.mutable_daily_puzzle_progression();
  game::AdvanceDailyPuzzle(player, 1);
  game::AdvanceDailyPuzzle(player, 1);
  EXPECT_EQ(player.daily_puzzle_progression().admin_date_offset(), 2);
  game::AdvanceDailyPuzzle(player, -5);
  EXPECT_EQ(player.daily_puzzle_progression().admin_date_offset(), -3);
}

}  // namespace
