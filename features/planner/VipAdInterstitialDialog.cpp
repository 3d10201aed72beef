/*
 * Offers a subscription or a store bundle in place of an ad and reports the outcome through a
 * promise. Display puts the promise into the parameters and returns its task; Show fills in the
 * offer; each button starts a coroutine that does the work and then calls Close. Close is where an
 * opened dialog answers, with whatever `result` holds by then, so a coroutine must set `result`
 * before closing.
 */
#include "features/planner/VipAdInterstitialDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/ET.h"
#include "content/StatsProp.h"
#include "engine/core/Logger.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "features/shop/SubscriptionSignupFlow.h"
#include "player/Player.h"
#include "player/ports/IIAPManager.h"
#include "player/ports/IStats.h"
#include "schema/game/templates/KnownETs.h"
#include "services/trace/Trace.h"
#include "ui/core/UIManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// An unset reference is skipped, so a layout may leave out a label.
void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

Engine::Task<VipAdInterstitialResult> VipAdInterstitialDialog::Display(
    InterstitialPlanner& planner, std::shared_ptr<InterstitialResult> chainedAdResult) {
  auto parameters = std::make_shared<VipAdInterstitialDialogParams>();
  parameters->IsSystemDialog = true;
  parameters->chainedAdResult = std::move(chainedAdResult);
  parameters->planner = &planner;
  Engine::Task<Result> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(parameters);
  } else {
    // With no UI manager no dialog will ever close, so the promise is answered here; otherwise the
    // caller would wait forever.
    parameters->Promise.TrySetResult(Result::WatchAd);
  }
  return answer;
}

void VipAdInterstitialDialog::Show() {
  Parameters = std::dynamic_pointer_cast<VipAdInterstitialDialogParams>(BaseParameters());
  // Subscriptions are the starting point. ShowBundleOffer swaps the containers only when it has
  // all it needs, so a bundle that can't be offered leaves this view in place.
  SetActive(SubscriptionContainer, true);
  SetActive(IapBundleContainer, false);
  if (Parameters != nullptr && Parameters->iapBundleEtid != 0) ShowBundleOffer(Parameters->iapBundleEtid);
  Player* player = GameState::Player();
  if (player == nullptr) return;
  // One price goes to each label of a period, since a layout may show it in several places.
  const auto render = [](const game::EntityTemplate* et, const std::vector<Engine::Ref<TextLabel>>& labels) {
    const std::string price = SubscriptionDialogUtils::PriceText(et);
    for (const auto& label : labels) SetText(label, price);
  };
  render(player->GetEntityTemplateById(KnownETs::IapVipWeekly01), WeeklyPrices);
  render(player->GetEntityTemplateById(KnownETs::IapVipMonthly01), MonthlyPrices);
  render(player->GetEntityTemplateById(KnownETs::IapVipYearly01), AnnualPrices);
}

void VipAdInterstitialDialog::ShowBundleOffer(std::int32_t iapEtid) {
  IIAPManager* store = ServiceLocator::IapManager();
  Player* player = GameState::Player();
  // All the checks come before the first change to the view, so an early return leaves the
  // subscription offer intact.
  if (store == nullptr || !store->HasCompletedLoading() || player == nullptr) return;
  const game::EntityTemplate* bundle = player->GetEntityTemplateById(iapEtid);
  if (bundle == nullptr) return;
  SetActive(SubscriptionContainer, false);
  SetActive(IapBundleContainer, true);
  SetText(IapBundlePriceLabel, store->StoreFieldsOf(bundle->components().iap()).LocalizedPrice);
  // Hidden first and shown again only if the loop finds a coin grant, so a bundle without coins
  // has no coin row.
  SetActive(IapBundleCoinContainer, false);
  // There is one label for each kind of grant, so of two grants of the same kind the later one's
  // text remains. Grants of other kinds are not shown.
  for (const game::Grant& grant : bundle->components().iap().grants()) {
    if (grant.grant_subject_id() == KnownETs::PremiumCurrency) {
      SetText(IapBundleCoinReward, Common::N0(grant.grant_amount()));
      SetActive(IapBundleCoinContainer, true);
    } else if (grant.grant_type() == game::ExtendAdFreeGrant) {
      SetText(IapBundleAdFreeReward, ShopBundleSingleItem::AdFreeDurationText(grant.grant_amount()));
    }
  }
}

void VipAdInterstitialDialog::Count(const char* choice) const {
  if (IStats* stats = ServiceLocator::Stats())
    stats->Count(StatsAction::view_vip_popup, {{StatsProp::choice, std::string(choice)}});
}

// Finishes at once when there is no ad or planner to show it. Otherwise it waits for the planner's
// display to end and ignores its outcome, so the dialog closes whether or not an ad was shown.
Engine::Task<void> VipAdInterstitialDialog::ShowChainedAd() {
  if (Parameters == nullptr || Parameters->planner == nullptr || Parameters->chainedAdResult == nullptr) co_return;
  (void)co_await Parameters->planner->Display(Parameters->chainedAdResult, true);
}

// A click handler can't wait, so the coroutine is started here and left to run on its own, with
// WrapErrors around it.
void VipAdInterstitialDialog::OnWatchClicked() { Common::TaskExtensions::WrapErrors(BeginWatch()); }

Engine::Task<void> VipAdInterstitialDialog::BeginWatch() {
  Count("ad");
  co_await ShowChainedAd();
  result = Result::WatchAd;
  // The dialog may have been destroyed while the ad was on screen, so this is checked after the
  // wait.
  if (!IsDestroyed()) Close();
}

void VipAdInterstitialDialog::OnTrySubClicked() { Common::TaskExtensions::WrapErrors(BeginTrySub()); }

Engine::Task<void> VipAdInterstitialDialog::BeginTrySub() {
  const bool subscribed = co_await SubscriptionSignupFlow::Begin(false, "");
  // Leaving the signup without subscribing counts as choosing the ad: it is shown right away, and
  // the player does not return to the offer.
  if (subscribed) {
    Count("subscribe");
    result = Result::Subscribed;
  } else {
    Count("ad");
    co_await ShowChainedAd();
    result = Result::WatchAd;
  }
  if (!IsDestroyed()) Close();
}

void VipAdInterstitialDialog::OnIapBundleClicked() { Common::TaskExtensions::WrapErrors(BeginBundle()); }

Engine::Task<void> VipAdInterstitialDialog::BeginBundle() {
  if (Parameters == nullptr) co_return;
  // A purchase that fails or is cancelled leaves the dialog open, so the player can try again or
  // pick the ad.
  if (!co_await BeginIapPurchase(Parameters->iapBundleEtid) || IsDestroyed()) co_return;
  Count("iap");
  Close();
}

// True only if the store reports success. A missing store, player or template gives false before
// any overlay appears.
Engine::Task<bool> VipAdInterstitialDialog::BeginIapPurchase(std::int32_t iapEtid) {
  IIAPManager* store = ServiceLocator::IapManager();
  Player* player = GameState::Player();
  const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(iapEtid) : nullptr;
  if (store == nullptr || et == nullptr) co_return false;
  const std::string name = ET::GetName(et);
  Services::Trace::Trace::Log("Begin IAP " + name);
  // Covers the screen for the whole purchase. It is hidden before the result is looked at, so
  // neither the celebration nor the return after a failure happens beneath it.
  BusyOverlayHold overlay;
  (void)co_await overlay.Display(Common::Loc::alize(game::Shop, "processing_order_loading_screen"), 0, 0,
                                 LoadingScreen::DefaultAsset);
  const PurchaseResult bought = co_await store->PurchaseConsumable(*et, BundlePurchaseLocation, nullptr);
  (void)co_await overlay.Hide();
  if (bought.Successful) {
    Services::Trace::Trace::Log("Successful IAP " + name);
    ShopDialog::CelebrateIAPPurchase(*et);
    co_return true;
  }
  Services::Trace::Trace::Log("Failed IAP " + name);
  Engine::Logger::Get("Vevidu.Game.VipAdInterstitialDialog").Error("Failed to purchase " + name);
  co_return false;
}

void VipAdInterstitialDialog::Close() {
  BaseDialog::Close();
  // Closing without a choice, as with the back key, answers WatchAd, the initial value of
  // `result`. TrySetResult lets a second Close pass without changing the first answer.
  if (Parameters != nullptr) Parameters->Promise.TrySetResult(result);
}

}  // namespace Vevidu::Game
