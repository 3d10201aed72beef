/*
 * Fills the widgets of one shop item from its record and sends its button clicks to a dialog.
 * Render stores the item, looks up the product template, writes badges, name and description, and
 * then takes one of two paths: the store button for an item with a product id, or the currency
 * buttons for the rest. Derived views call Render first and then read the item and template it
 * stored. Click handlers pass the stored item to the containing shop or the ticket dialog, so they
 * depend on an earlier Render.
 */
#include "features/shop/ShopItemViewBase.h"

#include <utility>

#include "common/RoundHalfEven.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/AssetAddress.h"
#include "content/EntityTemplate.h"
#include "content/ShopItem.h"
#include "engine/core/Logger.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/TicketPurchaseDialog.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/IIAPManager.h"
#include "schema/game/templates/IRequirementManager.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ShopItemViewBase"); }

using Common::N0;

// Show and SetText skip an unset reference, which is what lets a view asset leave out parts.
void Show(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetText(const Engine::Ref<TextLabel>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

std::string Text(const game::LocalizationKey& key) { return Common::Loc::alize(key.sheet(), key.key()); }

// Only the key decides; a sheet without a key counts as not set.
bool IsSet(const game::LocalizationKey& key) { return !key.key().empty(); }

const game::Grant* FirstResourceGrant(const google::protobuf::RepeatedPtrField<game::Grant>& grants) {
  for (const game::Grant& grant : grants) {
    if (grant.grant_type() == game::ResourceGrant) return &grant;
  }
  return nullptr;
}

// "x" and the amount, then the resource's name: the amount alone, beside the
// item's picture, does not say what it counts.
std::string AmountDescription(const game::Grant* grant) {
  // A missing grant or an amount below 1 gives an empty text, which blanks the description.
  if (grant == nullptr || grant->grant_amount() < 1) return {};
  std::string description = "x" + N0(grant->grant_amount());
  Player* player = GameState::Player();
  const game::EntityTemplate* resource =
      player != nullptr ? player->GetEntityTemplateById(grant->grant_subject_id()) : nullptr;
  // The name is added only if the template is found, so without a player an amount of 5 reads just
  // "x5". An amount of 1 asks for the name with count 1, and larger amounts with 0.
  if (resource != nullptr) description += " " + game::GetFriendlyName(*resource, grant->grant_amount() == 1 ? 1 : 0);
  return description;
}

}  // namespace

int ShopItemViewBase::AdFreeDays(std::int32_t minutes) {
  // A day has 1440 minutes. 2160 minutes are 1.5 days and give 2; 3600 are 2.5 and also give 2;
  // 720 are 0.5 and give 0.
  return Common::RoundHalfEven(static_cast<float>(minutes) / 1440.0F);
}

void ShopItemViewBase::SetAdFreeLabel(std::int32_t minutes) {
  const int days = AdFreeDays(minutes);
  // More than 1 day takes the plural key; 0 and 1 share the other one.
  subs_ = {{"amount", N0(days)}};
  SetText(AdFreeTimeLabel,
          Common::Loc::alize(game::Shop, days > 1 ? "add_free_duration_days" : "add_free_duration_day", subs_));
}

void ShopItemViewBase::Render(std::shared_ptr<ShopViewItem> item) {
  viewItem_ = std::move(item);
  const game::ShopItem& shopItem = viewItem_->ShopItem;
  Show(MostPopularBadge, shopItem.is_most_popular());
  Show(BestValueBadge, shopItem.is_best_value());
  Show(PercentOffBadge, shopItem.is_percent_off());
  if (shopItem.is_percent_off())
    SetText(PercentOffLabel,
            Common::Loc::alize(game::Shop, "shop_percent_off", {{"percent", N0(shopItem.percent_off())}}));

  Player* player = GameState::Player();
  // A view can be rendered again with another item, so the former product must not stay behind
  // when the new item has none.
  iapEntityTemplate_ = nullptr;
  if (shopItem.iap_entity_template_id() < 1) {
    Show(IAPBundleAmount, false);
  } else {
    iapEntityTemplate_ = player != nullptr ? player->GetEntityTemplateById(shopItem.iap_entity_template_id()) : nullptr;
    Show(IAPBundleAmount, true);
    if (iapEntityTemplate_ != nullptr) {
      for (const game::Grant& grant : iapEntityTemplate_->components().iap().grants()) {
        // Each resource grant overwrites the label, so with several of them the last amount is the
        // one shown.
        if (grant.grant_type() == game::ResourceGrant) SetText(IAPBundleLabel, N0(grant.grant_amount()));
        if (grant.grant_type() == game::ExtendAdFreeGrant) SetAdFreeLabel(grant.grant_amount());
      }
    }
  }

  if (ItemName) {
    // The name is chosen in order: the item's own key, the product's name, then the resources in
    // its contents, where the last one with a template wins. The text here remains if none of them
    // applies.
    std::string name = "Unknown Item";
    if (IsSet(shopItem.item_name())) {
      name = Text(shopItem.item_name());
    } else if (iapEntityTemplate_ != nullptr) {
      name = game::Localize(*iapEntityTemplate_, 1);
    } else {
      for (const game::Grant& grant : shopItem.contents()) {
        if (grant.grant_type() == game::ResourceGrant && player != nullptr) {
          if (const game::EntityTemplate* resource = player->GetEntityTemplateById(grant.grant_subject_id()))
            name = game::LocalizeResource(*resource, grant.grant_amount());
        }
        if (grant.grant_type() == game::ExtendAdFreeGrant) SetAdFreeLabel(grant.grant_amount());
      }
    }
    ItemName->SetText(name);
  }
  if (ItemDesc) {
    // This has to run before RenderStoreButton, which writes the same label again for a product it
    // finds.
    ItemDesc->SetText(IsSet(shopItem.item_desc()) ? Text(shopItem.item_desc())
                                                  : AmountDescription(FirstResourceGrant(shopItem.contents())));
  }

  if (shopItem.iap_entity_template_id() != 0) {
    RenderStoreButton();
  } else {
    RenderCurrencyButtons();
  }
  RenderIcon();

  // Values below 1, including an unset 0, hide the badge; the multiplier below follows the same
  // rule.
  const bool bonus = shopItem.bonus_percentage() >= 1;
  Show(BonusPercentageBadge, bonus);
  if (bonus) {
    SetText(BonusPercentageLabel,
            Common::Loc::alize(game::Shop, "shop_bonus_percentage", {{"percentage", N0(shopItem.bonus_percentage())}}));
  }
  const bool value = shopItem.value_multiplier() >= 1;
  Show(BonusValueBadge, value);
  if (value) {
    SetText(BonusValueLabel,
            Common::Loc::alize(game::Shop, "shop_bonus_value", {{"multiplier", N0(shopItem.value_multiplier())}}));
  }
}

void ShopItemViewBase::RenderStoreButton() {
  Show(IAPPurchaseButton, true);
  if (NormalPurchaseButton) NormalPurchaseButton->GetNode().SetActive(false);
  if (NormalPurchaseButtonGray) NormalPurchaseButtonGray->GetNode().SetActive(false);
  const std::int32_t id = Item().iap_entity_template_id();
  IIAPManager* iap = ServiceLocator::IapManager();
  // Without an IAP manager or a matching product there is nothing to buy, so the store button
  // shown above is hidden again and the error names the id.
  const game::EntityTemplate* product = iap != nullptr ? iap->GetPurchaseableItem(id) : nullptr;
  if (product == nullptr) {
    Log().Error("Failed to find an appropriate IAP sku " + std::to_string(id));
    Show(IAPPurchaseButton, false);
    return;
  }
  // The localized price is read only once the manager has finished loading; until then the button
  // carries a general buy text.
  SetText(IAPPurchaseLabel, iap->HasCompletedLoading() ? iap->StoreFieldsOf(product->components().iap()).LocalizedPrice
                                                       : Common::Loc::alize(game::General, "buy_button_text"));
  // Replaces the description from Render with the product's first resource amount, or with an
  // empty text if the product grants no resource.
  if (ItemDesc) ItemDesc->SetText(AmountDescription(FirstResourceGrant(product->components().iap().grants())));
}

void ShopItemViewBase::RenderCurrencyButtons() {
  Show(IAPPurchaseButton, false);
  CurrencyButton* normal = NormalPurchaseButton.Get();
  CurrencyButton* gray = NormalPurchaseButtonGray.Get();
  Player* player = GameState::Player();
  // A cost exists only if there is a player, so the check below also guards the later use of
  // *player.
  const auto cost = player != nullptr ? game::GetCost(Item(), *player) : std::nullopt;
  if (!cost || cost->empty()) {
    Log().Error("Failed to find price for item " + Item().item_id());
    if (normal != nullptr) normal->GetNode().SetActive(false);
    if (gray != nullptr) gray->GetNode().SetActive(false);
    return;
  }
  IRequirementManager::RequirementList price;
  // The entries are pointers, while the requirement check takes a list of values, so each one is
  // copied.
  for (const game::Requirement* requirement : cost->Entries()) *price.Add() = *requirement;
  IRequirementManager* requirements = ServiceLocator::Requirements();
  // Without a requirement manager the item counts as affordable. The check covers the whole price,
  // though the buttons show only its first entry.
  const bool affordable =
      requirements == nullptr || requirements->CheckRequirements(price, *player, GameTime::Now()).Successful;
  if (gray != nullptr) gray->GetNode().SetActive(false);
  if (normal != nullptr) {
    normal->GetNode().SetActive(true);
    normal->SetCurrency(price.Get(0));
  }
  // The normal button is already up at this point and is swapped out only if a gray one exists; a
  // view without one keeps the normal button.
  if (!affordable && gray != nullptr) {
    if (normal != nullptr) normal->GetNode().SetActive(false);
    gray->GetNode().SetActive(true);
    gray->SetCurrency(price.Get(0));
  }
}

void ShopItemViewBase::RenderIcon() {
  Engine::Node* area = ShopItemIcon.Get();
  UIManager* ui = UIManager::Installed();
  if (area == nullptr || ui == nullptr) return;
  const game::ShopItem& item = Item();
  // An icon path on the item wins over the icon of the first resource grant. With neither, the
  // picture area is left untouched.
  if (item.has_presentation() && item.presentation().has_icon() && !item.presentation().icon().path().empty()) {
    const auto address = Common::AssetAddress::FromRecord(item.presentation().icon());
    Common::TaskExtensions::WrapErrors(ui->SetImage(*area, &address));
  } else if (const game::Grant* grant = FirstResourceGrant(item.contents())) {
    Common::TaskExtensions::WrapErrors(ui->SetIcon(*area, grant->grant_subject_id()));
  }
}

// Null before the first Render and when the item has no containing dialog, so callers test it
// before each use.
ShopDialog* ShopItemViewBase::Dialog() const { return viewItem_ ? viewItem_->ContainingDialog.Get() : nullptr; }

void ShopItemViewBase::OnPurchaseClicked() {
  if (ShopDialog* dialog = Dialog()) Common::TaskExtensions::WrapErrors(dialog->BeginPurchase(viewItem_));
}

void ShopItemViewBase::OnPremiumPurchased() {
  if (ShopDialog* dialog = Dialog()) Common::TaskExtensions::WrapErrors(dialog->BeginIAPPurchase(viewItem_));
}

void ShopItemViewBase::OnTicketDialogPurchaseClicked() {
  // Game:: is needed here because the member of the same name hides the type inside the class.
  if (Game::TicketPurchaseDialog* dialog = TicketPurchaseDialog.Get())
    Common::TaskExtensions::WrapErrors(dialog->BeginPurchase(viewItem_));
}

void ShopItemViewBase::OnTicketDialogCantAfford() {
  if (Game::TicketPurchaseDialog* dialog = TicketPurchaseDialog.Get()) dialog->OnTicketDialogCantAfford();
}

// Destroys the whole node, and this component with it, so the view must not be used afterwards.
void ShopItemViewBase::CleanUp() { Engine::Object::Destroy(&GetNode()); }

void ShopItemViewBase::Refresh() {
  // Render is virtual, so a derived view redraws its own parts too. It takes the pointer by value,
  // so passing the member does not empty it.
  if (viewItem_) Render(viewItem_);
}

}  // namespace Vevidu::Game
