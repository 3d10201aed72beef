/*
 * Fills one product slot of an offer and keeps its countdown running. Render sets the goods,
 * prices, discount and enabled look, and stores the product and handler that a later click passes
 * on. SetState separately supplies the offer record that the countdown reads, and OnUpdate
 * refreshes the label from it until the offer ends. Prices come from the store manager once it has
 * loaded, so a slot rendered before that shows the general buy text instead.
 */
#include "features/shop/LTOBundleItem.h"

#include <cmath>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "features/shop/OfferStorePurchase.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IIAPManager.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LTOBundleItem"); }

}  // namespace

bool LTOBundleItem::Render(const game::LTOItem* item, ClickHandler onClick, bool isEnabled) {
  if (item == nullptr) return false;
  // An id below 1 means that no product is set, so the template lookup is skipped for it.
  const game::EntityTemplate* product =
      item->iap_entity_template_id() >= 1 ? OfferStorePurchase::Template(item->iap_entity_template_id()) : nullptr;
  const game::EntityTemplate* normal = item->normal_iap_entity_template_id() >= 1
                                           ? OfferStorePurchase::Template(item->normal_iap_entity_template_id())
                                           : nullptr;
  // Leaves before anything is changed, so a slot that was filled earlier keeps its old goods,
  // handler and product. A missing normal product does not stop the render.
  if (product == nullptr) return false;
  const game::IAPComponent* normalIap = normal != nullptr ? &normal->components().iap() : nullptr;
  OfferStorePurchase::FillRows(Items, OfferStorePurchase::IapGrants(product), false, true);
  onClick_ = std::move(onClick);
  // Points at the template instead of copying it, so the template must outlive the clicks that use
  // it.
  product_ = product;
  SetPriceText(Price.Get(), &product->components().iap(), nullptr);
  if (normalIap != nullptr) {
    SetPriceText(NormalPrice.Get(), normalIap, NormalPriceContainer.Get());
  } else if (Engine::Node* container = NormalPriceContainer.Get()) {
    // Without a normal product there is no price to compare with, so the whole container is hidden
    // and not only its label.
    container->SetActive(false);
  }
  if (PriceSubText)
    PriceSubText->SetText(Common::Loc::alize(game::IAPLocalizationSheet,
                                             isEnabled ? "one_package_available" : "zero_packages_available"));
  // A percentage set on the offer wins. Zero counts as not set and has it worked out from the two
  // products.
  const std::int32_t percent = item->discount_percent_off() != 0
                                   ? item->discount_percent_off()
                                   : GetPercentOff(&product->components().iap(), normalIap);
  if (DiscountText)
    DiscountText->SetText(
        Common::Loc::alize(game::IAPLocalizationSheet, "lto_percent_off",
                           {{"percent", Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{percent})}}));
  SetIsEnabled(isEnabled);
  return true;
}

void LTOBundleItem::OnPurchaseClicked() {
  // Does nothing until a Render has succeeded, as product_ is null before that.
  if (onClick_ && product_ != nullptr) onClick_(*product_);
}

void LTOBundleItem::SetState(std::optional<game::LTOState> state) {
  state_ = std::move(state);
  UpdateTimeRemaining();
}

// The container, when given, is shown only with a real store price. This way the fallback buy text
// never appears as the normal price beside the product's own.
void LTOBundleItem::SetPriceText(TextLabel* label, const game::IAPComponent* iap, Engine::Node* container) {
  if (label == nullptr) return;
  IIAPManager* store = ServiceLocator::IapManager();
  const bool priced = iap != nullptr && store != nullptr && store->HasCompletedLoading();
  label->SetText(priced ? store->StoreFieldsOf(*iap).LocalizedPrice
                        : Common::Loc::alize(game::General, "buy_button_text"));
  if (container != nullptr) container->SetActive(priced);
}

std::int32_t LTOBundleItem::GetPercentOff(const game::IAPComponent* iap, const game::IAPComponent* normalIap) {
  if (iap == nullptr || normalIap == nullptr) {
    Log().Error("Can't calculate % off, one or both IAPs are null, returning 50%");
    return 50;
  }
  // The casts make this a fractional division: 499 against 999 as integers would give 0.
  const float q = static_cast<float>(iap->msrp_pennies()) / static_cast<float>(normalIap->msrp_pennies());
  // Twenty steps of 5 make up 100 percent. For 700 against 800, q is 0.875 and x is 2.5, which
  // rounds to the even 2 and gives 10. For 625 against 1000, x is 7.5, which rounds to 8 and gives
  // 40.
  const float x = (1.0F - q) * 20.0F;
  // The default rounding mode sends halves to the even neighbour.
  return static_cast<std::int32_t>(std::nearbyintf(x)) * 5;
}

void LTOBundleItem::SetIsEnabled(bool isEnabled) {
  for (const auto& shown : EnabledObjects) {
    if (Engine::Node* node = shown.Get()) node->SetActive(isEnabled);
  }
  for (const auto& shown : DisabledObjects) {
    if (Engine::Node* node = shown.Get()) node->SetActive(!isEnabled);
  }
  if (Engine::Button* button = purchaseButton.Get()) button->SetInteractable(isEnabled);
}

void LTOBundleItem::UpdateTimeRemaining() {
  // Without a label or a record lastTick_ is left alone too.
  if (!TimeRemainingLabel || !state_) return;
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  const Common::TimeSpan remaining = game::ToDateTime(state_->expires_on()) - GameTime::Now();
  TimeRemainingLabel->SetText(remaining.Ticks() > 0 ? Common::StringUtils::FormatTime(remaining, 3)
                                                    : Common::Loc::alize(game::IAPLocalizationSheet, "lto_expired"));
}

void LTOBundleItem::OnUpdate() {
  if (!state_) return;
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ <= TickRate) return;
  UpdateTimeRemaining();
  // Checked after the label has been written, so the expired text is in place before the record is
  // dropped. From then on OnUpdate returns at its first line until SetState brings another record.
  if (GameTime::Now() >= game::ToDateTime(state_->expires_on())) state_.reset();
}

}  // namespace Vevidu::Game
