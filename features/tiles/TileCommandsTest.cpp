/*
 * Runs the tile commands against a player record from the test bed and checks what each one
 * changes, refuses or leaves alone. Tests build a command with its Create function, pass it
 * through Execute, then compare the result and the record with expected values. Refusals are
 * checked by comparing the whole record with a copy taken just before the command. Prices,
 * thresholds and the totals version come from the bed's content, so the expected numbers hold for
 * that content only.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "features/tiles/BuyOrUpgradeTileCommand.h"
#include "features/tiles/ClaimCollectionLevelCommand.h"
#include "features/tiles/ClearTilesBadgeCommand.h"
#include "features/tiles/EquipTileCommand.h"
#include "features/tiles/SetBotTilesCommand.h"
#include "features/tiles/SetTileCurrTotalCommand.h"
#include "features/tiles/SetTilesBadgeCommand.h"
#include "features/tiles/testing/TilesTestBed.h"
#include "features/tiles/testing/TilesTestContent.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using T = Testing::TilesTestContent;
constexpr std::int32_t Upgrade = KnownETs::ResourceTileUpgrade;
constexpr std::int32_t CollectionLevel = KnownETs::ResourceCollectionLevel;

// Equals also compares field presence, so a refused command that merely created an empty
// submessage would count as a change.
bool Same(const game::Player& a, const game::Player& b) {
  return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

class TileCommandsTest : public ::testing::Test {
 protected:
  TileCommandsTest() { bed.StartManager(); }

  game::PlayerCommandResult Execute(game::PlayerCommand command) { return bed.Bed.Execute(std::move(command)); }
  // Answers 0 for a style without a tile state, the same meaning ownedLevel gives it. The contains
  // check comes first because at() on a missing key aborts the process.
  std::int32_t LevelOf(std::int32_t style) {
    const auto& states = bed.Record().cosmetics_state().tile_states();
    return states.contains(style) ? states.at(style).level() : 0;
  }

  // Declared before the bed, so it is constructed first and destroyed last.
  Engine::TestLogSink log;
  Testing::TilesTestBed bed;
};

// Rows fill these fields by position, so reordering them silently changes the meaning of the
// table. Refusal rows stop at the error; the remaining numbers become 0 and are not read.
struct BuyCase {
  std::string name;
  std::int32_t style;
  std::int32_t ownedLevel;  // 0: not owned
  std::int32_t setA, override, upgrade;
  std::string error;  // empty: succeeds with what follows
  std::int32_t setAAfter, overrideAfter, upgradeAfter, levelAfter, increase;
};

// The prices follow from the rows. Unlocking Plain costs 100 of SetA (150 to 50), and the override
// style costs 150 of its own currency (160 to 10) with SetA untouched. Upgrading from level 1
// takes 20 SetA and 10 upgrade currency, from level 3 it takes 60 and 30. The short rows sit one
// unit below a price: 99, 149, 19 and 9.
TEST_F(TileCommandsTest, BuyOrUpgradeChargesTheRightCurrenciesOrRefusesWithNothingChanged) {
  const std::vector<BuyCase> cases = {
      {"unlock in the set currency", T::Plain, 0, 150, 0, 0, "", 50, 0, 0, 1, 6},
      {"unlock in the override currency", T::OverrideStyle, 0, 500, 160, 0, "", 500, 10, 0, 1, 6},
      {"upgrade from 1: entry 0, increase 1", T::Plain, 1, 100, 0, 100, "", 80, 0, 90, 2, 2},
      {"upgrade from 3: entry 2, increase 3", T::Plain, 3, 100, 0, 100, "", 40, 0, 70, 4, 4},
      {"failing set requirement: upgrade currency only", T::Plain, 2, 0, 0, 100, "", 0, 0, 80, 3, 3},
      {"past the last upgrade", T::Plain, 4, 1000, 0, 1000, "max upgrade level"},
      {"no such style", 9999, 0, 1000, 0, 0, "bad tile id"},
      {"unlock unaffordable", T::Plain, 0, 99, 0, 0, "cant afford tile unlock"},
      {"override currency short though the set currency covers it", T::OverrideStyle, 0, 500, 149, 0,
       "cant afford tile unlock"},
      {"upgrade set currency short", T::Plain, 1, 19, 0, 100, "cant afford tile upgrade set"},
      {"upgrade currency short", T::Plain, 1, 100, 0, 9, "cant afford tile upgrade"},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one record, so a style owned in an earlier row must be removed or the next
    // unlock would run as an upgrade.
    bed.Record().mutable_cosmetics_state()->clear_tile_states();
    if (c.ownedLevel > 0) bed.Own(c.style, c.ownedLevel);
    bed.SetAmount(T::SetA, c.setA);
    bed.SetAmount(T::Override, c.override);
    bed.SetAmount(Upgrade, c.upgrade);
    // Starting at 100 rather than 0 shows that the increase is added to the level: the first row
    // ends at 106.
    bed.SetAmount(CollectionLevel, 100);
    // Copied after the setup calls, so a difference can come only from the command.
    const game::Player before = bed.Record();

    const auto result = Execute(BuyOrUpgradeTileCommand::Create(c.style));
    if (!c.error.empty()) {
      EXPECT_FALSE(result.successful());
      EXPECT_EQ(result.error_message(), c.error);
      EXPECT_TRUE(Same(bed.Record(), before)) << "nothing changed";
      continue;
    }
    // ASSERT leaves the whole test at the first unexpected refusal, skipping the later rows, while
    // the EXPECT checks let the loop go on.
    ASSERT_TRUE(result.successful()) << result.error_message();
    EXPECT_EQ(bed.Amount(T::SetA), c.setAAfter);
    EXPECT_EQ(bed.Amount(T::Override), c.overrideAfter);
    EXPECT_EQ(bed.Amount(Upgrade), c.upgradeAfter);
    EXPECT_EQ(LevelOf(c.style), c.levelAfter);
    EXPECT_EQ(bed.Amount(CollectionLevel), 100 + c.increase);
    EXPECT_EQ(result.buy_or_upgrade_tile_result().collection_level_increase(), c.increase);
  }
}

// Id -1 stands for the plain face, which is reported as level 1 without any tile state. An owned
// style reports its stored level instead, here 3.
TEST_F(TileCommandsTest, EquippingNeedsAnOwnedStyleExceptThePlainFace) {
  bed.Record().clear_cosmetics_state();
  ASSERT_TRUE(Execute(EquipTileCommand::Create(-1)).successful()) << "the plain face needs no tile state";
  EXPECT_EQ(bed.Record().cosmetics_state().equipped_tile_etid(), -1);
  EXPECT_EQ(bed.Record().player_stats().equipped_tile_etid(), -1);
  EXPECT_EQ(bed.Record().player_stats().equipped_tile_level(), 1);

  // The refusal is compared with a record that already has the plain face equipped, so it also
  // shows that a failed equip keeps the earlier choice.
  const game::Player before = bed.Record();
  const auto refused = Execute(EquipTileCommand::Create(T::Plain));
  EXPECT_EQ(refused.error_message(), "failed to get tile state");
  EXPECT_TRUE(Same(bed.Record(), before));

  bed.Own(T::Plain, 3);
  ASSERT_TRUE(Execute(EquipTileCommand::Create(T::Plain)).successful());
  EXPECT_EQ(bed.Record().cosmetics_state().equipped_tile_etid(), T::Plain);
  EXPECT_EQ(bed.Record().player_stats().equipped_tile_level(), 3);
}

// Thresholds 1 and 7 are both marked as uncollected, but the bed's ladder has a reward only for 1.
// A mark alone is therefore not enough to be paid.
TEST_F(TileCommandsTest, AThresholdIsClaimedOnceAndOnlyWhileItIsOnTheLadder) {
  (*bed.Record().mutable_collection_level_thresholds_uncollected())[1] = true;
  (*bed.Record().mutable_collection_level_thresholds_uncollected())[7] = true;
  bed.SetAmount(KnownETs::Coins, 0);

  const auto paid = Execute(ClaimCollectionLevelCommand::Create(1));
  ASSERT_TRUE(paid.successful()) << paid.error_message();
  EXPECT_EQ(bed.Amount(KnownETs::Coins), 10);
  ASSERT_EQ(paid.generic_grants_command_result().grants_size(), 1);
  EXPECT_EQ(paid.generic_grants_command_result().grants(0).grant_amount(), 10);

  // A repeated claim is done already: answered OK with no grants, so it never ends the game.
  const game::Player claimed = bed.Record();
  const auto again = Execute(ClaimCollectionLevelCommand::Create(1));
  EXPECT_TRUE(again.successful()) << again.error_message();
  EXPECT_FALSE(again.has_generic_grants_command_result());
  EXPECT_TRUE(Same(bed.Record(), claimed)) << "never paid twice";

  // Unlike the repeated claim, this is an error: the mark is there but its reward is not, and the
  // mark is kept.
  const auto stale = Execute(ClaimCollectionLevelCommand::Create(7));
  EXPECT_EQ(stale.error_message(), "failed collection level reward in data");
  EXPECT_TRUE(bed.Record().collection_level_thresholds_uncollected().contains(7)) << "the mark stays";
}

// The 100 SetA pay for Plain exactly, and its unlock raises the collection level from 0 to 6. That
// one step passes both 1, which pays coins when claimed, and 5, whose set unlock is counted during
// the purchase.
TEST_F(TileCommandsTest, AGainAcrossASetUnlockAndACycleThresholdPaysTheSetAtOnceAndItsClaimNothingMore) {
  bed.SetAmount(CollectionLevel, 0);
  bed.SetAmount(T::SetA, 100);
  bed.SetAmount(KnownETs::Coins, 0);
  ASSERT_TRUE(Execute(BuyOrUpgradeTileCommand::Create(T::Plain)).successful());

  const auto& marked = bed.Record().collection_level_thresholds_uncollected();
  EXPECT_TRUE(marked.contains(1));
  EXPECT_TRUE(marked.contains(5));
  EXPECT_EQ(bed.Player().GetCounterValue(CollectionLevelManager::kCollectionSetUnlockCounter), 1)
      << "the set unlock is paid on crossing";

  // Claiming 5 succeeds but carries no grants and leaves the counter at 1, since the crossing
  // already paid. Its mark is still removed, as the empty map at the end shows.
  const auto setClaim = Execute(ClaimCollectionLevelCommand::Create(5));
  ASSERT_TRUE(setClaim.successful());
  EXPECT_EQ(setClaim.PlayerCommandResultInternal_case(),
            game::PlayerCommandResult::PLAYERCOMMANDRESULTINTERNAL_NOT_SET);
  EXPECT_EQ(bed.Player().GetCounterValue(CollectionLevelManager::kCollectionSetUnlockCounter), 1);
  EXPECT_EQ(bed.Amount(KnownETs::Coins), 0);

  ASSERT_TRUE(Execute(ClaimCollectionLevelCommand::Create(1)).successful());
  EXPECT_EQ(bed.Amount(KnownETs::Coins), 10);
  EXPECT_TRUE(bed.Record().collection_level_thresholds_uncollected().empty());
}

// Each part first plants an old value, so that replacing can be told apart from merging or from
// leaving other data alone.
TEST_F(TileCommandsTest, TheStateCommandsReplaceWhatTheyOwn) {
  auto& bots = *bed.Record().mutable_bot_tiles_state()->mutable_bot_tiles();
  bots[77].set_tile_id(T::Plain);
  ASSERT_TRUE(Execute(SetBotTilesCommand::Create({})).successful());
  EXPECT_TRUE(bed.Record().bot_tiles_state().bot_tiles().empty()) << "an empty map clears every bot";
  // The exact comparison relies on the bed's clock standing still between the command and the
  // check.
  EXPECT_EQ(game::ToDateTime(bed.Record().bot_tiles_state().expiry()), bed.Now().AddSeconds(3600))
      << "and still starts a new period";

  (*bed.Record().mutable_cosmetics_state()->mutable_tile_set_currs_totals())[T::SetB] = 9;
  // The planted SetB total of 9 must vanish: a merge would leave two entries, so the size of 1 is
  // the real check.
  ASSERT_TRUE(Execute(SetTileCurrTotalCommand::Create({{T::SetA, 5}})).successful());
  const auto& totals = bed.Record().cosmetics_state().tile_set_currs_totals();
  EXPECT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals.at(T::SetA), 5);
  // The command was given no version; this one was looked up in the tuning while it ran.
  EXPECT_EQ(bed.Record().cosmetics_state().tile_set_currs_totals_version(), T::TotalsVersion);

  (*bed.Record().mutable_cosmetics_state()->mutable_badges_amount())[T::SetA] = 120;
  // The badge goes to SetB and the amount to SetA, so the clear is seen to empty one map and spare
  // the other.
  ASSERT_TRUE(Execute(SetTilesBadgeCommand::Create(T::SetB)).successful());
  EXPECT_TRUE(bed.Record().cosmetics_state().badges_active().at(T::SetB));
  ASSERT_TRUE(Execute(ClearTilesBadgeCommand::Create()).successful());
  EXPECT_TRUE(bed.Record().cosmetics_state().badges_active().empty());
  EXPECT_EQ(bed.Record().cosmetics_state().badges_amount().at(T::SetA), 120) << "amounts survive the clear";

  // With the state removed, the clear must not create it again just to empty its badges, yet it
  // still records the current Unix time in the client timers.
  bed.Record().clear_cosmetics_state();
  ASSERT_TRUE(Execute(ClearTilesBadgeCommand::Create()).successful());
  EXPECT_FALSE(bed.Record().has_cosmetics_state()) << "without a state only the timer is set";
  EXPECT_EQ(bed.Record().client_timers().at(ClearTilesBadgeCommand::ClearTileBadgeFlag),
            static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(bed.Now())));
}

}  // namespace
}  // namespace Vevidu::Game
