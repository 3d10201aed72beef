/*
 * Sells a shop item for in-game resources. The command carries just the item id and the shop id;
 * ExecuteCommand finds the item again in the shop's catalogue at the command's time, so price and
 * contents come from there and not from the sender. The charge comes after the checks and the
 * grants come last, so an error answer is given before goods are handed out.
 */
#include "features/store/shop/PurchaseShopItemCommand.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/ShopItem.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/store/shop/ShopManager.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

namespace {

using Result = game::PlayerCommandResult;

// Nothing in this command awaits, so its result goes into a task that is already finished.
Engine::Task<Result> Done(Result result) { return Engine::Task<Result>::FromResult(std::move(result)); }

}  // namespace

game::PlayerCommand PurchaseShopItemCommand::Create(const game::ShopItem& item, std::int32_t shopId) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_purchase_shop_item();
  command.set_shop_item_id(item.item_id());
  command.set_shop_id(shopId);
  return envelope;
}

Engine::Task<Result> PurchaseShopItemCommand::ExecuteCommand(const game::PurchaseShopItemCommand& command,
                                                             Player& player,
                                                             const game::PlayerCommand& containingCommand,
                                                             const game::PlayerCommandBatch&,
                                                             PlayerCommandExecutionContext&) {
  auto& log = Engine::Logger::Get("Vevidu.Game.PurchaseShopItemCommand");
  const std::string& id = command.shop_item_id();
  log.Info("Player purchasing shop item " + id);
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  // FetchAll reads no member of the manager, so a temporary one serves. Without a catalogue the
  // item stays unset, and the answer is the same as for an unknown id.
  const auto catalogue = ShopManager().FetchAll(player, command.shop_id(), t);
  std::optional<game::ShopItem> item;
  if (catalogue) {
    for (const ShopShelfCatalog& shelf : *catalogue) {
      for (const game::ShopItem& candidate : shelf.Catalog.contents()) {
        if (candidate.item_id() == id) {
          item = candidate;  // a later shelf's match replaces an earlier one
          // Leaves the loop over this shelf only: the first match within a shelf counts, while the
          // next shelves are still searched.
          break;
        }
      }
    }
  }
  if (!item) return Done(game::PlayerCommandResultError("Couldn't find an item by id " + id));
  if (item->iap_entity_template_id() != 0) {
    return Done(game::PlayerCommandResultError("Incorrect command to redeem an IAP item"));
  }
  log.Error("Buying " + item->item_id());
  const auto cost = game::GetCost(*item, player);
  // An empty cost is refused like a missing one, so an item without a price can't be had through
  // this command.
  if (!cost || cost->empty()) {
    return Done(game::PlayerCommandResultError("Couldn't charge costs correctly for item " + id));
  }
  // Both managers must be there before the charge; a grant manager found missing afterwards would
  // leave the player charged without goods.
  RequirementManager* requirements = RequirementManager::Installed();
  GrantManager* grants = GrantManager::Installed();
  if (requirements == nullptr || grants == nullptr)
    throw std::logic_error("No requirement or grant manager to sell with");
  google::protobuf::RepeatedPtrField<game::Requirement> costs;
  for (const game::Requirement* requirement : cost->Entries()) *costs.Add() = *requirement;
  if (!requirements->AssessCosts(costs, {{StatsProp::additional_source, std::string("PurchaseShopItem")}})) {
    return Done(game::PlayerCommandResultError("Couldn't afford shop item for item id " + id));
  }
  const std::vector<game::Grant> contents(item->contents().begin(), item->contents().end());
  grants->ProcessGrants(contents, player, t, GrantContext(GrantContextType::Shop));
  return Done(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
