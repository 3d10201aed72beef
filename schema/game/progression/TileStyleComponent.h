#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "game/progression/tuning_tiles.pb.h"
#include "schema/game/templates/IEntityTemplateProvider.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// A style is owned from level 1; upgrade entry L - 1 takes level L to L + 1,
// so the highest level is the number of upgrade levels plus one.

// The currency of the unlock price: `override_tile_currency` from 1 up, else the set's currency.
std::int32_t GetTileUnlockCurrency(const TileStyleComponent& style, const TileSetComponent& set);
std::int32_t GetMaxTileLevel(const TileStyleComponent& style);
// The upgrade a style at that level would buy; null when not owned or at the highest level.
const TileStyleUpgradeLevel* GetTileUpgradeLevel(const TileStyleComponent& style, std::int32_t level);

// The price of one upgrade: the upgrade currency always, the set's currency
// only while `tile_set_currency_requirement` passes.
struct TileUpgradePrice {
  std::int32_t upgradeCurrencyCost = 0;
  std::int32_t setCurrencyCost = 0;
  bool chargesSetCurrency = false;
};
TileUpgradePrice GetTileUpgradePrice(const TileStyleUpgradeLevel& upgrade, const RequirementCheck& requirements);

// The tile dialog offers an upgrade to an owned style that is neither the
// default nor exclusive while its level is below the number of increases.
bool OffersTileUpgrade(const TileStyleComponent& style, std::int32_t level,
                       const CollectionLevelTuningComponent& tuning);

// Shown in its set's section: its visibility requirements pass and, for an
// exclusive style, the player owns it.
bool IsTileStyleShownInSection(const TileStyleComponent& style, bool owned, const RequirementCheck& requirements);
// Used as the face of the player's cards in matches: only while cosmetics are
// unlocked, and of a premium set only the exclusive styles.
bool ShowsAsCardFace(const TileStyleComponent& style, const TileSetComponent& set, bool cosmeticsUnlocked);
// Upgrade part i of the card face shows from level i + 2.
std::int32_t GetVisibleUpgradePartCount(std::int32_t level);
// Collected in parts: complete once the parts held reach `num_tile_parts`.
bool CompletesFromParts(const TileStyleComponent& style, std::int32_t partsHeld);
// Random tile-part grants pass over a style that needs no parts.
bool TakesRandomTileParts(const TileStyleComponent& style);

// The buy-or-upgrade command: what it charges and where it leaves the style.
struct TileCharge {
  std::int32_t resourceEtid = 0;
  std::int32_t amount = 0;
};
struct TilePurchasePlan {
  std::vector<TileCharge> charges;
  std::int32_t newLevel = 0;
  std::int32_t collectionLevelGain = 0;
};
// The player's balance of a resource.
using ResourceBalance = std::function<std::int64_t(std::int32_t resourceEtid)>;
// Unlocks a style not owned (`level` 0) or upgrades an owned one; the set
// comes from the style's `tile_set_etid`. The collection level rises by the
// tuning's increase for the level left (none when the list is too short). A
// failure returns the command's
// error text ("bad tile set id", "cant afford tile unlock", "max upgrade
// level", "cant afford tile upgrade set", "cant afford tile upgrade").
std::variant<TilePurchasePlan, std::string> PlanBuyOrUpgradeTile(const TileStyleComponent& style, std::int32_t level,
                                                                 Vevidu::Game::IEntityTemplateProvider& templates,
                                                                 const ResourceBalance& balance,
                                                                 const RequirementCheck& requirements,
                                                                 const CollectionLevelTuningComponent& tuning);

}  // namespace game
