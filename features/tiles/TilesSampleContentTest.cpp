// Our own sample tile content at work: the ladder it builds, the set each
// unlock threshold names, and a style of every kind the commands handle.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "features/tiles/BuyOrUpgradeTileCommand.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/TileCommands.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

// The sample templates the tiles read, copied into a test pack by name.
TestContentPack SampleTilesPack(std::map<std::string, std::int32_t>& ids) {
  // This manager lives only for the length of the function, which is why the components are copied
  // into the pack rather than referred to.
  TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  TestContentPack pack;
  const auto copy = [&](const game::EntityTemplate* et) {
    const std::string name = sample.Manager().GetEntityTemplateName(et);
    std::vector<game::EntityTag> tags;
    for (const int tag : et->tags()) tags.push_back(static_cast<game::EntityTag>(tag));
    // Fills the caller's map as a side effect, so the tests can name a template instead of
    // repeating its id.
    ids[name] = et->entity_template_id();
    *pack.Add(et->entity_template_id(), name, tags).mutable_components() = et->components();
  };
  for (const game::EntityTag tag : {game::TileSet, game::TileStyle, game::Resource}) {
    for (const game::EntityTemplate* et : sample.Manager().GetEntityTemplatesByTag(tag, false)) copy(et);
  }
  // The tunings are fetched by id, since the loop above collects only sets, styles and resources.
  for (const std::int32_t etid :
       {KnownETs::CollectionLevelTuning, KnownETs::FeatureCosmetics, KnownETs::GlobalTuningEtid})
    copy(sample.Manager().GetEntityTemplateById(etid));
  return pack;
}

// Runs the collection level manager over a player whose content is the sample pack. The order of
// the members matters: ids is filled while bed is being built, so it has to be declared before it,
// and manager comes last so that it is destroyed before the bed it was started with.
class TilesSampleContentTest : public ::testing::Test {
 protected:
  TilesSampleContentTest() : bed(SampleTilesPack(ids)) {
    // Registered ahead of Init, so a tile command enqueued during start-up finds its handler.
    TileCommands::Register(bed.Registry);
    ServiceLocator::SetCollectionLevelManager(&manager);
    manager.Init(bed.Player(), bed.Time.GameTime());
    // Start-up work finishes on the loop rather than inside Init. These turns let it complete
    // before a test body looks at the record, as the check of the stored totals version needs.
    for (int i = 0; i < 10; ++i) bed.Loop.Pump();
  }

  // An unknown name throws from at, where operator[] would quietly add it with the id 0.
  const game::TileStyleComponent& Style(const std::string& name) {
    return bed.Player().GetEntityTemplateById(ids.at(name))->components().tile_style();
  }

  Engine::TestLogSink log;
  std::map<std::string, std::int32_t> ids;
  PlayerTestBed bed;
  CollectionLevelManager manager{{}, 7};
};

TEST_F(TilesSampleContentTest, EachSetUnlockThresholdNamesTheNextSetInTurn) {
  const std::map<std::int32_t, std::string> expected = {
      {3, "e_TileSetSandwich"}, {10, "e_TileSetSchool"}, {20, "e_TileSetSweets"}, {40, "e_TileSetFruits"}};
  for (const auto& [threshold, set] : expected) {
    SCOPED_TRACE(threshold);
    EXPECT_EQ(manager.CollectionLevelUnlocksByLevel().at(threshold).tile_set_unlock_etid(), ids.at(set));
  }
  // The loop above proves the four expected unlocks exist; this count over the whole ladder fails
  // if a fifth set is unlocked at some other threshold.
  std::int32_t setUnlocks = 0;
  for (const auto& entry : manager.CollectionLevelUnlocks()) {
    if (entry.tile_set_unlock_etid() > 0) ++setUnlocks;
  }
  EXPECT_EQ(setUnlocks, 4);
  // The last rung must lie at 500 or beyond, so the ladder goes on well past the last set unlock
  // at 40.
  EXPECT_GE(manager.CollectionLevelUnlocks().back().collection_level_threshold(), 500);
  EXPECT_EQ(bed.Record().cosmetics_state().tile_set_currs_totals_version(), 1) << "start-up stored the totals";
}

TEST_F(TilesSampleContentTest, TheSampleHoldsAStyleOfEveryKind) {
  EXPECT_TRUE(Style("e_DefaultYellowTile").is_default_tile());
  EXPECT_TRUE(Style("e_TileStyleFruitsGold").is_exclusive_tile());
  EXPECT_GT(Style("e_TileStyleFruitsGold").num_tile_parts(), 0);
  // The purchase test below depends on this override: it is what makes a style of the fruit set
  // cost coins.
  EXPECT_EQ(Style("e_TileStyleFruitsBerry").override_tile_currency(), KnownETs::Coins);
  const auto& deluxe = Style("e_TileStyleSandwichDeluxe");
  ASSERT_EQ(deluxe.upgrade_levels_size(), 3);
  // The first upgrade asks for no set currency and the second does, so one style covers both
  // cases.
  EXPECT_TRUE(deluxe.upgrade_levels(0).tile_set_currency_requirement().empty());
  EXPECT_FALSE(deluxe.upgrade_levels(1).tile_set_currency_requirement().empty());
  const auto& tuning = manager.CollectionLevelTuning();
  for (const auto& [name, etid] : ids) {
    const auto* et = bed.Player().GetEntityTemplateById(etid);
    // The map also holds sets, resources and tunings, which have no upgrade levels to compare.
    if (!et->components().has_tile_style()) continue;
    // Buying gives level 1 and each upgrade one more, so a style with 3 upgrades reaches level 4
    // and needs 4 increases. The extra 1 stands for the purchase.
    EXPECT_GE(tuning.collection_level_increases_size(), et->components().tile_style().upgrade_levels_size() + 1)
        << name << ": every level a style reaches has an increase";
  }
}

TEST_F(TilesSampleContentTest, BuyingTheBerryStyleChargesCoinsNotTheFruitCurrency) {
  // Both balances start at 600, enough to pay from either, so only the balances afterwards tell
  // which one was charged.
  const std::int32_t fruits = KnownETs::ResourceTileSetFruits;
  (*bed.Record().mutable_wallet())[KnownETs::Coins] = 600;
  (*bed.Record().mutable_wallet())[fruits] = 600;
  const auto result = bed.Execute(BuyOrUpgradeTileCommand::Create(ids.at("e_TileStyleFruitsBerry")));
  ASSERT_TRUE(result.successful()) << result.error_message();
  // From 600 down to 100 means the style cost 500 coins, and the fruit currency below must still
  // be whole.
  EXPECT_EQ(bed.Player().GetResourceValue(KnownETs::Coins, bed.Time.GameTime(), true), 100);
  EXPECT_EQ(bed.Player().GetResourceValue(fruits, bed.Time.GameTime(), true), 600);
}

}  // namespace
}  // namespace Vevidu::Game
