/*
 * Exercises the player's level track, expiring wallet, resource discounts, league booster ladder
 * and piggy bank through their free functions. Every instant is an offset from one fixed UTC time,
 * so results never depend on the device clock. Small builder functions supply the tuning, while
 * two fixtures hold a wallet or a discount list that starts empty for each test. Most cases probe
 * boundaries: the exact moment of expiry, the last level or tier, zero amounts and the int32
 * limit.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "schema/game/competitions/LeagueBoosterState.h"
#include "schema/game/player/DiscountedResource.h"
#include "schema/game/player/ExpiringResource.h"
#include "schema/game/player/LevelState.h"
#include "schema/game/shop/PiggyBankState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

constexpr std::int32_t Coins = 105191;
constexpr std::int32_t Hints = 111966;
constexpr std::int32_t Swaps = 111969;
constexpr std::int32_t Xp = 105196;

// The kind is set to UTC explicitly, so that instants read back from protobuf timestamps can be
// compared with it.
const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};

// Seconds matter to the expiring grants; the other kinds mostly leave them at 0.
game::Grant MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount, std::int32_t seconds = 0) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  grant.set_expiring_seconds(seconds);
  return grant;
}

// Level 1 at index 0, then levels needing 100, 200 and 300 XP; each pays coins.
game::LevelComponent MakeTrack() {
  game::LevelComponent track;
  track.set_xp_currency_id(Xp);
  const int thresholds[] = {0, 100, 200, 300};
  // Levels 1 to 4 pay 10, 20, 30 and 40 coins, so the amount of a queued grant shows which level
  // paid it.
  for (int i = 0; i < 4; ++i) {
    game::LevelThreshold& level = *track.add_levels();
    level.set_level(i + 1);
    level.set_threshold(thresholds[i]);
    *level.add_rewards() = MakeGrant(game::ResourceGrant, Coins, 10 * (i + 1));
  }
  return track;
}

TEST(LevelStateTest, XpWorthSeveralLevelsLevelsUpStepByStep) {
  const game::LevelComponent track = MakeTrack();
  game::LevelState state;
  // One XP short of the 100 that level 2 needs, so nothing is reached yet.
  EXPECT_EQ(game::AddLevelXp(state, track, 99), 0);
  EXPECT_EQ(game::GetNextLevelThreshold(state, track), 100);
  EXPECT_EQ(game::AddLevelXp(state, track, 251), 2);  // 350: 100 to level 2, 200 to level 3
  EXPECT_EQ(state.level_index(), 2);
  // 99 + 251 = 350, and after paying 100 and 200 the remaining 50 count toward the next level.
  EXPECT_EQ(state.xp_in_level(), 50);
  ASSERT_EQ(state.unseen_grants_size(), 2);
  // The reward comes from the level being entered, not the one being left: 20 belongs to level 2.
  EXPECT_EQ(state.unseen_grants(0).grant_amount(), 20);
  EXPECT_EQ(state.unseen_grants(1).grant_amount(), 30);
  EXPECT_TRUE(game::HasUnseenLevelUp(state));
}

TEST(LevelStateTest, TheLastLevelKeepsGatheringXp) {
  const game::LevelComponent track = MakeTrack();
  game::LevelState state;
  // Index 3 is the last of four levels. There is no next threshold to subtract, so XP only
  // accumulates and the reported threshold is 0.
  state.set_level_index(3);
  state.set_xp_in_level(5);
  EXPECT_EQ(game::AddLevelXp(state, track, 1000), 0);
  EXPECT_EQ(state.level_index(), 3);
  EXPECT_EQ(state.xp_in_level(), 1005);
  EXPECT_EQ(game::GetNextLevelThreshold(state, track), 0);
  game::AddLevelXp(state, track, INT32_MAX);
  EXPECT_EQ(state.xp_in_level(), INT32_MAX);  // held at the limit rather than wrapping
}

TEST(LevelStateTest, NonPositiveGainsAndIndexesOutsideTheTrackChangeNothing) {
  const game::LevelComponent track = MakeTrack();
  game::LevelState state;
  EXPECT_EQ(game::AddLevelXp(state, track, -500), 0);
  EXPECT_EQ(state.xp_in_level(), 0);
  // An index outside the track is left as it is and not moved to a valid level, so the XP is not
  // counted either.
  state.set_level_index(-7);
  EXPECT_EQ(game::AddLevelXp(state, track, 500), 0);
  EXPECT_EQ(state.level_index(), -7);
  EXPECT_EQ(game::AddLevelXp(state, game::LevelComponent(), 500), 0);
}

TEST(LevelStateTest, MoreThanThreeQueuedRewardsAreCompacted) {
  game::LevelComponent track;
  // The first level is the starting point and needs no values; reaching the second takes 10 XP and
  // queues two more grants.
  track.add_levels();
  game::LevelThreshold& level = *track.add_levels();
  level.set_threshold(10);
  *level.add_rewards() = MakeGrant(game::ExpiringResourceGrant, Hints, 1, 3600);
  *level.add_rewards() = MakeGrant(game::ResourceGrant, Coins, 50, 99);
  game::LevelState state;
  *state.add_unseen_grants() = MakeGrant(game::ResourceGrant, Swaps, 2);
  *state.add_unseen_grants() = MakeGrant(game::TileStyleGrant, 111719, 1);
  *state.add_unseen_grants() = MakeGrant(game::ExpiringResourceGrant, Hints, 2, 3600);
  *state.add_unseen_grants() = MakeGrant(game::ResourceGrant, Coins, 25);
  *state.add_unseen_grants() = MakeGrant(game::ExpiringResourceGrant, Hints, 4, 60);
  *state.add_unseen_grants() = MakeGrant(game::CounterGrant, 0, 1);

  // Six waiting grants plus two new ones make eight, well past the limit of three, so the queue is
  // compacted in the same call.
  game::AddLevelXp(state, track, 10);

  // Grants of other kinds come first in their queued order, then plain resources, then expiring
  // ones. Coins add up to 25 + 50 = 75 and drop their 99 seconds. Hints merge only where the
  // duration matches: 2 + 1 = 3 for 3600 seconds, while the 60-second grant stays separate.
  const std::vector<std::tuple<game::GrantType, std::int32_t, std::int32_t, std::int32_t>> expected = {
      {game::TileStyleGrant, 111719, 1, 0},
      {game::CounterGrant, 0, 1, 0},
      {game::ResourceGrant, Swaps, 2, 0},
      {game::ResourceGrant, Coins, 75, 0},
      {game::ExpiringResourceGrant, Hints, 3, 3600},
      {game::ExpiringResourceGrant, Hints, 4, 60},
  };
  ASSERT_EQ(state.unseen_grants_size(), static_cast<int>(expected.size()));
  for (int i = 0; i < state.unseen_grants_size(); ++i) {
    SCOPED_TRACE(i);
    const game::Grant& grant = state.unseen_grants(i);
    const auto& [type, subject, amount, seconds] = expected[i];
    EXPECT_EQ(grant.grant_type(), type);
    EXPECT_EQ(grant.grant_subject_id(), subject);
    EXPECT_EQ(grant.grant_amount(), amount);
    EXPECT_EQ(grant.expiring_seconds(), seconds);
  }
}

// Merging goes by resource and duration together: hints for 60 seconds give 1 + 5 = 6 and swaps
// for 60 seconds give 2 + 4 = 6.
TEST(LevelStateTest, CompactedExpiringRewardsAreGroupedByResource) {
  google::protobuf::RepeatedPtrField<game::Grant> grants;
  *grants.Add() = MakeGrant(game::ExpiringResourceGrant, Hints, 1, 60);
  *grants.Add() = MakeGrant(game::ExpiringResourceGrant, Swaps, 2, 60);
  *grants.Add() = MakeGrant(game::ExpiringResourceGrant, Hints, 3, 3600);
  *grants.Add() = MakeGrant(game::ExpiringResourceGrant, Swaps, 4, 60);
  *grants.Add() = MakeGrant(game::ExpiringResourceGrant, Hints, 5, 60);
  game::FlattenLevelUpGrants(grants);

  // The 3600-second hints were queued after the first swaps but are listed before them, because
  // all rows of one resource stay together.
  const std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> expected = {
      {Hints, 6, 60}, {Hints, 3, 3600}, {Swaps, 6, 60}};
  ASSERT_EQ(grants.size(), static_cast<int>(expected.size()));
  for (int i = 0; i < grants.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& [subject, amount, seconds] = expected[i];
    EXPECT_EQ(grants[i].grant_subject_id(), subject);
    EXPECT_EQ(grants[i].grant_amount(), amount);
    EXPECT_EQ(grants[i].expiring_seconds(), seconds);
  }
}

TEST(LevelStateTest, ThreeQueuedRewardsStayAsTheyAre) {
  game::LevelComponent track = MakeTrack();
  game::LevelState state;
  // Exactly 100 + 200 + 300, which reaches the last level and queues one grant for each level
  // gained.
  game::AddLevelXp(state, track, 600);
  ASSERT_EQ(state.unseen_grants_size(), 3);  // three coin grants, not merged
  EXPECT_EQ(state.unseen_grants(2).grant_amount(), 40);
}

TEST(LevelStateTest, AcknowledgingHandsOutTheQueuedRewardsOnce) {
  game::LevelState state;
  // With no level gained there is nothing to hand out, and the result is empty rather than an
  // empty list of grants.
  EXPECT_FALSE(game::AcknowledgeLevelUp(state).has_value());
  game::AddLevelXp(state, MakeTrack(), 100);
  const auto grants = game::AcknowledgeLevelUp(state);
  ASSERT_TRUE(grants.has_value());
  ASSERT_EQ(grants->size(), 1U);
  EXPECT_EQ((*grants)[0].grant_amount(), 20);
  // The seen index catches up with the reached level and the queue is emptied, which is why the
  // second call below returns nothing.
  EXPECT_EQ(state.seen_level_index(), 1);
  EXPECT_EQ(state.unseen_grants_size(), 0);
  EXPECT_FALSE(game::AcknowledgeLevelUp(state).has_value());
}

class ExpiringWalletTest : public ::testing::Test {
 protected:
  void Grant(std::int32_t etid, int amount, int seconds, DateTime at) {
    game::GrantExpiringResource(wallet, etid, amount, seconds, at);
  }
  // The resource must already have an entry in the wallet, because `at` does not create one.
  std::vector<DateTime> Instants(std::int32_t etid) const {
    std::vector<DateTime> instants;
    for (const auto& instant : wallet.at(etid).expirations()) instants.push_back(game::ToDateTime(instant));
    return instants;
  }
  game::ExpiringWallet wallet;
};

TEST_F(ExpiringWalletTest, GrantsAppendOneSortedInstantPerUnit) {
  Grant(Hints, 2, 600, Noon);
  // Granted last but lapsing first, so it must be placed ahead of the two 600-second units.
  Grant(Hints, 1, 60, Noon);
  EXPECT_EQ(wallet.at(Hints).entity_template_id(), Hints);
  EXPECT_EQ(Instants(Hints), (std::vector<DateTime>{Noon.AddSeconds(60), Noon.AddSeconds(600), Noon.AddSeconds(600)}));
  // Neither zero units nor zero seconds adds an instant, so the count stays at three.
  Grant(Hints, 0, 60, Noon);
  Grant(Hints, 3, 0, Noon);
  EXPECT_EQ(Instants(Hints).size(), 3U);
}

TEST_F(ExpiringWalletTest, AnInstantEqualToTheTimeHasLapsedAndEntriesStay) {
  Grant(Hints, 1, 60, Noon);
  Grant(Swaps, 2, 120, Noon);
  const DateTime at = Noon.AddSeconds(60);
  EXPECT_EQ(game::GetLiveExpiringUnits(&wallet.at(Hints), at).Count, 0);
  // One tick before the instant the unit is still live, which pins the boundary exactly.
  EXPECT_EQ(game::GetLiveExpiringUnits(&wallet.at(Hints), at.AddTicks(-1)).Count, 1);

  // The hint lapsed a minute earlier and both swaps lapse at this very instant, so each resource
  // reports its own loss.
  const auto expired = game::FlushAndSortExpiringWallet(wallet, Noon.AddSeconds(120));
  ASSERT_EQ(expired.size(), 2U);
  EXPECT_EQ(expired[0].EntityTemplateId, Hints);
  EXPECT_EQ(expired[0].Lost, 1);
  EXPECT_EQ(expired[0].Remaining, 0);
  EXPECT_EQ(expired[1].EntityTemplateId, Swaps);
  EXPECT_EQ(expired[1].Lost, 2);
  ASSERT_EQ(wallet.count(Hints), 1U);
  EXPECT_TRUE(wallet.at(Hints).expirations().empty());
  // The emptied entries stay in the wallet but have nothing left to lose, so a later flush reports
  // nothing again.
  EXPECT_TRUE(game::FlushAndSortExpiringWallet(wallet, Noon.AddDays(1)).empty());
}

TEST_F(ExpiringWalletTest, LiveUnitsGiveTheirCountAndSpanWithoutRemovingAnything) {
  Grant(Hints, 1, 60, Noon);
  Grant(Hints, 1, 600, Noon);
  Grant(Hints, 1, 300, Noon);
  // At this moment the 60-second unit has just lapsed, leaving the units at 300 and 600. The
  // lapsed one is skipped in the count but still stored, as the size of 3 shows.
  const auto live = game::GetLiveExpiringUnits(&wallet.at(Hints), Noon.AddSeconds(60));
  EXPECT_EQ(live.Count, 2);
  EXPECT_EQ(live.First, Noon.AddSeconds(300));
  EXPECT_EQ(live.Last, Noon.AddSeconds(600));
  EXPECT_EQ(wallet.at(Hints).expirations_size(), 3);
  // Without an entry both ends of the span fall back to the time that was passed in.
  const auto none = game::GetLiveExpiringUnits(nullptr, Noon);
  EXPECT_EQ(none.Count, 0);
  EXPECT_EQ(none.First, Noon);
  EXPECT_EQ(none.Last, Noon);
}

TEST_F(ExpiringWalletTest, DebitsTakeTheEarliestLiveUnitsThenTheWallet) {
  struct Case {
    const char* name;
    int units;
    int fromExpiring;
    int fromWallet;
    std::vector<int> leftSeconds;
  };
  // At the time of the debit the units at 300 and 600 are live. One unit takes the 300 and leaves
  // the 600; five units take both and leave 3 for the ordinary wallet.
  const Case cases[] = {
      {"fewer than live", 1, 1, 0, {600}},
      {"exactly the live ones", 2, 2, 0, {}},
      {"more than live", 5, 2, 3, {}},
      {"nothing", 0, 0, 0, {300, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs the same three units, so whatever the previous debit left has to go first.
    wallet.clear();
    Grant(Hints, 1, 600, Noon);
    Grant(Hints, 1, 60, Noon);  // lapsed by the debit, so never used
    Grant(Hints, 1, 300, Noon);
    const auto debit = game::DebitExpiringResource(wallet, Hints, c.units, Noon.AddSeconds(100));
    EXPECT_EQ(debit.FromExpiring, c.fromExpiring);
    EXPECT_EQ(debit.FromWallet, c.fromWallet);
    // The lapsed unit is flushed and reported in every case, even when zero units are debited.
    ASSERT_EQ(debit.Expired.size(), 1U);
    EXPECT_EQ(debit.Expired[0].Lost, 1);
    std::vector<DateTime> left;
    for (const int seconds : c.leftSeconds) left.push_back(Noon.AddSeconds(seconds));
    EXPECT_EQ(Instants(Hints), left);
  }
  // A resource without an entry is charged wholly to the ordinary wallet, and the attempt must not
  // create an entry.
  const auto unknown = game::DebitExpiringResource(wallet, Coins, 4, Noon);
  EXPECT_EQ(unknown.FromWallet, 4);
  EXPECT_EQ(wallet.count(Coins), 0U);
}

class DiscountTest : public ::testing::Test {
 protected:
  void Grant(std::int32_t etid, int percent, int seconds, DateTime at) {
    game::GrantResourceDiscount(discounts, etid, percent, seconds, at, at);
  }
  // Positions follow the order of granting. A discount that is pushed back changes its end but not
  // its place in the list.
  DateTime EndOf(int index) const { return game::ToDateTime(discounts.Get(index).expires_at()); }
  game::ResourceDiscounts discounts;
};

TEST_F(DiscountTest, AHigherDiscountRunsFirstAndPushesLowerOnesBack) {
  Grant(Coins, 20, 600, Noon);
  Grant(Coins, 50, 3600, Noon);
  ASSERT_EQ(discounts.size(), 2);
  // The 50 percent discount runs first for 3600 seconds, so the lower one moves from 600 to 4200
  // and keeps its full 600 seconds of effect.
  EXPECT_EQ(EndOf(0), Noon.AddSeconds(600 + 3600));
  EXPECT_EQ(EndOf(1), Noon.AddSeconds(3600));
  EXPECT_EQ(game::GetResourceDiscount(discounts, Coins, Noon), 50);
  EXPECT_EQ(game::GetResourceDiscount(discounts, Coins, Noon.AddSeconds(3600)), 20);
}

TEST_F(DiscountTest, ALowerOrEqualDiscountWaitsBehindTheOnesPresent) {
  Grant(Coins, 50, 3600, Noon);
  Grant(Coins, 20, 3600, Noon);
  EXPECT_EQ(EndOf(0), Noon.AddSeconds(3600));
  // The lower discount starts when the first ends: 3600 + 3600 = 7200. The equal one granted next
  // queues behind it and ends at 7260.
  EXPECT_EQ(EndOf(1), Noon.AddSeconds(7200));
  Grant(Coins, 20, 60, Noon);
  EXPECT_EQ(EndOf(2), Noon.AddSeconds(7260));
  Grant(Coins, 30, 100, Noon);  // between the two: after the 50, ahead of the 20s
  // The 30 percent discount starts at 3600 and ends at 3700. Both 20 percent entries shift by its
  // 100 seconds, from 7200 to 7300 and from 7260 to 7360.
  EXPECT_EQ(EndOf(3), Noon.AddSeconds(3700));
  EXPECT_EQ(EndOf(1), Noon.AddSeconds(7300));
  EXPECT_EQ(EndOf(2), Noon.AddSeconds(7360));
}

TEST_F(DiscountTest, OtherResourcesAreUntouchedButLapsedEntriesOfAnyGo) {
  Grant(Hints, 10, 60, Noon);
  Grant(Swaps, 40, 600, Noon);
  Grant(Coins, 50, 3600, Noon.AddSeconds(60));  // the hint discount lapses at this very moment
  ASSERT_EQ(discounts.size(), 2);
  // With the hint entry removed the swap discount moves up to position 0, and its end is unchanged
  // because stacking applies within one resource.
  EXPECT_EQ(discounts.Get(0).entity_template_id(), Swaps);
  EXPECT_EQ(EndOf(0), Noon.AddSeconds(600));
  // Asked for a time at which the discount would still have been running, so 0 proves that the
  // entry is gone and not merely lapsed.
  EXPECT_EQ(game::GetResourceDiscount(discounts, Hints, Noon), 0);  // removed
  // A discount of zero seconds is not stored.
  Grant(Coins, 5, 0, Noon);
  EXPECT_EQ(discounts.size(), 2);
}

TEST_F(DiscountTest, RunningDiscountsListHighestFirstThenLeastTimeLeft) {
  // The entries are written directly instead of being granted, because granting would stack their
  // ends and these arbitrary times could not occur.
  game::DiscountedResource* entries[3];
  const int percents[] = {20, 50, 20};
  const int ends[] = {900, 100, 300};
  for (int i = 0; i < 3; ++i) {
    entries[i] = discounts.Add();
    entries[i]->set_entity_template_id(Coins);
    entries[i]->set_discount_percentage(percents[i]);
    *entries[i]->mutable_expires_at() = game::ToTimestamp(Noon.AddSeconds(ends[i]));
  }
  const auto listed = game::GetResourceDiscounts(discounts, Coins, Noon);
  // The 50 comes first, then the two 20s by their ends, 300 before 900.
  EXPECT_EQ(listed, (std::vector<const game::DiscountedResource*>{entries[1], entries[2], entries[0]}));
  // At 300 the 50 is long over and the entry ending at 300 lapses at that instant, leaving the one
  // that ends at 900.
  EXPECT_EQ(game::GetResourceDiscounts(discounts, Coins, Noon.AddSeconds(300)).size(), 1U);
}

// Durations and multipliers differ in every tier, so either value identifies the tier that was
// applied.
game::LeagueBoosterComponent MakeLadder() {
  game::LeagueBoosterComponent ladder;
  const int durations[] = {3600, 7200, 10800};
  const int multipliers[] = {10, 25, 50};
  for (int i = 0; i < 3; ++i) {
    game::LeagueBooster& tier = *ladder.add_tiers();
    tier.set_duration_seconds(durations[i]);
    tier.set_multiplier_percent(multipliers[i]);
  }
  return ladder;
}

TEST(LeagueBoosterStateTest, ActivationsClimbTheLadderWhileActive) {
  const game::LeagueBoosterComponent ladder = MakeLadder();
  game::LeagueBoosterState booster;
  // Without a booster record the ladder begins at its first tier.
  EXPECT_EQ(game::GetLeagueBoosterTierIndex(nullptr, ladder, Noon), 0);
  game::ActivateLeagueBooster(booster, ladder, 0, Noon);
  EXPECT_EQ(game::ToDateTime(booster.expiration()), Noon.AddSeconds(3600));
  EXPECT_EQ(booster.multiplier_percent(), 10);

  const DateTime later = Noon.AddSeconds(1800);
  // The booster from tier 0 runs until 3600, so at 1800 it is still active and the next activation
  // climbs one step. Asking for the tier changes nothing; only the activation does.
  EXPECT_EQ(game::GetLeagueBoosterTierIndex(&booster, ladder, later), 1);
  game::ActivateLeagueBooster(booster, ladder, 2, later);
  // The top tier stays and its duration restarts from the activation.
  const DateTime again = later.AddSeconds(60);
  // Index 2 is the last tier, so climbing further is held there.
  EXPECT_EQ(game::GetLeagueBoosterTierIndex(&booster, ladder, again), 2);
  game::ActivateLeagueBooster(booster, ladder, 2, again);
  EXPECT_EQ(game::ToDateTime(booster.expiration()), again.AddSeconds(10800));
  // Once it has run out, the ladder starts over.
  EXPECT_EQ(game::GetLeagueBoosterTierIndex(&booster, ladder, again.AddSeconds(10800)), 0);
}

TEST(LeagueBoosterStateTest, GrantedTiersNeverLowerAnActiveBooster) {
  const game::LeagueBoosterComponent ladder = MakeLadder();
  game::LeagueBoosterState booster;
  // Tier 1 runs for 7200 seconds: it is active at noon and has lapsed a day later, which gives the
  // two halves of the case table.
  game::ActivateLeagueBooster(booster, ladder, 1, Noon);
  struct Case {
    int granted;
    bool active;
    int expected;
  };
  // Granted tiers count from 1, and 0 means that none was named. While tier 1 is active, 0 climbs
  // to 2, a grant of 1 or 2 keeps index 1, and 3 moves up to 2. After the lapse the grant alone
  // decides. A grant of 9 is held at the last tier in both states.
  const Case cases[] = {
      {0, true, 2},  {1, true, 1},  {2, true, 1},  {3, true, 2},  {9, true, 2},
      {0, false, 0}, {1, false, 0}, {3, false, 2}, {9, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "granted " << c.granted << (c.active ? " active" : " lapsed"));
    const DateTime at = c.active ? Noon : Noon.AddDays(1);
    EXPECT_EQ(game::GetLeagueBoosterTierIndex(&booster, ladder, at, c.granted), c.expected);
  }
  // A ladder without tiers has no valid index, which is reported as -1.
  EXPECT_EQ(game::GetLeagueBoosterTierIndex(&booster, game::LeagueBoosterComponent(), Noon), -1);
}

TEST(LeagueBoosterStateTest, AGrantsDurationReplacesTheTiers) {
  const game::LeagueBoosterComponent ladder = MakeLadder();
  game::LeagueBoosterState booster;
  // The last argument sets 600 seconds in place of the tier's 7200, while the multiplier of 25
  // still comes from the tier.
  game::ActivateLeagueBooster(booster, ladder, 1, Noon, 600);
  EXPECT_EQ(game::ToDateTime(booster.expiration()), Noon.AddSeconds(600));
  EXPECT_EQ(booster.active_tier_index(), 1);
  EXPECT_EQ(booster.multiplier_percent(), 25);
  game::ActivateLeagueBooster(booster, ladder, 3, Noon.AddDays(1));
  EXPECT_EQ(booster.active_tier_index(), 1);  // no such tier: unchanged
}

TEST(PiggyBankStateTest, FillsAddTheirAmountOrTheDefaultFillWithoutACap) {
  game::PiggyBankComponent tuning;
  tuning.set_fill_amount(100);
  tuning.set_amount_per_fill(25);
  game::PiggyBankState bank;
  // An amount of 0 stands for the default fill of 25.
  game::FillPiggyBank(bank, tuning, 0);
  EXPECT_EQ(bank.amount(), 25);
  // 25 + 115 = 140, which is kept although the tuned fill amount is 100.
  game::FillPiggyBank(bank, tuning, 115);
  EXPECT_EQ(bank.amount(), 140);  // past full
  // Adding to 140 would pass the int32 limit, so the balance is held at the maximum.
  game::FillPiggyBank(bank, tuning, INT32_MAX);
  EXPECT_EQ(bank.amount(), INT32_MAX);
}

}  // namespace
