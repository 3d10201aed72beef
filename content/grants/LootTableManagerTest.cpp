/*
 * Exercises loot table rolling and dealing against small tables built in code, with a seeded
 * player and test services. Where a draw decides the outcome, a twin player copied from the same
 * record makes the expected draw first, and the roll must then agree with it; this also pins the
 * order and number of draws. Grants are compared as short texts such as "ResourceGrant 100x5".
 * Other tests cover how results are summed and executed, and which grants a table could yield
 * directly.
 */
#include "content/grants/LootTableManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "content/ListExtensions.h"
#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "content/grants/LootTableComponent.h"
#include "content/testing/ContentTestBed.h"
#include "content/testing/FakePlayer.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"

namespace Vevidu::Game {
namespace {

// The ids tie the templates in Pack to the grants in the tests. Id 999 is deliberately not among
// them, as tests use it for a missing template.
constexpr std::int32_t Coins = 100;
constexpr std::int32_t Gems = 200;
constexpr std::int32_t NestedTable = 300;
constexpr std::int32_t SelfNestedTable = 301;
constexpr std::int32_t NotATable = 302;
constexpr std::int32_t TileCurrency = 400;
constexpr std::int32_t Tile = 401;
constexpr std::int32_t Level = 7;  // subject of the counter that gated content checks

// Leaves min and max amounts unset; tests of random grants set them afterwards.
game::Grant MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

game::Grant Resource(std::int32_t subject, std::int32_t amount) {
  return MakeGrant(game::ResourceGrant, subject, amount);
}

// Passes while the player's counter `Level` is at least `atLeast`.
game::Requirement LevelAtLeast(std::int32_t atLeast) {
  game::Requirement requirement;
  requirement.set_requirement_type(game::CounterRequirement);
  requirement.set_check_subject_id(Level);
  requirement.set_check_type(game::GreaterThanOrEqualTo);
  requirement.set_check_amount(atLeast);
  return requirement;
}

// Unlock and visible requirements are separate gates, and content must pass both. The two helpers
// let tests block an outcome, a roll or a table through either one.
game::RequirementSet Unlock(const game::Requirement& requirement) {
  game::RequirementSet set;
  *set.add_unlock() = requirement;
  return set;
}

game::RequirementSet Visible(const game::Requirement& requirement) {
  game::RequirementSet set;
  *set.add_visible() = requirement;
  return set;
}

// Takes the grants by value so they can be moved into the record. The default weight of 1 gives
// outcomes equal chances unless a test says otherwise.
game::LootTableOutcome Outcome(std::vector<game::Grant> grants, std::int32_t weight = 1) {
  game::LootTableOutcome outcome;
  for (game::Grant& grant : grants) *outcome.add_grants() = std::move(grant);
  outcome.set_weight(weight);
  return outcome;
}

// The count of 1 is set explicitly because an unset protobuf number reads as 0, and a roll with
// count 0 is never performed.
game::LootTableRoll Roll(game::LootTableRollType type, std::vector<game::LootTableOutcome> outcomes,
                         std::int32_t count = 1) {
  game::LootTableRoll roll;
  roll.set_roll_type(type);
  roll.set_roll_count(count);
  for (game::LootTableOutcome& outcome : outcomes) *roll.add_outcomes() = std::move(outcome);
  return roll;
}

game::LootTableComponent Table(std::vector<game::LootTableRoll> rolls) {
  game::LootTableComponent table;
  for (game::LootTableRoll& roll : rolls) *table.add_rolls() = std::move(roll);
  return table;
}

// Templates for lookups by id. The nested table uses an All roll, so the grants it adds can be
// predicted without any draw.
TestContentPack Pack() {
  TestContentPack pack;
  pack.Add(Coins, "e_coins").mutable_components()->mutable_resource();
  pack.Add(Gems, "e_gems").mutable_components()->mutable_resource();
  *pack.Add(NestedTable, "e_nested").mutable_components()->mutable_loot_table() =
      Table({Roll(game::All, {Outcome({Resource(Gems, 2)}), Outcome({Resource(Coins, 1)})})});
  // Yields 5 coins first and then names itself, so a test can see that the table's ordinary grants
  // survive when the inner one is refused.
  game::LootTableComponent self = Table({Roll(game::All, {Outcome({Resource(Coins, 5)})})});
  *self.mutable_rolls(0)->mutable_outcomes(0)->add_grants() = MakeGrant(game::UnknownGrant, SelfNestedTable, 1);
  *pack.Add(SelfNestedTable, "e_self_nested").mutable_components()->mutable_loot_table() = self;
  // Has no loot table component, so the lookup finds the template but must still reject it.
  pack.Add(NotATable, "e_not_a_table");
  return pack;
}

// Text makes failures readable and lists easy to compare. It shows type, subject and amount only;
// requirements and min/max amounts do not appear and need their own checks.
std::vector<std::string> Describe(const std::vector<game::Grant>& grants) {
  std::vector<std::string> texts;
  for (const game::Grant& grant : grants) {
    texts.push_back(game::GrantType_Name(grant.grant_type()) + " " + std::to_string(grant.grant_subject_id()) + "x" +
                    std::to_string(grant.grant_amount()));
  }
  return texts;
}

std::string Describe(const game::Grant& grant) { return Describe(std::vector<game::Grant>{grant}).front(); }

// Copied into an ordered map because protobuf maps have no fixed iteration order. Comparing two
// such maps covers every stream, not just the loot one.
std::map<std::string, std::uint32_t> States(FakePlayer& player) {
  return {player.Record().rng_state().begin(), player.Record().rng_state().end()};
}

// A fixed global seed makes the streams, and so the expected loot, repeatable from run to run.
game::Player Seeded(std::uint32_t seed) {
  game::Player record;
  record.set_global_rng_seed(seed);
  return record;
}

// The same player is both the owner that draws and the current player that is measured, until a
// test installs another. Declaration order matters: the services, the player and the manager are
// built from members above them.
class LootTableManagerTest : public ::testing::Test {
 protected:
  LootTableManagerTest() {
    HubScope::StandInPlayer(&player, &player.Record());
    services.CollectionLevels.CurrencyEtid = TileCurrency;
    services.CollectionLevels.TileEtid = Tile;
    // With the counter at 5, LevelAtLeast(5) would pass while LevelAtLeast(6) fails, which is how
    // the tests lock content.
    player.SetRequirementValue(game::CounterRequirement, Level, 5);
    player.SetCommandTime(commandTime);
  }

  // The draws the roller should make, replayed on a player with the same stream state.
  FakePlayer Twin() { return FakePlayer(content.Manager(), player.Record()); }

  // Throws if the stream was never started, so tests that expect no draws ask with contains()
  // instead.
  std::uint32_t LootState() { return player.Record().rng_state().at("LootTables"); }

  // The last argument has no effect, because the override flag is false and each roll keeps its
  // own type.
  LootTableResult RollOnce(const game::LootTableComponent& table, const std::vector<game::Grant>* exclude = nullptr) {
    return loot.Process(table, exclude, 1, false, game::UnknownRollType);
  }

  std::vector<std::string> Errors() const { return log.MessagesAt(Engine::LogLevel::Error); }

  // A fixed moment, distinct from the real clock, so a check made at the wrong time shows up.
  const Common::DateTime commandTime{2024, 3, 1, 9, 30, 0, Common::DateTimeKind::Utc};
  TestContentManager content{Pack()};
  ContentTestBed services{&content.Manager()};
  FakePlayer player{content.Manager(), Seeded(12345)};
  LootTableManager loot{player};
  Engine::TestLogSink log;
};

TEST_F(LootTableManagerTest, AWeightedRollPicksByRunningTotals) {
  // Weights 3, 0 and 5 give totals 3, 4 and 9: draws 0-2 pick the first, 3 the second, 4-8 the third.
  const auto table = Table({Roll(game::Weighted, {Outcome({Resource(Coins, 1)}, 3), Outcome({Resource(Coins, 2)}, 0),
                                                  Outcome({Resource(Coins, 3)}, 5)})});
  // Each pass goes on from the stream state the last one left, so the 40 rolls use 40 successive
  // draws from one seed.
  for (int i = 0; i < 40; ++i) {
    FakePlayer twin = Twin();
    // The bound is the final running total, with the zero weight counted as one: 3 + 1 + 5 = 9.
    const std::int32_t r = twin.Random().RollExclusive("LootTables", 0, 9);
    const std::int32_t expected = r < 3 ? 1 : r == 3 ? 2 : 3;
    const LootTableResult result = RollOnce(table);
    ASSERT_EQ(result.ResourceGrants.size(), 1u);
    EXPECT_EQ(result.ResourceGrants[0].grant_amount(), expected) << "draw " << r;
  }
}

// Three outcomes of weight one give totals 1, 2 and 3, so a draw from 0 to 2 is also the index of
// its outcome. Each amount equals that index, which lets the draw itself serve as the expected
// amount.
TEST_F(LootTableManagerTest, WeightsOfZeroCountAsOne) {
  const auto table = Table({Roll(game::Weighted, {Outcome({Resource(Coins, 0)}, 0), Outcome({Resource(Coins, 1)}, 0),
                                                  Outcome({Resource(Coins, 2)}, -4)})});
  std::set<std::int32_t> seen;
  for (int i = 0; i < 40; ++i) {
    FakePlayer twin = Twin();
    const std::int32_t r = twin.Random().RollExclusive("LootTables", 0, 3);
    const LootTableResult result = RollOnce(table);
    ASSERT_EQ(result.ResourceGrants.size(), 1u);
    EXPECT_EQ(result.ResourceGrants[0].grant_amount(), r);
    seen.insert(r);
  }
  // All three outcomes must have come up, including the one with weight -4; otherwise the
  // comparison above might never have tested it.
  EXPECT_EQ(seen.size(), 3u);
}

// The locked outcome sits in the middle on purpose. Once it is filtered out, draw 0 means the
// first outcome and draw 1 the third, whose amounts are 0 and 1. The weight of 50 must not tilt
// the choice, since the expected draw has a bound of 2.
TEST_F(LootTableManagerTest, AUniformRollPicksAmongEligibleOutcomesOnly) {
  game::LootTableOutcome locked = Outcome({Resource(Gems, 99)});
  *locked.mutable_requirements() = Unlock(LevelAtLeast(6));
  const auto table =
      Table({Roll(game::Uniform, {Outcome({Resource(Coins, 0)}, 50), locked, Outcome({Resource(Coins, 1)}, 1)})});
  for (int i = 0; i < 20; ++i) {
    FakePlayer twin = Twin();
    const std::int32_t r = twin.Random().RollExclusive("LootTables", 0, 2);
    const LootTableResult result = RollOnce(table);
    EXPECT_EQ(Describe(result.ResourceGrants), std::vector<std::string>{Describe(Resource(Coins, r))});
  }
}

// The hidden outcome fails its visible gate at counter 5, so its 99 gems must not appear. Resource
// grants and the counter grant end up in separate lists, each in table order.
TEST_F(LootTableManagerTest, AnAllRollTakesEveryEligibleOutcomeWithoutDrawing) {
  game::LootTableOutcome hidden = Outcome({Resource(Gems, 99)});
  *hidden.mutable_requirements() = Visible(LevelAtLeast(6));
  const auto table = Table({Roll(game::All, {Outcome({Resource(Coins, 1), Resource(Gems, 2)}), hidden,
                                             Outcome({MakeGrant(game::CounterGrant, 9, 1)})})});
  const LootTableResult result = RollOnce(table);
  EXPECT_EQ(Describe(result.ResourceGrants), (std::vector<std::string>{"ResourceGrant 100x1", "ResourceGrant 200x2"}));
  EXPECT_EQ(Describe(result.OtherGrants), std::vector<std::string>{"CounterGrant 9x1"});
  // A stream appears in the record once it is used, so its absence shows that no draw was made.
  EXPECT_FALSE(player.Record().rng_state().contains("LootTables"));
}

TEST_F(LootTableManagerTest, ARollWithNothingEligibleStillDrawsOnceUnlessItIsAnAllRoll) {
  game::LootTableOutcome locked = Outcome({Resource(Gems, 1)});
  *locked.mutable_requirements() = Unlock(LevelAtLeast(9));
  // The first roll has one locked outcome, and the second has none at all and runs twice. That
  // makes three performed rolls, covering both ways of having nothing eligible.
  const auto table = [&](game::LootTableRollType type) { return Table({Roll(type, {locked}), Roll(type, {}, 2)}); };
  struct Case {
    game::LootTableRollType type;
    int draws;  // per performed roll: one roll of count 1 and one of count 2
  };
  for (const Case c :
       {Case{game::Weighted, 1}, Case{game::Uniform, 1}, Case{game::All, 0}, Case{game::UnknownRollType, 0}}) {
    // Two new players with the same seed: one rolls, the other repeats only the expected number of
    // raw steps.
    FakePlayer roller(content.Manager(), Seeded(12345));
    FakePlayer replay(content.Manager(), Seeded(12345));
    const LootTableResult result = LootTableManager(roller).Process(table(c.type), nullptr, 1, false, c.type);
    EXPECT_TRUE(result.ResourceGrants.empty());
    // For Weighted and Uniform this takes 1 * 3 = 3 steps; for All and the unknown type it takes
    // none, so no stream may be started.
    for (int i = 0; i < c.draws * 3; ++i) replay.Random().RollRaw("LootTables");
    EXPECT_EQ(States(roller), States(replay)) << game::LootTableRollType_Name(c.type);
    // Starting a stream may also move the global generator, so that state has to agree as well.
    EXPECT_EQ(roller.Record().global_rng_seed(), replay.Record().global_rng_seed());
  }
}

// Without the exclusion the weights 5, 1 and 1 would total 7. With 10 coins excluded only two
// outcomes of weight 1 remain, so the bound is 2: draw 0 gives 20 coins and draw 1 gives 5 gems.
TEST_F(LootTableManagerTest, ExcludedOutcomesNeitherWinNorWeigh) {
  const auto table = Table({Roll(game::Weighted, {Outcome({Resource(Coins, 10)}, 5), Outcome({Resource(Coins, 20)}, 1),
                                                  Outcome({Resource(Gems, 5)}, 1)})});
  const std::vector<game::Grant> exclude{Resource(Coins, 10)};
  for (int i = 0; i < 20; ++i) {
    FakePlayer twin = Twin();
    const std::int32_t r = twin.Random().RollExclusive("LootTables", 0, 2);
    const LootTableResult result = RollOnce(table, &exclude);
    EXPECT_EQ(Describe(result.ResourceGrants),
              std::vector<std::string>{r == 0 ? "ResourceGrant 100x20" : "ResourceGrant 200x5"});
  }
  // Same subject and type, another amount: not excluded. Another type: not excluded.
  google::protobuf::RepeatedPtrField<game::Grant> contents;
  *contents.Add() = Resource(Coins, 11);
  *contents.Add() = MakeGrant(game::CounterGrant, Coins, 10);
  // Neither entry matches yet, because one differs in amount and the other in type. The exact
  // match added next flips the answer, though the near misses are still in the list.
  EXPECT_FALSE(LootTableManager::ExclusionListIntersects(&exclude, contents));
  *contents.Add() = Resource(Coins, 10);
  EXPECT_TRUE(LootTableManager::ExclusionListIntersects(&exclude, contents));
  EXPECT_FALSE(LootTableManager::ExclusionListIntersects(nullptr, contents));
}

// The roll with count 0 comes first, so if it drew anything, all three expected picks after it
// would shift.
TEST_F(LootTableManagerTest, RollCountsRepeatTheRollWithFreshDraws) {
  const auto outcomes =
      std::vector<game::LootTableOutcome>{Outcome({Resource(Coins, 0)}), Outcome({Resource(Coins, 1)}),
                                          Outcome({Resource(Coins, 2)}), Outcome({Resource(Coins, 3)})};
  FakePlayer twin = Twin();
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i)
    expected.push_back(Describe(Resource(Coins, twin.Random().RollExclusive("LootTables", 0, 4))));
  const LootTableResult result = RollOnce(Table({Roll(game::Uniform, outcomes, 0), Roll(game::Uniform, outcomes, 3)}));
  EXPECT_EQ(Describe(result.ResourceGrants), expected);
  // Equal end states show that exactly three draws were made, not merely that the first three
  // matched.
  EXPECT_EQ(LootState(), twin.Record().rng_state().at("LootTables"));
}

// Locks a roll, then a grant, then the whole table. With the counter at 5 the gated gems
// disappear, while the coins on either side of the locked grant still arrive in order.
TEST_F(LootTableManagerTest, RequirementsGateEveryLevelAgainstTheCurrentPlayerAtItsCommandTime) {
  game::LootTableRoll lockedRoll = Roll(game::All, {Outcome({Resource(Gems, 1)})});
  *lockedRoll.mutable_requirements() = Unlock(LevelAtLeast(6));
  game::Grant lockedGrant = Resource(Gems, 7);
  *lockedGrant.add_requirements() = LevelAtLeast(6);
  game::LootTableComponent table =
      Table({lockedRoll, Roll(game::All, {Outcome({Resource(Coins, 3), lockedGrant, Resource(Coins, 4)})})});
  EXPECT_EQ(Describe(RollOnce(table).ResourceGrants),
            (std::vector<std::string>{"ResourceGrant 100x3", "ResourceGrant 100x4"}));
  // The test service records the time of each check, and all of them must be the command time set
  // by the fixture.
  for (const Common::DateTime& time : services.Requirements.CheckTimes) EXPECT_EQ(time, commandTime);

  *table.mutable_requirements() = Visible(LevelAtLeast(6));
  const LootTableResult locked = RollOnce(table);
  // A table that fails its own gate leaves the result empty, flattened sums included.
  EXPECT_TRUE(locked.ResourceGrants.empty() && locked.OtherGrants.empty() && locked.FlattenedResourceGrants.empty());

  // The owner rolls, but the current player is the one measured.
  FakePlayer other(content.Manager(), Seeded(1));
  // Only the other player reaches 6; the owner's counter stays at 5, so a check against the owner
  // would still lock the table.
  other.SetRequirementValue(game::CounterRequirement, Level, 6);
  HubScope otherIsCurrent;
  HubScope::StandInPlayer(&other, &other.Record());
  // With all gates open the first roll gives one grant and the second gives three, four in all.
  EXPECT_EQ(RollOnce(table).ResourceGrants.size(), 4u);
  EXPECT_FALSE(other.Record().rng_state().contains("LootTables"));
}

// One All roll carries the many grant types through the roller in a single pass, so the order
// within each list can be checked as well. Just one grant, the random one, needs a loot draw.
TEST_F(LootTableManagerTest, EachGrantTypeAddsWhatTheRollerMakesOfIt) {
  game::Grant random = MakeGrant(game::RandomResourceGrant, Gems, 9);
  random.set_min_amount(5);
  random.set_max_amount(10);
  // An empty range: min and max are both 4, so the fixed amount of 9 has to be used and an error
  // logged.
  game::Grant misconfigured = MakeGrant(game::RandomResourceGrant, Gems, 9);
  misconfigured.set_min_amount(4);
  misconfigured.set_max_amount(4);
  game::Grant tileCurrency = MakeGrant(game::TileSetCurrencyGrant, 0, 3);
  game::Grant tileParts = MakeGrant(game::TilePartGrant, 0, 2);
  game::Grant namedTile = MakeGrant(game::TilePartGrant, Tile, 5);
  const auto table = Table({Roll(
      game::All, {Outcome({Resource(Coins, 1), MakeGrant(game::CounterGrant, 1, 1),
                           MakeGrant(game::ExpiringResourceGrant, 2, 1), MakeGrant(game::DiscountedResourceGrant, 3, 1),
                           MakeGrant(game::LeagueScoreGrant, 4, 1), MakeGrant(game::LootTableGrant, NestedTable, 1),
                           MakeGrant(game::ExtendAdFreeGrant, 0, 60), MakeGrant(game::LootGrant, 0, 1),
                           MakeGrant(game::TileStyleGrant, 5, 1), MakeGrant(game::LeagueBoosterGrant, 6, 1), random,
                           misconfigured, tileCurrency, tileParts, namedTile})})});

  FakePlayer twin = Twin();
  // The bounds are inclusive, so 5 and 10 are both possible amounts.
  const std::int32_t drawn = twin.Random().RollInclusive("LootTables", 5, 10);
  const LootTableResult result = RollOnce(table);

  // The 400x3 entry is the tile currency grant, turned into a resource by the collection service.
  // The loot-table, ad-free, loot, tile-style and booster grants leave no trace in either list.
  EXPECT_EQ(Describe(result.ResourceGrants),
            (std::vector<std::string>{"ResourceGrant 100x1", "ResourceGrant 200x" + std::to_string(drawn),
                                      "ResourceGrant 200x9", "ResourceGrant 400x3"}));
  // The tile entries hold what the collection service wrote, each with amount 1, not the original
  // grants with amounts 2 and 5.
  EXPECT_EQ(Describe(result.OtherGrants),
            (std::vector<std::string>{"CounterGrant 1x1", "ExpiringResourceGrant 2x1", "DiscountedResourceGrant 3x1",
                                      "LeagueScoreGrant 4x1", "TilePartGrant 401x1", "TilePartGrant 401x1"}));
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "Grant had misconfigured min/max amounts - defaulting to grant amount - min=4 max=4"});

  // Asserted rather than expected, because the third call is read by index below.
  ASSERT_EQ(services.CollectionLevels.Calls.size(), 3u);
  for (const auto& call : services.CollectionLevels.Calls) {
    // The service gets the owner and the loot result to write into, while the grant result and
    // context stay null, as nothing is being granted yet.
    EXPECT_EQ(call.player, &player);
    EXPECT_NE(call.lootTableResult, nullptr);
    EXPECT_EQ(call.grantResult, nullptr);
    EXPECT_EQ(call.grantContext, nullptr);
  }
  // This is no display roll, so the tile part that names its tile goes to the service too, last in
  // table order.
  EXPECT_EQ(services.CollectionLevels.Calls[2].grant.grant_subject_id(), Tile);
}

// The roll's own type is All and would give three grants. Overridden to Uniform, it makes one draw
// among the three and gives a single grant.
TEST_F(LootTableManagerTest, AnOverriddenRollTypeAppliesToEveryRollOfTheTable) {
  const auto table = Table(
      {Roll(game::All, {Outcome({Resource(Coins, 0)}), Outcome({Resource(Coins, 1)}), Outcome({Resource(Coins, 2)})})});
  FakePlayer twin = Twin();
  const std::int32_t r = twin.Random().RollExclusive("LootTables", 0, 3);
  const LootTableResult result = loot.Process(table, nullptr, 1, true, game::Uniform);
  EXPECT_EQ(Describe(result.ResourceGrants), std::vector<std::string>{Describe(Resource(Coins, r))});
}

// The outer table runs twice and names the nested one with amount 2, so each outer pass adds 2
// gems and 1 coin twice and then 10 coins.
TEST_F(LootTableManagerTest, NestedTablesRollIntoTheSameResult) {
  const auto table =
      Table({Roll(game::All, {Outcome({MakeGrant(game::UnknownGrant, NestedTable, 2), Resource(Coins, 10)})})});
  const LootTableResult result = loot.Process(table, nullptr, 2, false, game::UnknownRollType);
  EXPECT_EQ(Describe(result.ResourceGrants),
            (std::vector<std::string>{"ResourceGrant 200x2", "ResourceGrant 100x1", "ResourceGrant 200x2",
                                      "ResourceGrant 100x1", "ResourceGrant 100x10", "ResourceGrant 200x2",
                                      "ResourceGrant 100x1", "ResourceGrant 200x2", "ResourceGrant 100x1",
                                      "ResourceGrant 100x10"}));
  // Gems sum to 4 * 2 = 8 and coins to 4 * 1 + 2 * 10 = 24. Gems lead because they appeared first.
  EXPECT_EQ(Describe(result.FlattenedResourceGrants),
            (std::vector<std::string>{"ResourceGrant 200x8", "ResourceGrant 100x24"}));
}

// The template without a table and the unknown id each log the same error, hence the count of two.
// The self-nested table gives its 5 coins once, and only its inner reference is refused.
TEST_F(LootTableManagerTest, NestedTablesThatAreMissingOrContainThemselvesAreSkipped) {
  const auto table = Table(
      {Roll(game::All, {Outcome({MakeGrant(game::UnknownGrant, NotATable, 1), MakeGrant(game::UnknownGrant, 999, 1),
                                 MakeGrant(game::UnknownGrant, SelfNestedTable, 1)})})});
  const LootTableResult result = RollOnce(table);
  EXPECT_EQ(Describe(result.ResourceGrants), std::vector<std::string>{"ResourceGrant 100x5"});
  const std::vector<std::string> errors = Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Invalid loot table provided"), 2);
  EXPECT_EQ(errors.back(), "Loot table 301 contains itself; the nested roll is skipped");
}

// Covers the lookup failures first: a template without a table, an id that does not exist and a
// null template, one error for each.
TEST_F(LootTableManagerTest, EntryPointsLookTheTableUpAndFlatten) {
  EXPECT_FALSE(loot.Process(NotATable, nullptr).has_value());
  EXPECT_FALSE(loot.Process(999, nullptr).has_value());
  EXPECT_FALSE(loot.Process(static_cast<const game::EntityTemplate*>(nullptr), nullptr).has_value());
  const std::vector<std::string> errors = Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Invalid loot table provided"), 3);

  // The single-grant overload excludes the 2 gems. The table's roll takes every eligible outcome,
  // so the 1 coin is all that remains.
  const auto result = loot.Process(NestedTable, Resource(Gems, 2));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(Describe(result->ResourceGrants), std::vector<std::string>{"ResourceGrant 100x1"});
  EXPECT_EQ(Describe(result->FlattenedResourceGrants), std::vector<std::string>{"ResourceGrant 100x1"});
}

// Three repetitions of an empty table are still nothing. The last case does have a roll, but its
// count is 0, so it is not performed and makes no draw.
TEST_F(LootTableManagerTest, EmptyTablesYieldNothing) {
  // A loot grant whose inline table is unset reads as an empty table.
  const game::Grant unsetLoot = MakeGrant(game::LootGrant, 0, 1);
  for (const game::LootTableComponent& table :
       {game::LootTableComponent(), unsetLoot.loot(), Table({Roll(game::Weighted, {}, 0)})}) {
    const LootTableResult result = loot.Process(table, nullptr, 3, false, game::UnknownRollType);
    EXPECT_TRUE(result.ResourceGrants.empty() && result.OtherGrants.empty() && result.FlattenedResourceGrants.empty());
    EXPECT_TRUE(loot.Fill(table, 2, {}).ResourceGrants.empty());
  }
  EXPECT_FALSE(player.Record().rng_state().contains("LootTables"));
  EXPECT_TRUE(Errors().empty());
}

// Coins appear at positions one and three and are summed to 15, ahead of gems because they came
// first. The requirement on the first grant must not carry over to the sum.
TEST(LootTableResultTest, FlattenSumsPerResourceInOrderOfFirstAppearance) {
  LootTableResult result;
  result.ResourceGrants = {Resource(Coins, 10), Resource(Gems, 1), Resource(Coins, 5)};
  *result.ResourceGrants[0].add_requirements() = LevelAtLeast(1);
  result.OtherGrants = {MakeGrant(game::CounterGrant, 1, 1)};
  result.Flatten();
  result.Flatten();  // recomputed, not appended
  EXPECT_EQ(Describe(result.FlattenedResourceGrants),
            (std::vector<std::string>{"ResourceGrant 100x15", "ResourceGrant 200x1"}));
  EXPECT_EQ(result.FlattenedResourceGrants[0].requirements_size(), 0);
  // Flattening only adds a summary; the detailed grants stay as they were.
  EXPECT_EQ(result.ResourceGrants.size(), 3u);
  EXPECT_EQ(result.OtherGrants.size(), 1u);
}

// The last case shows that the limit applies to the finished sum and not to each step: max + 10 -
// 20 must give max - 10, whereas stopping at the limit on the way would give max - 20.
TEST(LootTableResultTest, SumsPastTheInt32RangeStopAtTheLimit) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* name;
    std::vector<std::int32_t> amounts;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"two large credits", {kMax, 1}, kMax},
      {"three credits past 2^31", {1'500'000'000, 1'000'000'000, 5}, kMax},
      {"two large charges", {kMin, -1}, kMin},
      {"a credit past the limit taken back in range", {kMax, 10, -20}, kMax - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<game::Grant> grants;
    for (const std::int32_t amount : c.amounts) grants.push_back(Resource(Coins, amount));
    LootTableResult loot;
    loot.ResourceGrants = grants;
    loot.Flatten();
    ASSERT_EQ(loot.FlattenedResourceGrants.size(), 1u);
    EXPECT_EQ(loot.FlattenedResourceGrants[0].grant_amount(), c.expected);
    // Grant results follow the same rule, so both kinds of result are held to the same numbers.
    GrantResult granted;
    granted.AllGrants = grants;
    granted.Flatten();
    ASSERT_EQ(granted.FlattenedResourceGrants.size(), 1u);
    EXPECT_EQ(granted.FlattenedResourceGrants[0].grant_amount(), c.expected);
  }
}

// Two calls are expected: first the summed resources as a single grant of 15 coins, then the
// counter grant. Flatten has to run before Execute, since the sums are what gets handed over.
TEST_F(LootTableManagerTest, ExecuteHandsTheFlattenedGrantsThenTheOthersToTheGrantManager) {
  LootTableResult result;
  result.ResourceGrants = {Resource(Coins, 10), Resource(Coins, 5)};
  result.OtherGrants = {MakeGrant(game::CounterGrant, 1, 1)};
  result.Flatten();
  result.Execute(player, commandTime, GrantContext(GrantContextType::LootTable));

  ASSERT_EQ(services.Grants.Calls.size(), 2u);
  EXPECT_EQ(Describe(services.Grants.Calls[0].grants), std::vector<std::string>{"ResourceGrant 100x15"});
  EXPECT_EQ(Describe(services.Grants.Calls[1].grants), std::vector<std::string>{"CounterGrant 1x1"});
  for (const auto& call : services.Grants.Calls) {
    EXPECT_EQ(call.player, &player);
    EXPECT_EQ(call.time, commandTime);
    EXPECT_EQ(call.context, GrantContextType::LootTable);
  }

  // Opened before the grant service is removed, so the change is made within a scope of its own.
  HubScope noGrantManager;
  ServiceLocator::SetGrants(nullptr);
  // Execute must throw without a grant manager, so the loot cannot vanish unnoticed.
  EXPECT_THROW(result.Execute(player, commandTime, GrantContext(GrantContextType::LootTable)), std::logic_error);
}

// Four picks per call and two calls give eight grants, long enough for a difference between
// streams to show.
TEST_F(LootTableManagerTest, TheSameSeedGivesTheSameLootAndAReloadContinuesTheSequence) {
  const auto table = Table(
      {Roll(game::Weighted,
            {Outcome({Resource(Coins, 1)}, 2), Outcome({Resource(Gems, 1)}, 3), Outcome({Resource(Coins, 7)}, 1)}, 4)});
  const auto rollTwice = [&](FakePlayer& roller, bool reloadBetween) {
    std::vector<std::string> grants;
    LootTableManager first(roller);
    for (const std::string& grant :
         Describe(first.Process(table, nullptr, 1, false, game::UnknownRollType).ResourceGrants)) {
      grants.push_back(grant);
    }
    game::Player reloadedRecord;
    // Saved after the first call, so the reloaded player has to continue the stream from its
    // stored state instead of starting it again from the seed.
    EXPECT_TRUE(reloadedRecord.ParseFromString(roller.Record().SerializeAsString()));
    FakePlayer reloaded(content.Manager(), reloadedRecord);
    LootTableManager second(reloadBetween ? static_cast<IPlayer&>(reloaded) : roller);
    for (const std::string& grant :
         Describe(second.Process(table, nullptr, 1, false, game::UnknownRollType).ResourceGrants)) {
      grants.push_back(grant);
    }
    return grants;
  };

  // Each run advances its player's streams, so every comparison needs a player of its own. Three
  // share a seed; the fourth differs by one and has to give another sequence.
  FakePlayer a(content.Manager(), Seeded(777));
  FakePlayer b(content.Manager(), Seeded(777));
  FakePlayer c(content.Manager(), Seeded(777));
  FakePlayer other(content.Manager(), Seeded(778));
  const std::vector<std::string> straight = rollTwice(a, false);
  EXPECT_EQ(straight.size(), 8u);
  EXPECT_EQ(rollTwice(b, false), straight);
  EXPECT_EQ(rollTwice(c, true), straight);
  EXPECT_NE(rollTwice(other, false), straight);
}

// The roll count is 0, yet the table can still be dealt from, because a fill ignores counts and
// types.
TEST_F(LootTableManagerTest, FillDealsFreshGrantsFirstThenRepeatsFromEverything) {
  const auto table = Table({Roll(game::Weighted,
                                 {Outcome({Resource(Coins, 100)}), Outcome({Resource(Coins, 50)}),
                                  Outcome({Resource(Gems, 5)}), Outcome({Resource(Coins, 50)})},
                                 0)});
  // Worked out apart from this code from the player's seed 12345: the shuffle
  // stream starts at the global generator's first xorshift32 value plus one;
  // the fresh grants (50 coins, 5 gems) shuffle to 5 gems, 50 coins, and all
  // four to 5 gems, 100 coins, 50 coins, 50 coins.
  const LootTableResult dealt = loot.Fill(table, 3, {Resource(Coins, 100)});
  // The two fresh grants fill the first two places. The third is the first entry of the shuffled
  // full list, which is 5 gems again.
  EXPECT_EQ(Describe(dealt.ResourceGrants),
            (std::vector<std::string>{Describe(Resource(Gems, 5)), Describe(Resource(Coins, 50)),
                                      Describe(Resource(Gems, 5))}));
  // The mode flag is set on the internal candidate list, not on the dealt result.
  EXPECT_FALSE(dealt.IsFillMode);
  EXPECT_TRUE(dealt.FlattenedResourceGrants.empty());
  EXPECT_FALSE(player.Record().rng_state().contains("LootTables"));  // a fill never rolls
}

TEST_F(LootTableManagerTest, FillEdgeCases) {
  // The counter grant can be collected but never dealt, because only resource grants become
  // candidates.
  const auto coins =
      Table({Roll(game::Uniform, {Outcome({Resource(Coins, 1)}), Outcome({MakeGrant(game::CounterGrant, 1, 1)})})});
  EXPECT_TRUE(loot.Fill(coins, 0, {}).ResourceGrants.empty());
  // Only one resource grant to deal: it repeats.
  EXPECT_EQ(Describe(loot.Fill(coins, 3, {Resource(Coins, 1)}).ResourceGrants),
            (std::vector<std::string>(3, "ResourceGrant 100x1")));
  // Nothing to deal: the deal stops short instead of running forever.
  const auto counters = Table({Roll(game::All, {Outcome({MakeGrant(game::CounterGrant, 1, 1)})})});
  EXPECT_TRUE(loot.Fill(counters, 2, {}).ResourceGrants.empty());
  // Nested tables give their grants once per repetition, their rolls all acting as All.
  const auto nesting = Table({Roll(game::Weighted, {Outcome({MakeGrant(game::UnknownGrant, NestedTable, 2)})})});
  // With amount 2 the nested table adds its two grants twice, making four candidates of which two
  // are distinct.
  const LootTableResult nested = loot.Fill(nesting, 4, {});
  std::vector<std::string> dealt = Describe(nested.ResourceGrants);
  ASSERT_EQ(dealt.size(), 4u);
  // The shuffle may put the two distinct grants in either order, so they are sorted before
  // comparison; the two repeats after them are left alone.
  std::sort(dealt.begin(), dealt.begin() + 2);  // the two distinct grants come first
  EXPECT_EQ(dealt[0], "ResourceGrant 100x1");
  EXPECT_EQ(dealt[1], "ResourceGrant 200x2");
  // A locked table deals nothing.
  game::LootTableComponent locked = coins;
  *locked.mutable_requirements() = Unlock(LevelAtLeast(6));
  EXPECT_TRUE(loot.Fill(locked, 2, {}).ResourceGrants.empty());
  // By template: missing tables are absent results.
  EXPECT_FALSE(loot.Fill(NotATable, 1, {}).has_value());
  const auto byId = loot.Fill(NestedTable, 2, Resource(Gems, 2), nullptr);
  ASSERT_TRUE(byId.has_value());
  // With the 2 gems avoided, 1 coin is the only fresh grant and must lead. The second place is a
  // repeat and could be either, so it is not checked.
  EXPECT_EQ(Describe(byId->ResourceGrants)[0], "ResourceGrant 100x1");
}

// The owner is still set, so rolling itself works; only the current player is gone. The gate asks
// for at least 0, which the counter's value of 5 would meet, so it is the missing player that
// blocks it.
TEST_F(LootTableManagerTest, WithoutACurrentPlayerGatedContentYieldsNothing) {
  HubScope nobody;
  HubScope::StandInPlayer(nullptr, nullptr);
  game::LootTableOutcome gated = Outcome({Resource(Gems, 1)});
  *gated.mutable_requirements() = Unlock(LevelAtLeast(0));
  const LootTableResult result = RollOnce(Table({Roll(game::All, {gated, Outcome({Resource(Coins, 1)})})}));
  EXPECT_EQ(Describe(result.ResourceGrants), std::vector<std::string>{"ResourceGrant 100x1"});
  // One error only: the outcome, roll and table without requirements log nothing, even though
  // there is no one to measure.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot check requirements without a current player"});
}

TEST_F(LootTableManagerTest, PossibleGrantsAreTheTablesOwnGrantsThatPassNow) {
  HubScope clockScope;
  // Set to a different date from the command time, so the check below can tell which of the two
  // clocks was used.
  FakeTimeManager gameTime(Common::DateTime(2024, 6, 1, 0, 0, 0, Common::DateTimeKind::Utc));
  ServiceLocator::SetTime(&gameTime);
  game::LootTableOutcome gems = Outcome({Resource(Gems, 5)});
  *gems.mutable_requirements() = Unlock(LevelAtLeast(6));
  // The first roll has count 0 and is still searched. The second holds only a nested table, whose
  // own grants must not be found.
  game::LootTableComponent table =
      Table({Roll(game::Weighted, {Outcome({Resource(Coins, 10), MakeGrant(game::CounterGrant, 1, 1)}), gems}, 0),
             Roll(game::All, {Outcome({MakeGrant(game::UnknownGrant, NestedTable, 1)})})});
  *table.mutable_requirements() = Unlock(LevelAtLeast(99));  // not looked at

  const std::vector<const game::Grant*> coins = game::GetPossibleGrants(table, game::ResourceGrant, 0);
  ASSERT_EQ(coins.size(), 1u);
  // Address equality proves that the result points into the table itself, so the table must
  // outlive the returned pointers.
  EXPECT_EQ(coins[0], &table.rolls(0).outcomes(0).grants(0));
  // The 5 gems are locked and the nested table's 2 gems are out of reach, so nothing remains.
  EXPECT_TRUE(game::GetPossibleGrants(table, game::ResourceGrant, Gems).empty());
  EXPECT_EQ(game::GetPossibleGrants(table, game::ResourceGrant, Coins).size(), 1u);
  EXPECT_TRUE(game::GetPossibleGrants(game::LootTableComponent(), game::ResourceGrant, 0).empty());
  for (const Common::DateTime& time : services.Requirements.CheckTimes) EXPECT_EQ(time, gameTime.GameTime());
  // Without this, the loop above would also pass if no requirement had been checked at all.
  EXPECT_FALSE(services.Requirements.CheckTimes.empty());
}

}  // namespace
}  // namespace Vevidu::Game
