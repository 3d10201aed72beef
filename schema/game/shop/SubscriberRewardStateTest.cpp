/*
 * Tests the reward cycle arithmetic on a real player record, with a stub owner that supplies the
 * subscription's product. The fixture fixes the time, so every reference date is given relative to
 * `now`. A typical test subscribes, sets the reference date, asks Due for the result and, for
 * claims, applies it and reads the date back. Tests of error cases open a log sink before the call
 * whose message they expect.
 */
#include "schema/game/shop/SubscriberRewardState.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/TestLogSink.h"
#include "schema/game/shop/ISubscriptionOwner.h"
#include "schema/game/shop/SubscriptionState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Game::SubscriptionLinks;

constexpr std::int32_t VipWeekly = 111878;
constexpr std::int32_t DefaultGrantList = 107604;
constexpr std::int32_t GoldGrantList = 107700;
// In seconds, the unit of the cycle lengths.
constexpr std::int32_t Day = 86400;

// Knows a single product, whose group id is the one Due asks for. Configuration reaches that
// product through the owner stored in the links, so without it a bound subscription would have no
// store component.
class ProductOwner : public Vevidu::Game::ISubscriptionOwner {
 public:
  ProductOwner() {
    product_.set_entity_template_id(VipWeekly);
    product_.mutable_components()->mutable_iap()->set_subscription_group_id("VipSubscription");
  }
  const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) override {
    return etid == VipWeekly ? &product_ : nullptr;
  }
  void TrackSubscriptionPurchase(std::int32_t) override {}
  void SetSubscriberRewardClaimableOnDate(DateTime) override {}
  void LogSubscriptionDetails() override {}

 private:
  game::EntityTemplate product_;
};

class SubscriberRewardStateTest : public ::testing::Test {
 protected:
  // The defaults and the "gold" entry differ in both grant list and cycle length, a day against an
  // hour, so a result shows which of them was used.
  SubscriberRewardStateTest() {
    tuning.set_subscriber_reward_grant_list(DefaultGrantList);
    tuning.set_subscriber_reward_grant_frequency_seconds(Day);
    game::SubscriberRewardGrantDetails& gold = (*tuning.mutable_subscriber_reward_grant_details())["gold"];
    gold.set_grant_list(GoldGrantList);
    gold.set_grant_frequency_seconds(3600);
  }

  void Subscribe(const std::string& detailsKey = "") {
    game::Subscription& subscription = *player.mutable_subscriptions()->add_active_subscriptions();
    subscription.set_entity_template_id(VipWeekly);
    subscription.set_subscription_details_key(detailsKey);
    // Binding comes last because the links are keyed by the subscription's address, so it must
    // already stand in the player's list.
    game::Init(player.subscriptions(), owner, links);
  }
  void SetReference(DateTime date) {
    *player.mutable_subscriber_rewards()->mutable_last_reward_date() = game::ToTimestamp(date);
  }
  std::optional<game::SubscriberRewardDue> Due(DateTime at) const {
    return game::CheckForSubscriberGrants(player, links, "VipSubscription", tuning, at);
  }
  DateTime Reference() const { return game::ToDateTime(player.subscriber_rewards().last_reward_date()); }

  const DateTime now{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};
  ProductOwner owner;
  // Holds raw pointers to `owner` and into `player`, so all three live together in the fixture.
  SubscriptionLinks links;
  game::GlobalTuningComponent tuning;
  game::Player player;
};

TEST_F(SubscriberRewardStateTest, OnlySubscribersAndGratisAccountsHaveRewardsDue) {
  // Five cycles have passed, so the first refusal below comes from the missing subscription and
  // not from the date.
  SetReference(now.AddDays(-5));
  EXPECT_FALSE(Due(now).has_value());
  player.set_gratis_account(true);
  ASSERT_TRUE(Due(now).has_value());
  EXPECT_EQ(Due(now)->CycleCount, 5);
  EXPECT_EQ(Due(now)->GrantListEtid, DefaultGrantList);
}

TEST_F(SubscriberRewardStateTest, ASubscriberWithoutARecordHasExactlyOneCycleDue) {
  Subscribe();
  ASSERT_TRUE(Due(now).has_value());
  EXPECT_EQ(Due(now)->CycleCount, 1);
  EXPECT_EQ(Due(now)->GrantListEtid, DefaultGrantList);
}

TEST_F(SubscriberRewardStateTest, WholeCyclesSinceTheReferenceDateAreDue) {
  Subscribe();
  struct Case {
    const char* name;
    double secondsAgo;
    int cycles;  // 0: nothing due
  };
  // The cases straddle the limits: 2 days 23 hours round down to 2, exactly 86400 seconds give 1,
  // and a tick less is truncated to 86399 and gives none.
  const Case cases[] = {
      {"two days and 23 hours", 2 * Day + 23 * 3600, 2},
      {"exactly one cycle", Day, 1},
      {"a tick short of one cycle", Day - 1e-7, 0},
      {"less than one second", 0.5, 0},
      {"in the future", -3 * Day, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetReference(now.AddSeconds(-c.secondsAgo));
    const auto due = Due(now);
    if (c.cycles == 0) {
      // Nothing due is an empty optional, never a count of 0.
      EXPECT_FALSE(due.has_value());
    } else {
      ASSERT_TRUE(due.has_value());
      EXPECT_EQ(due->CycleCount, c.cycles);
    }
  }
}

TEST_F(SubscriberRewardStateTest, AClaimMovesTheReferenceByWholeCycles) {
  Subscribe();
  SetReference(now - Vevidu::Common::TimeSpan(2, 23, 0, 0));
  const auto due = Due(now);
  ASSERT_TRUE(due.has_value());
  game::ApplySubscriberRewards(player, due->CycleCount, now, Day);
  // 71 hours had passed and two cycles take 48 of them, so the reference stands 23 hours back. The
  // next cycle is therefore due one hour from `now`, not a full day.
  EXPECT_EQ(Reference(), now.AddHours(-23));
  EXPECT_FALSE(Due(now.AddMinutes(59)).has_value());
  EXPECT_EQ(Due(now.AddHours(1))->CycleCount, 1);
}

TEST_F(SubscriberRewardStateTest, TheDetailsKeyOfTheRunningSubscriptionChoosesTheCycle) {
  Subscribe("gold");
  SetReference(now.AddHours(-5));
  ASSERT_TRUE(Due(now).has_value());
  EXPECT_EQ(Due(now)->CycleCount, 5);
  EXPECT_EQ(Due(now)->GrantListEtid, GoldGrantList);
  // The length must come from the settings that gave the count. With Day instead of the hour, the
  // reference would land 4 days 19 hours after `now`.
  game::ApplySubscriberRewards(
      player, 5, now,
      game::GetSubscriberRewardSettings(tuning, &player.subscriptions().active_subscriptions(0)).CycleSeconds);
  EXPECT_EQ(Reference(), now) << "five cycles of an hour";
}

TEST_F(SubscriberRewardStateTest, AnUnknownDetailsKeyFallsBackToTheDefaultsWithAnError) {
  Engine::TestLogSink log;
  Subscribe("platinum");
  SetReference(now.AddDays(-1));
  ASSERT_TRUE(Due(now).has_value());
  EXPECT_EQ(Due(now)->GrantListEtid, DefaultGrantList);
  // Asks for at least one match, not exactly one, because each call of Due above looks the key up
  // again.
  EXPECT_FALSE(log.Matching("Failed to look up a SubscriberRewardGrantDetails with key platinum").empty());
}

TEST_F(SubscriberRewardStateTest, ANonPositiveCycleLengthMakesNothingDue) {
  Engine::TestLogSink log;
  Subscribe();
  tuning.set_subscriber_reward_grant_frequency_seconds(0);
  // The reference date is needed to reach the length check: without a record one cycle is due
  // before the length is looked at, and under one second of elapsed time returns earlier without
  // an error.
  SetReference(now.AddDays(-1));
  EXPECT_FALSE(Due(now).has_value());
  // Due ran once, so exactly one error line is expected.
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1U);
}

TEST_F(SubscriberRewardStateTest, ApplyingCreatesTheRecordAndRefusesNegativeCounts) {
  game::ApplySubscriberRewards(player, 3, now, Day);
  EXPECT_EQ(Reference(), now);  // created at the claim time, whatever the count
  Engine::TestLogSink log;
  // If it were applied, a count of -1 would move the reference back by a day.
  game::ApplySubscriberRewards(player, -1, now.AddDays(9), Day);
  EXPECT_EQ(Reference(), now);
  EXPECT_FALSE(log.Matching("Tried to apply subscriber rewards with a negative cycle").empty());
}

TEST_F(SubscriberRewardStateTest, MakingARewardDueSetsTheReferenceOneCycleBack) {
  Subscribe();
  SetReference(now.AddMinutes(-10));  // a claim shortly before
  // Ten minutes after a claim no daily cycle is due; this replaces the reference date, so the
  // recent claim no longer delays the next one.
  game::SetSubscriberRewardClaimableOnDate(player, now, Day);
  EXPECT_EQ(Reference(), now.AddDays(-1));
  EXPECT_EQ(Due(now)->CycleCount, 1);
}

}  // namespace
