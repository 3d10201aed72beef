/*
 * Checks the player's spending totals, ad revenue records, ad-disabled reasons and related state
 * against a test bed with a small content pack. The fixture registers a fake adjust service and a
 * fake remote configuration in the service locator, which is where the player code looks them up.
 * Tests set up state by writing to the player record directly, call one or more player methods,
 * and then read the record, the values the fakes collected or the test log. Expected amounts
 * follow from the prices in the content pack, so changing a price there means changing the numbers
 * in the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IRemoteConfiguration.h"
#include "player/rules/BuildConstants.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/shop/SubscriptionState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;

constexpr std::int32_t kBundle = 120501;
constexpr std::int32_t kVip = 120502;  // a premium subscription with three free days
constexpr std::int32_t kVipNoTrial = 120503;

// Stores each reported amount and event token in order, so tests can compare whole sequences. The
// three tokens differ from each other, which lets an expected list show which getter was used.
class FakeAdjust : public IAdjustManager {
 public:
  std::string InstallNetwork() const override { return ""; }
  std::string InstallCampaign() const override { return ""; }
  void LogSubscriptionRevenue(double amount, const std::string& currency) override {
    // std::to_string prints a double with six decimals, so 5.0 is stored as "5.000000 USD".
    SubscriptionRevenue.push_back(std::to_string(amount) + " " + currency);
  }
  void LogAdsRevenue(double amount, const std::string& currency) override {
    AdsRevenue.push_back(std::to_string(amount) + " " + currency);
  }
  void LogEvent(const std::string& eventToken) override { Events.push_back(eventToken); }
  void LogMatchComplete() override {}
  std::string AdRevMilestoneToken() const override { return "mile01"; }
  std::string FirstRewardedAdToken() const override { return "first1"; }
  std::string RewardedAdToken() const override { return "rewrd1"; }

  std::vector<std::string> SubscriptionRevenue;
  std::vector<std::string> AdsRevenue;
  std::vector<std::string> Events;
};

// Falls back to the caller's default for a name not in Values, as the player code expects. Tests
// may add a value halfway through, because the map is read on each call.
class FakeRemoteConfiguration : public IRemoteConfiguration {
 public:
  std::int32_t GetInt(const std::string& name, std::int32_t defaultVal) const override {
    const auto found = Values.find(name);
    return found != Values.end() ? found->second : defaultVal;
  }
  std::map<std::string, std::int32_t> Values;
};

// Every product gets the main subscription group and a 30-day duration, the bundle included. The
// bundle is only passed to TrackPurchase, which reads its name and price.
void AddProduct(TestContentPack& pack, std::int32_t id, const std::string& name, std::int32_t msrp,
                std::int32_t freeDays) {
  auto& iap = *pack.Add(id, name).mutable_components()->mutable_iap();
  iap.set_msrp_pennies(msrp);
  iap.set_subscription_group_id(BuildConstants::MainSubscriptionGroupId);
  iap.set_subscription_duration_days(30);
  iap.set_free_promotion_duration_days(freeDays);
}

// Holds what the tests need and leaves out an ad bar template, which the pacing test relies on to
// see a null result.
TestContentPack Content() {
  TestContentPack pack;
  pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning")
      .mutable_components()
      ->mutable_global_tuning()
      ->set_subscriber_reward_grant_frequency_seconds(86400);
  TestResources::Add(pack, KnownETs::Coins, 0, 100000);
  AddProduct(pack, kBundle, "e_bundle", 1999, 0);
  AddProduct(pack, kVip, "e_vip", 999, 3);
  AddProduct(pack, kVipNoTrial, "e_vip_monthly", 500, 0);
  // The is_forced mark lets the pacing test tell that it received this component.
  pack.Add(KnownETs::InterstitialAdEtid, "e_forced_itt").mutable_components()->mutable_ad_tuning()->set_is_forced(true);
  return pack;
}

class PlayerSpendingTest : public ::testing::Test {
 protected:
  PlayerSpendingTest() : bed(Content()) {
    // The locator is given plain pointers to fixture members. The constructor body runs after the
    // members are built, so both fakes are complete by then.
    ServiceLocator::SetAdjust(&adjust);
    ServiceLocator::SetRemoteConfiguration(&configuration);
  }

  Player& ThePlayer() { return bed.Player(); }
  game::Player& Record() { return bed.Record(); }
  // Writes an active subscription straight into the record without a purchase, so no revenue is
  // reported. Tests pass the current UTC time as firstCreated, and Player::IsTrialActive compares
  // with the same clock, so a product with three free days is inside its trial.
  void Subscribe(std::int32_t product, DateTime firstCreated) {
    game::ActivateSubscription(*Record().mutable_subscriptions(), ThePlayer().Subscriptions(), product, 1'900'000'000,
                               "", "sub", firstCreated);
  }
  // The returned pointers lead into bed.Stats.Counts, so they must not be used after that
  // container is cleared.
  std::vector<const FakeStats::CountCall*> Counted(StatsAction action) {
    std::vector<const FakeStats::CountCall*> counted;
    for (const auto& count : bed.Stats.Counts) {
      if (count.Action == action) counted.push_back(&count);
    }
    return counted;
  }

  PlayerTestBed bed;
  FakeAdjust adjust;
  FakeRemoteConfiguration configuration;
  Engine::TestLogSink log;
};

TEST_F(PlayerSpendingTest, AdRevenueCountsOneMilestonePerHalfDollarMarkCrossed) {
  struct Case {
    double from, revenue;
    std::size_t milestones;
  };
  // The cases cover no mark, one mark (0.30 to 0.60 passes 0.5), several marks in one step (0.40
  // to 1.60 passes 0.5, 1.0 and 1.5) and a zero revenue while standing on a mark, which must not
  // count it again.
  for (const Case c : {Case{0.0, 0.30, 0}, Case{0.30, 0.30, 1}, Case{0.40, 1.20, 3}, Case{1.0, 0.0, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.revenue));
    Record().set_lifetime_ads_rev_dollars(c.from);
    // Counts and events are cleared so that each case sees only its own. AdsRevenue is left to
    // grow, and the check after the loop uses it to show that every case was reported, the zero
    // one too.
    bed.Stats.Counts.clear();
    adjust.Events.clear();

    ThePlayer().TrackAdsRevenue(c.revenue, "USD");

    EXPECT_DOUBLE_EQ(ThePlayer().GetTotalLifetimeAdsRevDollars(), c.from + c.revenue);
    const auto milestones = Counted(StatsAction::ad_rev_milestone);
    ASSERT_EQ(milestones.size(), c.milestones);
    for (const auto* milestone : milestones) {
      EXPECT_EQ(std::get<std::string>(milestone->Properties.at(StatsProp::currency)), "USD");
      EXPECT_DOUBLE_EQ(std::get<double>(milestone->Properties.at(StatsProp::value)), 0.5);
    }
    EXPECT_EQ(adjust.Events, std::vector<std::string>(c.milestones, "mile01"));
  }
  EXPECT_EQ(adjust.AdsRevenue.size(), 4u);
}

TEST_F(PlayerSpendingTest, CpmObservationsKeepTheNewestWindowPerCategory) {
  const DateTime now = bed.Time.GameTime();
  // Even values count as high CPM. From 1 to 51 there are 25 even and 26 odd numbers, so the two
  // suffixed categories stay below the window of 50, while the plain one receives 51 values and
  // loses the first.
  for (int i = 1; i <= 51; ++i) ThePlayer().RecordAdRevenue("itt", static_cast<float>(i), now, i % 2 == 0);
  const auto& records = Record().ad_revenue_records();
  EXPECT_EQ(records.at("itt").records_size(), 50);
  EXPECT_FLOAT_EQ(records.at("itt").records(0).observed_cpm(), 2.0f) << "the oldest went";
  EXPECT_EQ(records.at("itt_high").records_size(), 25);
  EXPECT_EQ(records.at("itt_default").records_size(), 26);

  // Passing true for isHighCPM shows that the flag adds no suffixed category for banners.
  ThePlayer().RecordAdRevenue("banner", 3.0f, now, true);
  EXPECT_TRUE(records.contains("banner"));
  EXPECT_FALSE(records.contains("banner_high")) << "banners are kept only under their own name";

  // Lowering the limit takes effect on the next observation, which cuts the list from 50 entries
  // to 3: 50, 51 and 100. The average over two samples is then 50.5, which leaves out the newest
  // value.
  configuration.Values["ad_cpm_samples"] = 3;
  ThePlayer().RecordAdRevenue("itt", 100.0f, now, false);
  ASSERT_EQ(records.at("itt").records_size(), 3);
  EXPECT_FLOAT_EQ(ThePlayer().GetAverageCPM("itt", 2), (50.0f + 51.0f) / 2) << "the oldest two of the window";
}

TEST_F(PlayerSpendingTest, PurchasesAddTheirListPricesAndCounters) {
  const auto* bundle = ThePlayer().GetEntityTemplateById(kBundle);
  ThePlayer().TrackPurchase(*bundle);
  ThePlayer().TrackPurchase(*bundle);
  (*Record().mutable_counters())["purchased_"] = 1;
  (*Record().mutable_counters())["purchase_other"] = 7;
  EXPECT_EQ(Record().counters().at("purchased_e_bundle"), 2);
  EXPECT_EQ(Record().lifetime_spend_cents(), 3998);
  // Two bundle purchases plus the bare purchased_ counter at 1 make 3. The 7 under purchase_other
  // would show up here if the prefix were matched too loosely.
  EXPECT_EQ(ThePlayer().GetIAPPurchaseCount(), 3) << "the values of every counter with the prefix";

  // The price of 500 cents must reach analytics and adjust as 5.0 dollars while the record keeps
  // it in cents.
  ThePlayer().TrackSubscriptionPurchase(kVipNoTrial);
  EXPECT_EQ(Record().lifetime_spend_subscription_cents(), 500);
  ASSERT_EQ(bed.Analytics.Revenues.size(), 1u);
  EXPECT_EQ(bed.Analytics.Revenues[0].ProductId, "e_vip_monthly");
  EXPECT_DOUBLE_EQ(bed.Analytics.Revenues[0].Amount, 5.0);
  EXPECT_EQ(adjust.SubscriptionRevenue, std::vector<std::string>{"5.000000 USD"});
  const auto spend = Counted(StatsAction::subscription_estimated_spend);
  ASSERT_EQ(spend.size(), 1u);
  EXPECT_EQ(std::get<std::int32_t>(spend[0]->Properties.at(StatsProp::duration_days)), 30);

  // An id with no template must leave one error in the log and the subscription total unchanged at
  // 500.
  ThePlayer().TrackSubscriptionPurchase(999999);
  EXPECT_EQ(log.Matching("Couldn't track subsciption purchase for missing entity template by id 999999").size(), 1u);
  EXPECT_EQ(Record().lifetime_spend_subscription_cents(), 500);

  // 3998 from the two bundles and 500 from the subscription. The 1.02 of ad revenue set below
  // counts toward the lifetime value but not toward the spend.
  EXPECT_EQ(ThePlayer().GetTotalLifetimeSpendCents(), 4498);
  EXPECT_FLOAT_EQ(ThePlayer().GetTotalLifetimeSpendDollars(), 44.98f);
  Record().set_lifetime_ads_rev_dollars(1.02);
  EXPECT_FLOAT_EQ(ThePlayer().GetTotalLifetimeValueDollars(), 46.0f);
}

TEST_F(PlayerSpendingTest, TheRevenueCodeRoundsDollarsUp) {
  EXPECT_EQ(Player::GetRevCode(), "(0-0)");
  // A single cent already shows as a whole dollar, so any positive spend can be told from none.
  Record().set_lifetime_spend_cents(1);
  EXPECT_EQ(Player::GetRevCode(), "(1-0)");
  Record().set_lifetime_spend_cents(1999);
  Record().set_lifetime_spend_subscription_cents(500);
  Subscribe(kVip, DateTime::UtcNow());
  EXPECT_EQ(Player::GetRevCode(), "(20-5s)");
}

TEST_F(PlayerSpendingTest, AdsAreOffForAdminsComplimentaryAccountsAndSubscribers) {
  (*Record().mutable_counters())["admin_ads_disabled"] = 0;
  EXPECT_FALSE(ThePlayer().AreAdsDisabled());
  EXPECT_EQ(ThePlayer().AreAdsDisabledReason(), std::nullopt);

  // From here each reason is added while the weaker ones still hold, which tests their order as
  // well as their text.
  Subscribe(kVip, DateTime::UtcNow());
  EXPECT_EQ(ThePlayer().AreAdsDisabledReason(), "subscriber_trial");
  // The trial product is removed first so that the next check can only be answered by the product
  // without free days.
  Record().mutable_subscriptions()->clear_active_subscriptions();
  Subscribe(kVipNoTrial, DateTime::UtcNow());
  EXPECT_EQ(ThePlayer().AreAdsDisabledReason(), "subscriber");
  Record().set_gratis_account(true);
  EXPECT_EQ(ThePlayer().AreAdsDisabledReason(), "gratis_account");
  (*Record().mutable_counters())["admin_ads_disabled"] = 1;
  EXPECT_EQ(ThePlayer().AreAdsDisabledReason(), "admin_disabled");
  EXPECT_TRUE(ThePlayer().AreAdsDisabled());
}

TEST_F(PlayerSpendingTest, TheInterstitialQualityScoreStaysWithinItsBounds) {
  ThePlayer().LogIttFeedback(false);
  EXPECT_TRUE(Record().itt_quality_score_init());
  EXPECT_EQ(Record().itt_quality_score(), 98) << "the first feedback starts from 100";
  // 98 + 4 would be 102, so this checks the upper bound. Starting from 1 below does the same for
  // the lower one, where the sum would be -1.
  ThePlayer().LogIttFeedback(true);
  EXPECT_EQ(Record().itt_quality_score(), 100);
  Record().set_itt_quality_score(1);
  ThePlayer().LogIttFeedback(false);
  EXPECT_EQ(Record().itt_quality_score(), 0);
}

TEST_F(PlayerSpendingTest, OnlyTheFirstEarnedRewardedVideoCountsAsTheFirst) {
  ThePlayer().LogRvAdjust();
  ThePlayer().LogRvAdjust();
  // The second call sends no first1, which also shows that the queued flag command was applied
  // before that call.
  EXPECT_EQ(adjust.Events, (std::vector<std::string>{"first1", "rewrd1", "rewrd1"}));
  EXPECT_EQ(Record().flags().at("rv_adjust"), 1);
}

TEST_F(PlayerSpendingTest, TheProfileMetadataCarriesScoreCoinsLevelAndMatchStatistics) {
  (*Record().mutable_wallet())[KnownETs::Coins] = 250;
  auto metadata = ThePlayer().GenerateMetadata(bed.Time.GameTime());
  // The whole text is compared, so the key order counts too, and the absence of MatchStats shows
  // that a record without statistics adds no key.
  EXPECT_EQ(metadata.dump(), R"({"ProgressionScore":1,"Coins":250,"XpLevel":1})");

  // Calling the mutable accessor marks the statistics as present, which is what GenerateMetadata
  // tests. Protobuf's JSON form turns games_played into gamesPlayed.
  Record().mutable_player_stats()->set_games_played(12);
  metadata = ThePlayer().GenerateMetadata(bed.Time.GameTime());
  EXPECT_EQ(metadata["MatchStats"], R"({"gamesPlayed":12})");
}

TEST_F(PlayerSpendingTest, PacingComponentsAreLookedUpOnce) {
  const auto* forced = ThePlayer().ForcedInterstitialTuning();
  ASSERT_NE(forced, nullptr);
  EXPECT_TRUE(forced->is_forced());
  // The same address on the second call is what the cached component gives.
  EXPECT_EQ(ThePlayer().ForcedInterstitialTuning(), forced);
  EXPECT_EQ(ThePlayer().AdBarTuning(), nullptr) << "the content has no ad bar";
  EXPECT_FALSE(ThePlayer().HasEverLoadedHighCPM());
  // A rewarded video load is enough by itself, with the interstitial count still at zero.
  Record().set_high_cpm_rv_load_count(1);
  EXPECT_TRUE(ThePlayer().HasEverLoadedHighCPM());
  EXPECT_EQ(ThePlayer().GetAdLadderState(7), nullptr);
  (*Record().mutable_ad_ladders())[7].set_current_tier(2);
  EXPECT_NE(ThePlayer().GetAdLadderState(7), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
