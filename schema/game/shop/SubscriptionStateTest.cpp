/*
 * Exercises the subscription functions against a fake owner that serves a handful of product
 * templates and records what an activation reports to it. Each test fills the state's running and
 * former lists, binds them, then calls the function under test. Results are mostly compared by
 * address, which proves that a lookup returned the very entry in the list and not an equal copy.
 * Tests that loop over a table of cases reset the state and bind again for each row.
 */
#include "schema/game/shop/SubscriptionState.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Exceptions.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/shop/ISubscriptionOwner.h"
#include "schema/game/shop/Subscription.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Game::ISubscriptionOwner;
using Vevidu::Game::SubscriptionLinks;

constexpr std::int32_t Weekly = 111878;
constexpr std::int32_t Monthly = 111877;
constexpr std::int32_t TrialWeekly = 111879;
constexpr std::int32_t OtherGroupProduct = 111801;
// Has a template but no store component, unlike Missing, which has no template at all. Both have
// to end up without a configuration.
constexpr std::int32_t NotAProduct = 105191;
constexpr std::int32_t Missing = 999999;

// Stands in for the player model: owns a few product templates and records
// the calls an activation makes into it.
class FakeSubscriptionOwner : public ISubscriptionOwner {
 public:
  // The three VIP products share one group, so lookups by group can be told apart from lookups by
  // etid. Only TrialWeekly has free days, which is what holds back purchase tracking on
  // activation.
  FakeSubscriptionOwner() {
    AddProduct(Weekly, "VipSubscription", 499, 7, 0);
    AddProduct(Monthly, "VipSubscription", 1299, 30, 0);
    AddProduct(TrialWeekly, "VipSubscription", 499, 7, 3);
    AddProduct(OtherGroupProduct, "AdFree", 299, 30, 0);
    templates_[NotAProduct].set_entity_template_id(NotAProduct);
  }

  // Uses find rather than operator[], which would insert an empty template for an unknown etid and
  // so make Missing exist.
  const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) override {
    const auto found = templates_.find(etid);
    return found == templates_.end() ? nullptr : &found->second;
  }
  // Keeps the etids in call order, so a test can check both which product was tracked and how
  // often.
  void TrackSubscriptionPurchase(std::int32_t etid) override { tracked.push_back(etid); }
  void SetSubscriberRewardClaimableOnDate(DateTime date) override { rewardDueDates.push_back(date); }
  void LogSubscriptionDetails() override { ++detailsLogged; }

  std::vector<std::int32_t> tracked;
  std::vector<DateTime> rewardDueDates;
  int detailsLogged = 0;

 private:
  void AddProduct(std::int32_t etid, const std::string& group, int msrp, int days, int freeDays) {
    // operator[] creates the template on first use, and the component is then filled in place
    // through the reference.
    game::EntityTemplate& et = templates_[etid];
    et.set_entity_template_id(etid);
    game::IAPComponent& iap = *et.mutable_components()->mutable_iap();
    iap.set_subscription_group_id(group);
    iap.set_msrp_pennies(msrp);
    iap.set_subscription_duration_days(days);
    iap.set_free_promotion_duration_days(freeDays);
  }

  // Pointers handed out by GetEntityTemplateById point into this map, whose nodes stay put when
  // others are added.
  std::map<std::int32_t, game::EntityTemplate> templates_;
};

// Leaves first_created and the details key unset. Tests that depend on them set them afterwards.
game::Subscription MakeSubscription(std::int32_t etid, std::int64_t expiresOn, const std::string& id = "") {
  game::Subscription subscription;
  subscription.set_entity_template_id(etid);
  subscription.mutable_expires_on()->set_seconds(expiresOn);
  subscription.set_subscription_id(id);
  return subscription;
}

// Entries are added first and bound afterwards with Bind. No test gets links from the fixture
// itself, which is what lets the unbound case be checked.
class SubscriptionStateTest : public ::testing::Test {
 protected:
  void AddRunning(std::int32_t etid, std::int64_t expiresOn, const std::string& id = "") {
    *state.add_active_subscriptions() = MakeSubscription(etid, expiresOn, id);
  }
  void AddFormer(std::int32_t etid, std::int64_t expiresOn) {
    *state.add_inactive_subscriptions() = MakeSubscription(etid, expiresOn);
  }
  // Call after the lists are filled, because Init links just the entries present at that moment.
  void Bind() { game::Init(state, owner, links); }

  const DateTime now{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};
  // Declared ahead of links so that it is destroyed after them, as they hold a pointer to it.
  FakeSubscriptionOwner owner;
  SubscriptionLinks links;
  game::SubscriptionState state;
};

// Two running entries and one former one show that Init walks both lists and goes past the first
// element.
TEST_F(SubscriptionStateTest, BindingLinksEverySubscriptionOfBothLists) {
  AddRunning(Weekly, 1700000000);
  AddRunning(Monthly, 1700000000);
  AddFormer(Weekly, 1600000000);
  Bind();
  EXPECT_EQ(links.Owner(), &owner);
  for (const auto* list : {&state.active_subscriptions(), &state.inactive_subscriptions()}) {
    for (const game::Subscription& subscription : *list) {
      const SubscriptionLinks::Link* link = links.Find(subscription);
      // Asserts instead of expecting, because the lines below dereference the link.
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->Owner, &owner);
      EXPECT_EQ(link->State, &state);
    }
  }
}

// Links belong to particular entry objects, not to their contents, so an equal copy starts with
// none.
TEST_F(SubscriptionStateTest, ACopyHasNoLinksUntilItIsBound) {
  AddRunning(Weekly, 1700000000);
  Bind();
  const game::SubscriptionState copy = state;
  EXPECT_EQ(links.Find(copy.active_subscriptions(0)), nullptr);
  // Without a link the copy's product cannot be resolved, so the lookup finds nothing although the
  // group is right.
  EXPECT_EQ(game::GetActiveSubscription(copy, links, "VipSubscription"), nullptr);
  SubscriptionLinks copyLinks;
  // The copy gets a link object of its own, which leaves the original's binding alone.
  game::Init(copy, owner, copyLinks);
  EXPECT_EQ(game::GetActiveSubscription(copy, copyLinks, "VipSubscription"), &copy.active_subscriptions(0));
}

// Earliest means first in the list, not first to expire. The AdFree entry at index 0 has to be
// skipped for the VIP group, giving index 1.
TEST_F(SubscriptionStateTest, TheEarliestRunningSubscriptionOfTheGroupWins) {
  AddRunning(OtherGroupProduct, 1900000000);
  AddRunning(Weekly, 1700000000);
  AddRunning(Monthly, 1800000000);  // expires later, yet listed later
  Bind();
  EXPECT_EQ(game::GetActiveSubscription(state, links, "VipSubscription"), &state.active_subscriptions(1));
  EXPECT_EQ(game::GetActiveSubscription(state, links, "AdFree"), &state.active_subscriptions(0));
  EXPECT_EQ(game::GetActiveSubscription(state, links, "vipsubscription"), nullptr);  // case matters
}

// Without asOf, list membership alone decides: the entry that expired at second 1000 counts, while
// the former one expiring in the far future does not.
TEST_F(SubscriptionStateTest, ARunningSubscriptionCountsWhateverItsExpiry) {
  AddRunning(Weekly, 1000);        // long past
  AddFormer(Monthly, 4000000000);  // far ahead, but retired
  Bind();
  EXPECT_TRUE(game::HasActiveSubscription(state, links, "VipSubscription"));
  // Emptying the running list leaves just the former entry, which must not make the group active.
  state.mutable_active_subscriptions()->Clear();
  EXPECT_FALSE(game::HasActiveSubscription(state, links, "VipSubscription"));
}

TEST_F(SubscriptionStateTest, SubscriptionsWithoutAProductMatchNoGroup) {
  AddRunning(Missing, 1700000000);
  AddRunning(NotAProduct, 1700000000);
  Bind();
  EXPECT_EQ(game::Configuration(state.active_subscriptions(0), links), nullptr);
  // An empty group is the telling input: a missing product read as a default component would have
  // an empty group id and match it.
  EXPECT_EQ(game::GetActiveSubscription(state, links, ""), nullptr);
  EXPECT_EQ(game::GetLastActiveSubscription(state, links, "", 0), nullptr);
}

// Each row gives the lists as etid and expiry pairs. Index 1 in the second row is the Monthly
// entry, since 300 is later than both 100 and 200.
TEST_F(SubscriptionStateTest, LastActiveSubscriptionPrefersRunningThenLatestFormer) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int32_t, std::int64_t>> running;
    std::vector<std::pair<std::int32_t, std::int64_t>> former;
    std::int32_t etid;
    bool expectRunning;
    // Index into the list chosen by expectRunning, which has no effect when this is -1.
    int expectIndex;  // -1: none
  };
  const std::vector<Case> cases = {
      {"running beats a later former", {{Weekly, 100}}, {{Weekly, 900}}, 0, true, 0},
      {"latest former expiry", {}, {{Weekly, 100}, {Monthly, 300}, {Weekly, 200}}, 0, false, 1},
      {"equal expiries keep the earlier", {}, {{Weekly, 300}, {Monthly, 300}}, 0, false, 0},
      {"etid 0 or below is any product", {}, {{Monthly, 300}}, -5, false, 0},
      {"positive etid is that product only", {{Weekly, 100}}, {{Monthly, 300}, {Weekly, 50}}, Monthly, false, 0},
      {"running of another product is skipped", {{Weekly, 100}}, {{Weekly, 50}}, Monthly, false, -1},
      {"other group never matches", {{OtherGroupProduct, 100}}, {{OtherGroupProduct, 900}}, 0, false, -1},
      {"nothing at all", {}, {}, 0, false, -1},
      {"former before the epoch still beats none", {}, {{Weekly, -86400}}, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.Clear();
    for (const auto& [etid, expires] : c.running) AddRunning(etid, expires);
    for (const auto& [etid, expires] : c.former) AddFormer(etid, expires);
    // Binding again in each round is needed because the entries were rebuilt after state.Clear().
    Bind();
    const game::Subscription* found = game::GetLastActiveSubscription(state, links, "VipSubscription", c.etid);
    if (c.expectIndex < 0) {
      EXPECT_EQ(found, nullptr);
    } else if (c.expectRunning) {
      EXPECT_EQ(found, &state.active_subscriptions(c.expectIndex));
    } else {
      EXPECT_EQ(found, &state.inactive_subscriptions(c.expectIndex));
    }
  }
}

// With an empty id the same product may run twice, so the existing Weekly entry is neither renewed
// nor replaced.
TEST_F(SubscriptionStateTest, AFreshPurchaseAlwaysAppendsAndCountsAsBought) {
  AddRunning(Weekly, 1700000000);
  Bind();
  // 1717200000 is 2024-06-01 00:00:00 UTC, later than now, which is 2024-05-01 12:00:00 UTC.
  game::Subscription& added = game::ActivateSubscription(state, links, Weekly, 1717200000, "", "", now);
  ASSERT_EQ(state.active_subscriptions_size(), 2);
  EXPECT_EQ(&added, &state.active_subscriptions(1));
  EXPECT_EQ(added.entity_template_id(), Weekly);
  EXPECT_EQ(added.expires_on().seconds(), 1717200000);
  EXPECT_EQ(game::ToDateTime(added.first_created()), now);
  EXPECT_EQ(owner.tracked, std::vector<std::int32_t>{Weekly});
  EXPECT_EQ(owner.rewardDueDates, std::vector<DateTime>{now});
  EXPECT_EQ(owner.detailsLogged, 1);
  // A link on the new entry shows that activation binds it without another call to Init.
  const SubscriptionLinks::Link* link = links.Find(added);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->State, &state);
  // Lookups still answer the earlier one.
  EXPECT_EQ(game::GetActiveSubscription(state, links, "VipSubscription"), &state.active_subscriptions(0));
}

// The former entry carries the same id, yet activation searches running entries only and therefore
// appends.
TEST_F(SubscriptionStateTest, AnIdThatMatchesNothingRunningStartsANewSubscription) {
  AddFormer(Weekly, 1600000000);
  state.mutable_inactive_subscriptions(0)->set_subscription_id("store-1");
  Bind();
  game::Subscription& added = game::ActivateSubscription(state, links, Monthly, 1717200000, "gold", "store-1", now);
  EXPECT_EQ(state.active_subscriptions_size(), 1);
  EXPECT_EQ(added.subscription_id(), "store-1");
  EXPECT_EQ(added.subscription_details_key(), "gold");
}

// TrialWeekly has 3 free days, so nothing is tracked, while the reward date and the details log
// still follow.
TEST_F(SubscriptionStateTest, ATrialIsNotBoughtYetButStillMakesARewardDue) {
  Bind();
  game::ActivateSubscription(state, links, TrialWeekly, 1717200000, "", "", now);
  EXPECT_TRUE(owner.tracked.empty());
  EXPECT_EQ(owner.rewardDueDates.size(), 1U);
  EXPECT_EQ(owner.detailsLogged, 1);
}

TEST_F(SubscriptionStateTest, RenewalsMoveOnlyTheExpiryAndCountWholeSecondChanges) {
  struct Case {
    const char* name;
    // Nanoseconds of the stored expiry, whose seconds are 1717200000 in each row.
    std::int32_t currentNanos;
    std::int64_t newExpiry;
    bool tracked;
  };
  const std::vector<Case> cases = {
      {"same second", 0, 1717200000, false},
      {"same second, nanoseconds differ", 999'000'000, 1717200000, false},
      {"one second later", 0, 1717200001, true},
      {"one second earlier", 0, 1717199999, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.Clear();
    // The owner is shared by all rows, so its records are emptied to keep one row's calls out of
    // the next.
    owner.tracked.clear();
    owner.rewardDueDates.clear();
    owner.detailsLogged = 0;
    // An entry with another id comes first, so the search has to compare ids and cannot just take
    // the first one.
    AddRunning(OtherGroupProduct, 1700000000, "other");
    AddRunning(TrialWeekly, 1717200000, "store-7");
    state.mutable_active_subscriptions(1)->mutable_expires_on()->set_nanos(c.currentNanos);
    state.mutable_active_subscriptions(1)->set_subscription_details_key("silver");
    *state.mutable_active_subscriptions(1)->mutable_first_created() =
        game::ToTimestamp(Vevidu::Common::DateTimeExtensions::FromUnixTime(1690000000));
    Bind();
    Engine::TestLogSink log;
    // Monthly and "gold" differ from the stored TrialWeekly and "silver", so an overwrite by the
    // renewal would show up below.
    game::Subscription& renewed =
        game::ActivateSubscription(state, links, Monthly, c.newExpiry, "gold", "store-7", now);
    EXPECT_EQ(&renewed, &state.active_subscriptions(1));
    EXPECT_EQ(state.active_subscriptions_size(), 2);
    EXPECT_EQ(renewed.entity_template_id(), TrialWeekly);
    EXPECT_EQ(renewed.subscription_details_key(), "silver");
    EXPECT_EQ(renewed.first_created().seconds(), 1690000000);
    EXPECT_EQ(renewed.expires_on().seconds(), c.newExpiry);
    // The whole timestamp is replaced, so even the row that started with 999000000 nanoseconds
    // ends at zero.
    EXPECT_EQ(renewed.expires_on().nanos(), 0);
    // A renewal counts as a purchase even for a product with free days, and it is tracked under
    // the stored etid.
    EXPECT_EQ(owner.tracked, c.tracked ? std::vector<std::int32_t>{TrialWeekly} : std::vector<std::int32_t>{});
    EXPECT_TRUE(owner.rewardDueDates.empty());
    EXPECT_EQ(owner.detailsLogged, 0);
    const auto lines = log.Matching("Renewed subscription successfully 111879");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
  }
}

// 400000000000 seconds after 1970 falls beyond the year 14000. The conversion throws before an
// entry is appended or a purchase tracked.
TEST_F(SubscriptionStateTest, AnActivationOutsideTheCalendarChangesNothing) {
  Bind();
  EXPECT_THROW(game::ActivateSubscription(state, links, Weekly, 400000000000, "", "", now),
               Vevidu::Common::ArgumentOutOfRangeException);
  EXPECT_EQ(state.active_subscriptions_size(), 0);
  EXPECT_TRUE(owner.tracked.empty());
}

// Bind is left out on purpose: the links have no owner, so activation has to throw with the list
// still empty.
TEST_F(SubscriptionStateTest, AnUnboundRecordCannotActivate) {
  EXPECT_THROW(game::ActivateSubscription(state, links, Weekly, 1717200000, "", "", now), std::logic_error);
  EXPECT_EQ(state.active_subscriptions_size(), 0);
}

// The log must name the etid, as the entry is kept and tracked although its product cannot be
// found.
TEST_F(SubscriptionStateTest, AMissingProductIsStillAddedAndCounted) {
  Bind();
  Engine::TestLogSink log;
  game::ActivateSubscription(state, links, Missing, 1717200000, "", "", now);
  EXPECT_EQ(state.active_subscriptions_size(), 1);
  EXPECT_EQ(owner.tracked, std::vector<std::int32_t>{Missing});
  EXPECT_FALSE(log.Matching("999999").empty());
}

// The AdFree entry comes first and has different figures, so 499, 7 and 3 can only come from the
// VIP trial product.
TEST_F(SubscriptionStateTest, ReportedFactsFollowTheRunningSubscription) {
  AddRunning(OtherGroupProduct, 1700000000);
  AddRunning(TrialWeekly, 1700000000);
  Bind();
  game::RefreshLastSubscriptionDetails(state, links, "VipSubscription");
  EXPECT_EQ(state.last_subscription_msrp(), 499);
  EXPECT_EQ(state.last_subscription_duration_days(), 7);
  EXPECT_EQ(state.last_subscription_free_promotion_days(), 3);
  EXPECT_TRUE(state.last_subscription_active());

  // Removes the trial and leaves AdFree running, which must not keep the VIP flag set.
  state.mutable_active_subscriptions()->RemoveLast();
  game::RefreshLastSubscriptionDetails(state, links, "VipSubscription");
  EXPECT_FALSE(state.last_subscription_active());
  EXPECT_EQ(state.last_subscription_msrp(), 499);  // kept for reporting
}

// Needs no binding, because IsTrialActive is handed the product directly. The expiry of 0 lies in
// 1970 and does not end the trial.
TEST_F(SubscriptionStateTest, TheTrialRunsUntilItsLastFreeDayEnds) {
  const game::IAPComponent& trial = owner.GetEntityTemplateById(TrialWeekly)->components().iap();
  game::Subscription subscription = MakeSubscription(TrialWeekly, 0);
  *subscription.mutable_first_created() = game::ToTimestamp(now);
  // Three free days from 2024-05-01 12:00 end on 2024-05-04 12:00. One tick earlier is still trial
  // time, the end itself is not.
  const DateTime trialEnd = now.AddDays(3);
  EXPECT_TRUE(game::IsTrialActive(subscription, trial, trialEnd.AddTicks(-1)));
  EXPECT_FALSE(game::IsTrialActive(subscription, trial, trialEnd));
  const game::IAPComponent& paid = owner.GetEntityTemplateById(Weekly)->components().iap();
  // With zero free days there is no trial, not even at the moment of creation.
  EXPECT_FALSE(game::IsTrialActive(subscription, paid, now));
}

}  // namespace
