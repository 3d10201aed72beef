/*
 * Tests how the ad frequency document is loaded and how players are paced by it. The tests feed
 * JSON text to LoadRuntimeConfiguration, then query the manager with hand-built players and fixed
 * times, so neither GameState nor the device clock decides a result. Most work from kFullDefault,
 * whose differing steps reveal which bucket was chosen. Where a load is meant to fail, the log is
 * checked along with the resulting state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "features/ads/AdMediationManager.h"
#include "game/player/player.pb.h"
#include "platform/ads/StandInAds.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;

// Six valid buckets; the steps differ so the winner of a lookup is visible.
constexpr const char* kFullDefault = R"({
  "LowProgression": {"Steps": 2, "Interval": 100},
  "MediumProgression": {"Steps": 4, "Interval": 200},
  "HighProgression": {"Steps": 6, "Interval": 300},
  "LowEngagement": {"Steps": 3, "Interval": 110},
  "MediumEngagement": {"Steps": 5, "Interval": 210},
  "HighEngagement": {"Steps": 7, "Interval": 310}})";

// `extra` is pasted right after the buckets value, so it has to begin with a comma and holds
// further keys of the AdFrequency block.
std::string Document(const std::string& buckets, const std::string& extra = "") {
  return R"({"AdFrequency": {"Buckets": )" + buckets + extra + "}}";
}

class AdMediationManagerFrequencyTest : public ::testing::Test {
 protected:
  AdMediationManagerFrequencyTest() : sdk_(Platform::Ads::StandInAdsSettings{}), manager_(sdk_, {}) {}

  AdMediationManager& Manager() { return manager_; }

  // In these tests totalLevels moves the progression bucket and the step count, while levelsToday
  // moves the engagement bucket.
  static game::Player PlayerWith(std::int32_t totalLevels, std::int32_t levelsToday) {
    game::Player player;
    player.mutable_player_history()->set_total_levels_completed(totalLevels);
    player.set_daily_levels_completed(levelsToday);
    return player;
  }

  // Declared before manager_, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the ads object outlives the manager.
  Platform::Ads::StandInAds sdk_;
  AdMediationManager manager_;
};

TEST_F(AdMediationManagerFrequencyTest, ADefaultSetNeedsAllSixValidBuckets) {
  struct Case {
    const char* name;
    std::string lastBucket;  // replaces HighEngagement
    bool enabled;
    const char* error;
  };
  // Five buckets stay valid in every case and only the sixth varies, so one rejected bucket is
  // enough to fall below the required six. A misspelt name counts as missing, and zero, negative
  // or fractional numbers make a tuning invalid.
  const std::vector<Case> cases = {
      {"all six", R"("HighEngagement": {"Steps": 7, "Interval": 310})", true, nullptr},
      {"missing", R"("HighEngagemnt": {"Steps": 7, "Interval": 310})", false, "Unknown bucket type HighEngagemnt"},
      {"steps 0", R"("HighEngagement": {"Steps": 0, "Interval": 310})", false,
       "Failed to parse tuning set for HighEngagement tuning was invalid"},
      {"interval 0", R"("HighEngagement": {"Steps": 7, "Interval": 0})", false,
       "Failed to parse tuning set for HighEngagement tuning was invalid"},
      {"negative", R"("HighEngagement": {"Steps": -7, "Interval": 310})", false,
       "Failed to parse tuning set for HighEngagement tuning was invalid"},
      {"fraction", R"("HighEngagement": {"Steps": 2.5, "Interval": 310})", false,
       "Failed to parse tuning set for HighEngagement tuning was invalid"},
      {"not an object", R"("HighEngagement": 7)", false, "Failed to parse bucket settings for HighEngagement"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own sink, SDK and manager. Loads merge into earlier state, so a shared
    // manager would carry buckets from one case into the next.
    Engine::TestLogSink logs;
    Platform::Ads::StandInAds sdk{Platform::Ads::StandInAdsSettings{}};
    AdMediationManager manager(sdk, {});
    std::string buckets = kFullDefault;
    // Cuts out the key and its value up to the inner closing brace and leaves the outer brace in
    // place. The length comes from a second copy of the text, which must match the entry in
    // kFullDefault character for character.
    buckets.replace(buckets.find(R"("HighEngagement")"),
                    std::string(R"("HighEngagement": {"Steps": 7, "Interval": 310})").size(), c.lastBucket);
    manager.LoadRuntimeConfiguration(Document(R"({"Default": )" + buckets + "}"));
    EXPECT_EQ(manager.RunTimeFrequencyEnabled(), c.enabled);
    // Two messages are expected: one naming the bad bucket, and one saying that runtime ads were
    // disabled because of it.
    if (c.error != nullptr) {
      EXPECT_FALSE(logs.Matching(c.error).empty());
      EXPECT_FALSE(
          logs.Matching("Disabling runtime ads as we did not correctly map all progression and engagement buckets")
              .empty());
    }
  }
}

TEST_F(AdMediationManagerFrequencyTest, DocumentsWithoutAUsableBlockLoadNothing) {
  Engine::TestLogSink logs;
  // None of these reaches the frequency loader: they are empty, malformed, not an object, without
  // the block, or have a block of the wrong type. The faux count of 0 proves it, since a loaded
  // block without that key would have set -1.
  for (const char* raw : {"", "not json", "[1, 2]", R"({"GameSpecific": {}})", R"({"AdFrequency": 3})"}) {
    Manager().LoadRuntimeConfiguration(raw);
    EXPECT_FALSE(Manager().RunTimeFrequencyEnabled()) << raw;
    EXPECT_EQ(Manager().FauxInterstitialCount, 0) << raw;
  }
  // A block without a default set is loaded but not usable.
  Manager().LoadRuntimeConfiguration(R"({"AdFrequency": {"FauxRewardedVideoCount": 3, "Buckets": {"DE": 1}}})");
  // Here the block is read, so the faux count becomes 3 and the absent daily minimum becomes -1,
  // but DE is a number and is skipped, which leaves no tuning set at all.
  EXPECT_FALSE(Manager().RunTimeFrequencyEnabled());
  EXPECT_EQ(Manager().FauxInterstitialCount, 3);
  EXPECT_EQ(Manager().MinDailyInterstitialViews, -1);
  EXPECT_FALSE(logs.Matching("Failed to parse runtime ad tuning for DE").empty());
  // With no default set and no country, both bucket lookups are null, so there is no tuning and
  // therefore no forced ad.
  EXPECT_FALSE(Manager().GetPlayerAdTuning(PlayerWith(0, 0), std::nullopt).has_value());
  EXPECT_FALSE(Manager().ShouldShowRuntimeAd(PlayerWith(0, 0), std::nullopt, DateTime::UtcNow()));
  EXPECT_FALSE(logs.Matching("Failed to map player ad tuning - no runtime ads can be shown").empty());
}

TEST_F(AdMediationManagerFrequencyTest, ThePlayersBucketComesFromLevelsCountryAndTheLargerSteps) {
  // DE and FR each define a single bucket, which lets the cases show that a country replaces only
  // that bucket and takes the others from the default set.
  Manager().LoadRuntimeConfiguration(Document(std::string(R"({"Default": )") + kFullDefault + R"(,
      "DE": {"HighEngagement": {"Steps": 9, "Interval": 50}},
      "FR": {"LowProgression": {"Steps": 3, "Interval": 60}}})",
                                              R"(, "EngagementThresholds": [0, 2, 6], "ProgressionThresholds": [0])"));
  ASSERT_TRUE(Manager().RunTimeFrequencyEnabled());
  struct Case {
    std::int32_t total;
    std::int32_t today;
    std::optional<std::string> country;
    const char* expected;
  };
  // Traced for 11 levels in total and none today in DE: engagement is low, which DE lacks, so the
  // default 3 steps apply; progression is high with 6 steps, and 6 > 3 selects
  // Default_HighProgression. With 7 levels today, DE's own 9 steps beat that 6.
  const std::vector<Case> cases = {
      // Engagement cuts 2 and 6 (exclusive); progression falls back to 5 and 10.
      {0, 2, std::nullopt, "Default_LowEngagement - 3 or 110s"},
      {0, 3, std::nullopt, "Default_MediumEngagement - 5 or 210s"},
      {0, 6, std::nullopt, "Default_MediumEngagement - 5 or 210s"},
      {0, 7, std::nullopt, "Default_HighEngagement - 7 or 310s"},
      {6, 0, std::nullopt, "Default_MediumProgression - 4 or 200s"},
      {11, 0, std::nullopt, "Default_HighProgression - 6 or 300s"},
      {11, 7, std::nullopt, "Default_HighEngagement - 7 or 310s"},
      // The country's engagement bucket with the default progression bucket.
      {11, 7, "DE", "DE_HighEngagement - 9 or 50s"},
      {11, 0, "DE", "Default_HighProgression - 6 or 300s"},
      // Equal steps (3 and 3): the engagement bucket.
      {0, 0, "FR", "Default_LowEngagement - 3 or 110s"},
      {0, 0, "US", "Default_LowEngagement - 3 or 110s"},
  };
  for (const auto& c : cases) {
    const auto tuning = Manager().GetPlayerAdTuning(PlayerWith(c.total, c.today), c.country);
    ASSERT_TRUE(tuning.has_value());
    // The description holds the set, bucket, steps and interval, so one comparison shows both
    // where the tuning came from and what it contains.
    EXPECT_EQ(tuning->Describe(), c.expected) << c.total << "/" << c.today << " " << c.country.value_or("-");
  }
}

TEST_F(AdMediationManagerFrequencyTest, AForcedInterstitialIsDueByDailyMinimumStepsOrTime) {
  Manager().LoadRuntimeConfiguration(
      Document(std::string(R"({"Default": )") + kFullDefault + "}", R"(, "MinDailyInterstitialViews": 2)"));
  // A fixed time passed in by hand makes the interval cases exact to the half second.
  const DateTime now(2026, 3, 1, 12, 0, 0, Common::DateTimeKind::Utc);
  struct Case {
    const char* name;
    std::int32_t dailyCount;
    std::int32_t stepsSince;
    std::optional<double> secondsSince;
    bool expected;
  };
  // Low/Low: LowEngagement (3 steps, 110 s) wins over LowProgression (2 steps).
  const std::vector<Case> cases = {
      {"beneath the daily minimum", 1, 0, 1.0, true},
      {"never forced", 2, 0, std::nullopt, true},
      {"steps reached", 2, 3, 1.0, true},
      {"steps short, time short", 2, 2, 109.5, false},
      {"interval reached", 2, 0, 110.0, true},
  };
  // The single false case has every route closed: a daily count of 2 is not below 2, 2 steps are
  // fewer than 3, and 109.5 seconds are less than 110. Each other case opens one route.
  for (const auto& c : cases) {
    game::Player player = PlayerWith(3, 0);
    player.set_ads_daily_interstitial_count(c.dailyCount);
    // The player has 3 levels in total, so the step count is 3 and subtracting gives the wanted
    // distance: for stepsSince 2 the last forced count is 1, and 3 - 1 = 2.
    player.set_ads_last_forced_step_count(3 - c.stepsSince);
    // Without a value the timestamp stays unset, which is how the code recognises a player who has
    // never been forced an ad.
    if (c.secondsSince)
      *player.mutable_ads_last_forced_timestamp() = game::ToTimestamp(now.AddSeconds(-*c.secondsSince));
    EXPECT_EQ(Manager().ShouldShowRuntimeAd(player, std::nullopt, now), c.expected) << c.name;
  }
}

TEST_F(AdMediationManagerFrequencyTest, TheHighCpmPacingIsFixedAtThreeLevelsOrTwoMinutes) {
  const DateTime now(2026, 3, 1, 12, 0, 0, Common::DateTimeKind::Utc);
  // Called on the class with no document loaded, since this tuning is built into the code.
  EXPECT_EQ(AdMediationManager::GetPlayerHighCPMAdTuning().Describe(), "HighCPM - 3 or 120s");
  game::Player player = PlayerWith(10, 0);
  // No high CPM timestamp has been set yet, so the player is due at once.
  EXPECT_TRUE(AdMediationManager::ShouldShowHighCPMRuntimeAd(player, now));
  // Leaves 10 - 8 = 2 steps and 119 seconds, one short of each limit, so neither route is open.
  // One more second reaches 120 and opens the time route.
  player.set_highcpm_ads_last_forced_step_count(8);
  *player.mutable_highcpm_ads_last_forced_timestamp() = game::ToTimestamp(now.AddSeconds(-119));
  EXPECT_FALSE(AdMediationManager::ShouldShowHighCPMRuntimeAd(player, now));
  EXPECT_TRUE(AdMediationManager::ShouldShowHighCPMRuntimeAd(player, now.AddSeconds(1)));
  // Now 10 - 7 = 3 steps reach the limit while the time is still 119 seconds, so the step route
  // alone makes the ad due.
  player.set_highcpm_ads_last_forced_step_count(7);
  EXPECT_TRUE(AdMediationManager::ShouldShowHighCPMRuntimeAd(player, now));
}

TEST_F(AdMediationManagerFrequencyTest, ALaterLoadKeepsCountriesAndReplacesThresholds) {
  Manager().LoadRuntimeConfiguration(Document(
      std::string(R"({"Default": )") + kFullDefault + R"(, "DE": {"HighEngagement": {"Steps": 9, "Interval": 50}}})",
      R"(, "EngagementThresholds": [0, 1, 2])"));
  // The second document has neither a default set nor thresholds. The feature stays enabled
  // because the full default set of the first load is kept, and DE and FR together make two
  // countries, but the missing threshold key empties the list.
  Manager().LoadRuntimeConfiguration(Document(R"({"FR": {"LowEngagement": {"Steps": 1, "Interval": 5}}})"));
  EXPECT_TRUE(Manager().RunTimeFrequencyEnabled());
  EXPECT_EQ(Manager().CountryTuning.size(), 2U);
  EXPECT_TRUE(Manager().EngagementThresholds.empty());
}

}  // namespace
}  // namespace Vevidu::Game
