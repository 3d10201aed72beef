#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/random/Xorshift.h"
#include "common/time/DateTime.h"
#include "content/grants/ICollectionLevelManager.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;

// The tile rules of one run: tile sets and known styles, the cheapest price
// per set currency, which set each value of "collection_set_unlocked"
// unlocks, and the collection-level ladder. Everything is read once in Init
// and never rebuilt during the run, so a style bought later leaves the prices
// as they were. Its own generator picks tile-set currencies and bot tiles; its
// draws are not part of the player's seeded streams.
class CollectionLevelManager : public ICollectionLevelManager {
 public:
  static constexpr const char* kCollectionSetUnlockCounter = "collection_set_unlocked";

  // The social service's bot list, read when the bots' tiles are rolled.
  using BotPlayerIdsSource = std::function<std::vector<std::int64_t>()>;

  // `seed` 0 takes one from the platform.
  explicit CollectionLevelManager(BotPlayerIdsSource botPlayerIds = {}, std::uint32_t seed = 0);

  void Init(Player& player, Common::DateTime now);
  // Rolls the bots' tiles again once their expiry has passed.
  void RefreshBotTiles(Player& player, Common::DateTime now);

  bool TryGetTileStyle(std::int64_t playerId, std::int32_t& tileStyleEtid, std::int32_t& level) const override;
  bool HasTileStyle(std::int32_t tileStyleEtid) const override { return tileStyleIds_.contains(tileStyleEtid); }

  void OnResourceChanged(IPlayer& player, std::int32_t currencyEtid, std::int32_t oldAmount,
                         std::int32_t newAmount) override;
  // The first set currency, in the order priced, that covers its price; 0 when none.
  std::int32_t CanAffordAnyTile(Player& player, Common::DateTime now) const;
  // The set that uses `etid` as its currency, with its cheapest unowned price
  // and the styles the player could buy (or, owning all, still upgrade)
  // appended to `styles`; null when no set uses it.
  const game::EntityTemplate* IsTileSetCurrency(Player& player, std::int32_t etid, std::vector<std::int32_t>& styles,
                                                std::int32_t& cheapestCost, bool& ownsAll);

  void ProcessTileSetCurrencyGrant(IPlayer& player, const game::Grant& grant, const Common::DateTime& currTime,
                                   LootTableResult* lootTableResult, GrantResult* grantResult,
                                   const GrantContext* grantContext) override;
  void ProcessTilePartGrant(IPlayer& player, const game::Grant& grant, const Common::DateTime& currTime,
                            LootTableResult* lootTableResult, GrantResult* grantResult,
                            const GrantContext* grantContext) override;

  // Raises "collection_set_unlocked" to the set unlocks the player's level has
  // passed; only while the experiment "cosmetics_counter_fix" asks for it, once.
  void FixMissedCollectionSetUnlocks(Player& player, Common::DateTime gameTime);

  const std::map<std::int32_t, game::CollectionLevelReward>& CollectionLevelUnlocksByLevel() const override {
    return collectionLevelUnlocksByLevel_;
  }
  const std::vector<game::CollectionLevelReward>& CollectionLevelUnlocks() const { return collectionLevelUnlocks_; }
  const std::map<std::int32_t, std::int32_t>& NumTileSetUnlockCounterByCollectionLevel() const {
    return numTileSetUnlockCounterByCollectionLevel_;
  }
  const std::vector<const game::EntityTemplate*>& TileSetEts() const { return tileSetEts_; }
  const game::CollectionLevelTuningComponent& CollectionLevelTuning() const { return tuning_; }
  // Set currency to the cheapest unowned style's price at start-up.
  const std::map<std::int32_t, std::int32_t>& TileSetPricesByCurrency() const { return tileSetPricesByCurrency_; }

 private:
  void BuildCollectionLevelUnlocks(Player& player, Common::DateTime now);
  std::vector<const game::TileSetComponent*> EligibleSets(Player& player) const;
  // Applies a concrete grant when the grant manager asked, else files it in the loot result.
  static void Deliver(Player& player, const game::Grant& grant, Common::DateTime currTime,
                      LootTableResult* lootTableResult, GrantResult* grantResult, const GrantContext* grantContext,
                      bool asResourceGrant, std::int32_t firstIncrease = 0);

  BotPlayerIdsSource botPlayerIds_;
  Common::Xorshift rng_;
  std::vector<const game::EntityTemplate*> tileSetEts_;
  std::vector<std::int32_t> scratchInts_;
  std::map<std::int32_t, const game::EntityTemplate*> tileSetUnlockedByCounter_;
  std::set<std::int32_t> tileStyleIds_;
  std::map<std::int32_t, std::int32_t> numTileSetUnlockCounterByCollectionLevel_;
  std::vector<game::CollectionLevelReward> collectionLevelUnlocks_;
  std::map<std::int32_t, game::CollectionLevelReward> collectionLevelUnlocksByLevel_;
  game::CollectionLevelTuningComponent tuning_;
  std::map<std::int32_t, std::int32_t> tileSetPricesByCurrency_;
  // CanAffordAnyTile walks the currencies in the order they were first priced.
  std::vector<std::int32_t> pricedCurrencyOrder_;
};

}  // namespace Vevidu::Game
