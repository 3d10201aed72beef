/*
 * Stands in for the processing of tile grants. Both grant methods log the call first, then build
 * concrete grants from the ids the test has set and append them to the results handed in. Resource
 * changes are only logged, and no method here touches the player.
 */
#include "content/testing/FakeCollectionLevelManager.h"

#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "content/grants/LootTableResult.h"

namespace Vevidu::Game {

void FakeCollectionLevelManager::ProcessTileSetCurrencyGrant(IPlayer& player, const game::Grant& grant,
                                                             const Common::DateTime&, LootTableResult* lootTableResult,
                                                             GrantResult* grantResult,
                                                             const GrantContext* grantContext) {
  // Logged before anything is converted, so a call with both results null still shows. The grant
  // is copied, but the player, results and context are kept as plain pointers, good only while the
  // caller's objects live.
  Calls.push_back({grant, &player, lootTableResult, grantResult, grantContext});
  game::Grant concrete;
  concrete.set_grant_type(game::ResourceGrant);
  concrete.set_grant_subject_id(CurrencyEtid);
  concrete.set_grant_amount(grant.grant_amount());
  // The two checks are independent: with both results given, each gets its own copy of the grant;
  // with neither, only the log grows.
  if (grantResult != nullptr) grantResult->AllGrants.push_back(concrete);
  if (lootTableResult != nullptr) lootTableResult->ResourceGrants.push_back(concrete);
}

void FakeCollectionLevelManager::ProcessTilePartGrant(IPlayer& player, const game::Grant& grant,
                                                      const Common::DateTime&, LootTableResult* lootTableResult,
                                                      GrantResult* grantResult, const GrantContext* grantContext) {
  Calls.push_back({grant, &player, lootTableResult, grantResult, grantContext});
  // A nonzero subject id already names a tile, so such a grant ends here with nothing but its log
  // entry.
  if (grant.grant_subject_id() != 0) return;
  // One grant per unit: an amount of 3 adds three grants of amount 1, while zero or a negative
  // amount adds none.
  for (std::int32_t i = 0; i < grant.grant_amount(); ++i) {
    game::Grant part;
    part.set_grant_type(game::TilePartGrant);
    part.set_grant_subject_id(TileEtid);
    part.set_grant_amount(1);
    if (grantResult != nullptr) grantResult->AllGrants.push_back(part);
    if (lootTableResult != nullptr) lootTableResult->OtherGrants.push_back(part);
  }
}

void FakeCollectionLevelManager::OnResourceChanged(IPlayer&, std::int32_t currencyEtid, std::int32_t oldAmount,
                                                   std::int32_t newAmount) {
  ResourceChanges.push_back({currencyEtid, oldAmount, newAmount});
}

}  // namespace Vevidu::Game
