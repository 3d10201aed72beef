/*
 * Runs the ticket dialog from opening to answer. Display wraps a promise in the dialog parameters
 * and hands back its task; Show picks those parameters up again and finds the ticket resource,
 * Render matches shop items against it and fills the bundle views, and BeginPurchase pays for one.
 * A successful purchase ends in Close, which completes the promise. The item list is gathered once
 * and reused by later renders.
 */
#include "features/shop/TicketPurchaseDialog.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/ShopItem.h"
#include "engine/core/Logger.h"
#include "features/analytics/Stats.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/ShopItemViewBase.h"
#include "features/store/shop/PurchaseShopItemCommand.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/IRequirementManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TicketPurchaseDialog"); }

}  // namespace

Engine::Task<bool> TicketPurchaseDialog::Display() {
  auto parameters = std::make_shared<TicketPurchaseDialogParameters>(Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void TicketPurchaseDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<TicketPurchaseDialogParameters>(BaseParameters());
  // The pointer is borrowed from the player's template and kept, so a second Show skips the
  // lookup. Without a player or a resource component it stays null, and Render then hides the
  // bundle views.
  if (ticketResource_ == nullptr) {
    Player* player = GameState::Player();
    const game::EntityTemplate* ticket =
        player != nullptr ? player->GetEntityTemplateById(KnownETs::ResourceEventTicket) : nullptr;
    if (ticket != nullptr && ticket->components().has_resource()) ticketResource_ = &ticket->components().resource();
  }
  Render();
}

void TicketPurchaseDialog::Render() {
  Player* player = GameState::Player();
  // Fetched only while the list is empty: a render after a shop visit keeps the same items, and a
  // search that found nothing is tried again. Items keep shelf order, not the order of the
  // ticket's ids.
  if (shopItems_.empty() && ticketResource_ != nullptr && player != nullptr) {
    const ShopManager* shop = ShopManager::Installed();
    const auto shelves =
        shop != nullptr ? shop->FetchAll(*player, KnownETs::MainShopEtid, GameTime::Now()) : std::nullopt;
    const auto& wanted = ticketResource_->custom_shop_items();
    for (const ShopShelfCatalog& shelf : shelves.value_or(std::vector<ShopShelfCatalog>{})) {
      for (const game::ShopItem& item : shelf.Catalog.contents()) {
        if (std::find(wanted.begin(), wanted.end(), item.item_id()) != wanted.end()) shopItems_.push_back(item);
      }
    }
  }
  // With three views and two items, views 0 and 1 are drawn and view 2 is switched off. Items
  // beyond the last view are not drawn.
  for (std::size_t i = 0; i < TicketBundles.size(); ++i) {
    ShopItemViewBase* view = TicketBundles[i].Get();
    if (view == nullptr) continue;
    view->GetNode().SetActive(i < shopItems_.size());
    if (i < shopItems_.size()) {
      auto item = std::make_shared<ShopViewItem>();
      item->ShopItem = shopItems_[i];
      view->Render(item);
    }
  }
}

Engine::Task<bool> TicketPurchaseDialog::BeginPurchase(std::shared_ptr<ShopViewItem> item) {
  const std::string& id = item->ShopItem.item_id();
  Stats::Count(StatsAction::shop_begin_currency_purchase, {{StatsProp::item_id, id}});
  Player* player = GameState::Player();
  if (player == nullptr) co_return false;
  const std::optional<IRequirementManager::RequirementList> price = ShopDialog::CurrencyPrice(*item, *player);
  if (!price || !ShopDialog::CanPay(*price, *player)) co_return false;
  Log().Error("Beginning purchase of " + id);
  // Worked out before the command runs, since the purchase can change what the grants'
  // requirements see.
  const std::vector<game::Grant> celebrated = ShopDialog::GetRequirementPassingFlattenedAndOtherGrants(*item);
  const game::PlayerCommandResult command =
      co_await game::Enqueue(PurchaseShopItemCommand::Create(item->ShopItem, KnownETs::MainShopEtid));
  if (command.successful()) {
    ShopDialog::CelebrateGrants(celebrated);
    Close();
  }
  co_return command.successful();
}

void TicketPurchaseDialog::OnTicketDialogCantAfford() { Common::TaskExtensions::WrapErrors(TicketCantAffordAsync()); }

Engine::Task<void> TicketPurchaseDialog::TicketCantAffordAsync() {
  co_await ShopDialog::Display(ShoppingContext::Coins, "ticket_purchase");
  Render();
}

// The answer is the same whether or not anything was bought. parameters_ is null until Show has
// run.
void TicketPurchaseDialog::Close() {
  BaseDialog::Close();
  if (parameters_) parameters_->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
