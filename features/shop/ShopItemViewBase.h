#pragma once

#include <memory>
#include <string>

#include "common/text/ILocalizer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "features/store/shop/ShopManager.h"
#include "game/templates/content.pb.h"
#include "ui/widgets/CurrencyButton.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

class TicketPurchaseDialog;

// Draws one shop item from its view asset: name, description, badges, icon,
// and either its store button with the store's price or its currency button,
// gray when the player cannot pay. Every part is optional except the
// buttons. Its buttons start the containing shop's purchase procedures, or
// the ticket dialog's when the view sits in one.
class ShopItemViewBase : public Engine::Component {
  ENGINE_COMPONENT(ShopItemViewBase)
  ENGINE_REFS(Engine::Component, ItemName, ItemDesc, IAPPurchaseButton, IAPPurchaseLabel, NormalPurchaseButton,
              NormalPurchaseButtonGray, ShopItemIcon, IAPBundleAmount, IAPBundleLabel, MostPopularBadge, BestValueBadge,
              BonusPercentageBadge, BonusPercentageLabel, BonusValueBadge, BonusValueLabel, PercentOffBadge,
              PercentOffLabel, AdFreeTimeLabel, TicketPurchaseDialog)
 public:
  virtual void Render(std::shared_ptr<ShopViewItem> item);
  // The currency button.
  virtual void OnPurchaseClicked();
  // The store button.
  virtual void OnPremiumPurchased();
  virtual void CleanUp();
  virtual void Refresh();
  void OnTicketDialogPurchaseClicked();
  void OnTicketDialogCantAfford();

  // Whole days of an ad-free grant's minutes, halves to even.
  static int AdFreeDays(std::int32_t minutes);

  const std::shared_ptr<ShopViewItem>& ViewItem() const { return viewItem_; }
  const game::ShopItem& Item() const { return viewItem_->ShopItem; }
  const game::EntityTemplate* IAPEntityTemplate() const { return iapEntityTemplate_; }

  Engine::Ref<TextLabel> ItemName;
  Engine::Ref<TextLabel> ItemDesc;
  Engine::Ref<Engine::Node> IAPPurchaseButton;
  Engine::Ref<TextLabel> IAPPurchaseLabel;
  Engine::Ref<CurrencyButton> NormalPurchaseButton;
  Engine::Ref<CurrencyButton> NormalPurchaseButtonGray;
  Engine::Ref<Engine::Node> ShopItemIcon;
  Engine::Ref<Engine::Node> IAPBundleAmount;
  Engine::Ref<TextLabel> IAPBundleLabel;
  Engine::Ref<Engine::Node> MostPopularBadge;
  Engine::Ref<Engine::Node> BestValueBadge;
  Engine::Ref<Engine::Node> BonusPercentageBadge;
  Engine::Ref<TextLabel> BonusPercentageLabel;
  Engine::Ref<Engine::Node> BonusValueBadge;
  Engine::Ref<TextLabel> BonusValueLabel;
  Engine::Ref<Engine::Node> PercentOffBadge;
  Engine::Ref<TextLabel> PercentOffLabel;
  Engine::Ref<TextLabel> AdFreeTimeLabel;
  Engine::Ref<Game::TicketPurchaseDialog> TicketPurchaseDialog;

 protected:
  // The containing shop's, when there is one.
  ShopDialog* Dialog() const;
  void SetAdFreeLabel(std::int32_t minutes);

  std::shared_ptr<ShopViewItem> viewItem_;
  const game::EntityTemplate* iapEntityTemplate_ = nullptr;
  Common::LocSubstitutions subs_;

 private:
  void RenderStoreButton();
  void RenderCurrencyButtons();
  void RenderIcon();
};

}  // namespace Vevidu::Game
