/*
 * Prices a tile style's unlock and upgrades, decides where the style is offered or shown, and
 * plans a purchase. The functions keep no state: level, ownership and balances come from the
 * caller. PlanBuyOrUpgradeTile joins the price helpers: it finds the style's set, takes the unlock
 * or upgrade branch by level, checks each balance and returns a plan or an error text. It deducts
 * nothing itself, so the charges, new level and collection gain take effect only when the caller
 * applies them.
 */
#include "schema/game/progression/TileStyleComponent.h"

#include <algorithm>

#include "game/templates/content.pb.h"
#include "schema/game/progression/CollectionLevelTuningComponent.h"
#include "schema/game/templates/KnownETs.h"

namespace game {

using Vevidu::Game::KnownETs;

std::int32_t GetTileUnlockCurrency(const TileStyleComponent& style, const TileSetComponent& set) {
  return style.override_tile_currency() >= 1 ? style.override_tile_currency() : set.tile_set_currency_etid();
}

// Level 1 comes from the unlock, not from an entry: 4 entries give levels 1 to 5.
std::int32_t GetMaxTileLevel(const TileStyleComponent& style) { return style.upgrade_levels_size() + 1; }

const TileStyleUpgradeLevel* GetTileUpgradeLevel(const TileStyleComponent& style, std::int32_t level) {
  // With 4 entries, level 4 reads entry 3 and level 5 gives null. The pointer refers into `style`
  // and must not outlive it.
  if (level < 1 || level > style.upgrade_levels_size()) return nullptr;
  return &style.upgrade_levels(level - 1);
}

TileUpgradePrice GetTileUpgradePrice(const TileStyleUpgradeLevel& upgrade, const RequirementCheck& requirements) {
  const bool chargesSet = requirements.Passes(upgrade.tile_set_currency_requirement());
  // The flag is separate from the cost: a passing requirement with a cost of 0 still puts a charge
  // of 0 in the plan.
  return {upgrade.tile_upgrade_currency_cost(), chargesSet ? upgrade.tile_set_currency_cost() : 0, chargesSet};
}

bool OffersTileUpgrade(const TileStyleComponent& style, std::int32_t level,
                       const CollectionLevelTuningComponent& tuning) {
  // The bound is the tuning's list, not the style's own upgrade entries: 5 increases offer levels
  // 1 to 4.
  return level >= 1 && !style.is_default_tile() && !style.is_exclusive_tile() &&
         level < tuning.collection_level_increases_size();
}

bool IsTileStyleShownInSection(const TileStyleComponent& style, bool owned, const RequirementCheck& requirements) {
  return requirements.Passes(style.visible_requirements()) && (owned || !style.is_exclusive_tile());
}

bool ShowsAsCardFace(const TileStyleComponent& style, const TileSetComponent& set, bool cosmeticsUnlocked) {
  return cosmeticsUnlocked && (!set.is_premium_set() || style.is_exclusive_tile());
}

// Level 3 shows parts 0 and 1; the clamp turns the -1 of level 0 into 0.
std::int32_t GetVisibleUpgradePartCount(std::int32_t level) { return std::max(0, level - 1); }

bool CompletesFromParts(const TileStyleComponent& style, std::int32_t partsHeld) {
  // A style with `num_tile_parts` 0 counts as complete with no parts held; TakesRandomTileParts
  // tells such styles apart.
  return partsHeld >= style.num_tile_parts();
}

bool TakesRandomTileParts(const TileStyleComponent& style) { return style.num_tile_parts() > 0; }

std::variant<TilePurchasePlan, std::string> PlanBuyOrUpgradeTile(const TileStyleComponent& style, std::int32_t level,
                                                                 Vevidu::Game::IEntityTemplateProvider& templates,
                                                                 const ResourceBalance& balance,
                                                                 const RequirementCheck& requirements,
                                                                 const CollectionLevelTuningComponent& tuning) {
  const EntityTemplate* setTemplate = templates.GetEntityTemplateById(style.tile_set_etid());
  if (setTemplate == nullptr || !setTemplate->components().has_tile_set()) return std::string("bad tile set id");
  const TileSetComponent& set = setTemplate->components().tile_set();

  TilePurchasePlan plan;
  // A negative level is treated like 0, so both lead to level 1.
  plan.newLevel = std::max(level, 0) + 1;
  const std::int32_t levelLeft = std::max(level, 0);
  // Content keeps the list one longer than the upgrades; a shorter one gives no gain rather than an error.
  if (levelLeft < tuning.collection_level_increases_size()) {
    plan.collectionLevelGain = GetCollectionLevelIncrease(tuning, levelLeft);
  }
  if (level <= 0) {
    const std::int32_t currency = GetTileUnlockCurrency(style, set);
    if (balance(currency) < style.unlock_cost()) return std::string("cant afford tile unlock");
    plan.charges.push_back({currency, style.unlock_cost()});
    return plan;
  }
  const TileStyleUpgradeLevel* upgrade = GetTileUpgradeLevel(style, level);
  if (upgrade == nullptr) return std::string("max upgrade level");
  const TileUpgradePrice price = GetTileUpgradePrice(*upgrade, requirements);
  if (price.chargesSetCurrency) {
    // The set's currency is checked first, so its error wins when both are short. An error drops
    // the plan built so far, and the caller gets no partial charges.
    if (balance(set.tile_set_currency_etid()) < price.setCurrencyCost)
      return std::string("cant afford tile upgrade set");
    plan.charges.push_back({set.tile_set_currency_etid(), price.setCurrencyCost});
  }
  if (balance(KnownETs::ResourceTileUpgrade) < price.upgradeCurrencyCost)
    return std::string("cant afford tile upgrade");
  plan.charges.push_back({KnownETs::ResourceTileUpgrade, price.upgradeCurrencyCost});
  return plan;
}

}  // namespace game
