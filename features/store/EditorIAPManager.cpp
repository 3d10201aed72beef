/*
 * Plays the part of a store without contacting one: Init builds the catalog and completes after a
 * random delay, and a purchase runs from a confirmation dialog through a player command to a view
 * event. The public purchase methods hand over to coroutines that hold their own copies of the
 * location and grants. Each coroutine watches `lifetime_` before it first suspends and checks it
 * after each wait, so it does not touch a manager destroyed meanwhile. Purchases read names and
 * store fields from `catalog_`, so Init has to be called before them.
 */
#include "features/store/EditorIAPManager.h"

#include <random>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "features/analytics/Stats.h"
#include "features/store/ActivateSubscriptionCommand.h"
#include "features/store/ApplyTrustedPurchaseCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EditorIAPManager"); }

// Called only after the purchase's command has succeeded. With no bus installed the event is
// dropped and the purchase still counts.
void RaisePurchaseViewEvent(bool isSubscription) {
  ViewEventBus* bus = ServiceLocator::ViewEvents();
  if (bus == nullptr) return;
  game::ViewEvent event;
  event.mutable_iap_purchase()->set_is_subscription(isSubscription);
  bus->RaiseEvent(std::move(event), false);
}

// Used by both purchase paths when the dialog is declined. A failed grant sets its own `tx_error`
// and no error code.
void AddDecline(StatsProperties& properties) {
  properties[StatsProp::tx_error] = std::string("Editor IAP failed");
  properties[StatsProp::tx_error_code] = -1;
}

}  // namespace

EditorIAPManager::EditorIAPManager() = default;

// Ending the guard makes the watches taken by suspended coroutines read false, so they return
// early when they resume.
EditorIAPManager::~EditorIAPManager() { lifetime_.End(); }

Engine::Task<bool> EditorIAPManager::Init() {
  // A repeated call shares the first call's task: the catalog is not rebuilt and no second load
  // starts.
  if (initTask_) return *initTask_;
  Log().Info("Init Editor IAP");
  catalog_.Build(GameState::RequirePlayer("EditorIAPManager::Init"), "", "");
  // The promise and its task must exist before SimulateLoad starts, because that coroutine
  // resolves the promise and Init returns the task.
  initPromise_.emplace();
  initTask_ = initPromise_->GetTask();
  Common::TaskExtensions::WrapErrors(SimulateLoad());
  return *initTask_;
}

Engine::Task<void> EditorIAPManager::SimulateLoad() {
  // Not the game's random streams: the load's length is no part of the player's record.
  std::mt19937 generator{Engine::Random::NextSeed()};
  // The distribution includes both ends, hence the minus one: delays run from 2500 to 3999
  // milliseconds.
  std::uniform_int_distribution<int> milliseconds(MinLoadMilliseconds, MaxLoadMilliseconds - 1);
  const auto alive = lifetime_.Watch();
  co_await Engine::Delay(milliseconds(generator));
  if (!alive) co_return;
  // Set before the promise resolves, so code resumed by the result already sees
  // HasCompletedLoading as true.
  isLoadComplete_ = true;
  initPromise_->TrySetResult(true);
  Stats::Count(StatsAction::iap_catalog_loaded);
}

// Init fills the catalog before the simulated delay, so items can be found here while
// HasCompletedLoading is still false. Before Init the answer is null.
const game::EntityTemplate* EditorIAPManager::GetPurchaseableItem(std::int32_t entityTemplateId) const {
  return catalog_.Find(entityTemplateId);
}

std::vector<const game::EntityTemplate*> EditorIAPManager::GetPurchaseableSubscriptions(
    const std::string& groupId) const {
  return catalog_.InGroup(groupId);
}

Engine::Task<bool> EditorIAPManager::Confirm(const std::string& name) {
  return ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, "Native Shop Editor Prompt", "Buy " + name + "?", "",
                                     "", true);
}

Engine::Task<PurchaseResult> EditorIAPManager::PurchaseConsumable(const game::EntityTemplate& et,
                                                                  const std::string& location,
                                                                  const std::vector<game::Grant>* purchaseGrants) {
  // The list is copied because the coroutine outlives this call and the caller's pointer may not.
  // Null becomes an empty list, and offer id 0 marks a purchase made outside an offer.
  return DoPurchaseConsumable(&et, location, purchaseGrants != nullptr ? *purchaseGrants : std::vector<game::Grant>{},
                              0);
}

Engine::Task<PurchaseResult> EditorIAPManager::PurchaseOffer(const game::EntityTemplate& et,
                                                             const std::string& location, std::int32_t offerEtid) {
  return DoPurchaseConsumable(&et, location, {}, offerEtid);
}

// `et` stays a plain pointer across the waits, so the template must outlive the purchase.
// `location` and `purchaseGrants` are taken by value and live in the coroutine's frame.
Engine::Task<PurchaseResult> EditorIAPManager::DoPurchaseConsumable(const game::EntityTemplate* et,
                                                                    std::string location,
                                                                    std::vector<game::Grant> purchaseGrants,
                                                                    std::int32_t offerEtid) {
  PurchaseResult result;
  const std::string name = catalog_.NameOf(*et);
  // Dividing by 100.0 keeps the cents: 499 pennies are reported as 4.99, not 4.
  StatsProperties properties{{StatsProp::entity_template_name, name},
                             {StatsProp::trigger, location},
                             {StatsProp::msrp, et->components().iap().msrp_pennies() / 100.0},
                             {StatsProp::product_id, std::string("editor")}};
  Stats::Count(StatsAction::iap_transaction_initiated, properties);
  const auto alive = lifetime_.Watch();
  const bool confirmed = co_await Confirm(name);
  if (!alive) co_return result;
  if (!confirmed) {
    AddDecline(properties);
    Stats::Count(StatsAction::iap_transaction_failed, properties);
    result.ErrorReason = "UserCancelled";
    co_return result;
  }
  // Completed here means that the dialog was accepted. It is counted before the goods are granted,
  // so a grant that fails afterwards is counted as failed too.
  Stats::Count(StatsAction::iap_transaction_completed, properties);
  const auto granting = game::Enqueue(
      ApplyTrustedPurchaseCommand::Create(et->entity_template_id(), true, &purchaseGrants, {}, offerEtid));
  // A null task means there is nothing to await; the test short-circuits and the purchase ends as
  // GrantFailed.
  const bool granted = !granting.IsNull() && (co_await granting).successful();
  if (!alive) co_return result;
  if (!granted) {
    result.ErrorReason = "GrantFailed";
    properties[StatsProp::tx_error] = std::string("GrantFailed");
    Stats::Count(StatsAction::iap_transaction_failed, properties);
    co_return result;
  }
  RaisePurchaseViewEvent(false);
  result.Successful = true;
  co_return result;
}

Engine::Task<bool> EditorIAPManager::PurchaseSubscription(const game::EntityTemplate& et, const std::string& location) {
  return DoPurchaseSubscription(&et, location);
}

// Follows the same steps as a consumable, but the answer is a plain bool, so a decline, a failed
// activation and a destroyed manager all read as false.
Engine::Task<bool> EditorIAPManager::DoPurchaseSubscription(const game::EntityTemplate* et, std::string location) {
  const std::string name = catalog_.NameOf(*et);
  const game::IAPStoreFields fields = catalog_.StoreFields().Get(et->components().iap());
  StatsProperties properties{{StatsProp::entity_template_name, name},
                             {StatsProp::trigger, location},
                             {StatsProp::msrp, et->components().iap().msrp_pennies() / 100.0},
                             {StatsProp::product_id, std::string("editor")},
                             {StatsProp::duration_days, fields.NativeDuration},
                             {StatsProp::trial_duration_days, fields.NativePromotionDuration}};
  Stats::Count(StatsAction::subscription_transaction_initiated, properties);
  const auto alive = lifetime_.Watch();
  const bool confirmed = co_await Confirm(name);
  if (!alive) co_return false;
  if (!confirmed) {
    AddDecline(properties);
    Stats::Count(StatsAction::subscription_transaction_failed, properties);
    co_return false;
  }
  Stats::Count(StatsAction::subscription_transaction_completed, properties);
  // The clock is read after the dialog closes, so time spent deciding is not taken from the
  // subscription: a `NativeDuration` of 30 ends 30 days after acceptance. The promotion duration
  // is only reported to analytics and does not move this date.
  const Common::DateTime expires = GameTime::Now().AddDays(fields.NativeDuration);
  const auto activating = game::Enqueue(ActivateSubscriptionCommand::Create(et->entity_template_id(), expires, "", ""));
  const bool activated = !activating.IsNull() && (co_await activating).successful();
  if (!alive) co_return false;
  // A subscription that did not activate is not bought, whatever the dialog said.
  if (!activated) {
    Log().Error("The simulated subscription " + name + " did not activate");
    co_return false;
  }
  RaisePurchaseViewEvent(true);
  co_return true;
}

}  // namespace Vevidu::Game
