/*
 * Runs a subscription offer from the store checks to the answer, as coroutines that wait on the
 * dialogs. An empty template name leads to the three-plan dialog, a possible second offer and an
 * activation event; a given name leads to the single-plan dialog and a celebration. The ad bar is
 * held back from the moment the checks pass, and every path after that has to release it before it
 * returns. The game's player is fetched anew where it is needed, because a restart during a wait
 * can replace it.
 */
#include "features/shop/SubscriptionSignupFlow.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "features/shop/LTOPromptDialog.h"
#include "features/shop/SubscriberRewardsDialog.h"
#include "features/shop/SubscriptionCelebrationSplash.h"
#include "features/shop/SubscriptionSignupMultiDialog.h"
#include "features/shop/SubscriptionSignupSlimDialog.h"
#include "features/store/lto/LTOCommands.h"
#include "features/store/lto/LTOManager.h"
#include "game/events/events_view.pb.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IIAPManager.h"
#include "player/rules/BuildConstants.h"
#include "player/rules/Feature.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/BannerSuppression.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SubscriptionSignupFlow"); }

// Null when no UI manager is installed or when it has no bar, so callers have to check.
IAdBanner* Banner() {
  UIManager* manager = UIManager::Installed();
  return manager != nullptr ? manager->MainAdBanner() : nullptr;
}

void ShowBannerIfDue() {
  if (IAdBanner* banner = Banner()) banner->ShowIfRequried();
}

// The names run one ahead of the variants: 1 gives _02 and 2 gives _03. Variant 0 and any unknown
// number fall back to _01.
const char* SecondOfferName(std::int32_t variant) {
  switch (variant) {
    case 1: return "e_lto_secondary_offer_02";
    case 2: return "e_lto_secondary_offer_03";
    default: return "e_lto_secondary_offer_01";
  }
}

}  // namespace

bool SubscriptionSignupFlow::SecondOfferEnabled = false;

// Without a player the three templates come back null while the multiplier is still set, so the
// banner text can be built either way.
void SubscriptionSignupFlow::GetOfferEntityTemplates(const game::EntityTemplate*& weeklyEt,
                                                     const game::EntityTemplate*& monthlyEt,
                                                     const game::EntityTemplate*& annualEt, int& bannerMult) {
  Player* player = GameState::Player();
  weeklyEt = player != nullptr ? player->GetEntityTemplateById(KnownETs::IapVipWeekly01) : nullptr;
  monthlyEt = player != nullptr ? player->GetEntityTemplateById(KnownETs::IapVipMonthly01) : nullptr;
  annualEt = player != nullptr ? player->GetEntityTemplateById(KnownETs::IapVipYearly01) : nullptr;
  bannerMult = BannerMultiplier;
}

Engine::Task<bool> SubscriptionSignupFlow::Begin(bool /*wasInterstitial*/, std::string forceEntityTemplate) {
  IIAPManager* iap = ServiceLocator::IapManager();
  if (iap == nullptr || !iap->HasCompletedLoading()) {
    Log().Error("IAP Manager hasn't completed loading, don't show subscription sign up flow");
    co_return false;
  }
  if (iap->GetPurchaseableSubscriptions(BuildConstants::MainSubscriptionGroupId).empty()) {
    Log().Error("Failed to get any purchasable subscriptions");
    co_return false;
  }
  // Starts after the store checks, so those early exits leave the bar as it was.
  BannerSuppression banner;
  banner.Begin();
  if (forceEntityTemplate.empty()) {
    // The showing is reported for the three-plan offer and not for a forced plan. An empty token
    // means there is nothing to report.
    if (IAdjustManager* adjust = ServiceLocator::Adjust();
        adjust != nullptr && !adjust->SubscriptionOfferShownToken().empty()) {
      adjust->LogEvent(adjust->SubscriptionOfferShownToken());
    }
    const game::EntityTemplate* weekly = nullptr;
    const game::EntityTemplate* monthly = nullptr;
    const game::EntityTemplate* annual = nullptr;
    int multiplier = 0;
    GetOfferEntityTemplates(weekly, monthly, annual, multiplier);
    std::string bannerText =
        Common::Loc::alize(game::General, "subscriber_banner_multiplier", {{"multiplier", std::to_string(multiplier)}});
    const bool didAccept =
        co_await SubscriptionSignupMultiDialog::Display(weekly, monthly, annual, std::move(bannerText));
    // Taking the second offer spares the player the bar, but it does not change the result: Begin
    // still answers whether the plan itself was accepted.
    const bool tookAnOffer = co_await DoSecondOfferIfRequired(false, didAccept);
    if (!didAccept && !tookAnOffer) ShowBannerIfDue();
    if (didAccept) {
      game::ViewEvent event;
      event.mutable_subscription_activated();
      if (ViewEventBus* bus = ServiceLocator::ViewEvents()) bus->RaiseEvent(std::move(event), false);
      // A new subscriber's first reward is due at once.
      Common::TaskExtensions::WrapErrors(SubscriberRewardsDialog::DisplayIfRelevant());
    }
    banner.End();
    co_return didAccept;
  }
  Player* player = GameState::Player();
  const game::EntityTemplate* offered =
      player != nullptr ? player->GetEntityTemplateByNameThisIsExpensive(forceEntityTemplate) : nullptr;
  // A name that matches a template without an in-app purchase is refused just like an unknown
  // name.
  if (offered == nullptr || !offered->components().has_iap()) {
    // Nothing to sell under that name: no dialog.
    Log().Error("No subscription template named " + forceEntityTemplate);
    banner.End();
    co_return false;
  }
  const bool bought = co_await SubscriptionSignupSlimDialog::Display(offered);
  if (!bought) {
    ShowBannerIfDue();
    banner.End();
    co_return false;
  }
  // The flow waits for the splash, so the rewards open after it. They are started without waiting,
  // and the answer does not depend on them.
  co_await SubscriptionCelebrationSplash::Display();
  Common::TaskExtensions::WrapErrors(SubscriberRewardsDialog::DisplayIfRelevant());
  banner.End();
  co_return true;
}

Engine::Task<bool> SubscriptionSignupFlow::DoSecondOfferIfRequired(bool /*wasInterstitial*/, bool didAccept) {
  if (!SecondOfferEnabled) co_return false;
  // With the second offer switched on, an accepted sign-up answers true without showing anything
  // more.
  if (didAccept) co_return true;
  Player* player = GameState::Player();
  if (player == nullptr) co_return false;
  // The decline is counted before the checks below, so it counts even when the second offer turns
  // out to be locked or missing.
  co_await game::Enqueue(SetFlagCommand::CreateIncrement(*player, DeclineFlag, 1));
  // A restart while the command ran replaced the player.
  player = GameState::Player();
  if (player == nullptr) co_return false;
  if (!Feature::IsUnlocked(KnownETs::FeatureSubscriptionSecondaryOffer)) co_return false;
  const std::string name = SecondOfferName(player->GetExperimentVariant(SecondOfferExperiment, 0));
  const game::EntityTemplate* offer = player->GetEntityTemplateByNameThisIsExpensive(name);
  if (offer == nullptr) {
    Log().Error("Wanted to display a secondary offer but could not find et by name " + name);
    co_return false;
  }
  if (!offer->components().has_lto()) {
    Log().Error("Wanted to display a secondary offer but it had no LTO component? " + name);
    co_return false;
  }
  LTOManager* offers = LTOManager::Installed();
  // Asked before the start command is queued, so an offer that cannot start is neither started nor
  // shown.
  if (offers == nullptr || !offers->CanStartLto(*offer, false)) co_return false;
  const std::int32_t id = offer->entity_template_id();
  co_await game::Enqueue(StartLTOCommand::Create(id));
  Log().Info("Displaying LTO second offer " + std::to_string(id));
  co_return co_await LTOPromptDialog::Display(id);
}

}  // namespace Vevidu::Game
