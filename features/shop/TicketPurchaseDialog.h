#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/store/shop/ShopManager.h"
#include "game/shop/content_shop.pb.h"
#include "game/templates/content.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ShopItemViewBase;

class TicketPurchaseDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/TicketPurchaseDialog";

  explicit TicketPurchaseDialogParameters(Engine::Promise<bool> promise) : Promise(std::move(promise)) {
    AssetName = Asset;
  }

  Engine::Promise<bool> Promise;
};

// A small shop of event-ticket bundles for in-game currency: the main
// shop's items that the ticket resource names, drawn by the ordinary item
// views. A player who cannot pay is sent to the shop and finds the bundles
// redrawn on return. It always answers true once closed.
class TicketPurchaseDialog : public BaseDialog {
  ENGINE_COMPONENT(TicketPurchaseDialog)
  ENGINE_REFS(BaseDialog, TicketBundles)
 public:
  static Engine::Task<bool> Display();

  void Show() override;
  void Render();
  Engine::Task<bool> BeginPurchase(std::shared_ptr<ShopViewItem> item);
  void OnTicketDialogCantAfford();
  Engine::Task<void> TicketCantAffordAsync();
  void Close() override;

  std::vector<Engine::Ref<ShopItemViewBase>> TicketBundles;

  const std::vector<game::ShopItem>& ShopItems() const { return shopItems_; }

 private:
  const game::ResourceComponent* ticketResource_ = nullptr;
  std::vector<game::ShopItem> shopItems_;
  std::shared_ptr<TicketPurchaseDialogParameters> parameters_;
};

}  // namespace Vevidu::Game
