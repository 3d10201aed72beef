/*
 * Assembles in memory the template pack that the tile tests run on. Pack adds the currencies, then
 * the tuning, then each set followed by its styles. The helpers for sets and styles return
 * references to the new component, which Pack fills in further before it adds the next template.
 * Sets and styles point at each other by id, so a set can list styles that are added after it.
 */
#include "features/tiles/testing/TilesTestContent.h"

#include <string>
#include <vector>

#include "match/screen/CardTemplates.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {
namespace {

using T = TilesTestContent;

// The link between style and set is stored twice, as setEt here and in the list given to AddSet,
// and the two have to agree. A setEt of 0 leaves the style without a set. Exclusivity, parts,
// upgrades and an override currency are left to the caller, through the returned reference.
game::TileStyleComponent& AddStyle(TestContentPack& pack, std::int32_t id, const std::string& name, std::int32_t setEt,
                                   std::int32_t unlockCost) {
  auto& style = *pack.Add(id, name, {game::TileStyle}).mutable_components()->mutable_tile_style();
  style.set_tile_set_etid(setEt);
  style.set_unlock_cost(unlockCost);
  style.mutable_name()->set_sheet(game::General);
  style.mutable_name()->set_key("tile_name_" + std::to_string(id));
  // Every style wears one of the code-drawn faces, picked by its id.
  const auto& faces = CardTemplates::TileStyleAssets;
  // The remainder keeps the index inside the list however long it is: with eight faces, id 9301
  // would take index 5. Neighbouring ids therefore wear different faces once there are at least
  // two.
  style.mutable_tile_prefab()->set_path(std::string(faces[static_cast<std::size_t>(id) % faces.size()]));
  return style;
}

// Fills two components of one template: the asset with its icon, and the tile set itself. The
// styles keep the order in which they are passed. No requirements are added here, so a set that
// needs them gets them from Pack.
game::TileSetComponent& AddSet(TestContentPack& pack, std::int32_t id, const std::string& name, std::int32_t currency,
                               const std::vector<std::int32_t>& styles, std::int32_t sortPriority) {
  auto& components = *pack.Add(id, name, {game::TileSet}).mutable_components();
  components.mutable_asset()->mutable_icon()->set_path(TilesTestContent::IconPath(id));
  auto& set = *components.mutable_tile_set();
  set.set_tile_set_currency_etid(currency);
  set.set_sort_priority(sortPriority);
  set.mutable_name()->set_sheet(game::General);
  set.mutable_name()->set_key("tile_set_name_" + std::to_string(id));
  // Paper and ribbon tinted apart per set, so sections read apart in pictures.
  const std::int32_t tint = 40 * (id % 4);
  auto& paper = *set.mutable_paper_color();
  paper.set_r(235);
  paper.set_g(225 - tint / 2);
  paper.set_b(200 + tint / 2);
  paper.set_a(255);
  auto& ribbon = *set.mutable_ribbon_color();
  ribbon.set_r(200 - tint);
  ribbon.set_g(120 + tint);
  ribbon.set_b(90);
  ribbon.set_a(255);
  for (const std::int32_t style : styles) set.add_tile_style_etids(style);
  return set;
}

// Appends one level, so the order of the calls is the order of the upgrades. The cost in the
// upgrade currency comes first, the cost in the set's currency second.
void AddUpgrade(game::TileStyleComponent& style, std::int32_t upgradeCost, std::int32_t setCost) {
  auto& upgrade = *style.add_upgrade_levels();
  upgrade.set_tile_upgrade_currency_cost(upgradeCost);
  upgrade.set_tile_set_currency_cost(setCost);
}

// The chest name may be empty, as in the second reward of the cycle.
game::CollectionLevelReward CoinReward(std::int32_t coins, const std::string& chest) {
  game::CollectionLevelReward reward;
  *reward.mutable_grant() = TestResources::ResourceGrant(KnownETs::Coins, coins);
  reward.set_chest_type(chest);
  return reward;
}

// A wallet resource from 0 to 100000 with its icon.
void AddCurrency(TestContentPack& pack, std::int32_t id) {
  auto& components = *pack.Add(id, "e_resource_" + std::to_string(id)).mutable_components();
  // Matches TilesTestBed::SetAmount, which writes amounts into the record's wallet.
  components.mutable_resource()->set_storage(game::WalletStorageLocation);
  components.mutable_resource()->set_max_value(100000);
  components.mutable_asset()->mutable_icon()->set_path(TilesTestContent::IconPath(id));
}

}  // namespace

// Depends on the id alone, so currencies and sets share one scheme: 9101 gives
// "Tests/TileIcon9101".
std::string TilesTestContent::IconPath(std::int32_t etid) { return "Tests/TileIcon" + std::to_string(etid); }

TestContentPack TilesTestContent::Pack() {
  TestContentPack pack;
  // SetA and SetB are the ids of the currencies (9101 and 9102); the sets that use them have the
  // ids SetAEt and SetBEt (9201 and 9202).
  for (const std::int32_t currency :
       {KnownETs::Coins, T::SetA, T::SetB, T::Override, T::PremiumCurrency, KnownETs::ResourceTileUpgrade}) {
    AddCurrency(pack, currency);
  }
  AddCurrency(pack, KnownETs::ResourceCollectionLevel);
  auto& global = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  global.set_bot_tile_refresh_seconds(3600);
  global.set_bot_using_tile_percent(100);
  // The shares of the bot levels, in order from the first; they add up to 100.
  for (const std::int32_t percent : {50, 30, 20}) global.add_bot_tile_levels_percents(percent);
  // Calling mutable_feature is enough to make the component present, with its fields at their
  // defaults, so has_feature is true for this template.
  pack.Add(KnownETs::FeatureCosmetics, "e_feature_cosmetics", {game::Feature}).mutable_components()->mutable_feature();

  auto& tuning = *pack.Add(KnownETs::CollectionLevelTuning, "e_collection_level_tuning")
                      .mutable_components()
                      ->mutable_collection_level_tuning();
  // Together with the two steps below, the ladder runs 1, 5, 10, then 20, 30, 40, 50, then 75, 100
  // and so on. The capped step is added first and the one without a cap last.
  for (const std::int32_t threshold : {1, 5, 10}) tuning.add_initial_thresholds(threshold);
  auto& tens = *tuning.add_dynamic_thresholds();
  tens.set_frequency(10);
  tens.set_cap(50);
  tuning.add_dynamic_thresholds()->set_frequency(25);
  *tuning.add_reward_cycle() = CoinReward(10, "small");
  *tuning.add_reward_cycle() = CoinReward(20, "");
  (*tuning.mutable_sets_unlocked_by_collection_level())[5] = true;
  (*tuning.mutable_sets_unlocked_by_collection_level())[40] = true;
  (*tuning.mutable_sets_unlocked_by_collection_level_variant())[10] = true;
  for (const std::int32_t increase : {6, 2, 3, 4}) tuning.add_collection_level_increases(increase);
  tuning.set_tile_set_currs_totals_version(T::TotalsVersion);

  AddSet(pack, T::SetAEt, "e_tile_set_a", T::SetA, {T::Plain, T::OverrideStyle, T::Exclusive}, 1);
  auto& plain = AddStyle(pack, T::Plain, "e_tile_plain", T::SetAEt, 100);
  AddUpgrade(plain, 10, 20);
  // This upgrade lands at index 1, the entry to which the next statement attaches its requirement,
  // so it has to be added first.
  AddUpgrade(plain, 20, 40);
  *plain.mutable_upgrade_levels(1)->add_tile_set_currency_requirement() =
      TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, "never_set");
  AddUpgrade(plain, 30, 60);
  AddStyle(pack, T::OverrideStyle, "e_tile_override", T::SetAEt, 150).set_override_tile_currency(T::Override);
  auto& exclusive = AddStyle(pack, T::Exclusive, "e_tile_exclusive", T::SetAEt, 200);
  exclusive.set_is_exclusive_tile(true);
  exclusive.set_num_tile_parts(4);

  // The unlock check goes into the plain list first, because the alternative list copies it from
  // index 0. Only the alternative list also gets a visibility check, on a counter that stays below
  // 1.
  auto& setB = AddSet(pack, T::SetBEt, "e_tile_set_b", T::SetB, {T::Berry, T::Cherry}, 2);
  *setB.mutable_requirement_set()->add_unlock() =
      TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, "collection_set_unlocked");
  *setB.mutable_requirement_set_meta_v2()->add_unlock() = setB.requirement_set().unlock(0);
  *setB.mutable_requirement_set_meta_v2()->add_visible() =
      TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, "never_set");
  AddStyle(pack, T::Berry, "e_tile_berry", T::SetBEt, 80).set_num_tile_parts(5);
  AddStyle(pack, T::Cherry, "e_tile_cherry", T::SetBEt, 120).set_num_tile_parts(5);

  // Each list holds one half of the rules: the plain one has only a visibility check, the
  // alternative one only an unlock check. A test can thus tell from the set's state which list was
  // read.
  auto& premium = AddSet(pack, T::PremiumSetEt, "e_tile_set_premium", T::PremiumCurrency, {T::Premium, T::Common}, 3);
  premium.set_is_premium_set(true);
  *premium.mutable_requirement_set()->add_visible() =
      TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, "never_set");
  *premium.mutable_requirement_set_meta_v2()->add_unlock() =
      TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, T::PremiumOpenedCounter);
  AddStyle(pack, T::Premium, "e_tile_premium", T::PremiumSetEt, 10).set_is_exclusive_tile(true);
  AddStyle(pack, T::Common, "e_tile_common", T::PremiumSetEt, 10);
  // The first tile of the new-player flow: priced only in its own currency, in no set.
  auto& first = AddStyle(pack, KnownETs::DefaultYellowTile, "e_tile_first", 0, 30);
  first.set_override_tile_currency(T::Override);
  return pack;
}

}  // namespace Vevidu::Game::Testing
