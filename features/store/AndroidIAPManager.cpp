/*
 * Runs purchases from the request to the confirmed sale, with the store answering through listener
 * callbacks. Init builds the catalogue and starts the store; OnInitialized then fills the product
 * mapping that purchases look up. A purchase registers a promise in pending_, saves an intent,
 * asks the store and waits until ProcessPurchase or OnPurchaseFailed completes that promise. Sales
 * with no waiting promise go to GrantUnrequestedSale instead. Both routes meet in ApplySale, which
 * runs the command, and ConfirmWhenSaved, which saves before confirming; inFlight_ marks a
 * transaction for that whole stretch.
 */
#include "features/store/AndroidIAPManager.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "common/CallbackWrapper.h"
#include "common/ExceptionUtils.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "features/analytics/Stats.h"
#include "features/store/ActivateSubscriptionCommand.h"
#include "features/store/ApplyTrustedPurchaseCommand.h"
#include "features/store/PurchaseIntentCommands.h"
#include "features/store/RetireLapsedSubscriptionsCommand.h"
#include "features/store/StoreTransactions.h"
#include "platform/store/IExtensionProvider.h"
#include "platform/store/IStoreController.h"
#include "platform/store/IStoreExtension.h"
#include "platform/store/StandInStore.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IAnalyticsManager.h"
#include "player/ports/ISimulationManager.h"
#include "schema/game/events/ViewEventBus.h"
#include "services/trace/Trace.h"

namespace Vevidu::Game {

namespace Store = Platform::Store;

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AndroidIAPManager"); }

// Protobuf reads an unset number as 0, so a template without a duration, or without the iap
// component, counts as a consumable.
bool IsSubscription(const game::EntityTemplate& et) { return et.components().iap().subscription_duration_days() >= 1; }

// The store's facts of a sale that its receipt carries; the receipt's
// signature is the store server's business.
struct ReceiptFacts {
  // Empty when the receipt names none.
  std::string SubscriptionId;
  // Unset when the receipt has no usable time; ApplySale then counts from the current game time.
  std::optional<Common::DateTime> PurchaseTime;
};

// The receipt is JSON whose "Payload" is a string that holds JSON again, hence two parses. Parsing
// runs with exceptions off, so malformed text gives a value that is not an object and the facts
// stay at their defaults. Each field is type-checked before it is read, since a get of the wrong
// type would throw.
ReceiptFacts ReadReceipt(const std::string& receipt) {
  ReceiptFacts facts;
  const auto outer = nlohmann::json::parse(receipt, nullptr, false);
  if (!outer.is_object() || !outer.contains("Payload") || !outer["Payload"].is_string()) return facts;
  const auto payload = nlohmann::json::parse(outer["Payload"].get<std::string>(), nullptr, false);
  if (!payload.is_object()) return facts;
  if (payload.contains("subscriptionId") && payload["subscriptionId"].is_string()) {
    facts.SubscriptionId = payload["subscriptionId"].get<std::string>();
  }
  if (payload.contains("purchaseTime") && payload["purchaseTime"].is_number_integer()) {
    // The receipt counts milliseconds and the conversion takes seconds; the integer division drops
    // the rest, so 1700000000999 becomes 1700000000.
    facts.PurchaseTime = Common::DateTimeExtensions::FromUnixTime(payload["purchaseTime"].get<std::int64_t>() / 1000);
  }
  return facts;
}

// Callers raise this only after ApplySale returned true, so listeners hear of a purchase once its
// command has run. Without an event bus it does nothing.
void RaisePurchaseViewEvent(bool isSubscription) {
  ViewEventBus* bus = ServiceLocator::ViewEvents();
  if (bus == nullptr) return;
  game::ViewEvent event;
  event.mutable_iap_purchase()->set_is_subscription(isSubscription);
  bus->RaiseEvent(std::move(event), false);
}

// The store's failure reasons that the player cannot fix by trying again at once.
void AddStoreFailure(StatsProperties& properties, const Store::PurchaseFailureDescription& failure) {
  properties[StatsProp::tx_error] = std::string(Store::Name(failure.reason));
  properties[StatsProp::tx_error_message] = failure.message;
  properties[StatsProp::tx_error_code] = -1;
}

}  // namespace

// Only keeps the reference; the store is not contacted until Init.
AndroidIAPManager::AndroidIAPManager(Store::StandInStore& store) : store_(store) {}

// ---- Catalogue and initialisation ----

Engine::Task<bool> AndroidIAPManager::Init() {
  // A caller arriving while the store is still answering gets the same task. Once that task has
  // completed, a further call builds the catalogue and starts the store afresh.
  if (initTask_ && !initTask_->IsCompleted()) return *initTask_;
  failureCount_ = 0;
  // The promise exists before the store is asked, so an answer given from inside Initialize
  // already finds it.
  initPromise_.emplace();
  initTask_ = initPromise_->GetTask();
  catalog_.Build(GameState::RequirePlayer("AndroidIAPManager::Init"), PlatformKey, Engine::App::Identifier());
  // Cleared together with the catalogue rebuild, because the mapping is keyed by the catalogue's
  // template names. Until OnInitialized fills it again, purchases end with the "no mapping"
  // failure.
  productMapping_.clear();
  builder_ = catalog_.Registrations(StoreName);
  InitEnginePurchasing();
  return *initTask_;
}

// Shared by the first attempt and the retries: a retry passes the same builder_ that Init prepared
// and does not rebuild the catalogue. The outcome comes back through OnInitialized or
// OnInitializeFailed.
void AndroidIAPManager::InitEnginePurchasing() {
  try {
    store_.Initialize(*this, builder_);
  } catch (const std::exception& error) {
    Log().Error("Failed to start the store's initialisation " + Common::ExceptionUtils::FullText(error));
  }
}

// Leaves the promise from Init open, so its callers keep waiting across retries. The count goes up
// before the store is asked, so a failure reported by this attempt already sees it.
Engine::Task<void> AndroidIAPManager::WaitAndRetryInit() {
  co_await Engine::Delay(1000);
  ++failureCount_;
  InitEnginePurchasing();
}

// Keeps the store's controller and extension as plain pointers, which purchases and restores test
// for null to learn whether the store is ready. A product with no id or no template is skipped,
// and the rest of the catalogue still loads.
void AndroidIAPManager::OnInitialized(Store::IStoreController& controller, Store::IExtensionProvider& extensions) {
  controller_ = &controller;
  extensions_ = &extensions.GetStoreExtension();
  for (const Store::Product& product : controller.AllProducts()) {
    const std::string& nativeId = product.definition.storeId;
    if (nativeId.empty()) {
      Log().Error("Not doing binding since we couldn't find a product id");
      continue;
    }
    const auto& bound = catalog_.BoundTo(nativeId);
    if (bound.empty()) {
      Log().Error("Unknown native sku " + nativeId);
      continue;
    }
    // Several templates may share one store product. Each gets the same price, currency and native
    // id, and its own mapping entry, so any of them can be bought by name.
    for (const game::EntityTemplate* et : bound) {
      auto& fields = catalog_.StoreFields().Of(et->components().iap());
      fields.LocalizedPrice = product.metadata.localizedPriceString;
      fields.LocalCurrency = product.metadata.isoCurrencyCode;
      fields.LocalizedPriceRaw = product.metadata.LocalizedPrice();
      fields.NativeProductId = nativeId;
      productMapping_[catalog_.NameOf(*et)] = product;
    }
  }
  Stats::Count(StatsAction::iap_catalog_loaded);
  // Set before the promise completes, so code resumed by it already sees HasCompletedLoading
  // return true.
  isLoadComplete_ = true;
  DropStaleIntents();
  // Not awaited: Init completes without waiting for the lapse check, which takes at least one
  // delay.
  Common::TaskExtensions::WrapErrors(RetireLapsedAfterDeliveries());
  if (initPromise_) initPromise_->TrySetResult(true);
}

void AndroidIAPManager::OnInitializeFailed(Store::InitializationFailureReason reason) {
  OnInitializeFailed(reason, "");
}

void AndroidIAPManager::OnInitializeFailed(Store::InitializationFailureReason reason, const std::string& message) {
  Log().Error("Failed to init Android IAP Manager " + std::string(Store::Name(reason)));
  Player* player = GameState::Player();
  // With the limit at 5, failures seen at counts 0 to 4 each start a retry and the one at count 5
  // does not, which makes six attempts in all. Without a loaded player the variant cannot be read
  // and there is no retry.
  if (player != nullptr && player->GetExperimentVariant("iap_init_retry", 0) >= 1 && failureCount_ < MaxInitRetries) {
    Common::TaskExtensions::WrapErrors(WaitAndRetryInit());
    return;
  }
  if (!initPromise_) return;
  // An empty product list ends Init with true, unlike other failures. The mapping gets no entries
  // from this attempt, and isLoadComplete_ is not set here, so a true result from Init does not by
  // itself mean that products can be bought.
  if (reason == Store::InitializationFailureReason::NoProductsAvailable) {
    Stats::Count(StatsAction::iap_catalog_failed,
                 {{StatsProp::error, std::string(Store::Name(reason))}, {StatsProp::error_details, message}});
    initPromise_->TrySetResult(true);
    return;
  }
  initPromise_->TrySetResult(false);
}

// Empty until Init has been called for the first time.
std::optional<Engine::Task<bool>> AndroidIAPManager::CompletionPromise() const { return initTask_; }

const game::EntityTemplate* AndroidIAPManager::GetPurchaseableItem(std::int32_t entityTemplateId) const {
  return catalog_.Find(entityTemplateId);
}

std::vector<const game::EntityTemplate*> AndroidIAPManager::GetPurchaseableSubscriptions(
    const std::string& groupId) const {
  return catalog_.InGroup(groupId);
}

// The pointer leads into productMapping_ and ends when Init clears the map, so callers should not
// keep it across an initialisation.
const Store::Product* AndroidIAPManager::GetProductByEntityTemplate(std::int32_t etid) const {
  const game::EntityTemplate* et = catalog_.Find(etid);
  if (et == nullptr) return nullptr;
  const auto found = productMapping_.find(catalog_.NameOf(*et));
  return found == productMapping_.end() ? nullptr : &found->second;
}

// ---- Pending requests and the store's answers ----

Engine::Task<AndroidIAPManager::EnginePurchaseResult> AndroidIAPManager::GenerateNativePurchaseTask(
    const std::string& nativeId) {
  Engine::Promise<EnginePurchaseResult> promise;
  // emplace does not replace an existing entry, so a second promise for the same product would
  // never be answered. Callers must check HasPendingRequest first, with no await between that
  // check and this call.
  pending_.emplace(nativeId, promise);
  return promise.GetTask();
}

// Needs a non-null controller_, which both purchase flows check before they get here. The
// suppression covers only the call that opens the purchase, not the wait for the store's answer.
void AndroidIAPManager::AskStore(const std::string& productId) {
  Services::Trace::Trace::SetSupressSuspend(true);
  controller_->InitiatePurchase(productId);
  Services::Trace::Trace::SetSupressSuspend(false);
}

Store::ProcessingResult AndroidIAPManager::ProcessPurchase(const Store::PurchaseEvent& event) {
  Log().Info("Purchase processed successfully!");
  const Store::Product& sold = event.purchasedProduct;
  const auto pending = pending_.find(sold.definition.storeId);
  if (pending != pending_.end()) {
    // The promise is copied out and its entry erased before the result is set. Code resumed by the
    // answer then finds the product free for a new request, and the erased iterator is not used
    // again.
    auto promise = pending->second;
    pending_.erase(pending);
    promise.TrySetResult(EnginePurchaseResult{true, sold, {}});
  } else {
    // No purchase flow waits for this sale, so the grant runs on its own and the store gets its
    // Pending answer without waiting for it.
    Common::TaskExtensions::WrapErrors(GrantUnrequestedSale(sold));
  }
  // Confirmed once the grant is on disk, never here.
  return Store::ProcessingResult::Pending;
}

void AndroidIAPManager::OnPurchaseFailed(const Store::Product& product,
                                         const Store::PurchaseFailureDescription& description) {
  Log().Error("Purchased failed " + description.productId + " - " + std::string(Store::Name(description.reason)) +
              " - " + description.message);
  const auto pending = pending_.find(product.definition.storeId);
  // A failure that nobody waits for is only logged. No grant has run for it, so there is nothing
  // to undo.
  if (pending == pending_.end()) {
    Log().Error("purchase failed missing task for product id " + product.definition.storeId);
    return;
  }
  auto promise = pending->second;
  pending_.erase(pending);
  promise.TrySetResult(EnginePurchaseResult{false, product, description});
}

void AndroidIAPManager::OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) {
  // The short form carries no message, so the product's own id and an empty text fill the
  // description.
  OnPurchaseFailed(product, Store::PurchaseFailureDescription{product.definition.id, reason, ""});
}

// ---- Intents, grants and confirmation ----

Engine::Task<bool> AndroidIAPManager::RecordIntent(const game::EntityTemplate& et, const std::string& location,
                                                   const std::vector<game::Grant>& overrideGrants, bool isSubscription,
                                                   std::int32_t offerEtid) {
  game::StorePurchaseIntent intent;
  intent.set_entity_template_id(et.entity_template_id());
  for (const auto& grant : overrideGrants) *intent.add_override_grants() = grant;
  intent.set_location(location);
  intent.set_product_id(catalog_.NativeIdOf(et));
  intent.set_is_subscription(isSubscription);
  intent.set_offer_entity_template_id(offerEtid);
  const auto recorded = game::Enqueue(RecordPurchaseIntentCommand::Create(std::move(intent)));
  // Enqueue can hand back a null task, which has to be ruled out before awaiting it.
  if (recorded.IsNull()) co_return false;
  const game::PlayerCommandResult result = co_await recorded;
  if (!result.successful()) co_return false;
  ISimulationManager* simulation = ServiceLocator::SimulationManager();
  if (simulation == nullptr) co_return false;
  co_return co_await simulation->SaveToDevice();
}

// Used when the store refused a purchase. Left in place, the intent could lend its grants to a
// later unrequested sale of the same product.
void AndroidIAPManager::DropIntent(std::int32_t entityTemplateId) {
  Common::TaskExtensions::WrapErrors(game::Enqueue(DropPurchaseIntentsCommand::Create(entityTemplateId, std::nullopt)));
}

void AndroidIAPManager::DropStaleIntents() {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr || record->store_purchase_intents().empty()) return;
  // With a lifetime of 14 days, a check on day 20 passes day 6 as the bound. This call selects by
  // time, while DropIntent passes a template id and no time.
  const Common::DateTime bound = GameTime::Now().AddDays(-IntentLifetimeDays);
  Common::TaskExtensions::WrapErrors(game::Enqueue(DropPurchaseIntentsCommand::Create(0, bound)));
}

void AndroidIAPManager::RetireLapsedSubscriptions() {
  const game::Player* record = GameState::PlayerRecord();
  // Testing the record first avoids queueing a command when nothing has lapsed.
  if (record == nullptr || !RetireLapsedSubscriptionsCommand::HasLapsed(*record, GameTime::Now())) return;
  Common::TaskExtensions::WrapErrors(game::Enqueue(RetireLapsedSubscriptionsCommand::Create()));
}

// Looks again once per delay while any grant is in flight. If a grant ends 2.5 s after
// initialisation, the looks at 1 s and 2 s find it running and the check runs at 3 s.
Engine::Task<void> AndroidIAPManager::RetireLapsedAfterDeliveries() {
  co_await Engine::Delay(LapseCheckDelayMs);
  // A renewal being granted is judged once it has been applied.
  while (!inFlight_.empty()) co_await Engine::Delay(LapseCheckDelayMs);
  RetireLapsedSubscriptions();
}

Engine::Task<bool> AndroidIAPManager::ApplySale(const game::EntityTemplate& et, Store::Product sold,
                                                std::vector<game::Grant> overrideGrants, std::int32_t offerEtid) {
  const std::string& txId = sold.transactionID;
  // Marked before the first await, so a second delivery of this transaction is ignored by
  // GrantUnrequestedSale while the first is being applied. Each way out has to remove the mark:
  // the failure paths here, the success path in ConfirmWhenSaved. A mark left behind would block
  // later deliveries and keep the lapse check waiting.
  inFlight_.insert(txId);
  game::PlayerCommand command;
  if (IsSubscription(et)) {
    const ReceiptFacts facts = ReadReceipt(sold.receipt);
    const std::int32_t days = catalog_.StoreFields().Of(et.components().iap()).NativeDuration;
    // Counting from the purchase time keeps the expiry the same however late the sale arrives.
    // Bought on day 10 for 30 days, it expires on day 40 even if delivered on day 12.
    const Common::DateTime from = facts.PurchaseTime.value_or(GameTime::Now());
    command = ActivateSubscriptionCommand::Create(et.entity_template_id(), from.AddDays(days), "", facts.SubscriptionId,
                                                  txId);
  } else {
    command = ApplyTrustedPurchaseCommand::Create(et.entity_template_id(), true, &overrideGrants, txId, offerEtid);
  }
  const auto applied = game::Enqueue(std::move(command));
  if (applied.IsNull()) {
    inFlight_.erase(txId);
    co_return false;
  }
  const game::PlayerCommandResult result = co_await applied;
  if (!result.successful()) {
    // Clearing the mark lets a later delivery of the same sale try the grant again.
    inFlight_.erase(txId);
    co_return false;
  }
  // The result tells whether the command ran, not whether the save worked. After a failed save
  // this still returns true, and the sale merely stays unconfirmed.
  co_await ConfirmWhenSaved(std::move(sold));
  co_return true;
}

Engine::Task<void> AndroidIAPManager::ConfirmWhenSaved(Store::Product sold) {
  ISimulationManager* simulation = ServiceLocator::SimulationManager();
  const bool saved = simulation != nullptr && co_await simulation->SaveToDevice();
  // Released only after the save has finished, so a delivery during the save does not start a
  // second one. There is no await between here and the confirmation.
  inFlight_.erase(sold.transactionID);
  // Unsaved, the sale stays with the store, which delivers it again next run.
  if (!saved || controller_ == nullptr) co_return;
  controller_->ConfirmPendingPurchase(sold);
}

void AndroidIAPManager::ReportUngrantable(const Store::Product& sold, const std::string& why) {
  // insert reports false for an id already in the set, so repeated deliveries of one transaction
  // log a single error.
  if (!reported_.insert(sold.transactionID).second) return;
  Log().Error("process purchase missing task for product id " + sold.definition.storeId + ": " + why +
              "; the sale stays with the store");
}

// Takes the product by value, because the coroutine outlives the store event that carried it. The
// checks run in order: already being granted, no player, already applied, then the search for a
// template.
Engine::Task<void> AndroidIAPManager::GrantUnrequestedSale(Store::Product sold) {
  if (inFlight_.count(sold.transactionID) != 0) co_return;
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) {
    ReportUngrantable(sold, "no player is loaded");
    co_return;
  }
  // The grant is in the record but the store was not told, as after a stop between saving and
  // confirming. Only the save and the confirmation are repeated; the mark is set here because
  // ConfirmWhenSaved removes it.
  if (StoreTransactions::IsApplied(*record, sold.transactionID)) {
    inFlight_.insert(sold.transactionID);
    co_await ConfirmWhenSaved(std::move(sold));
    co_return;
  }
  const game::EntityTemplate* et = nullptr;
  std::vector<game::Grant> overrides;
  std::int32_t offer = 0;
  if (const auto* intent = StoreTransactions::FindIntent(*record, sold.definition.storeId)) {
    et = catalog_.Find(intent->entity_template_id());
    // Copied out of the record, since the grant command changes that record while this coroutine
    // waits.
    overrides.assign(intent->override_grants().begin(), intent->override_grants().end());
    offer = intent->offer_entity_template_id();
  }
  // Reached without an intent, or when the intent's template is no longer in the catalogue. The
  // first template bound to the product then stands in.
  if (et == nullptr) {
    const auto& bound = catalog_.BoundTo(sold.definition.storeId);
    if (!bound.empty()) et = bound.front();
  }
  if (et == nullptr) {
    ReportUngrantable(sold, "no catalogue template sells it");
    co_return;
  }
  const bool applied = co_await ApplySale(*et, std::move(sold), std::move(overrides), offer);
  if (applied) RaisePurchaseViewEvent(IsSubscription(*et));
}

// ---- Purchases ----

Engine::Task<PurchaseResult> AndroidIAPManager::PurchaseConsumable(const game::EntityTemplate& et,
                                                                   const std::string& location,
                                                                   const std::vector<game::Grant>* purchaseGrants) {
  // A null list and an empty one mean the same from here on: no override grants.
  return DoPurchaseConsumable(&et, location, purchaseGrants != nullptr ? *purchaseGrants : std::vector<game::Grant>{},
                              0);
}

Engine::Task<PurchaseResult> AndroidIAPManager::PurchaseOffer(const game::EntityTemplate& et,
                                                              const std::string& location, std::int32_t offerEtid) {
  return DoPurchaseConsumable(&et, location, {}, offerEtid);
}

// Location and grants are taken by value because they must survive the awaits. The template is
// held by pointer, so it has to stay alive until the purchase ends.
Engine::Task<PurchaseResult> AndroidIAPManager::DoPurchaseConsumable(const game::EntityTemplate* et,
                                                                     std::string location,
                                                                     std::vector<game::Grant> purchaseGrants,
                                                                     std::int32_t offerEtid) {
  PurchaseResult result;
  const std::string name = catalog_.NameOf(*et);
  const game::IAPComponent& iap = et->components().iap();
  // Dividing by 100.0 keeps the cents: 499 gives 4.99, where an integer division would give 4.
  const double msrp = iap.msrp_pennies() / 100.0;
  StatsProperties properties{
      {StatsProp::entity_template_name, name}, {StatsProp::trigger, location}, {StatsProp::msrp, msrp}};
  const auto mapped = productMapping_.find(name);
  if (mapped == productMapping_.end() || controller_ == nullptr) {
    Log().Error("purchase failed ProductMapping unset for et " + name);
    Stats::Count(StatsAction::iap_transaction_failed_no_mapping, properties);
    result.ErrorReason = "iap_transaction_failed_no_mapping";
    co_return result;
  }
  // A copy, because a new Init during the purchase would clear the mapping.
  const Store::Product product = mapped->second;
  const std::string nativeId = product.definition.storeId;
  properties[StatsProp::product_id] = nativeId;
  properties[StatsProp::local_price] = product.metadata.LocalizedPrice();
  properties[StatsProp::local_currency] = product.metadata.isoCurrencyCode;
  Stats::Count(StatsAction::iap_transaction_initiated, properties);
  Log().Info("Begin purchase consumable " + std::to_string(et->entity_template_id()));
  if (HasPendingRequest(nativeId)) {
    // The first request goes on and ends as the store answers it.
    AddStoreFailure(properties, {name, Store::PurchaseFailureReason::ExistingPurchasePending,
                                 "A purchase of this product is already pending"});
    Stats::Count(StatsAction::iap_transaction_failed, properties);
    result.ErrorReason = std::string(Store::Name(Store::PurchaseFailureReason::ExistingPurchasePending));
    co_return result;
  }

  // Registered before the intent is saved, so a second tap during the save already meets the
  // pending check above.
  auto answer = GenerateNativePurchaseTask(nativeId);
  if (!co_await RecordIntent(*et, location, purchaseGrants, false, offerEtid)) {
    // The store was never asked, so no answer will come to remove the entry. Left there, it would
    // block further purchases of this product.
    pending_.erase(nativeId);
    AddStoreFailure(properties, {name, Store::PurchaseFailureReason::Unknown, "The purchase could not be saved"});
    Stats::Count(StatsAction::iap_transaction_failed, properties);
    result.ErrorReason = std::string(Store::Name(Store::PurchaseFailureReason::Unknown));
    co_return result;
  }
  // The store is asked by the canonical name, while the grant below still uses the requested
  // template with its own grants and offer.
  AskStore(catalog_.CanonicalNameOf(*et));
  const EnginePurchaseResult engine = co_await answer;
  Log().Info(std::string("Native purchase returned ") + (engine.Successful ? "true" : "false") + " " +
             (engine.Successful ? "" : std::string(Store::Name(engine.Failure.reason))));
  if (!engine.Successful) {
    AddStoreFailure(properties, engine.Failure);
    Stats::Count(StatsAction::iap_transaction_failed, properties);
    result.ErrorReason = std::string(Store::Name(engine.Failure.reason));
    DropIntent(et->entity_template_id());
    co_return result;
  }
  const Store::Product& sold = engine.Purchased;
  properties[StatsProp::tx_id] = sold.transactionID;
  // Counted once the store has sold the product, before the grant. If the grant then fails, the
  // same transaction is also counted as failed.
  Stats::Count(StatsAction::iap_transaction_completed, properties);
  if (IAdjustManager* adjust = ServiceLocator::Adjust()) {
    adjust->LogPurchase(sold.metadata.LocalizedPrice(), sold.metadata.isoCurrencyCode, sold.transactionID);
  }
  if (IAnalyticsManager* analytics = ServiceLocator::Analytics()) analytics->LogRevenue(name, msrp, 1);

  const bool granted = co_await ApplySale(*et, sold, std::move(purchaseGrants), offerEtid);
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

Engine::Task<bool> AndroidIAPManager::PurchaseSubscription(const game::EntityTemplate& et,
                                                           const std::string& location) {
  return DoPurchaseSubscription(&et, location);
}

// Follows the same steps as a consumable purchase, but returns only a bool, carries no grants or
// offer, and counts completion after the activation instead of before it.
Engine::Task<bool> AndroidIAPManager::DoPurchaseSubscription(const game::EntityTemplate* et, std::string location) {
  const std::string name = catalog_.NameOf(*et);
  const game::IAPComponent& iap = et->components().iap();
  // Read before the mapping check, so even the "no mapping" event carries the durations.
  const game::IAPStoreFields fields = catalog_.StoreFields().Get(iap);
  StatsProperties properties{{StatsProp::entity_template_name, name},
                             {StatsProp::trigger, location},
                             {StatsProp::msrp, iap.msrp_pennies() / 100.0},
                             {StatsProp::duration_days, fields.NativeDuration},
                             {StatsProp::trial_duration_days, fields.NativePromotionDuration}};
  const auto mapped = productMapping_.find(name);
  if (mapped == productMapping_.end() || controller_ == nullptr) {
    Log().Error("purchase failed ProductMapping unset for et " + name);
    Stats::Count(StatsAction::subscription_transaction_failed_no_mapping, properties);
    co_return false;
  }
  const Store::Product product = mapped->second;
  const std::string nativeId = product.definition.storeId;
  properties[StatsProp::product_id] = nativeId;
  properties[StatsProp::local_price] = product.metadata.LocalizedPrice();
  properties[StatsProp::local_currency] = product.metadata.isoCurrencyCode;
  Stats::Count(StatsAction::subscription_transaction_initiated, properties);
  Log().Info("Begin purchase subscription " + name);
  if (HasPendingRequest(nativeId)) {
    AddStoreFailure(properties, {name, Store::PurchaseFailureReason::ExistingPurchasePending,
                                 "A purchase of this product is already pending"});
    Stats::Count(StatsAction::subscription_transaction_failed, properties);
    co_return false;
  }

  auto answer = GenerateNativePurchaseTask(nativeId);
  if (!co_await RecordIntent(*et, location, {}, true)) {
    pending_.erase(nativeId);
    AddStoreFailure(properties, {name, Store::PurchaseFailureReason::Unknown, "The purchase could not be saved"});
    Stats::Count(StatsAction::subscription_transaction_failed, properties);
    co_return false;
  }
  AskStore(name);
  const EnginePurchaseResult engine = co_await answer;
  Log().Info(std::string("Native purchase returned ") + (engine.Successful ? "true" : "false") + " " +
             (engine.Successful ? "" : std::string(Store::Name(engine.Failure.reason))));
  if (!engine.Successful) {
    AddStoreFailure(properties, engine.Failure);
    Stats::Count(StatsAction::subscription_transaction_failed, properties);
    DropIntent(et->entity_template_id());
    co_return false;
  }
  properties[StatsProp::tx_id] = engine.Purchased.transactionID;
  // A subscription needs no override grants or offer; ApplySale takes the expiry and subscription
  // id from the receipt and the catalogue.
  const bool activated = co_await ApplySale(*et, engine.Purchased, {}, 0);
  if (!activated) {
    properties[StatsProp::tx_error] = std::string("ActivateCommandFailed");
    properties[StatsProp::tx_error_code] = -1;
    Stats::Count(StatsAction::subscription_transaction_failed, properties);
    co_return false;
  }
  if (IAnalyticsManager* analytics = ServiceLocator::Analytics()) {
    analytics->LogSubscriptionBegin(name, iap.msrp_pennies(), iap.subscription_duration_days(),
                                    iap.free_promotion_duration_days());
  }
  if (IAdjustManager* adjust = ServiceLocator::Adjust()) {
    // Free promotion days choose the token: 0 gives the start token, 7 the trial token. An empty
    // token means no event is sent.
    const std::string token = iap.free_promotion_duration_days() < 1 ? adjust->SubscriptionStartToken()
                                                                     : adjust->SubscriptionTrialStartToken();
    if (!token.empty()) adjust->LogEvent(token);
  }
  Stats::Count(StatsAction::subscription_transaction_completed, properties);
  RaisePurchaseViewEvent(true);
  co_return true;
}

// ---- Restore ----

Engine::Task<bool> AndroidIAPManager::RecoverPurchases() {
  if (extensions_ == nullptr) {
    Log().Error("Failed to restore transaction: the store is not initialised");
    co_return false;
  }
  // Turns the store's callback into something to await. Restored sales do not come back in this
  // result: they arrive through ProcessPurchase and, with no request pending, go to
  // GrantUnrequestedSale.
  const auto [success, error] = co_await Common::CallbackWrapper::Await<bool, std::string>(
      [this](std::function<void(bool, std::string)> done) { extensions_->RestoreTransactions(std::move(done)); });
  if (success) {
    Log().Info("Restored purchases successfully");
    // The restore delivered every subscription the store still renews, and
    // their grants are queued before this check.
    RetireLapsedSubscriptions();
    co_return true;
  }
  // After a failed restore the lapse check is left out, since a renewal may not have been
  // delivered and its subscription would be judged too early.
  Log().Error("Failed to restore transaction: " + error);
  co_return false;
}

}  // namespace Vevidu::Game
