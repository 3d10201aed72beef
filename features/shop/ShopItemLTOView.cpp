/*
 * Draws a limited-time offer and counts down to its end. Render joins three sources: the offer
 * template for texts and presentation, the product template for the goods, and the player's record
 * for the expiry time. It keeps its own copy of the offer state, which OnUpdate checks on each
 * call and drops at expiry, so that later calls return at once. A purchase waits for the
 * containing dialog and closes it on success.
 */
#include "features/shop/ShopItemLTOView.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopDialog.h"
#include "game/templates/content_localization.pb.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ShopItemLTOView"); }

// Gives null both when no template manager is installed and when the manager returns none for the
// id, so callers need a single check.
const game::EntityTemplate* Template(std::int32_t id) {
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  return templates != nullptr ? templates->GetEntityTemplateById(id) : nullptr;
}

}  // namespace

void ShopItemLTOView::Render(std::shared_ptr<ShopViewItem> item) {
  ShopItemViewBase::Render(std::move(item));
  const std::int32_t ltoId = Item().lto_entity_template_id();
  if (ltoId == 0) {
    Log().Error("No LtoEntityTemplateId set on the ShopItem for a ShopItemLTOView");
    return;
  }
  // Offer and product are looked up separately, and either may be null. Without an offer the title
  // and discount labels are left as they are; without a product the rows are filled from an empty
  // grant list.
  ltoEt_ = Template(ltoId);
  const game::EntityTemplate* product = Template(Item().iap_entity_template_id());
  const game::LimitedTimeOfferComponent* offer =
      ltoEt_ != nullptr && ltoEt_->components().has_lto() ? &ltoEt_->components().lto() : nullptr;
  if (offer != nullptr) {
    if (nameLabel) nameLabel->SetText(Common::Loc::alize(game::IAPLocalizationSheet, offer->title_key()));
    if (discountLabel) discountLabel->SetText(Common::Loc::alize(game::IAPLocalizationSheet, offer->discount_key()));
  }
  std::vector<game::Grant> grants;
  if (product != nullptr)
    grants.assign(product->components().iap().grants().begin(), product->components().iap().grants().end());
  std::vector<ShopBundleSingleItem*> rows;
  for (const auto& row : items) {
    if (row) rows.push_back(row.Get());
  }
  ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(rows, grants, false, true, false, nullptr);
  presentation.SetPresentation(offer != nullptr && offer->has_presentation() ? &offer->presentation() : nullptr);
  // The old state is cleared first, so a player without an entry for this offer gets no countdown
  // instead of the one from an earlier Render.
  ltoState_.reset();
  if (const game::Player* record = GameState::PlayerRecord()) {
    const auto found = record->lto_state().find(ltoId);
    if (found != record->lto_state().end()) ltoState_ = found->second;
  }
  // UpdateTimeRemaining does not look at the interval, so the label is filled right away and
  // lastTick_ then holds the time of that draw.
  lastTick_ = 0;
  UpdateTimeRemaining();
}

void ShopItemLTOView::OnUpdate() {
  if (!ltoState_ || !ltoState_->has_expires_on()) return;
  // The exact expiry moment already counts as expired, which agrees with the label, where zero
  // remaining ticks are not time left.
  if (GameTime::Now() >= game::ToDateTime(ltoState_->expires_on())) {
    ltoState_.reset();
    return;
  }
  // With TickInterval at 0.2, a label drawn at 10.0 seconds is drawn again on the first update
  // later than 10.2.
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ > TickInterval) UpdateTimeRemaining();
}

void ShopItemLTOView::UpdateTimeRemaining() {
  if (!timeRemainingLabel || !ltoState_ || !ltoState_->has_expires_on()) return;
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  const Common::TimeSpan remaining = game::ToDateTime(ltoState_->expires_on()) - GameTime::Now();
  timeRemainingLabel->SetText(remaining.Ticks() > 0 ? Common::StringUtils::FormatTime(remaining, 2)
                                                    : Common::Loc::alize(game::IAPLocalizationSheet, "lto_expired"));
}

void ShopItemLTOView::OnPremiumPurchased() { Common::TaskExtensions::WrapErrors(StartPurchaseBundle()); }

Engine::Task<bool> ShopItemLTOView::StartPurchaseBundle() {
  ShopDialog* dialog = Dialog();
  if (dialog == nullptr) co_return false;
  Engine::Ref<ShopDialog> shop = dialog;
  const bool bought = co_await dialog->BeginIAPPurchase(viewItem_);
  // The shop may have been closed during the purchase, so the reference is tested before use.
  if (bought && shop) shop->Close();
  co_return bought;
}

}  // namespace Vevidu::Game
