/*
 * Checks how tile set currency grants and tile part grants resolve, from the random choice of a
 * set or style to the change in the player's record. Each test arranges ownership, unlocks and
 * balances on a shared bed, starts the manager, then sends a grant down one of two paths: straight
 * into the tile manager, to see what a roll collects, or through the installed GrantManager, to
 * see what the player ends up with. Experiment variants and the collection level steer several
 * outcomes, so tests set them explicitly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "content/grants/LootTableManager.h"
#include "content/grants/LootTableResult.h"
#include "content/grants/RandomManager.h"
#include "engine/core/TestLogSink.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/testing/TilesTestBed.h"
#include "features/tiles/testing/TilesTestContent.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using T = Testing::TilesTestContent;
constexpr std::int32_t CollectionLevel = KnownETs::ResourceCollectionLevel;

// Names no subject, which leaves the choice of currency to the manager. An amount of 0 with a min
// and max asks for a rolled amount: (0, 5, 5) yields 5.
game::Grant CurrencyGrant(std::int32_t amount, std::int32_t min = 0, std::int32_t max = 0) {
  game::Grant grant;
  grant.set_grant_type(game::TileSetCurrencyGrant);
  grant.set_grant_amount(amount);
  grant.set_min_amount(min);
  grant.set_max_amount(max);
  return grant;
}

// Style 0 leaves the style to a random draw; any other value names the one that gets the parts.
game::Grant PartGrant(std::int32_t amount, std::int32_t style = 0) {
  game::Grant grant;
  grant.set_grant_type(game::TilePartGrant);
  grant.set_grant_subject_id(style);
  grant.set_grant_amount(amount);
  return grant;
}

class TileGrantsTest : public ::testing::Test {
 protected:
  // Starts at level 1 because level 0 can divert currency grants to the first tile under an
  // experiment.
  TileGrantsTest() { bed.SetAmount(CollectionLevel, 1); }

  // What a loot roll of the grant would collect.
  LootTableResult Roll(const game::Grant& grant) {
    LootTableResult result;
    if (grant.grant_type() == game::TileSetCurrencyGrant) {
      bed.Manager().ProcessTileSetCurrencyGrant(bed.Player(), grant, bed.Now(), &result, nullptr, nullptr);
    } else {
      bed.Manager().ProcessTilePartGrant(bed.Player(), grant, bed.Now(), &result, nullptr, nullptr);
    }
    return result;
  }
  GrantResult Apply(const game::Grant& grant) {
    GrantResult result;
    GrantManager::Installed()->ProcessGrant(grant, bed.Player(), bed.Now(), &result,
                                            GrantContext(GrantContextType::Unknown));
    return result;
  }

  // Declared before the bed, so it is constructed first and destroyed last, and outlives
  // everything the bed may log.
  Engine::TestLogSink log;
  Testing::TilesTestBed bed;
};

TEST_F(TileGrantsTest, UnownedStylesWeighTheirSetsCurrencyAndASetOwnedBelowTheTopOnceMore) {
  // Set B is unlocked and owned whole below the top level; set A owns nothing.
  bed.Player().SetCounter(CollectionLevelManager::kCollectionSetUnlockCounter, 1);
  bed.Own(T::Berry, 1);
  bed.Own(T::Cherry, 3);
  bed.StartManager();
  // Set B has no set-currency upgrades, so its total would be 0: say some is still owed.
  (*bed.Record().mutable_cosmetics_state()->mutable_tile_set_currs_totals())[T::SetB] = 50;
  std::map<std::int32_t, int> picks;
  // Rolling alone uses up no total: set B's roughly 400 picks of 7 come to far more than its 50,
  // yet it stays in the draw.
  for (int i = 0; i < 2000; ++i) {
    const LootTableResult rolled = Roll(CurrencyGrant(7));
    ASSERT_EQ(rolled.ResourceGrants.size(), 1u);
    EXPECT_EQ(rolled.ResourceGrants[0].grant_amount(), 7);
    ++picks[rolled.ResourceGrants[0].grant_subject_id()];
  }
  // Must precede the lookup below, since operator[] would insert a missing set and change the
  // size.
  EXPECT_EQ(picks.size(), 2u);
  // Four entries against one: 1600 expected, far outside what chance makes of 2000 draws otherwise.
  EXPECT_NEAR(picks[T::SetA], 1600, 120);

  // A total used up drops the set even with styles left.
  (*bed.Record().mutable_cosmetics_state()->mutable_tile_set_currs_totals())[T::SetA] = 0;
  // With its earlier four-in-five share, set A could not plausibly miss 50 draws in a row.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Roll(CurrencyGrant(7)).ResourceGrants[0].grant_subject_id(), T::SetB);
}

TEST_F(TileGrantsTest, ARolledAmountDrawsOnceFromTheLootTablesStream) {
  bed.StartManager();
  // Taken before the roll, so that both generators start from the same state. One draw is replayed
  // on the copy; a skipped or additional draw in the manager would leave the streams apart.
  game::Player copy = bed.Record();
  RandomManager expected;
  expected.Init(copy);
  expected.RollInclusive("LootTables", 5, 5);

  // A range of 5 to 5 still draws from the stream but makes the amount certain.
  const LootTableResult rolled = Roll(CurrencyGrant(0, 5, 5));
  ASSERT_EQ(rolled.ResourceGrants.size(), 1u);
  EXPECT_EQ(rolled.ResourceGrants[0].grant_amount(), 5);
  EXPECT_EQ(bed.Record().rng_state().at("LootTables"), copy.rng_state().at("LootTables"));

  EXPECT_TRUE(Roll(CurrencyGrant(0, 0, 0)).ResourceGrants.empty()) << "an amount below 1 grants nothing";
  EXPECT_FALSE(log.Matching("invalid tile set currency grant amount").empty());
}

TEST_F(TileGrantsTest, ExperimentsSwitchCurrencyGrantsOffOrIntoTheFirstTile) {
  struct Case {
    std::string name;
    std::map<std::string, std::int32_t> variants;
    std::int32_t collectionLevel;
    std::int32_t currency;  // 0: nothing granted
    std::int32_t amount;
  };
  // Every case asks for 50. The last can expect set A outright because set B is still locked here.
  const std::vector<Case> cases = {
      {"tiles v2 grants no currency", {{"cosmetics_v2", 1}}, 1, 0, 0},
      {"the first tile at level 0", {{"tile_meta_ftue_v2_02", 1}}, 0, T::Override, 30},
      {"a normal draw from level 1", {{"tile_meta_ftue_v2_02", 1}}, 1, T::SetA, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Variants = c.variants;
    bed.SetAmount(CollectionLevel, c.collectionLevel);
    // The bed is shared by all cases, so balances are cleared to keep one case's currency out of
    // the next.
    bed.SetAmount(T::Override, 0);
    bed.SetAmount(T::SetA, 0);
    bed.StartManager();
    const GrantResult applied = Apply(CurrencyGrant(50));
    if (c.currency == 0) {
      EXPECT_TRUE(applied.AllGrants.empty());
      EXPECT_EQ(bed.Amount(T::SetA) + bed.Amount(T::Override), 0);
      continue;
    }
    ASSERT_EQ(applied.AllGrants.size(), 1u);
    EXPECT_EQ(applied.AllGrants[0].grant_subject_id(), c.currency);
    EXPECT_EQ(bed.Amount(c.currency), c.amount);
  }
}

TEST_F(TileGrantsTest, RandomPartsAreLostWhenTooFewStylesRemain) {
  bed.Own(T::Plain, 1);
  bed.Own(T::OverrideStyle, 1);
  bed.StartManager();
  // Three parts are asked for with one style left: it receives a single part and the other two are
  // dropped, not stacked on it.
  const GrantResult applied = Apply(PartGrant(3));
  ASSERT_EQ(applied.AllGrants.size(), 1u) << "set B is locked and set A has one style left";
  EXPECT_EQ(applied.AllGrants[0].grant_subject_id(), T::Exclusive);
  EXPECT_EQ(bed.Record().cosmetics_state().tile_parts_by_tile_etid().at(T::Exclusive), 1);

  bed.Own(T::Exclusive, 1);
  EXPECT_TRUE(Apply(PartGrant(1)).AllGrants.empty()) << "nothing to draw, and no coin without the fix";
  // Takes effect without restarting the manager, as does the ownership change above.
  bed.Variants = {{"cosmetics_grant_fix", 1}};
  const GrantResult fallback = Apply(PartGrant(1));
  ASSERT_EQ(fallback.AllGrants.size(), 1u);
  EXPECT_EQ(fallback.AllGrants[0].grant_subject_id(), KnownETs::Coins);
}

TEST_F(TileGrantsTest, ANamedPartGrantCompletesAStyleAndRaisesTheCollectionLevel) {
  bed.Player().SetCounter(CollectionLevelManager::kCollectionSetUnlockCounter, 1);
  bed.SetAmount(CollectionLevel, 100);
  bed.StartManager();
  (*bed.Record().mutable_cosmetics_state()->mutable_tile_parts_by_tile_etid())[T::Berry] = 3;
  // The result is ignored because a named part grant writes to the record itself: 3 parts held
  // plus 2 complete the style.
  Roll(PartGrant(2, T::Berry));
  EXPECT_EQ(bed.Record().cosmetics_state().tile_states().at(T::Berry).level(), 1) << "given at once, even in a roll";
  EXPECT_EQ(bed.Amount(CollectionLevel), 106) << "by the unlock increase";

  // Owned at level 3, so the 2 parts are banked while the style's level and the collection level
  // stay put.
  bed.Own(T::Cherry, 3);
  Apply(PartGrant(2, T::Cherry));
  EXPECT_EQ(bed.Record().cosmetics_state().tile_states().at(T::Cherry).level(), 3);
  EXPECT_EQ(bed.Record().cosmetics_state().tile_parts_by_tile_etid().at(T::Cherry), 2);
  EXPECT_EQ(bed.Amount(CollectionLevel), 106) << "an owned style only adds the parts";
}

// Pick-a-prize's decoys and the random-cards deal roll their tables only to
// show cards: parts a table names are shown, never given, for cards never won.
TEST_F(TileGrantsTest, ARollMadeOnlyToShowCardsGivesNoNamedParts) {
  bed.StartManager();
  game::LootTableComponent table;
  auto& roll = *table.add_rolls();
  roll.set_roll_type(game::All);
  roll.set_roll_count(1);
  *roll.add_outcomes()->add_grants() = PartGrant(2, T::Berry);
  // Looks the record up afresh on each call and counts a missing entry as 0, where at() would
  // throw.
  const auto parts = [&] {
    const auto& held = bed.Record().cosmetics_state().tile_parts_by_tile_etid();
    const auto found = held.find(T::Berry);
    return found == held.end() ? 0 : found->second;
  };

  // Runs before the awarding roll, with the same table and arguments, so ForDisplay() is the only
  // difference. The final count of 2, not 4, confirms that this roll added nothing.
  const LootTableResult shown = bed.Player().Loot().ForDisplay().Process(table, nullptr, 1, false, game::All);
  EXPECT_EQ(parts(), 0);
  ASSERT_EQ(shown.OtherGrants.size(), 1u) << "the card shows the parts";
  EXPECT_EQ(shown.OtherGrants[0].grant_subject_id(), T::Berry);
  EXPECT_EQ(shown.OtherGrants[0].grant_amount(), 2);

  bed.Player().Loot().Process(table, nullptr, 1, false, game::All);
  EXPECT_EQ(parts(), 2) << "a roll that awards still gives them at once";
}

}  // namespace
}  // namespace Vevidu::Game
