/*
 * Runs the life of a limited-time offer dialog, from the promise that Display hands out to the
 * answer that Close gives. Show looks up the offer's template and the player's state for it, fills
 * the texts and leaves the product to the virtual SetPurchaseDetails. OnUpdate then refreshes the
 * countdown and closes on expiry, while a purchase holds both back through isPurchasing_. state_
 * doubles as the sign that the dialog is live: it is set in Show, and once it is reset the updates
 * do nothing.
 */
#include "features/shop/LTOPromptDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "content/ET.h"
#include "content/LimitedTimeOfferComponent.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/analytics/Stats.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/store/AndroidIAPManager.h"
#include "features/store/EditorIAPManager.h"
#include "player/Player.h"
#include "schema/game/shop/LTOPresentation.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The store fields are reached through the concrete manager types. With no manager, or one of
// another type, the result is null and ShowNormalPrice hides its label.
const game::IAPStoreFieldsTable* StoreFieldsTable() {
  IIAPManager* iap = ServiceLocator::IapManager();
  if (auto* android = dynamic_cast<AndroidIAPManager*>(iap)) return &android->StoreFields();
  if (auto* editor = dynamic_cast<EditorIAPManager*>(iap)) return &editor->StoreFields();
  return nullptr;
}

}  // namespace

LTOPromptDialogParams::LTOPromptDialogParams(std::int32_t entityTemplateId, Engine::Promise<bool> promise)
    : EntityTemplateId(entityTemplateId), Promise(promise) {
  AssetName = DefaultAsset;
  IsSystemDialog = true;
  // An offer id without a template keeps DefaultAsset, so a dialog can still be opened; its Show
  // then finds no config and closes it.
  const game::EntityTemplate* offer = OfferStorePurchase::Template(entityTemplateId);
  if (offer != nullptr) AssetName = game::GetLTODialogPath(offer->components().lto());
}

Engine::Task<bool> LTOPromptDialog::Display(std::int32_t ltoEntityTemplateId) {
  auto parameters = std::make_shared<LTOPromptDialogParams>(ltoEntityTemplateId, Engine::Promise<bool>());
  // The task is taken before the dialog is shown, because Show may close the dialog and settle the
  // promise straight away.
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void LTOPromptDialog::Show() {
  banner_.Begin();
  parameters_ = std::dynamic_pointer_cast<LTOPromptDialogParams>(BaseParameters());
  if (!parameters_) return;
  ltoEntityTemplate_ = OfferStorePurchase::Template(parameters_->EntityTemplateId);
  config_ = ltoEntityTemplate_ != nullptr ? &ltoEntityTemplate_->components().lto() : nullptr;
  const game::Player* record = GameState::PlayerRecord();
  const auto found = record != nullptr ? record->lto_state().find(parameters_->EntityTemplateId)
                                       : google::protobuf::Map<std::int32_t, game::LTOState>::const_iterator();
  // The null test on record has to come before the comparison with end(), which dereferences it;
  // found is then just a default iterator. Closing here still answers the promise, with false
  // unless a purchase has succeeded.
  if (config_ == nullptr || record == nullptr || found == record->lto_state().end()) {
    Close();
    return;
  }
  // A copy, so later changes to the player's record do not show in this dialog's countdown.
  state_ = found->second;
  Stats::Count(StatsAction::lto_view,
               {{StatsProp::entity_template_name, ET::GetName(ltoEntityTemplate_->entity_template_id())}});
  if (DiscountTextLabel)
    DiscountTextLabel->SetText(Common::Loc::alize(game::IAPLocalizationSheet, config_->discount_key()));
  if (DetailsTextLabel && !config_->details_key().empty())
    DetailsTextLabel->SetText(Common::Loc::alize(game::IAPLocalizationSheet, config_->details_key()));
  if (HeaderLabel) HeaderLabel->SetText(Common::Loc::alize(game::IAPLocalizationSheet, config_->title_key()));
  SetPurchaseDetails();
  // SetPurchaseDetails is virtual and an override may call Close, as the multi-offer kind does
  // when it has no products. Close resets state_, so nothing more is filled in and no sound is
  // played.
  if (IsDestroyed() || !state_) return;
  UpdateTimeRemaining();
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LTODialogPrompt");
  ShowNormalPrice();
  // Applied last, so a text the record names replaces what the lines above wrote to the same
  // label.
  presentation.SetPresentation(config_->has_presentation() ? &config_->presentation() : nullptr);
}

void LTOPromptDialog::ShowNormalPrice() {
  if (!NormallyText) return;
  const game::IAPStoreFieldsTable* fields = StoreFieldsTable();
  const std::string normal = fields != nullptr ? game::GetOriginalValueString(*config_, *fields) : "";
  // With no original price to quote the whole node is hidden, rather than showing the phrase with
  // a gap in it.
  NormallyText->GetNode().SetActive(!normal.empty());
  if (!normal.empty())
    NormallyText->SetText(Common::Loc::alize(normallyLocSheet, normallyLocKey, {{"localizedPrice", normal}}));
}

void LTOPromptDialog::SetPurchaseDetails() {
  // Must be set before ShowProduct, which reads it for the buy label; BeginPurchase later takes
  // the product id from it.
  iapEntityTemplate_ = OfferStorePurchase::Template(config_->iap_entity_template_id());
  ShowProduct(OfferStorePurchase::IapGrants(iapEntityTemplate_));
}

void LTOPromptDialog::ShowProduct(const std::vector<game::Grant>& grants) {
  OfferStorePurchase::FillRows(Items, grants, false, false);
  if (IAPPurchaseLabel) IAPPurchaseLabel->SetText(OfferStorePurchase::BuyLabel(iapEntityTemplate_));
}

void LTOPromptDialog::UpdateTimeRemaining() {
  if (!TimeRemainingLabel || !state_) return;
  // Noted before the text is set, so that OnUpdate measures TickRate from this refresh: after one
  // at 10.0 s, a frame at 10.1 s does nothing and one at 10.25 s refreshes again.
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  const Common::TimeSpan remaining = game::ToDateTime(state_->expires_on()) - GameTime::Now();
  TimeRemainingLabel->SetText(remaining.Ticks() > 0 ? Common::StringUtils::FormatTime(remaining, 2)
                                                    : Common::Loc::alize(game::IAPLocalizationSheet, "lto_expired"));
}

void LTOPromptDialog::OnUpdate() {
  // An offer that runs out during a purchase is left open; if that purchase fails, the first
  // update after it finds the time past and closes the dialog.
  if (!state_ || isPurchasing_) return;
  if (GameTime::Now() >= game::ToDateTime(state_->expires_on())) {
    state_.reset();
    Close();
    return;
  }
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ > TickRate) UpdateTimeRemaining();
}

void LTOPromptDialog::OnPurchaseClicked() { Common::TaskExtensions::WrapErrors(BeginPurchase()); }

Engine::Task<void> LTOPromptDialog::BeginPurchase() {
  // Without a product template the id passed on is 0.
  co_await BeginPurchase(iapEntityTemplate_ != nullptr ? iapEntityTemplate_->entity_template_id() : 0);
}

Engine::Task<void> LTOPromptDialog::BeginPurchase(std::int32_t iapEtid) {
  isPurchasing_ = true;
  bool bought = false;
  try {
    bought = co_await BeginIAPPurchase(iapEtid);
  } catch (...) {
    // The countdown and the expiry must resume after a faulted purchase.
    isPurchasing_ = false;
    throw;
  }
  // Cleared before Close, which returns at once while the flag is set. DidPurchase is likewise
  // stored first, since Close answers the promise with it.
  isPurchasing_ = false;
  DidPurchase = bought;
  if (DidPurchase) Close();
}

Engine::Task<bool> LTOPromptDialog::BeginIAPPurchase(std::int32_t iapEtid) {
  // A named record: gcc 12 frees a braced temporary argument of a coroutine twice.
  OfferStorePurchase::Options options = {
      .location = Location,
      .overlayTitle = Common::Loc::alize(game::Shop, "processing_order"),
      .cancelledAlert = OfferStorePurchase::CancelledAlert::SystemLayer,
      .celebrateOnSystemLayer = true,
      .logFailureReason = true,
      .clickCatch = ClickCatch,
      .offerEtid = ltoEntityTemplate_ != nullptr ? ltoEntityTemplate_->entity_template_id() : 0};
  // The options are moved into the purchase, which receives the offer's id along with the
  // product's, or 0 when no offer template was found.
  co_return co_await OfferStorePurchase::Run(iapEtid, std::move(options));
}

void LTOPromptDialog::Close() {
  // Closed under a running sale (the back key), the planner would record a bought offer as declined.
  if (isPurchasing_) return;
  BaseDialog::Close();
  banner_.End();
  state_.reset();
  // Close can run again after the promise was settled, which is why the Try form is used.
  // parameters_ is null when the dialog was opened with parameters of another type.
  if (parameters_) parameters_->Promise.TrySetResult(DidPurchase);
}

}  // namespace Vevidu::Game
