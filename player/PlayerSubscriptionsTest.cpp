/*
 * Checks when subscriber rewards fall due, what a claim pays and what a subscription changes in
 * the player's record. Each test starts from a fresh bed over the same content pack, puts the
 * state it needs into the record, and then asks Player or runs a claim command. Due cycles depend
 * on the distance between the time passed in and the saved last reward date, divided by the cycle
 * length in force, so a test usually places that date first. Game time comes from the bed, while
 * the trial is judged by the device clock.
 */
#include <gtest/gtest.h>
#include <cstdint>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/ClaimSubscriberRewardsCommand.h"
#include "player/rules/BuildConstants.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/shop/SubscriptionState.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

constexpr std::int32_t kDay = 86400;
constexpr std::int32_t kDefaultRewards = KnownETs::SubscriberGrantList;
constexpr std::int32_t kOtherRewards = 120101;
constexpr std::int32_t kVip = 120102;  // the premium group, three free days
constexpr std::int32_t kVipNoTrial = 120103;
constexpr std::int32_t kOtherGroup = 120104;
constexpr std::int32_t kGems = 120105;

// The template name is derived from the id, so distinct ids give distinct names. The price is in
// pennies, 999 standing for 9.99, and 0 free days makes a product without a trial.
void AddProduct(TestContentPack& pack, std::int32_t id, const std::string& group, std::int32_t msrp,
                std::int32_t freeDays) {
  auto& iap = *pack.Add(id, "e_product_" + std::to_string(id)).mutable_components()->mutable_iap();
  iap.set_subscription_group_id(group);
  iap.set_msrp_pennies(msrp);
  iap.set_subscription_duration_days(30);
  iap.set_free_promotion_duration_days(freeDays);
}

// The tuning holds a default reward with a cycle of one day and two keyed variants. Both variants
// pay the other list, but their cycles last 43200 and 172800 seconds, so a test can tell from list
// and length together which entry is in force.
TestContentPack Content() {
  TestContentPack pack;
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  tuning.set_subscriber_reward_grant_list(kDefaultRewards);
  tuning.set_subscriber_reward_grant_frequency_seconds(kDay);
  auto& details = *tuning.mutable_subscriber_reward_grant_details();
  // Indexing the map creates the entry on first use; the next line then changes that same entry.
  details["half"].set_grant_list(kOtherRewards);
  details["half"].set_grant_frequency_seconds(kDay / 2);
  details["double"].set_grant_list(kOtherRewards);
  details["double"].set_grant_frequency_seconds(2 * kDay);
  // Gems are listed twice with a counter between them, so merging shows in the result: 10 + 5
  // gives one grant of 15, and three entries become two.
  auto& rewards = *pack.Add(kDefaultRewards, "e_subscriber_rewards").mutable_components()->mutable_grant_list();
  *rewards.add_grants() = TestResources::ResourceGrant(kGems, 10);
  *rewards.add_grants() = TestResources::CounterGrant("vip_days", 1);
  *rewards.add_grants() = TestResources::ResourceGrant(kGems, 5);
  auto& other = *pack.Add(kOtherRewards, "e_other_rewards").mutable_components()->mutable_grant_list();
  *other.add_grants() = TestResources::ResourceGrant(kGems, 100);
  TestResources::Add(pack, kGems, 0, 100000);
  // Two products share the premium group and differ in price and free days. The third has free
  // days too but sits in another group, so a test can show that the group decides and not the
  // trial.
  AddProduct(pack, kVip, BuildConstants::MainSubscriptionGroupId, 999, 3);
  AddProduct(pack, kVipNoTrial, BuildConstants::MainSubscriptionGroupId, 1999, 0);
  AddProduct(pack, kOtherGroup, "OtherSubscription", 499, 3);
  return pack;
}

class PlayerSubscriptionsTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so bed has to stay declared before
  // now, which reads its clock. The value is a snapshot: it doesn't follow when a test advances
  // the bed's time.
  PlayerSubscriptionsTest() : bed(Content()), now(bed.Time.GameTime()) {}

  Player& ThePlayer() { return bed.Player(); }
  // Goes through the real activation with the player's own subscription listener, so price facts
  // and revenue are recorded as a side effect. The product id is part of the subscription's id,
  // which keeps different products apart.
  game::Subscription& Subscribe(std::int32_t product, const std::string& detailsKey = "",
                                DateTime firstCreated = DateTime(2024, 5, 1, DateTimeKind::Utc)) {
    game::Subscription& added =
        game::ActivateSubscription(*bed.Record().mutable_subscriptions(), ThePlayer().Subscriptions(), product,
                                   1'900'000'000, detailsKey, "sub-" + std::to_string(product), firstCreated);
    return added;
  }
  void SetLastRewardDate(DateTime date) {
    *bed.Record().mutable_subscriber_rewards()->mutable_last_reward_date() = game::ToTimestamp(date);
  }
  // Reduces the pending grant to its number of cycles, with nullopt when nothing is pending, so a
  // test can compare both outcomes in one expectation.
  std::optional<std::int32_t> DueCycles(DateTime asOf) {
    const auto pending = ThePlayer().CheckForSubscriberGrants(asOf);
    return pending ? std::optional(pending->GrantCount) : std::nullopt;
  }

  PlayerTestBed bed;
  DateTime now;
  Engine::TestLogSink log;
};

TEST_F(PlayerSubscriptionsTest, OnlySubscribersAndComplimentaryAccountsHaveRewardsDue) {
  // Thirty daily cycles lie behind this date, so an empty answer can only come from the missing
  // premium subscription and not from the time.
  SetLastRewardDate(now.AddDays(-30));
  EXPECT_EQ(DueCycles(now), std::nullopt);
  Subscribe(kOtherGroup);
  EXPECT_EQ(DueCycles(now), std::nullopt) << "a subscription outside the premium group";

  // Removing the whole reward record takes the date from thirty days ago with it. Otherwise the
  // complimentary account would have thirty cycles due instead of the single one given to a player
  // without a date.
  bed.Record().clear_subscriber_rewards();
  bed.Record().set_gratis_account(true);
  const auto pending = ThePlayer().CheckForSubscriberGrants(now);
  ASSERT_TRUE(pending.has_value());
  EXPECT_EQ(pending->GrantCount, 1) << "without a reward record one cycle is due";
  ASSERT_EQ(pending->Grants.size(), 2u);
  EXPECT_EQ(pending->Grants[0].grant_subject_id(), kGems);
  EXPECT_EQ(pending->Grants[0].grant_amount(), 15) << "resource grants summed, then the others";
  EXPECT_EQ(pending->Grants[1].grant_type(), game::CounterGrant);
}

// Only completed cycles count, and the remainder is dropped: 3 * 86400 - 1 = 259199 seconds make 2
// cycles, one second more makes 3. Zero cycles, or a date ahead of the clock, are reported as
// nothing pending and not as a count of 0.
TEST_F(PlayerSubscriptionsTest, WholeCyclesCountFromTheLastRewardDate) {
  Subscribe(kVip);
  struct Case {
    const char* name;
    std::int64_t secondsSince;
    std::optional<std::int32_t> due;
  };
  const std::vector<Case> cases = {
      {"rewarded just now", 0, std::nullopt},
      {"a reward date in the future", -kDay, std::nullopt},
      {"one second short of a cycle", kDay - 1, std::nullopt},
      {"exactly one cycle", kDay, 1},
      {"one second short of three cycles", 3 * kDay - 1, 2},
      {"exactly three cycles", std::int64_t{3} * kDay, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case gives the seconds that have passed, so the sign is turned to go back from now. The
    // case with -kDay thereby lands one day ahead.
    SetLastRewardDate(now.AddSeconds(static_cast<double>(-c.secondsSince)));
    EXPECT_EQ(DueCycles(now), c.due);
  }
}

TEST_F(PlayerSubscriptionsTest, TheSubscriptionsDetailsSetTheCycleLengthThatDatesMoveBy) {
  struct Case {
    const char* detailsKey;
    std::int32_t cycleSeconds;
  };
  for (const Case c : {Case{"", kDay}, Case{"half", kDay / 2}, Case{"double", 2 * kDay}}) {
    SCOPED_TRACE(c.detailsKey);
    // The earlier case's subscription has to go first, or it would still be active beside the new
    // one and could decide the cycle length.
    bed.Record().mutable_subscriptions()->clear_active_subscriptions();
    Subscribe(kVip, c.detailsKey);
    EXPECT_EQ(ThePlayer().GetSubscriberRewardGrantFrequencySeconds(), c.cycleSeconds);
    // The saved field is the last reward date, so a claimable date is stored one cycle earlier.
    // With the "half" entry that is now minus 43200 seconds, which makes exactly one cycle due at
    // now.
    ThePlayer().SetSubscriberRewardClaimableOnDate(now);
    EXPECT_EQ(game::ToDateTime(bed.Record().subscriber_rewards().last_reward_date()), now.AddSeconds(-c.cycleSeconds));
    EXPECT_EQ(DueCycles(now), 1) << "exactly one cycle at the claimable date";

    SetLastRewardDate(now);
    // Paying moves the date by cycles times the length in force: three cycles under "double" move
    // it 3 * 172800 = 518400 seconds, even past the time of payment.
    ThePlayer().ApplySubscriberRewards(3, now);
    EXPECT_EQ(game::ToDateTime(bed.Record().subscriber_rewards().last_reward_date()),
              now.AddSeconds(3.0 * c.cycleSeconds));
  }
  // The loop's last case is still active here, so the list comes from the "double" entry and not
  // from the default.
  EXPECT_EQ(ThePlayer().GetSubscriberRewardGrantListEntityTemplate()->entity_template_id(), kOtherRewards);
}

TEST_F(PlayerSubscriptionsTest, ClaimingAsOftenAsPossiblePaysOneRewardPerCycle) {
  // Eight days, claimed every six hours.
  struct Case {
    const char* detailsKey;
    std::int32_t rewards;
  };
  // The expected numbers are 192 hours divided by the cycle: 24 hours give 8, 12 hours give 16 and
  // 48 hours give 4.
  for (const Case c : {Case{"", 8}, Case{"half", 16}, Case{"double", 4}}) {
    SCOPED_TRACE(c.detailsKey);
    bed.Record().mutable_subscriptions()->clear_active_subscriptions();
    Subscribe(kVip, c.detailsKey);
    // The bed's clock keeps running from case to case, so the start is read anew. The fixture's
    // now would leave the days of the earlier cases due as well.
    SetLastRewardDate(bed.Time.GameTime());
    std::int32_t paid = 0;
    for (int step = 0; step < 8 * 4; ++step) {
      bed.Time.Advance(Common::TimeSpan::FromHours(6));
      const auto result = bed.Run(ClaimSubscriberRewardsCommand::Create(1));
      ASSERT_TRUE(result.successful());
      // A claim between two cycles succeeds too but carries no grants, so payments are counted by
      // their grants and not by success.
      if (result.generic_grants_command_result().grants_size() > 0) ++paid;
    }
    EXPECT_EQ(paid, c.rewards);
  }
}

TEST_F(PlayerSubscriptionsTest, PayingCyclesCreatesOrMovesTheRewardDate) {
  // Zero cycles still create a missing date, set to the time of payment. Once a date exists, that
  // time no longer matters: the same call five days later leaves it where it was.
  ThePlayer().ApplySubscriberRewards(0, now);
  EXPECT_EQ(game::ToDateTime(bed.Record().subscriber_rewards().last_reward_date()), now) << "made at the payment";
  ThePlayer().ApplySubscriberRewards(0, now.AddDays(5));
  EXPECT_EQ(game::ToDateTime(bed.Record().subscriber_rewards().last_reward_date()), now);
  // A negative count is logged and ignored; it must not move the date backwards.
  ThePlayer().ApplySubscriberRewards(-1, now);
  EXPECT_EQ(log.Matching("Tried to apply subscriber rewards with a negative cycle").size(), 1u);
  EXPECT_EQ(game::ToDateTime(bed.Record().subscriber_rewards().last_reward_date()), now);
  // This setter replaces the date outright and, unlike paying cycles, can move it back.
  ThePlayer().SetPreviousSubscriberRewardDate(now.AddDays(-2));
  EXPECT_EQ(game::ToDateTime(bed.Record().subscriber_rewards().last_reward_date()), now.AddDays(-2));
}

TEST_F(PlayerSubscriptionsTest, TheOfferedRewardIgnoresTheActiveSubscription) {
  Subscribe(kVip, "half");
  // The offer describes what the tuning gives by default, so it stays at one day and two merged
  // grants while the active "half" subscription really pays 100 gems every twelve hours.
  EXPECT_EQ(ThePlayer().GetSubscriberRewardGrantFrequencySecondsOffered(), kDay);
  EXPECT_EQ(ThePlayer().GetSubscriberRewardGrantListOfferedEntityTemplate()->entity_template_id(), kDefaultRewards);
  EXPECT_EQ(ThePlayer().GetSubscriptionOfferedGrants().size(), 2u);
  EXPECT_EQ(ThePlayer().GetSubscriptionRewardsOffered(), nullptr);
  EXPECT_EQ(ThePlayer().GetSubscriberGrants().at(0).grant_amount(), 100) << "the reward in force";

  // The key is changed in the record after activation, which shows that the details are looked up
  // again at each read. An unknown key is logged and gets the default length, so the player still
  // has a usable cycle.
  bed.Record().mutable_subscriptions()->mutable_active_subscriptions(0)->set_subscription_details_key("gone");
  EXPECT_EQ(ThePlayer().GetSubscriberRewardGrantFrequencySeconds(), kDay) << "a missing key falls back";
  EXPECT_FALSE(log.Matching("Failed to look up a SubscriberRewardGrantDetails with key gone").empty());
}

TEST_F(PlayerSubscriptionsTest, TheTrialRunsUntilItsLastInstantOnTheDeviceClock) {
  // Read once before the loop. The trial check reads the clock at the same moment or later, so the
  // case at the exact end can't slip back inside the trial, while the first case has a day to
  // spare.
  const DateTime device = DateTime::UtcNow();
  struct Case {
    const char* name;
    std::int32_t product;
    DateTime firstCreated;
    bool trial;
  };
  const std::vector<Case> cases = {
      {"inside the three free days", kVip, device.AddDays(-2), true},
      {"at the exact end", kVip, device.AddDays(-3), false},
      {"a product without free days", kVipNoTrial, device, false},
      {"outside the premium group", kOtherGroup, device, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().mutable_subscriptions()->clear_active_subscriptions();
    Subscribe(c.product, "", c.firstCreated);
    EXPECT_EQ(ThePlayer().IsTrialActive(), c.trial);
    EXPECT_EQ(ThePlayer().IsSubscriptionActive(), c.product != kOtherGroup);
  }
}

TEST_F(PlayerSubscriptionsTest, ThePriceFactsFollowTheActiveSubscription) {
  Subscribe(kVipNoTrial);
  // A reference into the record, so the checks after the subscriptions are cleared see the new
  // values. Clearing empties the list but leaves the message itself in place.
  const auto& state = bed.Record().subscriptions();
  EXPECT_TRUE(state.last_subscription_active());
  EXPECT_EQ(state.last_subscription_msrp(), 1999);
  EXPECT_EQ(state.last_subscription_duration_days(), 30);
  EXPECT_EQ(bed.Record().lifetime_spend_subscription_cents(), 1999) << "a product without a trial is bought at once";
  ASSERT_EQ(bed.Analytics.Revenues.size(), 1u);
  EXPECT_DOUBLE_EQ(bed.Analytics.Revenues[0].Amount, 19.99);

  bed.Record().mutable_subscriptions()->clear_active_subscriptions();
  // Emptying the list by hand notifies nobody, so the facts are refreshed explicitly. Only the
  // active mark drops; price and duration still describe the last product.
  ThePlayer().LogSubscriptionDetails();
  EXPECT_FALSE(state.last_subscription_active());
  EXPECT_EQ(state.last_subscription_msrp(), 1999) << "the last facts stay";
}

TEST_F(PlayerSubscriptionsTest, AComplimentaryAccountIsAnnouncedAndOneCycleFallsDue) {
  // Declared before the subscription, and so destroyed after it, because the callback writes into
  // this vector by reference.
  std::vector<bool> announced;
  const auto subscription =
      ThePlayer().GratisStatusChanged().Subscribe([&](bool gratis) { announced.push_back(gratis); });

  ThePlayer().SetGratis(true, now);

  EXPECT_TRUE(bed.Record().gratis_account());
  EXPECT_EQ(announced, std::vector<bool>{true});
  EXPECT_EQ(DueCycles(now), 1);
  EXPECT_EQ(ThePlayer().GetSubscriberRewardGrantFrequencySeconds(), kDay) << "no subscription: the defaults";
}

// The claim asks for 5 cycles but 3 are due. It pays a single reward of 15 gems, moves the date by
// three days to now and logs the difference, so unpaid cycles are not kept for later.
TEST_F(PlayerSubscriptionsTest, AClaimPaysOneRewardForEveryCycleDueAndMovesTheDatePastThem) {
  Subscribe(kVip);
  SetLastRewardDate(now.AddDays(-3));

  const auto result = bed.Run(ClaimSubscriberRewardsCommand::Create(5));

  EXPECT_TRUE(result.successful());
  EXPECT_EQ(ThePlayer().GetResourceValue(kGems, now, true), 15) << "one reward for three cycles";
  EXPECT_EQ(ThePlayer().GetCounterValue("vip_days"), 1);
  EXPECT_EQ(game::ToDateTime(bed.Record().subscriber_rewards().last_reward_date()), now);
  ASSERT_EQ(result.generic_grants_command_result().grants_size(), 2);
  EXPECT_EQ(result.generic_grants_command_result().grants(0).grant_amount(), 15);
  EXPECT_EQ(log.Matching("but only 3 were due").size(), 1u) << "fewer cycles than claimed are logged";

  // The date now equals the clock, so nothing is due. The command still succeeds, logs the case
  // and leaves the gems at 15.
  const auto again = bed.Run(ClaimSubscriberRewardsCommand::Create(1));
  EXPECT_TRUE(again.successful());
  EXPECT_EQ(log.Matching("Player tried to claim a reward, but no reward was pending").size(), 1u);
  EXPECT_EQ(ThePlayer().GetResourceValue(kGems, now, true), 15);
}

}  // namespace
}  // namespace Vevidu::Game
