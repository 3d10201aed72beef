#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/progression/tuning_tiles.pb.h"
#include "schema/game/templates/IEntityTemplateProvider.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The entry of `tile_style_etids` that stands for the plain card face:
// always owned, equippable, never upgraded.
inline constexpr std::int32_t PlainTileFaceEtid = -1;

// `metaV2Variant` is the player's variant of the experiment
// "tile_meta_ftue_v2_02": from 1 on, `requirement_set_meta_v2` replaces
// `requirement_set` for unlocking, visibility and the ladder.
const RequirementSet& GetTileSetRequirementSet(const TileSetComponent& set, std::int32_t metaV2Variant);
// The unlock list passes: the set's styles can be bought and tile grants consider it.
bool IsTileSetUnlocked(const TileSetComponent& set, std::int32_t metaV2Variant, const RequirementCheck& requirements);
// The section's visibility state: "unlocked" when the set is unlocked or its
// visible list passes, else "locked".
std::string GetTileSetVisibilityState(const TileSetComponent& set, std::int32_t metaV2Variant,
                                      const RequirementCheck& requirements);
// Bots may show the set's non-exclusive styles: not a premium set, and both
// `requirement_set.visible` (whatever the experiment) and `bot_use_reqs` pass
// for the local player.
bool CanBotsUseTileSet(const TileSetComponent& set, const RequirementCheck& requirements);

// The set's place N on the collection-level ladder (GetSetUnlockNumber of the
// unlock list in use); none when the list names none.
std::optional<std::int32_t> GetCollectionLadderPosition(const TileSetComponent& set, std::int32_t metaV2Variant);
// The highlight key of the set's section for tutorial scripts, "TileSection_3".
std::string GetTileSetHighlightKey(const TileSetComponent& set);
// Order of the cosmetics tab: unlocked sets first, then ascending `sort_priority`.
bool ComesBeforeInTilesTab(const TileSetComponent& a, bool aUnlocked, const TileSetComponent& b, bool bUnlocked);

// The player's level of a style by template id, 0 for a style not owned.
using TileStyleLevel = std::function<std::int32_t(std::int32_t styleEtid)>;

// Per set currency, the cheapest `unlock_cost` among the player's unowned
// styles of the non-premium set that uses it; of several sets sharing a
// currency the last one with an unowned style decides, so a later set the
// player owns whole keeps the earlier price. A currency none of whose sets
// has an unowned style has no price. Style ids without a style template are
// skipped. `firstPricedOrder`, when given, receives the currencies in the
// order they were first priced.
std::map<std::int32_t, std::int32_t> GetTileCurrencyPrices(const std::vector<const TileSetComponent*>& sets,
                                                           Vevidu::Game::IEntityTemplateProvider& templates,
                                                           const TileStyleLevel& ownedLevel,
                                                           std::vector<std::int32_t>* firstPricedOrder = nullptr);
// Per set currency, what the non-premium sets still ask of it: unlock and
// every set-currency upgrade cost of unowned styles, the set-currency cost
// of the upgrades not yet bought of owned ones (waivers not applied).
std::map<std::int32_t, std::int64_t> GetTileCurrencyTotals(const std::vector<const TileSetComponent*>& sets,
                                                           Vevidu::Game::IEntityTemplateProvider& templates,
                                                           const TileStyleLevel& ownedLevel);
// The styles bots may show, in set and list order: the non-exclusive styles of
// the sets bots may use.
std::vector<std::int32_t> GetBotTileStylePool(const std::vector<const TileSetComponent*>& sets,
                                              Vevidu::Game::IEntityTemplateProvider& templates,
                                              const RequirementCheck& requirements);

}  // namespace game
