/*
 * Shows one hard-bot offer, takes payment for it in one of three ways and tells the caller whether
 * it was taken. Display hands a promise to the parameters, and Show takes the current offer into
 * offer_ and picks the layout from its type. Video and gem taps go through RunClaim, which guards
 * ClaimOfferAsync with isClaiming_, while a store tap goes through BeginPurchase, which guards
 * Close with isPurchasing_. Both routes record success in didPurchase_ before calling Close, since
 * Close turns that flag into the promise's answer and the statistic.
 */
#include "features/shop/HardBotOfferDialog.h"

#include <memory>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "features/analytics/Stats.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopDialog.h"
#include "game/templates/content_localization.pb.h"
#include "match/commands/ClaimHardBotOfferCommand.h"
#include "match/features/FeatureHardBotManager.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Gives the type property of the statistic sent by Close. A value that is neither gems nor rv is
// counted as iap.
std::string OfferTypeName(game::HardBotOfferType type) {
  switch (type) {
    case game::HardBotOfferType_Gems: return "gems";
    case game::HardBotOfferType_Rv: return "rv";
    default: return "iap";
  }
}

// An unset reference is skipped, so a layout without this widget still opens.
void SetState(const Engine::Ref<StateSwitch>& stateSwitch, const char* state) {
  if (stateSwitch) stateSwitch->SetState(state);
}

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

Engine::Task<bool> HardBotOfferDialog::Display(bool veryHard, std::string matchId) {
  auto parameters = std::make_shared<HardBotOfferDialogParams>(Engine::Promise<bool>(), veryHard, std::move(matchId));
  parameters->IsSystemDialog = true;
  // The task is taken before the dialog is shown because Show can close at once, which already
  // completes the promise.
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void HardBotOfferDialog::Show() {
  didPurchase_ = false;
  isPurchasing_ = false;
  isClaiming_ = false;
  // This must come before the check for an offer: Close answers through parameters_, so an early
  // close without them would leave the caller waiting.
  parameters_ = std::dynamic_pointer_cast<HardBotOfferDialogParams>(BaseParameters());
  FeatureHardBotManager* hardBots = ServiceLocator::FeatureHardBotManager();
  // offer_ keeps its own copy, so what is shown, claimed and counted stays the same offer while
  // the dialog is open.
  offer_ = hardBots != nullptr ? hardBots->GetOffer() : std::nullopt;
  if (!offer_) {
    Close();
    return;
  }
  if (ProfileWidget && parameters_) ProfileWidget->SetupAsOpponent(parameters_->MatchId);
  // Hidden for all offer types first; ShowGemRvOffer turns it on again for a gem offer alone.
  if (Engine::Node* original = GemOriginalContainer.Get()) original->SetActive(false);
  SetState(VeryHardSwitch, parameters_ != nullptr && parameters_->VeryHard ? "veryhard" : "hard");
  if (offer_->offer_type() == game::HardBotOfferType_Iap) {
    ShowIapOffer();
  } else {
    ShowGemRvOffer();
  }
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LTODialogPrompt");
}

// Lays out the offers paid by video or gems, which share the item slots and differ in button and
// price. The video button is set first and replaced further down when the type is gems.
void HardBotOfferDialog::ShowGemRvOffer() {
  SetState(OfferTypeSwitch, "gemRv");
  SetState(ButtonSwitch, "rv");
  for (std::size_t i = 0; i < GemRvItems.size(); ++i) {
    ShopBundleSingleItem* item = GemRvItems[i].Get();
    if (item == nullptr) continue;
    // With three slots and two grants, slots 0 and 1 are loaded and slot 2 is hidden. Grants
    // beyond the last slot are not displayed.
    const bool shown = static_cast<int>(i) < offer_->grants_size();
    item->GetNode().SetActive(shown);
    if (shown) item->Load(offer_->grants(static_cast<int>(i)), true, true, false, "");
  }
  if (offer_->offer_type() != game::HardBotOfferType_Gems) return;
  SetState(ButtonSwitch, "gem");
  if (Engine::Node* original = GemOriginalContainer.Get()) original->SetActive(true);
  const Common::CultureInfo& culture = Common::CultureInfo::CurrentCulture();
  SetText(GemCostLabel, culture.FormatN0(static_cast<std::int64_t>(offer_->gem_price())));
  SetText(GemOriginalCostLabel, culture.FormatN0(static_cast<std::int64_t>(offer_->gem_original_price())));
  SetText(GemDiscountLabel, Common::Loc::alize(game::Shop, offer_->gem_discount_loc()));
}

void HardBotOfferDialog::ShowIapOffer() {
  SetState(OfferTypeSwitch, "iap");
  SetState(ButtonSwitch, "iap");
  // Kept in a member because BeginIAPPurchase later buys this same template.
  iapEntityTemplate_ = OfferStorePurchase::Template(offer_->iap_etid());
  OfferStorePurchase::FillRows(IapItems, OfferStorePurchase::IapGrants(iapEntityTemplate_), true, false);
  SetText(IAPPurchaseLabel, OfferStorePurchase::BuyLabel(iapEntityTemplate_));
}

void HardBotOfferDialog::OnRvClicked() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  // Availability is asked again at the tap, since a video that was ready when the offer was chosen
  // may be gone by now.
  if (!offer_ || isClaiming_ || ads == nullptr || !ads->IsRewardedVideoAvailable()) return;
  Common::TaskExtensions::WrapErrors(RunClaim(true));
}

void HardBotOfferDialog::OnGemsPurchaseClicked() {
  Player* player = GameState::Player();
  if (!offer_ || isClaiming_ || player == nullptr) return;
  // Holding exactly the price is enough: with a price of 1,200, a balance of 1,200 claims and
  // 1,199 opens the shop. The offer stays open behind the shop and isClaiming_ stays false, so the
  // player can tap again after buying gems.
  if (player->GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now(), true) < offer_->gem_price()) {
    Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::Coins, Source));
    return;
  }
  Common::TaskExtensions::WrapErrors(RunClaim(false));
}

// Sets the flag before the first await, so a second tap finds it set, and clears it on both the
// normal and the failing path. A claim that ends without goods therefore leaves the buttons
// usable.
Engine::Task<void> HardBotOfferDialog::RunClaim(bool afterVideo) {
  isClaiming_ = true;
  try {
    // Named: g++ 12 frees a temporary awaited inside a coroutine twice.
    Engine::Task<void> claim = afterVideo ? OnRvAsync() : ClaimOfferAsync();
    co_await claim;
  } catch (...) {
    isClaiming_ = false;
    // Rethrown so that WrapErrors in the click handler still receives the failure.
    throw;
  }
  isClaiming_ = false;
}

Engine::Task<void> HardBotOfferDialog::OnRvAsync() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr) co_return;
  // Named first: g++ 12 mishandles a braced temporary argument inside a coroutine.
  AdPromptResult prompt{true, Source};
  const VideoAdDisplayResult result = co_await ads->Spawn(prompt, Source, "", -1, true);
  // A video that earned no reward ends here with nothing claimed, and the offer stays open for
  // another try.
  if (!result.ShouldReward) co_return;
  co_await ClaimOfferAsync(result.SkipItSource);
}

Engine::Task<void> HardBotOfferDialog::ClaimOfferAsync(std::optional<std::string> skipItSource) {
  // Refused, the offer stays open for a video or gems to pay it.
  if (AlertDialog::ShowsSkipItRefusal(skipItSource)) co_return;
  // The claim is wrapped in the exchange command and enqueued as one, so a skip-it is not spent
  // apart from the goods it pays for.
  const game::PlayerCommandResult result =
      co_await game::Enqueue(SkipItExchangeCommand::Create(ClaimHardBotOfferCommand::Create(*offer_), skipItSource));
  const auto& granted = result.generic_grants_command_result().grants();
  // A success that granted nothing is treated like a failure: no celebration, no accepted answer,
  // and the dialog stays open.
  if (!result.successful() || granted.empty()) co_return;
  // Set before the celebration is awaited, so a close during that wait already answers true.
  didPurchase_ = true;
  std::vector<game::Grant> grants(granted.begin(), granted.end());
  co_await IAPCelebrationDialog::Display(std::move(grants), true);
  Close();
}

void HardBotOfferDialog::OnIapPurchaseClicked() { Common::TaskExtensions::WrapErrors(BeginPurchase()); }

Engine::Task<void> HardBotOfferDialog::BeginPurchase() {
  isPurchasing_ = true;
  bool bought = false;
  try {
    bought = co_await BeginIAPPurchase();
  } catch (...) {
    // Left set, the flag would keep Close from ever working.
    isPurchasing_ = false;
    throw;
  }
  // Must be cleared before the call to Close below, which returns at once while the flag is set.
  isPurchasing_ = false;
  didPurchase_ = bought;
  if (didPurchase_) Close();
}

Engine::Task<bool> HardBotOfferDialog::BeginIAPPurchase() {
  // A named record: gcc 12 frees a braced temporary argument of a coroutine twice.
  OfferStorePurchase::Options options = {.location = Location,
                                         .overlayTitle = OfferStorePurchase::ProcessingOrder,
                                         .cancelledAlert = OfferStorePurchase::CancelledAlert::None,
                                         .celebrateOnSystemLayer = true};
  co_return co_await OfferStorePurchase::Run(
      iapEntityTemplate_ != nullptr ? iapEntityTemplate_->entity_template_id() : 0, std::move(options));
}

// Ends the dialog for every outcome; didPurchase_ alone decides whether the caller gets true or
// false. The base class closes first, so whoever waits on the answer resumes after that step.
void HardBotOfferDialog::Close() {
  if (isPurchasing_) return;
  if (UIManager* manager = UIManager::Installed()) manager->UnBlurAll();
  BaseDialog::Close();
  if (parameters_) parameters_->Promise.TrySetResult(didPurchase_);
  // Without an offer nothing was seen, so neither the statistic nor the counter reset below
  // applies.
  if (!offer_) return;
  Stats::Count(StatsAction::hard_labeled_view_offer,
               {{StatsProp::type, OfferTypeName(offer_->offer_type())},
                {StatsProp::accepted, std::string(didPurchase_ ? "true" : "false")}});
  // The counter returns to 0 whether the offer was taken or declined. The command is not awaited,
  // so the answer can arrive before the counter changes.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetCounterCommand::Create(CounterKey, 0)));
}

}  // namespace Vevidu::Game
