/*
 * Checks how a user's id, country and settings decide whether an analytics event fires and which
 * rate is reported with it. The id becomes a compare value from 0 up to 100, and an event fires
 * when that value lies under its rate. The table rows each drive a new sampler in one order:
 * country, Init, user id, settings, then the count whose outcome they compare. The later tests pin
 * the id conversion, a settings section that fails half way, and the same rules seen through an
 * AnalyticsManager with two back ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "common/hub/GameState.h"
#include "common/hub/testing/HubScope.h"
#include "features/analytics/AmplitudeAnalyticsProvider.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/PermissiveAnalyticsSampler.h"
#include "features/analytics/UserPercentageAnalyticsSampler.h"
#include "platform/analytics/AmplitudeClient.h"

namespace Vevidu::Game {
namespace {

using Platform::Analytics::AmplitudeClient;

// Ids whose compare values the rows name: the last two digits are the whole
// part, the digits before them read backwards the decimals.
constexpr std::int64_t Value21_34 = 4321;
// Whole part 09 and decimals 5 give 9.5, just under the base rate of 10 that the rows set.
constexpr std::int64_t Value9_5 = 509;
// Whole part 10 and decimals 2 give 10.2, just over that base rate, so the two ids bracket it.
constexpr std::int64_t Value10_2 = 210;
// At 99.99 this user passes at a rate of 100 and fails at a rate of 50, which makes it the
// strictest id for rows that expect everyone to be let in.
constexpr std::int64_t Value99_99 = 9999;

// One row: the inputs for a new sampler and the three answers expected from it.
struct SamplingCase {
  const char* name;
  const char* settings;  // the product-analytics section, or null for the defaults
  // Without a value SetUserId is not called, and the sampler then fires even "dau", which is off
  // by default, at 100.
  std::optional<std::int64_t> userId;
  // Empty stands for a country not known yet; modifiers listed under "UNKNOWN" then apply.
  std::optional<std::string> country;
  const char* action;
  bool fires;
  float sample;  // the rate the sampler reports, fired or not
  // Follows the user's value against the wildcard rate, not the action counted: at base rate 10
  // the 10.2 user is globally sampled even in the row where the purchase event fires at 100. The
  // rows with sampling disabled expect false.
  bool globallySampled;
};

const SamplingCase kCases[] = {
    {"DauIsOffByDefault", nullptr, Value21_34, {}, "dau", false, 0, false},
    {"WalletIsOffByDefault", nullptr, Value21_34, {}, "econ_wallet", false, 0, false},
    {"PurchasesReachEveryUserBelow100", nullptr, Value99_99, {}, "iap_transaction_completed", true, 100, false},
    {"UnlistedEventsUseTheWildcard", nullptr, Value99_99, {}, "game_started", true, 100, false},
    {"ListedAtFiveStaysFive", nullptr, Value21_34, {}, "load_complete", false, 5, false},
    {"NoUserYetFiresEverything", nullptr, std::nullopt, {}, "dau", true, 100, false},
    {"BaseRateLetsALowUserIn", R"({"BaseSampleRate": 10})", Value9_5, {}, "game_started", true, 10, false},
    {"BaseRateKeepsAHighUserOut", R"({"BaseSampleRate": 10})", Value10_2, {}, "game_started", false, 10, true},
    {"BaseRateLeavesListedEvents",
     R"({"BaseSampleRate": 10})",
     Value10_2,
     {},
     "iap_transaction_completed",
     true,
     100,
     true},
    {"ANegativeBaseRateIsIgnored", R"({"BaseSampleRate": -5})", Value21_34, {}, "game_started", true, 100, false},
    {"CountryHalvesTheRate", R"({"CountryModifiers": {"DE": 0.5},
        "CountrySamplingExclusionActions": ["iap_transaction_completed"]})",
     Value21_34, "DE", "game_started", true, 50, false},
    {"CountryHalvesAListedRate", R"({"CountryModifiers": {"DE": 0.5}})", Value21_34, "DE", "load_complete", false, 2.5F,
     false},
    {"ExcludedEventKeepsItsRate", R"({"CountryModifiers": {"DE": 0.5},
        "CountrySamplingExclusionActions": ["iap_transaction_completed"]})",
     Value99_99, "DE", "iap_transaction_completed", true, 100, true},
    {"OtherCountriesKeepTheirRate", R"({"CountryModifiers": {"DE": 0.5}})", Value99_99, "FR", "game_started", true, 100,
     false},
    {"NoGeoReadsAsUnknown", R"({"CountryModifiers": {"UNKNOWN": 0}})", Value21_34, {}, "game_started", false, 0, true},
    {"ASamplerSetsItsAction",
     R"({"Samplers": [{"Rate": 50, "Action": "fps"}, {"Action": "dau"}]})",
     Value21_34,
     {},
     "fps",
     true,
     50,
     false},
    {"ASamplerWithoutRateChangesNothing",
     R"({"Samplers": [{"Rate": 50, "Action": "fps"}, {"Action": "dau"}]})",
     Value21_34,
     {},
     "dau",
     false,
     0,
     false},
    {"ASamplerWithoutActionSetsTheWildcard",
     R"({"Samplers": [{"Rate": 20}]})",
     Value21_34,
     {},
     "game_started",
     false,
     20,
     true},
    {"DisabledLetsNothingThrough",
     R"({"Enabled": false})",
     Value21_34,
     {},
     "iap_transaction_completed",
     false,
     0,
     false},
    {"ANonBooleanEnabledDisables", R"({"Enabled": "yes"})", Value21_34, {}, "game_started", false, 0, false},
};

class AnalyticsSamplingTest : public ::testing::TestWithParam<SamplingCase> {
 protected:
  // As a fixture member it exists before the test body runs and is destroyed after it, so it spans
  // the write to GameState and the sampler's whole life.
  HubScope hubs_;
};

TEST_P(AnalyticsSamplingTest, TheSamplerDecidesAndReportsTheRate) {
  const SamplingCase& c = GetParam();
  // Written for each row, even when empty, so that a country set by an earlier row cannot decide
  // this one.
  GameState::SetGeoIpCountryIso(c.country);
  UserPercentageAnalyticsSampler sampler;
  sampler.Init();
  if (c.userId) sampler.SetUserId(*c.userId);
  // The ordered variant keeps the keys as written in the text; the default nlohmann type would
  // sort them.
  if (c.settings) sampler.LoadInstrumentConfiguration(nlohmann::ordered_json::parse(c.settings));

  // No row expects -1, so a sampler that leaves the rate unwritten fails the comparison below,
  // also when the event does not fire.
  float sample = -1;
  EXPECT_EQ(sampler.ShouldFireCount(c.action, sample), c.fires);
  EXPECT_FLOAT_EQ(sample, c.sample);
  EXPECT_EQ(sampler.IsGloballySampled(), c.globallySampled);
}

// The row's name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsSamplingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyticsCompareValueTest, TheLastTwoDigitsAreTheWholeAndTheRestReversedTheDecimals) {
  const struct {
    // 123456789 splits into 89 and 1234567, which reversed gives 89.7654321. 100 has the whole
    // part 00 and the single decimal 1, hence 0.1. An id below 100 has no decimals, and a negative
    // id counts like its positive twin.
    std::int64_t id;
    float value;
  } cases[] = {{42, 42}, {123456789, 89.7654321F}, {4321, 21.34F}, {7, 7}, {100, 0.1F}, {-4321, 21.34F}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(UserPercentageAnalyticsSampler::CompareValueOf(c.id), c.value) << c.id;

  UserPercentageAnalyticsSampler sampler(123456789);
  sampler.Init();
  float sample = 0;
  // The user's value is about 89.77, so a rate of 89 keeps the event back and 89.8 lets it
  // through: the decimals take part in the decision.
  sampler.AddOrOverwriteConfig(StatsAction::game_started, 89);
  EXPECT_FALSE(sampler.ShouldFireCount("game_started", sample));
  sampler.AddOrOverwriteConfig(StatsAction::game_started, 89.8F);
  EXPECT_TRUE(sampler.ShouldFireCount("game_started", sample));
}

TEST(AnalyticsSamplingSettingsTest, AModifierThatIsNoNumberStopsTheSectionThere) {
  HubScope hubs;
  GameState::SetGeoIpCountryIso(std::string("DE"));
  UserPercentageAnalyticsSampler sampler(Value21_34);
  sampler.Init();
  // Key order carries this test: the base rate comes before the bad modifier and the sampler list
  // after it, and only an ordered parse preserves that.
  const auto settings = nlohmann::ordered_json::parse(
      R"({"BaseSampleRate": 40, "CountryModifiers": {"DE": "half"}, "Samplers": [{"Rate": 50, "Action": "fps"}]})");
  EXPECT_THROW(sampler.LoadInstrumentConfiguration(settings), std::invalid_argument);

  float sample = 0;
  EXPECT_TRUE(sampler.ShouldFireCount("game_started", sample));
  EXPECT_FLOAT_EQ(sample, 40) << "keys before the bad one apply";
  // Had the "Samplers" entry been applied, fps would stand at 50 and the value 21.34 would pass.
  EXPECT_FALSE(sampler.ShouldFireCount("fps", sample));
  EXPECT_FLOAT_EQ(sample, 1) << "keys after it do not";

  // The second load builds on the first: the base rate of 40 is still in force, and the modifier
  // "0.5" halves it to 20, now below the user's 21.34.
  sampler.LoadInstrumentConfiguration(nlohmann::ordered_json::parse(R"({"CountryModifiers": {"DE": "0.5"}})"));
  EXPECT_FALSE(sampler.ShouldFireCount("game_started", sample));
  EXPECT_FLOAT_EQ(sample, 20) << "a number's text is a number";
}

// The path through the manager: the product-analytics section reaches the
// per-user back end, `sample` and `is_globally_sampled` travel with it, and
// the permissive back end beside it gets everything at 100.
TEST(AnalyticsSamplingManagerTest, EachBackEndSamplesByItsOwnSectionAndReportsItsRate) {
  HubScope hubs;
  AmplitudeClient client;
  AnalyticsManager manager({});
  manager.AddProvider(std::make_unique<AmplitudeAnalyticsProvider>(client, "test-key"),
                      std::make_unique<UserPercentageAnalyticsSampler>());
  AmplitudeClient other;
  manager.AddProvider(std::make_unique<AmplitudeAnalyticsProvider>(other, "other-key"),
                      std::make_unique<PermissiveAnalyticsSampler>());
  manager.SetUserId(Value10_2);
  // At a base rate of 10 the first back end drops game_started for the 10.2 user but keeps the
  // purchase event, which is listed at 100. Disabling "Firebase" stops neither of the two back
  // ends here.
  manager.LoadInstrumentationConfiguration(
      nlohmann::ordered_json::parse(R"({"Amplitude": {"BaseSampleRate": 10}, "Firebase": {"Enabled": false}})"));

  manager.Count(StatsAction::game_started, {});
  manager.Count(StatsAction::iap_transaction_completed, {});

  ASSERT_EQ(client.Events().size(), 1u);
  EXPECT_EQ(client.Events()[0].type, "iap_transaction_completed");
  // The rate is expected as the first property of the event, ahead of others that may follow.
  const auto& sample = client.Events()[0].properties.at(0);
  EXPECT_EQ(sample.first, "sample");
  EXPECT_EQ(sample.second, AmplitudeClient::EventValue(100.0F)) << "the rate is single precision";
  ASSERT_EQ(other.Events().size(), 2u) << "the other back end's sampler lets everything through";

  // A user property can be sent several times, so only the latest value counts. A key that was
  // never sent gives an empty optional, which equals no expected value and fails the check.
  auto lastOf = [](const AmplitudeClient& sdk, const std::string& key) {
    std::optional<AmplitudeClient::UserValue> last;
    for (const auto& update : sdk.UserPropertyUpdates()) {
      for (const auto& [name, value] : update) {
        if (name == key) last = value;
      }
    }
    return last;
  };
  EXPECT_EQ(lastOf(client, "is_globally_sampled"), AmplitudeClient::UserValue(true));
  EXPECT_EQ(lastOf(client, "global_sample"), AmplitudeClient::UserValue(10.0F));
  EXPECT_EQ(lastOf(other, "is_globally_sampled"), AmplitudeClient::UserValue(false));
  EXPECT_TRUE(client.Refusals().empty());
}

}  // namespace
}  // namespace Vevidu::Game
