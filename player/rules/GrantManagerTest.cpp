/*
 * Runs grants through the installed grant manager on a test bed: a content pack built in code, a
 * player whose record the tests read and write directly, and one fake that serves as both league
 * services. A test passes grants through the fixture's helper, then compares the wallet or record,
 * the lists in the result, and the recorded calls or log lines. Where an amount is rolled, the
 * expected value comes from a twin player made from the same record, so no rolled number is
 * written into a test.
 */
#include "player/rules/GrantManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/grants/LootTableManager.h"
#include "content/grants/RandomManager.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/ports/IGameLeagueManager.h"
#include "player/ports/ILeagueBoosterActivation.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;

// Coins is an id the game itself defines; the other ids have a meaning only through the templates
// that the pack below registers under them.
constexpr std::int32_t Coins = KnownETs::Coins;
constexpr std::int32_t Tickets = 9001;
constexpr std::int32_t Hints = 9002;
constexpr std::int32_t Capped = 9003;  // 0 to 100
constexpr std::int32_t Chest = 9301;
constexpr std::int32_t GrantList = 9302;
// Carries neither a loot table nor a grant list, so it serves both tests that look up a template
// of the wrong kind. One expected log line spells this id out as 9303.
constexpr std::int32_t NotALootTable = 9303;
constexpr std::int32_t Style = 9401;
constexpr std::int32_t NotAStyle = 9402;
// The fixture hands this id and Style to the bed's collection levels, as the currency and the tile
// they deal in.
constexpr std::int32_t TileSetCoins = 9501;

// Copies the grants into one outcome. The weight matters to weighted rolls; the rolls of type All
// in these tests pay every outcome and keep the default of 1.
game::LootTableOutcome Outcome(std::vector<game::Grant> grants, std::int32_t weight = 1) {
  game::LootTableOutcome outcome;
  for (auto& grant : grants) *outcome.add_grants() = grant;
  outcome.set_weight(weight);
  return outcome;
}

// Two weighted rolls: coins or tickets, then coins or a counter.
game::LootTableComponent ChestTable() {
  // One pass gives two outcomes: 10 Coins or 1 Tickets, then 11 Coins or 1 on the counter
  // "chests". Weights 3 and 2 make coins come up 3 times in 5 on average, and the differing coin
  // amounts tell the two rolls apart in a failure message.
  game::LootTableComponent table;
  for (int r = 0; r < 2; ++r) {
    auto& roll = *table.add_rolls();
    roll.set_roll_count(1);
    roll.set_roll_type(game::Weighted);
    *roll.add_outcomes() = Outcome({TestResources::ResourceGrant(Coins, 10 + r)}, 3);
    *roll.add_outcomes() =
        Outcome({r == 0 ? TestResources::ResourceGrant(Tickets, 1) : TestResources::CounterGrant("chests", 1)}, 2);
  }
  return table;
}

// The numbers after each id are the resource's lower and upper bound. Capped has a low maximum so
// that a test can hit it; the others have room enough that no test here is clamped by accident.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Coins, 0, 100000);
  TestResources::Add(pack, Tickets, 0, 100000);
  TestResources::Add(pack, Hints, 0, 100000);
  TestResources::Add(pack, Capped, 0, 100);
  TestResources::Add(pack, TileSetCoins, 0, 100000);
  *pack.Add(Chest, "e_chest").mutable_components()->mutable_loot_table() = ChestTable();
  auto& list = *pack.Add(GrantList, "e_grant_list").mutable_components()->mutable_grant_list();
  *list.add_grants() = TestResources::ResourceGrant(Coins, 3);
  // Templates that exist but lack the component a grant expects, which is a different case from an
  // id that isn't found.
  pack.Add(NotALootTable, "e_plain");
  pack.Add(Style, "e_style").mutable_components()->mutable_tile_style();
  pack.Add(NotAStyle, "e_not_a_style");
  return pack;
}

// Writes each call as text into one list shared by both interfaces, so a test can check arguments
// and the order across them in one comparison. The tasks it returns are already complete, so
// nothing has to be pumped or awaited.
class FakeLeagues : public IGameLeagueManager, public ILeagueBoosterActivation {
 public:
  Engine::Task<bool> GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                const std::string& logAction) override {
    calls.push_back("points " + std::to_string(points) + " x" + std::to_string(baseMultiplier) + " '" + logAction +
                    "'");
    return Engine::Task<bool>::FromResult(true);
  }
  Engine::Task<bool> LogLeagueAction(const std::string& action, std::int32_t baseMultiplier,
                                     const std::string& /*requestKey*/ = {}) override {
    calls.push_back("action " + action + " x" + std::to_string(baseMultiplier));
    return Engine::Task<bool>::FromResult(true);
  }
  game::PlayerCommandResult ApplyBooster(Player&, bool didW2E, bool forceFree, DateTime, std::int32_t overrideDuration,
                                         std::int32_t overrideTier) override {
    // Recorded before the outcome is decided, so a refused activation still appears in the calls.
    // Tier 2 with duration 0 and a forced free start reads "booster tier 2 for 0 free".
    calls.push_back("booster tier " + std::to_string(overrideTier) + " for " + std::to_string(overrideDuration) +
                    (forceFree ? " free" : "") + (didW2E ? " w2e" : ""));
    return boosterUnlocked ? game::PlayerCommandResultOK()
                           : game::PlayerCommandResultError("cannot activate league booster, feature not unlocked");
  }

  std::vector<std::string> calls;
  // A test lowers this to make the activation return an error result, which must keep the booster
  // out of the report.
  bool boosterUnlocked = true;
};

// Leaves requirements, expiry and min/max amounts unset, so they read as empty or 0. The test of
// bad random bounds relies on that.
game::Grant OfType(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

// Reduces grants to pairs that compare with ==, keeping order and duplicates. The grant type and
// the text subject are dropped, so tests that depend on those check them separately.
std::vector<std::pair<std::int32_t, std::int32_t>> SubjectsAndAmounts(const std::vector<game::Grant>& grants) {
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  for (const auto& grant : grants) pairs.emplace_back(grant.grant_subject_id(), grant.grant_amount());
  return pairs;
}

class GrantManagerTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the addresses stored in the service locator
  // point at finished objects. The bed is built before this too, so these settings come after its
  // own.
  GrantManagerTest() {
    ServiceLocator::SetLeagues(&leagues);
    ServiceLocator::SetLeagueBoosters(&leagues);
    bed.CollectionLevels.CurrencyEtid = TileSetCoins;
    bed.CollectionLevels.TileEtid = Style;
  }

  Player& player() { return bed.Player(); }
  game::Player& record() { return bed.Record(); }
  // Takes the manager from the service locator instead of making one, so the tests use the same
  // instance that other rules find. One must be installed, since a null result would be
  // dereferenced here.
  GrantManager& grants() { return *GrantManager::Installed(); }
  // Uses the bed's fixed time and the Admin context for each list, so results depend on the grants
  // and the player's record alone.
  GrantResult Process(std::vector<game::Grant> list) {
    return grants().ProcessGrants(list, player(), bed.Now(), GrantContext(GrantContextType::Admin));
  }
  // Includes expiring units that are still valid: 100 stored plus 5 expiring reads as 105. Tests
  // that need the stored part alone read the record's wallet.
  std::int32_t Wallet(std::int32_t etid) { return player().GetResourceValue(etid, bed.Now(), true); }

  // Declared before the bed, so it is in place while the bed is built and is destroyed after it.
  Engine::TestLogSink log;
  PlayerRulesTestBed bed{Pack()};
  FakeLeagues leagues;
};

TEST_F(GrantManagerTest, GrantsApplyInOrderAndReportAllFlattenedAndOther) {
  // All five grants are listed singly. Flattened, Coins become 100 + 50 = 150 and Tickets 5 - 5 =
  // 0, while the counter grant is no resource and goes to the other list.
  const GrantResult result = Process({TestResources::ResourceGrant(Coins, 100), TestResources::ResourceGrant(Coins, 50),
                                      TestResources::CounterGrant("wins", 2), TestResources::ResourceGrant(Tickets, 5),
                                      TestResources::ResourceGrant(Tickets, -5)});
  EXPECT_EQ(Wallet(Coins), 150);
  EXPECT_EQ(player().GetCounterValue("wins"), 2);
  EXPECT_EQ(result.AllGrants.size(), 5u);
  EXPECT_EQ(SubjectsAndAmounts(result.FlattenedResourceGrants),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{Coins, 150}, {Tickets, 0}}))
      << "in first-appearance order; a sum of 0 still listed";
  ASSERT_EQ(result.OtherGrants.size(), 1u);
  EXPECT_EQ(result.OtherGrants[0].grant_subject(), "wins");
  // Two summed resources and one counter make three; the entry with sum 0 counts too.
  EXPECT_EQ(GrantManager::GetFlattenedAndOtherGrants(result.AllGrants).size(), 3u);
}

TEST_F(GrantManagerTest, AGrantWhoseRequirementsFailLeavesNoTraceAndLaterGrantsSeeEarlierOnes) {
  // Needs at least 20 Coins at the moment its turn comes, and the player starts with none.
  game::Grant gated = TestResources::ResourceGrant(Tickets, 9);
  *gated.add_requirements() =
      TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, 20, "", Coins);
  // Copied after the requirement was added, so that only the needed amount differs: 1000 Coins are
  // never reached here.
  game::Grant neverMet = gated;
  neverMet.mutable_requirements(0)->set_check_amount(1000);
  // The wallet goes 0, 5, then 20, so the last grant passes exactly at its limit. Checking all
  // requirements up front would have refused it.
  const GrantResult result =
      Process({TestResources::ResourceGrant(Coins, 5), neverMet, TestResources::ResourceGrant(Coins, 15), gated});
  EXPECT_EQ(Wallet(Coins), 20);
  EXPECT_EQ(Wallet(Tickets), 9) << "the coins granted before it meet its requirement";
  EXPECT_EQ(SubjectsAndAmounts(result.AllGrants),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{Coins, 5}, {Coins, 15}, {Tickets, 9}}));
  // This check reads the current player and the game clock instead of taking them as arguments.
  // The wallet still holds 20 Coins, so one of the two passes.
  EXPECT_EQ(grants().GetRequirementPassingGrants({neverMet, gated}).size(), 1u);
}

TEST_F(GrantManagerTest, EachGrantTypeHasItsEffectAndItsReport) {
  const DateTime now = bed.Now();
  game::Grant expiring = TestResources::ExpiringGrant(Hints, 2, 1800);
  // With 0 seconds to live the grant is refused with an error and leaves no entry in the report;
  // the discount of 50 below is the same case.
  game::Grant unexpiring = TestResources::ExpiringGrant(Hints, 2, 0);
  game::Grant discount = OfType(game::DiscountedResourceGrant, Coins, 30);
  discount.set_expiring_seconds(3600);
  game::Grant endlessDiscount = OfType(game::DiscountedResourceGrant, Coins, 50);
  // Without a subject text a score grant gives its amount as points; with one, as in the copy
  // below, it logs the named action and the amount of 25 isn't passed on.
  game::Grant points = OfType(game::LeagueScoreGrant, 0, 25);
  game::Grant action = points;
  action.set_grant_subject("match_won");
  game::Grant booster = OfType(game::LeagueBoosterGrant, 0, 2);
  // A number outside the named grant types. It and UnknownGrant must neither pay their 5 Coins nor
  // be listed.
  game::Grant unknown = OfType(static_cast<game::GrantType>(77), Coins, 5);

  const GrantResult result = Process({expiring, unexpiring, discount, endlessDiscount, points, action, booster, unknown,
                                      OfType(game::UnknownGrant, Coins, 5)});

  // Two from the valid grant alone; 4 would mean the one without a lifetime was paid as well.
  // Likewise the discount stays 30 and isn't replaced by 50.
  EXPECT_EQ(player().GetExpiringResourceValue(Hints, now), 2);
  EXPECT_EQ(player().GetResourceDiscount(Coins), 30);
  EXPECT_EQ(Wallet(Coins), 0);
  EXPECT_EQ(leagues.calls,
            (std::vector<std::string>{"points 25 x1 ''", "action match_won x1", "booster tier 2 for 0 free"}));
  // Nine grants go in and five are reported, in the order given.
  std::vector<game::GrantType> listed;
  for (const auto& grant : result.AllGrants) listed.push_back(grant.grant_type());
  EXPECT_EQ(listed,
            (std::vector<game::GrantType>{game::ExpiringResourceGrant, game::DiscountedResourceGrant,
                                          game::LeagueScoreGrant, game::LeagueScoreGrant, game::LeagueBoosterGrant}));
  EXPECT_EQ(log.Matching("tried to grant expiring resource with non-positive expiration timer").size(), 1u);
  EXPECT_EQ(log.Matching("tried to grant discount resource with non-positive expiration timer").size(), 1u);

  leagues.boosterUnlocked = false;
  EXPECT_TRUE(Process({booster}).AllGrants.empty()) << "a failed activation is not listed";
}

TEST_F(GrantManagerTest, ResourceGrantsStopAtTheBoundsWhileExpiringUnitsComeOnTop) {
  // The wallet field is the stored amount after the grant; the total adds expiring units, which
  // the maximum doesn't limit.
  struct Case {
    std::string name;
    std::int32_t start;
    game::Grant grant;
    std::int32_t wallet;
    std::int32_t total;
  };
  const std::vector<Case> cases = {
      {"a credit past the maximum", 90, TestResources::ResourceGrant(Capped, 50), 100, 100},
      {"a charge past the minimum", 10, TestResources::ResourceGrant(Capped, -50), 0, 0},
      {"expiring units at the maximum", 100, TestResources::ExpiringGrant(Capped, 5, 600), 100, 105},
  };
  for (const Case& c : cases) {
    (*record().mutable_wallet())[Capped] = c.start;
    // Drops units left by an earlier case, so that the cases don't depend on their order.
    record().mutable_expiring_wallet()->clear();
    const GrantResult result = Process({c.grant});
    EXPECT_EQ(record().wallet().at(Capped), c.wallet) << c.name;
    EXPECT_EQ(Wallet(Capped), c.total) << c.name;
    ASSERT_EQ(result.AllGrants.size(), 1u) << c.name;
    // The report holds the amount asked for, not the change made: 50 granted at 90 moves the
    // wallet by 10 and is still listed as 50.
    EXPECT_EQ(result.AllGrants[0].grant_amount(), c.grant.grant_amount()) << c.name << ": listed as granted";
  }
}

TEST_F(GrantManagerTest, AdFreeTimeExtendsFromTheLaterOfItsEndAndTheGrantTime) {
  const DateTime now = bed.Now();
  // The grant's amount counts minutes. With 30 minutes left, 60 more end 90 minutes from now; an
  // end two days ago counts for nothing, so the 60 start at the grant time.
  struct Case {
    std::string name;
    std::optional<DateTime> stored;
    DateTime expected;
  };
  const std::vector<Case> cases = {
      {"unset", std::nullopt, now.AddMinutes(60)},
      {"in the past", now.AddDays(-2), now.AddMinutes(60)},
      {"30 minutes ahead", now.AddMinutes(30), now.AddMinutes(90)},
  };
  for (const Case& c : cases) {
    // An absent date and a stored one are different cases, so the field is cleared and then
    // written only when the case has a value.
    record().clear_ad_free_date();
    if (c.stored) *record().mutable_ad_free_date() = game::ToTimestamp(*c.stored);
    Process({OfType(game::ExtendAdFreeGrant, 0, 60)});
    EXPECT_EQ(game::ToDateTime(record().ad_free_date()), c.expected) << c.name;
  }
}

TEST_F(GrantManagerTest, RandomAmountsComeFromTheSeededLootStreamAndBadBoundsFallBackToTheAmount) {
  game::Grant random = OfType(game::RandomResourceGrant, Tickets, 0);
  random.set_min_amount(5);
  random.set_max_amount(10);
  // Must be made before the grant is processed: it starts at the same stream position, and drawing
  // from it leaves the player's own stream where it was.
  auto twin = bed.NewPlayer(record());
  const std::int32_t expected = twin->Random().RollInclusive(LootTableManager::LootTableRNGState, 5, 10);

  const GrantResult result = Process({random});
  ASSERT_EQ(result.AllGrants.size(), 1u);
  EXPECT_EQ(result.AllGrants[0].grant_type(), game::ResourceGrant) << "listed as the concrete grant";
  EXPECT_EQ(result.AllGrants[0].grant_amount(), expected);
  EXPECT_GE(expected, 5);
  EXPECT_LE(expected, 10);
  EXPECT_EQ(Wallet(Tickets), expected);

  // Both bounds are unset and read as 0, so the fixed amount of 7 is paid and an error is logged.
  game::Grant misconfigured = OfType(game::RandomResourceGrant, Coins, 7);
  EXPECT_EQ(Process({misconfigured}).AllGrants[0].grant_amount(), 7);
  EXPECT_EQ(Wallet(Coins), 7);
  EXPECT_EQ(log.Matching("Grant had misconfigured min/max amounts - defaulting to grant amount - min=0 max=0").size(),
            1u);
}

TEST_F(GrantManagerTest, LootTableGrantsRollOncePerAmountCreditEachResourceOnceAndAreReproducibleFromTheSeed) {
  // For a loot table grant the amount is the number of passes: 2 passes over a table with two
  // rolls give 4 outcomes.
  const game::Grant chest = OfType(game::LootTableGrant, Chest, 2);
  auto twin = bed.NewPlayer(record());
  const GrantResult result = Process({chest});
  const GrantResult twinResult =
      grants().ProcessGrants(std::vector<game::Grant>{chest}, *twin, bed.Now(), GrantContext(GrantContextType::Admin));

  ASSERT_EQ(result.AllGrants.size(), 4u) << "two rolls of two outcomes, listed as rolled";
  std::int32_t coins = 0;
  std::int32_t tickets = 0;
  std::int32_t chests = 0;
  // Which outcomes come up isn't fixed here. The loop adds up what was reported, and the checks
  // after it require the wallet and counter to match, whatever was rolled.
  for (std::size_t i = 0; i < result.AllGrants.size(); ++i) {
    const game::Grant& grant = result.AllGrants[i];
    EXPECT_EQ(grant.SerializeAsString(), twinResult.AllGrants[i].SerializeAsString()) << "the same seed, the same roll";
    if (grant.grant_type() == game::CounterGrant) {
      chests += grant.grant_amount();
    } else {
      (grant.grant_subject_id() == Coins ? coins : tickets) += grant.grant_amount();
    }
  }
  EXPECT_EQ(Wallet(Coins), coins);
  EXPECT_EQ(Wallet(Tickets), tickets);
  EXPECT_EQ(player().GetCounterValue("chests"), chests);
  EXPECT_EQ(twin->GetResourceValue(Coins, bed.Now(), true), coins);
  // Equal states after the grant show that both players drew equally often, not just that their
  // results agree.
  EXPECT_EQ(record().rng_state().at("LootTables"), twin->Record().rng_state().at("LootTables"));

  // The template exists but has no loot table, so the grant pays nothing and logs one error.
  EXPECT_TRUE(Process({OfType(game::LootTableGrant, NotALootTable, 1)}).AllGrants.empty());
  EXPECT_EQ(log.Matching("Invalid loot table provided").size(), 1u);
  EXPECT_TRUE(Process({OfType(game::LootTableGrant, Chest, 0)}).AllGrants.empty()) << "no rolls";
}

TEST_F(GrantManagerTest, AnInlineLootGrantCreditsItsRollSummedAndListsEachOutcome) {
  game::Grant loot = OfType(game::LootGrant, 0, 1);
  auto& roll = *loot.mutable_loot()->add_rolls();
  roll.set_roll_count(1);
  // Pays every outcome, which makes the result certain without regard to the seed.
  roll.set_roll_type(game::All);
  *roll.add_outcomes() = Outcome({TestResources::ResourceGrant(Coins, 40)});
  *roll.add_outcomes() = Outcome({TestResources::ResourceGrant(Coins, 60)});
  const GrantResult result = Process({loot});
  EXPECT_EQ(Wallet(Coins), 100);
  EXPECT_EQ(SubjectsAndAmounts(result.AllGrants),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{Coins, 40}, {Coins, 60}}));
  // Two separate credits would leave 60 as the last recorded change.
  EXPECT_EQ(bed.Analytics.Changes.back().Delta, 100) << "credited once, as one summed grant";
  EXPECT_TRUE(Process({OfType(game::LootGrant, 0, 1)}).AllGrants.empty()) << "without loot, nothing";
}

TEST_F(GrantManagerTest, TileGrantsGoThroughTheCollectionLevelsAndAreAppliedWithoutAResultToo) {
  // With no result to fill, the manager must still hand the collection levels one of its own,
  // because the grant is applied either way.
  grants().ProcessGrant(OfType(game::TileSetCurrencyGrant, 0, 4), player(), bed.Now(), nullptr,
                        GrantContext(GrantContextType::Admin));
  ASSERT_EQ(bed.CollectionLevels.Calls.size(), 1u);
  EXPECT_NE(bed.CollectionLevels.Calls[0].grantResult, nullptr) << "the collection levels always get a result";
  EXPECT_EQ(bed.CollectionLevels.Calls[0].lootTableResult, nullptr);

  // An amount of 2 is reported as two entries of one tile each, not as one entry of 2.
  const GrantResult parts = Process({OfType(game::TilePartGrant, 0, 2)});
  EXPECT_EQ(SubjectsAndAmounts(parts.AllGrants),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{Style, 1}, {Style, 1}}));

  // The currency and part grants above went to the bed's collection levels and left the player's
  // cosmetics untouched.
  EXPECT_FALSE(record().has_cosmetics_state());
  Process({OfType(game::TileStyleGrant, NotAStyle, 1)});
  EXPECT_TRUE(record().has_cosmetics_state()) << "made even for something that is no style";
  EXPECT_TRUE(record().cosmetics_state().tile_states().empty());
  (*record().mutable_cosmetics_state()->mutable_tile_states())[Style].set_level(3);
  EXPECT_TRUE(Process({OfType(game::TileStyleGrant, Style, 1)}).AllGrants.empty());
  EXPECT_EQ(record().cosmetics_state().tile_states().at(Style).level(), 3) << "an owned style keeps its level";
}

TEST_F(GrantManagerTest, ARewardWhoseManagerIsMissingFailsTheListBeforeAnythingIsPaid) {
  // Each case names a reward and the one service to take away; the lambdas capture nothing, so
  // they fit a plain function pointer.
  struct Case {
    const char* name;
    game::Grant grant;
    void (*remove)();
  };
  const std::vector<Case> cases = {
      {"league points", OfType(game::LeagueScoreGrant, 0, 5), [] { ServiceLocator::SetLeagues(nullptr); }},
      {"a league booster", OfType(game::LeagueBoosterGrant, 0, 2), [] { ServiceLocator::SetLeagueBoosters(nullptr); }},
      {"tile-set currency", OfType(game::TileSetCurrencyGrant, 0, 4),
       [] { ServiceLocator::SetCollectionLevelManager(nullptr); }},
      {"a tile part", OfType(game::TilePartGrant, 0, 1), [] { ServiceLocator::SetCollectionLevelManager(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything is installed again before each case, so just the one service under test is
    // missing.
    ServiceLocator::SetLeagues(&leagues);
    ServiceLocator::SetLeagueBoosters(&leagues);
    ServiceLocator::SetCollectionLevelManager(&bed.CollectionLevels);
    c.remove();
    // The coins stand first in the list on purpose: a check made only on reaching the second grant
    // would already have paid 100.
    EXPECT_THROW(Process({TestResources::ResourceGrant(Coins, 100), c.grant}), std::logic_error);
    EXPECT_EQ(Wallet(Coins), 0);
  }
  EXPECT_TRUE(leagues.calls.empty());
  EXPECT_TRUE(bed.CollectionLevels.Calls.empty());
}

TEST_F(GrantManagerTest, ATileRewardRolledFromLootFailsWithoutTheCollectionLevels) {
  game::Grant loot = OfType(game::LootGrant, 0, 1);
  auto& roll = *loot.mutable_loot()->add_rolls();
  roll.set_roll_count(1);
  roll.set_roll_type(game::All);
  *roll.add_outcomes() = Outcome({TestResources::ResourceGrant(Coins, 40), OfType(game::TileSetCurrencyGrant, 0, 3)});
  ServiceLocator::SetCollectionLevelManager(nullptr);
  EXPECT_THROW(Process({loot}), std::logic_error);
  EXPECT_EQ(Wallet(Coins), 0) << "the roll fails before its resources are credited";
  ServiceLocator::SetCollectionLevelManager(&bed.CollectionLevels);
  // The same grant succeeds once the service is back, which shows that the missing service alone
  // caused the failure.
  Process({loot});
  EXPECT_EQ(Wallet(Coins), 40);
  EXPECT_EQ(bed.CollectionLevels.Calls.size(), 1u);
}

TEST_F(GrantManagerTest, AGrantListIsFoundByItsTemplate) {
  const auto granted = grants().ProcessGrantList(GrantList, player(), bed.Now(), GrantContext(GrantContextType::Admin));
  ASSERT_TRUE(granted.has_value());
  EXPECT_EQ(SubjectsAndAmounts(granted->FlattenedResourceGrants),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{Coins, 3}}));
  // No template has this id, so the result is empty. The second lookup finds a template without a
  // grant list and ends the same way, but with a different log line.
  EXPECT_FALSE(grants().ProcessGrantList(123, player(), bed.Now(), GrantContext(GrantContextType::Admin)));
  EXPECT_EQ(log.Matching("Couldn't find a grant list by id 123").size(), 1u);
  EXPECT_FALSE(grants().ProcessGrantList(NotALootTable, player(), bed.Now(), GrantContext(GrantContextType::Admin)));
  EXPECT_EQ(log.Matching("Entity template 9303 wasn't a grant list").size(), 1u);
  // Still the 3 Coins of the first call; neither failed lookup paid anything.
  EXPECT_EQ(Wallet(Coins), 3);
}

}  // namespace
}  // namespace Vevidu::Game
