/*
 * Keeps the collection level ladder and the tile set tables, and carries out tile grants. Init
 * must run first: it copies the tuning, sorts the tile sets into lookup tables and then builds the
 * ladder from them, and the other methods read those results. Changes reach the player in two
 * ways: the recount of currency totals and the bot tiles are enqueued as commands, while grants,
 * badges and the unlock repair act on the player directly. Both grant methods choose what to give
 * and, except for parts of a named tile, pass it to Deliver, which applies it, lists it, or both.
 */
#include "features/tiles/CollectionLevelManager.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "content/grants/LootTableResult.h"
#include "content/grants/RandomManager.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"
#include "features/tiles/SetBotTilesCommand.h"
#include "features/tiles/SetTileCurrTotalCommand.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentNames.h"
#include "player/rules/Feature.h"
#include "schema/game/match/BotTilesState.h"
#include "schema/game/progression/CollectionLevelTuningComponent.h"
#include "schema/game/progression/TileSetComponent.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.CollectionLevelManager"); }

// Player flag set to 1 once FixMissedCollectionSetUnlocks has run, so it does its work once per
// player.
constexpr const char* kUnlockPatchFlag = "cosmetics_unlock_patch";

// The grant methods receive the interface but need calls of the concrete Player. Another
// implementation ends in an exception instead of a grant that is silently lost.
Player& Own(IPlayer& player) {
  auto* own = dynamic_cast<Player*>(&player);
  if (own == nullptr) throw std::invalid_argument("Tile grants need the player model's player");
  return *own;
}

// Null when the id has no template or the template is not a tile style. The pointer leads into the
// template, so the caller must not free it.
const game::TileStyleComponent* StyleOf(Player& player, std::int32_t styleEtid) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(styleEtid);
  return et != nullptr && et->components().has_tile_style() ? &et->components().tile_style() : nullptr;
}

// 0 when the style is not owned.
std::int32_t OwnedLevel(const game::Player& record, std::int32_t styleEtid) {
  if (!record.has_cosmetics_state()) return 0;
  const auto& states = record.cosmetics_state().tile_states();
  const auto found = states.find(styleEtid);
  // A stored level of 0 is raised to 1, so that 0 can mean "not owned" and nothing else. Callers
  // rely on this when they compare the result with 0.
  return found == states.end() ? 0 : std::max(1, found->second.level());
}

bool Owns(const game::Player& record, std::int32_t styleEtid) {
  return record.has_cosmetics_state() && record.cosmetics_state().tile_states().contains(styleEtid);
}

game::Grant ResourceGrantOf(std::int32_t resourceEtid, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(resourceEtid);
  grant.set_grant_amount(amount);
  return grant;
}

game::Grant TilePartGrantOf(std::int32_t styleEtid) {
  game::Grant grant;
  grant.set_grant_type(game::TilePartGrant);
  grant.set_grant_subject_id(styleEtid);
  grant.set_grant_amount(1);
  return grant;
}

// Draws again on 0, because the constructor reads a seed of 0 as "none given".
std::uint32_t PlatformSeed() {
  std::random_device device;
  std::uint32_t seed = 0;
  while (seed == 0) seed = device();
  return seed;
}

}  // namespace

// A nonzero seed makes the rolls of rng_ repeatable. That covers bot tiles and the choice of a set
// currency; grant amounts and tile part draws use the player's own random state instead.
CollectionLevelManager::CollectionLevelManager(BotPlayerIdsSource botPlayerIds, std::uint32_t seed)
    : botPlayerIds_(std::move(botPlayerIds)), rng_(seed != 0 ? seed : PlatformSeed()) {}

// Throws without the tuning template, since neither the ladder nor the grants can be worked out
// without it. The lookup tables are cleared first, so a second call rebuilds them instead of
// adding to them.
void CollectionLevelManager::Init(Player& player, Common::DateTime now) {
  const game::EntityTemplate* tuningEt = player.GetEntityTemplateById(KnownETs::CollectionLevelTuning);
  if (tuningEt == nullptr || !tuningEt->components().has_collection_level_tuning()) {
    throw std::runtime_error("No collection level tuning (template " + std::to_string(KnownETs::CollectionLevelTuning) +
                             ")");
  }
  tuning_ = tuningEt->components().collection_level_tuning();
  // These are pointers to templates, not copies, so they are valid as long as the templates they
  // point to.
  tileSetEts_ = player.GetEntityTemplatesByTag(game::TileSet, false);
  tileStyleIds_.clear();
  tileSetPricesByCurrency_.clear();
  pricedCurrencyOrder_.clear();
  tileSetUnlockedByCounter_.clear();
  const std::int32_t metaVariant = player.GetExperimentVariant(std::string(ExperimentNames::TileMetaFtueV2), 0);

  std::vector<const game::TileSetComponent*> pricedSets;
  for (const game::EntityTemplate* setEt : tileSetEts_) {
    const game::TileSetComponent& set = setEt->components().tile_set();
    for (const std::int32_t styleEtid : set.tile_style_etids()) {
      const game::TileStyleComponent* style = styleEtid > 0 ? StyleOf(player, styleEtid) : nullptr;
      // Premium sets add their exclusive styles to the known ids and nothing more. They are left
      // out of prices, totals and unlock numbers by the second check after this loop.
      if (set.is_premium_set()) {
        if (style != nullptr && style->is_exclusive_tile()) tileStyleIds_.insert(styleEtid);
        continue;
      }
      tileStyleIds_.insert(styleEtid);
      // An id without a style is still kept in tileStyleIds_ and just logged. The plain tile face
      // is expected to have none, so it causes no error.
      if (style == nullptr && styleEtid != game::PlainTileFaceEtid) {
        Log().Error("Tile set " + std::to_string(setEt->entity_template_id()) + " names " + std::to_string(styleEtid) +
                    ", which is no tile style");
      }
    }
    if (set.is_premium_set()) continue;
    pricedSets.push_back(&set);
    const auto number = game::GetSetUnlockNumber(game::GetTileSetRequirementSet(set, metaVariant).unlock());
    // Links the number of an unlock to the set it opens; the ladder is built from this table. If
    // two sets carry the same number, the later one wins.
    if (number) tileSetUnlockedByCounter_[*number] = setEt;
  }
  // Reads the record at the moment it is called, so prices and totals follow what the player owns
  // now.
  const game::TileStyleLevel ownedLevel = [&player](std::int32_t styleEtid) {
    return OwnedLevel(player.Record(), styleEtid);
  };
  // Also fills pricedCurrencyOrder_, the order in which CanAffordAnyTile goes through the
  // currencies. Both come from one call and must stay in step, because that method looks each
  // currency up with at().
  tileSetPricesByCurrency_ = game::GetTileCurrencyPrices(pricedSets, player, ownedLevel, &pricedCurrencyOrder_);
  std::map<std::int32_t, std::int32_t> totals;
  for (const auto& [currency, total] : game::GetTileCurrencyTotals(pricedSets, player, ownedLevel)) {
    totals[currency] = static_cast<std::int32_t>(total);
  }

  const game::Player& record = player.Record();
  // The stored totals are replaced when the player has none yet or when the tuning carries a newer
  // version of them. In between, OnResourceChanged keeps them up to date.
  if (!record.has_cosmetics_state() ||
      record.cosmetics_state().tile_set_currs_totals_version() < tuning_.tile_set_currs_totals_version()) {
    Common::TaskExtensions::WrapErrors(game::Enqueue(SetTileCurrTotalCommand::Create(totals)));
  }
  // Has to come last, as it reads tuning_ and the unlock numbers gathered above.
  BuildCollectionLevelUnlocks(player, now);
}

// Builds the ladder from the tuning, two experiment variants and the level the player has at this
// time. A change in any of these shows up after the next call, not by itself.
void CollectionLevelManager::BuildCollectionLevelUnlocks(Player& player, Common::DateTime now) {
  game::CollectionLadderInputs inputs;
  for (const auto& [number, setEt] : tileSetUnlockedByCounter_) {
    inputs.set_etid_by_number[number] = setEt->entity_template_id();
  }
  inputs.cosmetics_v2 = player.GetExperimentVariant(std::string(ExperimentNames::CosmeticMetaV2), 0);
  inputs.tile_meta_ftue_v2_02 = player.GetExperimentVariant(std::string(ExperimentNames::TileMetaFtueV2), 0);
  inputs.collection_level = player.GetResourceValue(KnownETs::ResourceCollectionLevel, now, true);
  game::CollectionLevelLadder ladder = game::BuildCollectionLevelUnlocks(tuning_, inputs);
  collectionLevelUnlocks_ = std::move(ladder.entries);
  numTileSetUnlockCounterByCollectionLevel_ = std::move(ladder.unlock_count_by_level);
  // Copies the rungs into a map by threshold, for lookups by level. It must follow the move above,
  // which puts the new rungs in place.
  collectionLevelUnlocksByLevel_.clear();
  for (const auto& entry : collectionLevelUnlocks_) {
    collectionLevelUnlocksByLevel_[entry.collection_level_threshold()] = entry;
  }
}

// Rolls new tiles for the bots when none are stored or the stored ones are due. Nothing is
// enqueued while the cosmetics feature is locked or when no style can be given, so the stored
// tiles then stay as they are.
void CollectionLevelManager::RefreshBotTiles(Player& player, Common::DateTime now) {
  if (!Feature::IsUnlocked(KnownETs::FeatureCosmetics)) return;
  const game::Player& record = player.Record();
  if (record.has_bot_tiles_state() && !game::IsBotTilesRefreshDue(&record.bot_tiles_state(), now)) return;
  std::vector<const game::TileSetComponent*> sets;
  for (const game::EntityTemplate* setEt : tileSetEts_) sets.push_back(&setEt->components().tile_set());
  const std::vector<std::int32_t> candidates =
      game::GetBotTileStylePool(sets, player, game::RequirementCheck::For(player, now));
  if (candidates.empty()) return;
  // Without a source of bot ids the roll runs on an empty list.
  const std::vector<std::int64_t> bots = botPlayerIds_ ? botPlayerIds_() : std::vector<std::int64_t>{};
  const game::BotTiles tiles = game::RollBotTiles(bots, candidates, player.Tuning(), rng_);
  std::map<std::int64_t, game::BotTileLevel> map(tiles.begin(), tiles.end());
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetBotTilesCommand::Create(map)));
}

// Looks in one of three places: the local player's own record, the cached profile of another
// person, or the stored bot tiles. Both outputs are reset first, and whenever the result is false
// tileStyleEtid is 0. The level has a meaning only when the result is true.
bool CollectionLevelManager::TryGetTileStyle(std::int64_t playerId, std::int32_t& tileStyleEtid,
                                             std::int32_t& level) const {
  tileStyleEtid = 0;
  level = 0;
  if (!Feature::IsUnlocked(KnownETs::FeatureCosmetics)) return false;
  const game::Player* local = GameState::PlayerRecord();
  if (local == nullptr) return false;
  if (playerId == local->id()) {
    if (!local->has_cosmetics_state() || local->cosmetics_state().equipped_tile_etid() == 0) return false;
    tileStyleEtid = local->cosmetics_state().equipped_tile_etid();
    const auto& states = local->cosmetics_state().tile_states();
    const auto found = states.find(tileStyleEtid);
    // The equipped tile may have no stored state; it is still reported, with level 0.
    level = found == states.end() ? 0 : found->second.level();
    return true;
  }
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  const auto profile = profiles != nullptr ? profiles->GetCachedProfile(playerId) : std::nullopt;
  // Nothing is requested here: a player whose profile is not cached simply has no tile to show for
  // now.
  if (!profile) return false;
  if (!profile->IsBot) {
    // A person's equipped tile travels in the statistics they publish with their profile.
    if (!profile->PlayerStatistics) return false;
    tileStyleEtid = profile->PlayerStatistics->EquippedTileEtid;
    level = profile->PlayerStatistics->EquippedTileLevel;
    return tileStyleEtid != 0;
  }
  const auto tile = game::TryGetBotTile(local->has_bot_tiles_state() ? &local->bot_tiles_state() : nullptr, playerId);
  if (!tile) return false;
  tileStyleEtid = tile->tile_id();
  level = tile->tile_level();
  return tileStyleEtid != 0;
}

// Follows changes of currencies that can buy tiles and ignores the rest. A gain lowers the amount
// still to be collected and may raise a badge; spending leaves that amount alone and may take the
// badge away.
void CollectionLevelManager::OnResourceChanged(IPlayer& player, std::int32_t currencyEtid, std::int32_t oldAmount,
                                               std::int32_t newAmount) {
  const auto price = tileSetPricesByCurrency_.find(currencyEtid);
  if (price == tileSetPricesByCurrency_.end()) return;
  game::Player& record = player.Record();
  if (newAmount >= oldAmount || !record.has_cosmetics_state()) {
    if (record.has_cosmetics_state()) {
      auto& totals = *record.mutable_cosmetics_state()->mutable_tile_set_currs_totals();
      const auto total = totals.find(currencyEtid);
      // On a gain the difference is negative or zero, so the total shrinks: going from 100 to 130
      // turns a total of 500 into 470. It can pass below zero, and the currency grant treats
      // anything under 1 as nothing left to collect.
      if (total != totals.end()) total->second += oldAmount - newAmount;
    }
    if (newAmount < price->second) return;
    // Creates the cosmetics state if the player has none. An existing badge is left untouched, so
    // further gains neither change its amount nor switch it on again.
    game::CosmeticsState& cosmetics = *record.mutable_cosmetics_state();
    if (!cosmetics.badges_amount().contains(currencyEtid)) {
      (*cosmetics.mutable_badges_amount())[currencyEtid] = newAmount;
      (*cosmetics.mutable_badges_active())[currencyEtid] = true;
    }
    return;
  }
  // Spending below the price removes both badge entries, so a later gain that reaches the price
  // can raise a new one. Spending that still leaves enough for a tile keeps the badge.
  if (newAmount < price->second) {
    game::CosmeticsState& cosmetics = *record.mutable_cosmetics_state();
    cosmetics.mutable_badges_active()->erase(currencyEtid);
    cosmetics.mutable_badges_amount()->erase(currencyEtid);
  }
}

// Returns the first currency, in the order from Init, whose balance covers its price, or 0 if
// there is none. A balance equal to the price is enough.
std::int32_t CollectionLevelManager::CanAffordAnyTile(Player& player, Common::DateTime now) const {
  for (const std::int32_t currency : pricedCurrencyOrder_) {
    if (player.GetResourceValue(currency, now, true) >= tileSetPricesByCurrency_.at(currency)) return currency;
  }
  return 0;
}

// Finds the set that a currency pays for and returns its template, or null if there is none.
// Styles still to be bought are appended to styles, with the lowest unlock cost in cheapestCost.
// If there are none, ownsAll becomes true, the owned styles that can still be upgraded are
// appended instead, and cheapestCost stays -1.
const game::EntityTemplate* CollectionLevelManager::IsTileSetCurrency(Player& player, std::int32_t etid,
                                                                      std::vector<std::int32_t>& styles,
                                                                      std::int32_t& cheapestCost, bool& ownsAll) {
  cheapestCost = -1;
  ownsAll = false;
  // A member used as a work buffer, so it must be emptied before each use.
  scratchInts_.clear();
  const auto set = std::find_if(tileSetEts_.begin(), tileSetEts_.end(), [etid](const game::EntityTemplate* et) {
    return et->components().tile_set().tile_set_currency_etid() == etid;
  });
  if (set == tileSetEts_.end()) {
    // The default currency belongs to no set's currency field. It stands for the default yellow
    // tile in the premium set, and it is offered without a check whether the player owns it.
    if (etid != KnownETs::ResourceTileSetDefault) return nullptr;
    const game::TileStyleComponent* yellow = StyleOf(player, KnownETs::DefaultYellowTile);
    cheapestCost = yellow != nullptr ? yellow->unlock_cost() : 0;
    styles.push_back(KnownETs::DefaultYellowTile);
    return player.GetEntityTemplateById(KnownETs::PremiumTileSet);
  }
  // The caller's list may already hold entries, so "nothing to buy" is judged by growth rather
  // than by an empty list.
  const std::size_t before = styles.size();
  for (const std::int32_t styleEtid : (*set)->components().tile_set().tile_style_etids()) {
    const game::TileStyleComponent* style = StyleOf(player, styleEtid);
    if (style == nullptr) continue;
    if (Owns(player.Record(), styleEtid)) {
      // With 3 upgrade levels, an owned style at level 1, 2 or 3 can go up and one at level 4
      // cannot.
      if (OwnedLevel(player.Record(), styleEtid) <= style->upgrade_levels_size()) scratchInts_.push_back(styleEtid);
      continue;
    }
    if (cheapestCost == -1 || style->unlock_cost() < cheapestCost) cheapestCost = style->unlock_cost();
    styles.push_back(styleEtid);
  }
  if (styles.size() == before) {
    ownsAll = true;
    styles.insert(styles.end(), scratchInts_.begin(), scratchInts_.end());
  }
  return *set;
}

// Sets that random grants may draw from: not premium, and unlocked for the player's experiment
// variant at game time. The result can be empty, and both callers deal with that.
std::vector<const game::TileSetComponent*> CollectionLevelManager::EligibleSets(Player& player) const {
  const std::int32_t metaVariant = player.GetExperimentVariant(std::string(ExperimentNames::TileMetaFtueV2), 0);
  const game::RequirementCheck check = RequirementChecks::ForCurrentPlayer(RequirementChecks::At::GameTime);
  std::vector<const game::TileSetComponent*> sets;
  for (const game::EntityTemplate* setEt : tileSetEts_) {
    const game::TileSetComponent& set = setEt->components().tile_set();
    if (!set.is_premium_set() && game::IsTileSetUnlocked(set, metaVariant, check)) sets.push_back(&set);
  }
  return sets;
}

// The two results work separately. With grantResult the grant is applied to the player at once and
// recorded; with lootTableResult it is listed there, under resources or others according to
// asResourceGrant. If both are null, nothing happens. A tile part counts as one whatever the
// amount in the grant, so callers deliver parts singly. firstIncrease is used for tile parts
// alone.
void CollectionLevelManager::Deliver(Player& player, const game::Grant& grant, Common::DateTime currTime,
                                     LootTableResult* lootTableResult, GrantResult* grantResult,
                                     const GrantContext* grantContext, bool asResourceGrant,
                                     std::int32_t firstIncrease) {
  if (grantResult != nullptr) {
    // Declared outside the choice below because context refers to it for the rest of the block.
    const GrantContext none(GrantContextType::Unknown);
    const GrantContext& context = grantContext != nullptr ? *grantContext : none;
    if (grant.grant_type() == game::TilePartGrant) {
      player.GrantTilePart(grant.grant_subject_id(), 1, firstIncrease, currTime, context);
    } else {
      player.GrantResource(grant.grant_subject_id(), grant.grant_amount(), currTime, context);
    }
    grantResult->Add(grant);
  }
  if (lootTableResult != nullptr) {
    (asResourceGrant ? lootTableResult->ResourceGrants : lootTableResult->OtherGrants).push_back(grant);
  }
}

// Gives an amount of one tile set currency, chosen at random in favour of sets where the player
// has more left to do. Players with a CosmeticMetaV2 variant above 0 get nothing from it.
void CollectionLevelManager::ProcessTileSetCurrencyGrant(IPlayer& iplayer, const game::Grant& grant,
                                                         const Common::DateTime& currTime,
                                                         LootTableResult* lootTableResult, GrantResult* grantResult,
                                                         const GrantContext* grantContext) {
  Player& player = Own(iplayer);
  if (player.GetExperimentVariant(std::string(ExperimentNames::CosmeticMetaV2), 0) > 0) return;
  // A player still at collection level 0 in this experiment gets exactly the unlock cost of the
  // default yellow tile, in that tile's currency. The amount and range in the grant are ignored in
  // that case.
  if (player.GetExperimentVariant(std::string(ExperimentNames::TileMetaFtueV2), 0) >= 1 &&
      player.GetResourceValue(KnownETs::ResourceCollectionLevel, currTime, true) <= 0) {
    const game::TileStyleComponent* yellow = StyleOf(player, KnownETs::DefaultYellowTile);
    if (yellow == nullptr) throw std::runtime_error("The first tile grant needs the default tile style");
    Deliver(player, ResourceGrantOf(yellow->override_tile_currency(), yellow->unlock_cost()), currTime, lootTableResult,
            grantResult, grantContext, true);
    return;
  }
  std::int32_t amount = grant.grant_amount();
  // An amount of 0 means the grant carries a range, and the value is rolled from it with the
  // player's random state.
  if (amount == 0) amount = player.Random().RollInclusive("LootTables", grant.min_amount(), grant.max_amount());
  if (amount < 1) {
    Log().Error("invalid tile set currency grant amount");
    return;
  }
  std::vector<std::int32_t> fallback;
  std::vector<std::int32_t> weighted;
  const game::Player& record = player.Record();
  // Highest level in the tuning: 5 entries, which start at level 0, give 4.
  const int topLevel = tuning_.collection_level_increases_size() - 1;
  for (const game::TileSetComponent* set : EligibleSets(player)) {
    const std::int32_t currency = set->tile_set_currency_etid();
    fallback.push_back(currency);
    if (!record.has_cosmetics_state()) {
      weighted.push_back(currency);
      continue;
    }
    const auto& totals = record.cosmetics_state().tile_set_currs_totals();
    const auto total = totals.find(currency);
    // A currency with no total, or with nothing left to collect, gets no entry here but stays in
    // the fallback list.
    if (total == totals.end() || total->second < 1) continue;
    bool allAtTop = true;
    for (const std::int32_t styleEtid : set->tile_style_etids()) {
      const std::int32_t level = OwnedLevel(record, styleEtid);
      // A currency's entries are its odds. Each style not owned adds one, and one more follows if
      // any style is below the top level. A set with 2 missing styles has 3 entries, a complete
      // set that can be upgraded has 1, and a set fully at the top has none.
      if (level == 0) weighted.push_back(currency);
      if (level == 0 || level < topLevel) allAtTop = false;
    }
    if (!allAtTop) weighted.push_back(currency);
  }
  // When no set has anything left, the choice falls back to all eligible sets with equal odds, so
  // the grant still pays out.
  const std::vector<std::int32_t>& pool = weighted.empty() ? fallback : weighted;
  if (pool.empty()) {
    Log().Error("no valid tile set currencies found");
    // No set is eligible at all. One coin is given in its place under variant 1 of the experiment;
    // otherwise the grant ends with the logged error.
    if (player.GetExperimentVariant(std::string(ExperimentNames::CosmeticsGrant), 0) != 1) return;
    Deliver(player, ResourceGrantOf(KnownETs::Coins, 1), currTime, lootTableResult, grantResult, grantContext, true);
    return;
  }
  const std::int32_t currency = pool[static_cast<std::size_t>(rng_.Next(static_cast<std::int32_t>(pool.size())))];
  Deliver(player, ResourceGrantOf(currency, amount), currTime, lootTableResult, grantResult, grantContext, true);
}

// Gives tile parts, either of the style the grant names or of random styles the player does not
// own. Random parts are drawn one at a time from a list in which a style appears once per entry,
// so more entries mean better odds.
void CollectionLevelManager::ProcessTilePartGrant(IPlayer& iplayer, const game::Grant& grant,
                                                  const Common::DateTime& currTime, LootTableResult* lootTableResult,
                                                  GrantResult* grantResult, const GrantContext* grantContext) {
  Player& player = Own(iplayer);
  const std::int32_t firstIncrease = game::GetCollectionLevelIncrease(tuning_, 0);
  // A named style is granted to the player in one call with the full amount. This path adds
  // nothing to lootTableResult or grantResult.
  if (grant.grant_subject_id() != 0) {
    // A loot roll brings no context: the parts are still given, counted as a loot-table grant.
    const GrantContext lootContext(GrantContextType::LootTable);
    player.GrantTilePart(grant.grant_subject_id(), grant.grant_amount(), firstIncrease, currTime,
                         grantContext != nullptr ? *grantContext : lootContext);
    return;
  }
  const game::Player& record = player.Record();
  // Parts held so far, or 0 when nothing is stored. The record is read on every call, so parts
  // given earlier in this same grant are counted.
  const auto heldOf = [&record](std::int32_t styleEtid) {
    if (!record.has_cosmetics_state()) return 0;
    const auto& parts = record.cosmetics_state().tile_parts_by_tile_etid();
    const auto found = parts.find(styleEtid);
    return found == parts.end() ? 0 : found->second;
  };
  std::vector<std::int32_t> draws;
  for (const game::TileSetComponent* set : EligibleSets(player)) {
    for (const std::int32_t styleEtid : set->tile_style_etids()) {
      if (Owns(record, styleEtid)) continue;
      const game::TileStyleComponent* style = StyleOf(player, styleEtid);
      if (style == nullptr) continue;
      const std::int32_t entries =
          game::GetTilePartDrawEntries(tuning_.tile_part_grant_type(), style->num_tile_parts(), heldOf(styleEtid));
      // A negative count would become a huge size after the cast, so it is cut to 0 first.
      draws.insert(draws.end(), static_cast<std::size_t>(std::max(0, entries)), styleEtid);
    }
  }
  // With nothing left to draw, variant 1 of the experiment gives a single coin, whatever the
  // amount of the grant. In other variants the loop below ends on its first unit.
  if (draws.empty() && player.GetExperimentVariant(std::string(ExperimentNames::CosmeticsGrant), 0) == 1) {
    Deliver(player, ResourceGrantOf(KnownETs::Coins, 1), currTime, lootTableResult, grantResult, grantContext, false);
    return;
  }
  for (std::int32_t unit = 0; unit < grant.grant_amount(); ++unit) {
    std::int32_t drawn = 0;
    // Each drawn entry is removed, whether it is used or not, so the loop must end. The parts held
    // are checked again because earlier units may have changed them since the list was made; a
    // style that has all its parts is passed over and the next entry is drawn.
    while (drawn == 0 && !draws.empty()) {
      const auto index = static_cast<std::size_t>(player.Random().RollExclusive(
          RandomManager::DefaultRandomNameState, 0, static_cast<std::int32_t>(draws.size())));
      const std::int32_t styleEtid = draws[index];
      draws.erase(draws.begin() + static_cast<std::ptrdiff_t>(index));
      const game::TileStyleComponent* style = StyleOf(player, styleEtid);
      if (style != nullptr && heldOf(styleEtid) < style->num_tile_parts()) drawn = styleEtid;
    }
    // The list has run out, so the remaining units are dropped: a grant of 5 with 3 entries gives
    // 3 parts at most.
    if (drawn == 0) return;
    Deliver(player, TilePartGrantOf(drawn), currTime, lootTableResult, grantResult, grantContext, false, firstIncrease);
  }
}

// Raises the counter of tile set unlocks to what the player's level should have brought. It reads
// the ladder by level, so Init must have run. It acts in variant 1 of the experiment and stops if
// the flag is already set.
void CollectionLevelManager::FixMissedCollectionSetUnlocks(Player& player, Common::DateTime gameTime) {
  if (player.GetExperimentVariant(std::string(ExperimentNames::CosmeticsCounterFix), 0) != 1 ||
      player.GetFlag(kUnlockPatchFlag, -1) == 1)
    return;
  const std::int32_t level = player.GetResourceValue(KnownETs::ResourceCollectionLevel, gameTime, true);
  std::int32_t unlocks = 0;
  for (std::int32_t threshold = 1; threshold <= level; ++threshold) {
    const auto found = collectionLevelUnlocksByLevel_.find(threshold);
    if (found == collectionLevelUnlocksByLevel_.end()) continue;
    const game::CollectionLevelReward& entry = found->second;
    // Counts a rung only if it names a tile set and its grant adds to this very counter; other
    // rewards up to the level do not matter.
    if (entry.tile_set_unlock_etid() > 0 && entry.grant().grant_type() == game::CounterGrant &&
        entry.grant().grant_subject() == kCollectionSetUnlockCounter) {
      ++unlocks;
    }
  }
  // The counter is raised but never lowered. If unlock rungs lie at 5, 10 and 25 and the level is
  // 20, the player should have 2: a counter of 1 becomes 2, and a counter of 3 stays. The flag
  // after it is set in either case, so the check is not repeated.
  if (player.GetCounterValue(kCollectionSetUnlockCounter) < unlocks)
    player.SetCounter(kCollectionSetUnlockCounter, unlocks);
  (*player.Record().mutable_flags())[kUnlockPatchFlag] = 1;
}

}  // namespace Vevidu::Game
