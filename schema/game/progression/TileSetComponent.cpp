/*
 * Answers questions about tile sets from their records, keeping no state of its own. Questions
 * about one set pick a requirement set and pass its lists to the requirement check. Prices, totals
 * and the bot pool walk a list of sets in the caller's order, skip null pointers and sets that
 * don't qualify, and resolve each style id through the template provider. That order matters,
 * since a later set can replace an earlier set's price.
 */
#include "schema/game/progression/TileSetComponent.h"

#include "game/templates/content.pb.h"
#include "schema/game/progression/CollectionLevelTuningComponent.h"

namespace game {
namespace {

// Returns null for the plain face, an unknown id and a template without a style, so callers need
// one check. The result points into the provider's template and is not a copy.
const TileStyleComponent* FindStyle(Vevidu::Game::IEntityTemplateProvider& templates, std::int32_t styleEtid) {
  if (styleEtid == PlainTileFaceEtid) return nullptr;
  const EntityTemplate* et = templates.GetEntityTemplateById(styleEtid);
  return et != nullptr && et->components().has_tile_style() ? &et->components().tile_style() : nullptr;
}

// The styles of a set that take part in prices and totals, with their ids.
template <class Visit>
void ForEachStyle(const TileSetComponent& set, Vevidu::Game::IEntityTemplateProvider& templates, Visit visit) {
  for (std::int32_t styleEtid : set.tile_style_etids()) {
    // An id listed twice is visited twice: harmless for the cheapest price, but counted double in
    // totals and in the bot pool.
    if (const TileStyleComponent* style = FindStyle(templates, styleEtid)) visit(styleEtid, *style);
  }
}

}  // namespace

// Returns a reference into `set`, which must outlive it. If the variant's set was never filled in,
// its lists are empty; there is no fallback to the plain set.
const RequirementSet& GetTileSetRequirementSet(const TileSetComponent& set, std::int32_t metaV2Variant) {
  return metaV2Variant >= 1 ? set.requirement_set_meta_v2() : set.requirement_set();
}

bool IsTileSetUnlocked(const TileSetComponent& set, std::int32_t metaV2Variant, const RequirementCheck& requirements) {
  return requirements.Passes(GetTileSetRequirementSet(set, metaV2Variant).unlock());
}

std::string GetTileSetVisibilityState(const TileSetComponent& set, std::int32_t metaV2Variant,
                                      const RequirementCheck& requirements) {
  // Passing the unlock list is enough, even if the visible list fails.
  const bool shown = IsTileSetUnlocked(set, metaV2Variant, requirements) ||
                     requirements.Passes(GetTileSetRequirementSet(set, metaV2Variant).visible());
  return shown ? "unlocked" : "locked";
}

bool CanBotsUseTileSet(const TileSetComponent& set, const RequirementCheck& requirements) {
  // The unlock list is not consulted, so a set the player has yet to unlock can still supply bots.
  return !set.is_premium_set() && requirements.Passes(set.requirement_set().visible()) &&
         requirements.Passes(set.bot_use_reqs());
}

std::optional<std::int32_t> GetCollectionLadderPosition(const TileSetComponent& set, std::int32_t metaV2Variant) {
  return GetSetUnlockNumber(GetTileSetRequirementSet(set, metaV2Variant).unlock());
}

std::string GetTileSetHighlightKey(const TileSetComponent& set) {
  // Sets with equal `sort_priority` share a key.
  return "TileSection_" + std::to_string(set.sort_priority());
}

bool ComesBeforeInTilesTab(const TileSetComponent& a, bool aUnlocked, const TileSetComponent& b, bool bUnlocked) {
  if (aUnlocked != bUnlocked) return aUnlocked;
  // Strict comparison, as sorting requires: equal sets come before each other in neither
  // direction.
  return a.sort_priority() < b.sort_priority();
}

std::map<std::int32_t, std::int32_t> GetTileCurrencyPrices(const std::vector<const TileSetComponent*>& sets,
                                                           Vevidu::Game::IEntityTemplateProvider& templates,
                                                           const TileStyleLevel& ownedLevel,
                                                           std::vector<std::int32_t>* firstPricedOrder) {
  std::map<std::int32_t, std::int32_t> prices;
  for (const TileSetComponent* set : sets) {
    if (set == nullptr || set->is_premium_set()) continue;
    // An empty optional means no unowned style, which keeps a style costing 0 distinct as a real
    // price of 0.
    std::optional<std::int32_t> cheapest;
    ForEachStyle(*set, templates, [&](std::int32_t styleEtid, const TileStyleComponent& style) {
      // Leaves only this style's visit; the walk goes on.
      if (ownedLevel(styleEtid) > 0) return;
      if (!cheapest || style.unlock_cost() < *cheapest) cheapest = style.unlock_cost();
    });
    if (!cheapest) continue;
    const std::int32_t currency = set->tile_set_currency_etid();
    // Must run before the assignment below, which would make the currency look already priced. The
    // vector is appended to, not cleared.
    if (firstPricedOrder != nullptr && !prices.contains(currency)) firstPricedOrder->push_back(currency);
    prices[currency] = *cheapest;
  }
  return prices;
}

std::map<std::int32_t, std::int64_t> GetTileCurrencyTotals(const std::vector<const TileSetComponent*>& sets,
                                                           Vevidu::Game::IEntityTemplateProvider& templates,
                                                           const TileStyleLevel& ownedLevel) {
  std::map<std::int32_t, std::int64_t> totals;
  for (const TileSetComponent* set : sets) {
    if (set == nullptr || set->is_premium_set()) continue;
    // Creates the entry even if nothing is owed, so a currency whose styles are fully bought
    // appears with 0, whereas it would have no price.
    std::int64_t& total = totals[set->tile_set_currency_etid()];
    ForEachStyle(*set, templates, [&](std::int32_t styleEtid, const TileStyleComponent& style) {
      const std::int32_t level = ownedLevel(styleEtid);
      if (level <= 0) total += style.unlock_cost();
      // Entries below level - 1 are bought; an unowned style owes all of them.
      const int firstUnbought = std::max(0, level - 1);
      // With two entries, level 0 or 1 adds both, level 2 only the second and level 3 none.
      for (int entry = firstUnbought; entry < style.upgrade_levels_size(); ++entry) {
        total += style.upgrade_levels(entry).tile_set_currency_cost();
      }
    });
  }
  return totals;
}

std::vector<std::int32_t> GetBotTileStylePool(const std::vector<const TileSetComponent*>& sets,
                                              Vevidu::Game::IEntityTemplateProvider& templates,
                                              const RequirementCheck& requirements) {
  std::vector<std::int32_t> pool;
  for (const TileSetComponent* set : sets) {
    if (set == nullptr || !CanBotsUseTileSet(*set, requirements)) continue;
    ForEachStyle(*set, templates, [&](std::int32_t styleEtid, const TileStyleComponent& style) {
      // Exclusivity is decided per style, so a usable set may contribute only some of its styles,
      // or none.
      if (!style.is_exclusive_tile()) pool.push_back(styleEtid);
    });
  }
  return pool;
}

}  // namespace game
