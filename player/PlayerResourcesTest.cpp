/*
 * Tests how a player's resources are read, changed, bounded and reported. The fixture builds a
 * content pack in which each template shows one property, such as a bound, a tag, an initial value
 * or a storage location, and runs the player on a test bed. Most tests write a starting state
 * straight into the record, make one or more grants, then compare the return value, the record,
 * the queued events and the analytics reports. Events stay queued until taken, so tests that
 * compare them first discard what earlier steps left.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;

constexpr std::int32_t Gems = KnownETs::PremiumCurrency;
constexpr std::int32_t Tickets = 9001;
constexpr std::int32_t Hints = 9002;
constexpr std::int32_t Energy = 9003;
constexpr std::int32_t Stars = 9004;
constexpr std::int32_t Frozen = 9005;        // upper bound 0
constexpr std::int32_t Floored = 9006;       // lower bound above the upper one
constexpr std::int32_t Starter = 9007;       // initial value by requirements, asserted at start-up
constexpr std::int32_t StarterBase = 9008;   // the same, abstract
constexpr std::int32_t Plain = 9009;         // no initial values
constexpr std::int32_t NotAResource = 9010;  // no resource component
constexpr std::int32_t Elsewhere = 9011;     // not stored in the wallet
constexpr std::int32_t Late = 9012;          // initial value by requirements, never asserted
constexpr std::int32_t CollectionLevel = KnownETs::ResourceCollectionLevel;

// With no requirements the value applies to any player, which makes it fit as the last entry of a
// list.
game::InitialValue Initial(std::int32_t value, std::vector<game::Requirement> requirements = {}) {
  game::InitialValue initial;
  initial.set_value(value);
  for (auto& requirement : requirements) *initial.add_requirements() = requirement;
  return initial;
}

// The order matters, as the first entry that passes wins. With the 10 in front, the vip entry of
// 50 would never be reached.
void AddStarterValues(game::ResourceComponent& resource) {
  *resource.add_initial_values() =
      Initial(50, {TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, "vip")});
  *resource.add_initial_values() = Initial(10);
}

TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Gems, 0, 100000);
  TestResources::Add(pack, Tickets, 0, 1000);
  TestResources::Add(pack, Hints, 0, 1000);
  // The amount that counts as full, 5, lies below the upper bound of 10, so a mix-up of the two
  // would show in the tests.
  game::ResourceComponent& energy =
      TestResources::Add(pack, Energy, 0, 10, {game::Resource, game::RegeneratingResource});
  energy.set_regenerate_resource_max_amount(5);
  energy.set_regenerate_resource_seconds(600);
  TestResources::Add(pack, Stars, 0, 1000, {game::Resource, game::Collectible});
  TestResources::Add(pack, Frozen, 0, 0);
  // The bounds are crossed on purpose, 3 below and 1 above, to fix which one wins.
  TestResources::Add(pack, Floored, 3, 1);
  AddStarterValues(TestResources::Add(pack, Starter, 0, 1000, {game::Resource, game::ResourceWithIV}));
  // Has the tag that the start-up assertion looks for but is abstract, while Late further down has
  // the same values without the tag. Each must be passed over for its own reason.
  AddStarterValues(TestResources::Add(pack, StarterBase, 0, 1000, {game::ResourceWithIV, game::Abstract}));
  TestResources::Add(pack, Plain, 0, 1000);
  pack.Add(NotAResource, "e_not_a_resource");
  TestResources::Add(pack, Elsewhere, 0, 1000).set_storage(game::UnknownStorageLocation);
  AddStarterValues(TestResources::Add(pack, Late, 0, 1000));
  TestResources::Add(pack, CollectionLevel, 0, 100);
  return pack;
}

class PlayerResourcesTest : public ::testing::Test {
 protected:
  Player& player() { return bed.Player(); }
  game::Player& record() { return bed.Record(); }
  GrantContext Context() const { return GrantContext(GrantContextType::Admin); }

  // The resource-changed events queued so far, as (subject, amount).
  std::vector<std::pair<std::string, std::int32_t>> ResourceEvents() {
    std::vector<std::pair<std::string, std::int32_t>> changes;
    // Taking the events empties the queue, so a second call returns only what was raised in
    // between. Events of other kinds are dropped.
    for (const auto& event : bed.TakeEvents()) {
      if (event.has_resource_changed()) {
        changes.emplace_back(event.subject(), event.resource_changed().amount_changed());
      }
    }
    return changes;
  }

  // Writes the moments to the record in the order given, without sorting, events or analytics, so
  // a test can begin with unsorted or already lapsed units.
  void AddExpiring(std::int32_t etid, std::vector<DateTime> moments) {
    auto& entry = (*record().mutable_expiring_wallet())[etid];
    entry.set_entity_template_id(etid);
    for (const DateTime moment : moments) *entry.add_expirations() = game::ToTimestamp(moment);
  }

  // The resource must already have an entry, since at() does not create one. The order is the
  // stored one, which lets tests check the sorting.
  std::vector<DateTime> Expirations(std::int32_t etid) {
    std::vector<DateTime> moments;
    for (const auto& moment : record().expiring_wallet().at(etid).expirations()) {
      moments.push_back(game::ToDateTime(moment));
    }
    return moments;
  }

  // Built before the bed, as members are constructed in order of declaration, so messages logged
  // while the bed is set up are caught as well.
  Engine::TestLogSink log;
  PlayerRulesTestBed bed{Pack()};
};

TEST_F(PlayerResourcesTest, ANeverSetResourceFollowsItsInitialValuesUntilTheStartUpAssertionStoresIt) {
  const DateTime now = bed.Now();
  EXPECT_EQ(player().GetResourceValue(Starter, now, true), 10) << "the vip entry fails, the next passes";
  EXPECT_EQ(player().GetResourceValue(Plain, now, true), 0) << "no initial values";
  // Late has no stored value, so the change of the counter shows at the next read: 50 instead of
  // 10.
  player().SetCounter("vip", 1);
  EXPECT_EQ(player().GetResourceValue(Late, now, false), 50) << "read anew each time";
  EXPECT_FALSE(record().wallet().contains(Late)) << "reading stores nothing";

  // Back to 0 so that the assertion stores 10; the switch to 1 below then tells a stored value
  // from one worked out anew.
  player().SetCounter("vip", 0);
  player().AssertAllResourceInitialValues();
  EXPECT_EQ(record().wallet().at(Starter), 10);
  EXPECT_FALSE(record().wallet().contains(StarterBase)) << "abstract templates are left out";
  EXPECT_FALSE(record().wallet().contains(Late)) << "only tagged resources are asserted";

  player().SetCounter("vip", 1);
  // A second run must keep the 10. Were it to overwrite stored values, the vip entry would now
  // give 50.
  player().AssertAllResourceInitialValues();
  EXPECT_EQ(player().GetResourceValue(Starter, now, true), 10) << "a stored value no longer follows the requirements";
  EXPECT_EQ(player().GetResourceValue(Late, now, true), 50);
  EXPECT_TRUE(bed.TakeEvents().empty()) << "the assertion raises nothing";
}

// Each case starts with 10 plain units and three expiring ones. A charge of 5 uses the three and
// takes 2 from the wallet, leaving 8. A charge of 2 uses t1 and t2, so t3 is left and the total is
// 11. A credit of 5 raises the wallet to 15 and leaves the three units, 18 in total.
TEST_F(PlayerResourcesTest, ChargesTakeTheSoonestExpiringUnitsFirstAndCreditsGoToTheWallet) {
  const DateTime now = bed.Now();
  const DateTime t1 = now.AddMinutes(10);
  const DateTime t2 = now.AddMinutes(20);
  const DateTime t3 = now.AddMinutes(30);
  struct Case {
    std::int32_t amount;
    std::int32_t wallet;
    std::int32_t event;
    std::int32_t total;
    std::vector<DateTime> unitsLeft;
  };
  const std::vector<Case> cases = {
      {-5, 8, -2, 8, {}},
      {-2, 10, 0, 11, {t3}},
      {-3, 10, 0, 10, {}},
      {5, 15, 5, 18, {t1, t2, t3}},
  };
  for (const Case& c : cases) {
    (*record().mutable_wallet())[Hints] = 10;
    record().mutable_expiring_wallet()->clear();
    // Added out of order, so taking units from the front without sorting would spend t3 first. The
    // credit case also expects them sorted afterwards, though it spends none.
    AddExpiring(Hints, {t3, t1, t2});
    bed.TakeEvents();
    const std::string label = "amount " + std::to_string(c.amount);

    EXPECT_EQ(player().GrantResource(Hints, c.amount, now, Context()), c.total) << label;
    EXPECT_EQ(record().wallet().at(Hints), c.wallet) << label;
    EXPECT_EQ(player().GetResourceValue(Hints, now, true), c.total) << label;
    EXPECT_EQ(Expirations(Hints), c.unitsLeft) << label;
    // One event is expected even when the expiring units cover the whole charge; its amount is
    // then 0.
    const std::vector<std::pair<std::string, std::int32_t>> expected = {{std::to_string(Hints), c.event}};
    EXPECT_EQ(ResourceEvents(), expected) << label << ": only the plain part is reported";
  }
}

// Runs plain changes against both bounds and compares the stored value with the event. A charge of
// 50 against 30 stores 0 and raises -30, the part that really went.
TEST_F(PlayerResourcesTest, PlainValuesStayWithinTheBoundsAndEveryChangeRaisesItsActualDelta) {
  struct Case {
    std::string name;
    std::int32_t resource;
    std::optional<std::int32_t> start;
    std::int32_t amount;
    std::int32_t stored;
    std::int32_t event;
  };
  const std::vector<Case> cases = {
      {"credit beyond the maximum", Tickets, 950, 100, 1000, 50},
      {"credit at the maximum", Tickets, 1000, 5, 1000, 0},
      {"charge beyond the amount held", Tickets, 30, -50, 0, -30},
      {"a maximum of 0", Frozen, std::nullopt, 5, 0, 0},
      {"the minimum wins over a lower maximum", Floored, std::nullopt, 5, 3, 3},
      {"an ordinary charge", Tickets, 30, -12, 18, -12},
  };
  for (const Case& c : cases) {
    // Cases without a start value must find no entry, so what an earlier case stored is erased.
    // Their old value is then 0, as these resources have no initial values, and the floored one
    // therefore raises 3.
    record().mutable_wallet()->erase(c.resource);
    if (c.start) (*record().mutable_wallet())[c.resource] = *c.start;
    bed.TakeEvents();
    EXPECT_EQ(player().GrantResource(c.resource, c.amount, bed.Now(), Context()), c.stored) << c.name;
    EXPECT_EQ(record().wallet().at(c.resource), c.stored) << c.name;
    const std::vector<std::pair<std::string, std::int32_t>> expected = {{std::to_string(c.resource), c.event}};
    EXPECT_EQ(ResourceEvents(), expected) << c.name;
  }
}

TEST_F(PlayerResourcesTest, LapsedUnitsAreNeverCountedAndTheNextChangeOfAnyResourceFlushesThem) {
  const DateTime now = bed.Now();
  (*record().mutable_wallet())[Hints] = 4;
  // One unit lapsed a second ago, one lapses exactly now and one has an hour left. The middle one
  // fixes the boundary: it no longer counts.
  AddExpiring(Hints, {now.AddSeconds(-1), now, now.AddHours(1)});
  DateTime first;
  DateTime last;
  EXPECT_EQ(player().GetExpiringResourceValue(Hints, now, first, last), 1) << "a moment at or before now has lapsed";
  // With a single live unit, the first and last moments are the same.
  EXPECT_EQ(first, now.AddHours(1));
  EXPECT_EQ(last, now.AddHours(1));
  EXPECT_EQ(player().GetResourceValue(Hints, now, true), 5);
  EXPECT_EQ(record().expiring_wallet().at(Hints).expirations_size(), 3) << "reading removes nothing";

  // Tickets is changed, yet the lapsed units of Hints go, because the debit step clears them
  // whatever resource is granted.
  player().GrantResource(Tickets, 1, now, Context());
  EXPECT_EQ(Expirations(Hints), std::vector<DateTime>{now.AddHours(1)});
  ASSERT_FALSE(bed.Analytics.Changes.empty());
  // The loss is expected at the front, since it is reported ahead of the Tickets change that
  // brought it to light.
  const FakeAnalytics::Change& expired = bed.Analytics.Changes.front();
  EXPECT_EQ(expired.EntityTemplateId, Hints);
  EXPECT_EQ(expired.NewVal, 1);
  EXPECT_EQ(expired.Delta, -2);
  EXPECT_EQ(expired.Context, GrantContextType::ExpiredResource);
  EXPECT_TRUE(expired.IsExpiring);
}

TEST_F(PlayerResourcesTest, ExpiringUnitsAreGrantedUnclampedAndRaiseTheirAmount) {
  const DateTime now = bed.Now();
  (*record().mutable_wallet())[Frozen] = 0;
  EXPECT_EQ(player().GrantExpiringResource(Frozen, 3, now, 3600, Context()), 3)
      << "the bounds hold for plain values only";
  // Half an hour later the first three units still have 30 minutes left, so the count goes to 5.
  // The two new ones last a minute and end at minute 31, ahead of the older ones at minute 60.
  EXPECT_EQ(player().GrantExpiringResource(Frozen, 2, now.AddMinutes(30), 60, Context()), 5);
  EXPECT_EQ(player().GetResourceValue(Frozen, now.AddMinutes(30), true), 5);
  EXPECT_EQ(record().wallet().at(Frozen), 0);
  EXPECT_EQ(Expirations(Frozen).front(), now.AddMinutes(31)) << "sorted soonest first";
  const std::vector<std::pair<std::string, std::int32_t>> expected = {{std::to_string(Frozen), 3},
                                                                      {std::to_string(Frozen), 2}};
  EXPECT_EQ(ResourceEvents(), expected);
  EXPECT_EQ(log.Matching("Granting expiring resource9005 x3").size(), 1u);
}

// Energy counts as full at 5. Going from 5 to 4 sets the moment of refill to 600 seconds later.
// The spend at 100 seconds starts from 4, below full, so the moment must not move to 700.
TEST_F(PlayerResourcesTest, SpendingAFullRegeneratingResourceStartsItsClockAndASecondSpendLeavesIt) {
  const DateTime now = bed.Now();
  (*record().mutable_wallet())[Energy] = 5;
  player().GrantResource(Energy, -1, now, Context());
  EXPECT_EQ(game::ToDateTime(record().regenerating_resource_state().at(Energy)), now.AddSeconds(600));
  player().GrantResource(Energy, -1, now.AddSeconds(100), Context());
  EXPECT_EQ(game::ToDateTime(record().regenerating_resource_state().at(Energy)), now.AddSeconds(600));
  // This brings the value back from 3 to 5, which is full again, and the moment still stays in the
  // record.
  player().GrantResource(Energy, 2, now.AddSeconds(200), Context());
  EXPECT_EQ(game::ToDateTime(record().regenerating_resource_state().at(Energy)), now.AddSeconds(600))
      << "a credit leaves the clock alone";
}

TEST_F(PlayerResourcesTest, ACollectibleIncreaseIsStampedInWholeUnixSeconds) {
  // The extra 900 milliseconds must be cut off; rounding would put the stamp one second later than
  // expected.
  const DateTime now = bed.Now().AddMilliseconds(900);
  player().GrantResource(Stars, 2, now, Context());
  const auto stamp = static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(bed.Now()));
  EXPECT_EQ(record().collectible_timestamps().at(Stars), stamp);
  // Made 50 seconds later, so a stamp written for a decrease would differ from the first one.
  player().GrantResource(Stars, -1, now.AddSeconds(50), Context());
  EXPECT_EQ(record().collectible_timestamps().at(Stars), stamp) << "a decrease stamps nothing";
}

// Raises the collection level from 3 to 7 in one grant, which passes four levels. Level 4 holds a
// chest, 5 a tile set, 6 nothing and 7 an unlock with neither chest nor tile set, which is counted
// as "xp".
TEST_F(PlayerResourcesTest, EveryCollectionLevelPassedIsCountedAndItsRewardMarkedOrGranted) {
  game::CollectionLevelReward chest;
  chest.set_chest_type("gold");
  game::CollectionLevelReward cycle;
  game::CollectionLevelReward tiles;
  // An id of 1 or more is what turns the unlock into a tile set; the 7 gems come from the grant
  // set below.
  tiles.set_tile_set_unlock_etid(77);
  *tiles.mutable_grant() = TestResources::ResourceGrant(Gems, 7);
  bed.CollectionLevels.Unlocks = {{4, chest}, {5, tiles}, {7, cycle}};
  (*record().mutable_wallet())[CollectionLevel] = 3;
  (*record().mutable_wallet())[Gems] = 0;

  player().GrantResource(CollectionLevel, 4, bed.Now(), Context());

  std::vector<std::pair<std::int64_t, std::string>> counted;
  for (const auto& count : bed.Stats.Counts) {
    if (count.Action != StatsAction::collection_level_increase) continue;
    counted.emplace_back(std::get<std::int32_t>(count.Properties.at(StatsProp::collection_level)),
                         std::get<std::string>(count.Properties.at(StatsProp::reward)));
  }
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {4, "chest_gold"}, {5, "tiles"}, {6, "none"}, {7, "xp"}};
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(record().wallet().at(Gems), 7) << "a tile-set unlock is granted at once";
  const std::map<std::int32_t, bool> uncollected(record().collection_level_thresholds_uncollected().begin(),
                                                 record().collection_level_thresholds_uncollected().end());
  // Level 6 is missing because it has no unlock. Level 5 is marked although its grant has already
  // been made.
  EXPECT_EQ(uncollected, (std::map<std::int32_t, bool>{{4, true}, {5, true}, {7, true}}));
  // The manager is told of the level change before the levels are worked through, so the gems
  // granted at level 5 come second.
  ASSERT_EQ(bed.CollectionLevels.ResourceChanges.size(), 2u) << "told of every plain change";
  EXPECT_EQ(bed.CollectionLevels.ResourceChanges[0].currencyEtid, CollectionLevel);
  EXPECT_EQ(bed.CollectionLevels.ResourceChanges[0].oldAmount, 3);
  EXPECT_EQ(bed.CollectionLevels.ResourceChanges[0].newAmount, 7);
  EXPECT_EQ(bed.CollectionLevels.ResourceChanges[1].currencyEtid, Gems) << "the tile-set grant, within the change";
}

// Goes through a template without a resource component, a resource stored outside the wallet and
// an id with no template. The first two are logged as errors, the last returns before any message.
TEST_F(PlayerResourcesTest, WhatIsNoWalletResourceReadsZeroAndChangesNothing) {
  const DateTime now = bed.Now();
  EXPECT_EQ(player().GetResourceValue(NotAResource, now, true), 0);
  EXPECT_EQ(player().GrantResource(NotAResource, 5, now, Context()), 0);
  EXPECT_EQ(player().GetResourceMaxValue(NotAResource), 0);
  // Three calls, one message each: the two reads and the grant stop at the first failed lookup of
  // the component.
  EXPECT_EQ(log.Matching("9010 wasn't a resource").size(), 3u);
  EXPECT_EQ(player().GetResourceValue(Elsewhere, now, true), 0);
  EXPECT_EQ(log.Matching("Unsupported resource location UnknownStorageLocation").size(), 1u);
  // Cleared so that the messages from the first part cannot hide or cause a failure of the check
  // on the unknown id.
  log.Clear();
  EXPECT_EQ(player().GrantResource(123456, 5, now, Context()), 0);
  EXPECT_EQ(player().GetResourceValue(123456, now, true), 0);
  EXPECT_TRUE(log.Matching("wasn't a resource").empty()) << "a missing template is not logged";
  EXPECT_FALSE(record().wallet().contains(NotAResource));
  EXPECT_FALSE(record().wallet().contains(Elsewhere));
  EXPECT_EQ(player().GetRegeneratingResourceMaxValue(Energy), 5);
  EXPECT_EQ(player().GetRegeneratingResourceMaxValue(Tickets), 1000) << "without its own maximum, the upper bound";
}

// A charge of 3 against two live units and 10 plain ones splits into -2 and -1. It gives two
// reports, the expiring one first, and no report of lapsed units, as both units still have an hour
// or more left.
TEST_F(PlayerResourcesTest, ChangesReachAnalyticsWithTheirContext) {
  const DateTime now = bed.Now();
  (*record().mutable_wallet())[Hints] = 10;
  AddExpiring(Hints, {now.AddHours(1), now.AddHours(2)});
  bed.Analytics.Changes.clear();
  player().GrantResource(Hints, -3, now, GrantContext(GrantContextType::Shop));
  ASSERT_EQ(bed.Analytics.Changes.size(), 2u);
  const auto& expiring = bed.Analytics.Changes[0];
  EXPECT_TRUE(expiring.IsExpiring);
  EXPECT_EQ(expiring.NewVal, 0);
  EXPECT_EQ(expiring.Delta, -2);
  const auto& plain = bed.Analytics.Changes[1];
  EXPECT_FALSE(plain.IsExpiring);
  EXPECT_EQ(plain.NewVal, 9);
  EXPECT_EQ(plain.Delta, -1);
  EXPECT_EQ(plain.Context, GrantContextType::Shop);
}

}  // namespace
}  // namespace Vevidu::Game
