/*
 * Plays the store service: it turns initialisation, purchase and restore requests into listener
 * callbacks scheduled on the engine's dispatcher. Initialisation builds the product list from the
 * configuration and the catalogue, and purchases are refused until that has succeeded. A purchase
 * runs a script that ends in Sell or Fail; Sell records the sale in the ledger before Deliver
 * offers it to the listener. Restores and re-deliveries also go through Deliver, so confirmation
 * is handled in one place.
 */
#include "platform/store/StandInStore.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/device/App.h"
#include "platform/store/PriceFormatter.h"
#include "platform/store/PurchaseSheet.h"

namespace Platform::Store {
namespace {

std::string DeviceLocale() {
  const std::string preferred = Engine::App::PreferredLocales().front();
  // Keeps just the language and takes the region from the system: en-US on a device set to Germany
  // gives en-DE. Without a hyphen, find returns npos and the whole text is kept.
  const std::string language = preferred.substr(0, preferred.find('-'));
  const std::string region = Engine::App::SystemRegion();
  return region.empty() ? language : language + "-" + region;
}

std::string ChooseStorefront(const StandInStoreSettings& settings) {
  // A configured storefront is returned unchecked; the constructor tests whichever one is chosen
  // against the catalogue.
  if (!settings.storefront.empty()) return settings.storefront;
  const std::string region = Engine::App::SystemRegion();
  return settings.catalogue.FindStorefront(region) != nullptr ? region : "US";
}

TimePoint Now() { return Engine::Clock::Main().UtcNow(); }

}  // namespace

// The members are initialised in the order the class declares them, and this depends on it: the
// storefront and signer read settings_, and the ledger takes the signer.
StandInStore::StandInStore(StandInStoreSettings settings)
    : settings_(std::move(settings)),
      storefront_(ChooseStorefront(settings_)),
      signer_(settings_.signingKey),
      ledger_(settings_.ledgerDirectory, signer_) {
  if (settings_.catalogue.FindStorefront(storefront_) == nullptr) {
    throw std::invalid_argument("The store catalogue has no storefront " + storefront_);
  }
}

// Defined here because the header only forward-declares PurchaseSheet, and unique_ptr needs the
// full type to delete it.
StandInStore::~StandInStore() = default;

void StandInStore::Later(double delaySeconds, std::function<void()> action) {
  const double due = Engine::Clock::Main().RealtimeSinceStartupPrecise() + delaySeconds;
  // The actions capture the store, so the guard skips those that come due after it is destroyed.
  Engine::Dispatcher::Main().RunAt(due, [alive = lifetime_.Watch(), action = std::move(action)] {
    if (alive) action();
  });
}

void StandInStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) {
  calls_.push_back("Initialize");
  listener_ = &listener;
  configuration_ = configuration;
  std::optional<InitializationFailureReason> failure;
  // A scripted attempt wins over initAnswer, even over Never, and an empty entry means success.
  // With the script NoProductsAvailable then none, the first attempt fails, the second succeeds
  // and the third follows the settings.
  if (!initScript_.empty()) {
    failure = initScript_.front();
    initScript_.pop_front();
  } else if (settings_.initAnswer == StoreInitAnswer::Never) {
    return;
  } else if (settings_.initAnswer == StoreInitAnswer::Fails) {
    failure = InitializationFailureReason::PurchasingUnavailable;
  }
  Later(settings_.initDelaySeconds, [this, failure] {
    if (failure) {
      listener_->OnInitializeFailed(*failure, "The store was scripted to fail");
      return;
    }
    AnswerInitialization();
  });
}

std::string StandInStore::Locale() const { return settings_.locale.empty() ? DeviceLocale() : settings_.locale; }

void StandInStore::AnswerInitialization() {
  const auto& currency = settings_.catalogue.FindStorefront(storefront_)->currency;
  // A retry builds the list afresh, so products from an earlier attempt are not listed twice.
  products_.clear();
  for (const auto& registration : configuration_.Products()) {
    auto storeId = registration.storeIds.find(settings_.storeName);
    // A product without an id for this store, or without a price at this storefront, is left out.
    // Initialisation fails only when none remains.
    if (storeId == registration.storeIds.end()) continue;
    const auto price = settings_.catalogue.PriceMicros(storeId->second, storefront_);
    if (!price) continue;
    Product product;
    product.definition = {registration.id, storeId->second, registration.type};
    product.metadata = {PriceFormatter::Format(*price, currency, Locale()),
                        settings_.catalogue.FindItem(storeId->second)->title, currency, *price};
    products_.push_back(std::move(product));
  }
  if (products_.empty()) {
    listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                  "No product of the configuration is sold in " + storefront_);
    return;
  }
  // Set before the callback so that the listener can start a purchase from inside OnInitialized.
  initialised_ = true;
  listener_->OnInitialized(*this, *this);
  // Sales the app never confirmed come back, as after a crash on a device.
  PassTime();
  for (const auto& sale : ledger_.Unconfirmed()) {
    // Scheduled, not called, so the sales arrive after OnInitialized has returned. The sale is
    // captured by value because the task outlives the loop.
    Later(0, [this, sale] { Deliver(sale); });
  }
}

std::vector<Product> StandInStore::AllProducts() {
  calls_.push_back("AllProducts");
  return products_;
}

std::optional<Product> StandInStore::FindProduct(const std::string& productId) const {
  for (const auto& product : products_) {
    if (product.definition.id == productId) return product;
  }
  return std::nullopt;
}

void StandInStore::InitiatePurchase(const std::string& productId) {
  calls_.push_back("InitiatePurchase " + productId);
  Product unknown;
  // The failure carries the requested id even when no product matches, so the listener can tell
  // which request it answers.
  unknown.definition.id = productId;
  if (!initialised_) {
    Later(0, [this, unknown] { Fail(unknown, PurchaseFailureReason::PurchasingUnavailable, "Not initialised"); });
    return;
  }
  const auto product = FindProduct(productId);
  if (!product) {
    Later(0, [this, unknown] { Fail(unknown, PurchaseFailureReason::ProductUnavailable, "No such product"); });
    return;
  }
  // A deferred payment blocks its own product alone, while an open sheet blocks purchases of every
  // product.
  if (deferred_.count(productId) != 0 || IsSheetOpen()) {
    Later(0, [this, product] {
      Fail(*product, PurchaseFailureReason::ExistingPurchasePending, "A purchase is already in progress");
    });
    return;
  }
  PurchaseScript script = settings_.defaultPurchase;
  // The script is taken after the refusals above, so a refused purchase does not use one up.
  auto scripted = purchaseScripts_.find(productId);
  if (scripted != purchaseScripts_.end() && !scripted->second.empty()) {
    script = scripted->second.front();
    scripted->second.pop_front();
  }
  RunScript(*product, script);
}

void StandInStore::RunScript(const Product& product, const PurchaseScript& script) {
  using Outcome = PurchaseScript::Outcome;
  using End = PurchaseScript::DeferredEnd;
  switch (script.outcome) {
    case Outcome::Succeed: Later(script.delaySeconds, [this, product] { Sell(product); }); return;
    case Outcome::Fail:
      Later(script.delaySeconds, [this, product, reason = script.reason] {
        Fail(
            product, reason,
            reason == PurchaseFailureReason::UserCancelled ? "The player cancelled" : "The store was scripted to fail");
      });
      return;
    case Outcome::Defer:
      deferred_.insert(product.definition.id);
      // The id stays in deferred_, so later purchases of this product are refused for as long as
      // this store object lives.
      if (script.deferredEnd == End::Never) return;
      // The two delays add up to one wait: 1 and 5 seconds give a single answer after 6.
      Later(script.delaySeconds + script.deferredSeconds, [this, product, end = script.deferredEnd] {
        // Cleared before the answer so that the listener may buy the same product again from its
        // callback.
        deferred_.erase(product.definition.id);
        if (end == End::Completes) {
          Sell(product);
        } else {
          Fail(product, PurchaseFailureReason::PaymentDeclined, "The pending payment was declined");
        }
      });
      return;
    case Outcome::AskPlayer:
      sheet_ = std::make_unique<PurchaseSheet>(
          product.metadata.localizedTitle, product.metadata.localizedPriceString, [this, product](bool bought) {
            // Closed before the answer, since the listener may start a purchase that opens a new
            // sheet, which a later reset would destroy. This lambda survives the reset because the
            // sheet has already moved it into the posted task.
            sheet_.reset();
            if (bought) {
              Sell(product);
            } else {
              Fail(product, PurchaseFailureReason::UserCancelled, "The player cancelled");
            }
          });
      return;
  }
}

void StandInStore::Sell(const Product& product) {
  const auto* item = settings_.catalogue.FindItem(product.definition.storeId);
  // Price and currency come from the product as listed at initialisation; the periods come from
  // the catalogue and are 0 if it lacks the item.
  SaleRequest request{product.definition.id,
                      product.definition.storeId,
                      product.definition.type,
                      storefront_,
                      product.metadata.isoCurrencyCode,
                      product.metadata.priceMicros,
                      item != nullptr ? item->subscriptionPeriodDays : 0,
                      item != nullptr ? item->freeTrialDays : 0};
  Deliver(ledger_.RecordSale(request, Now()));
}

Product StandInStore::ProductOf(const Sale& sale) const {
  // The current list supplies title and price, which stay empty if the product is no longer
  // listed. Definition, transaction and receipt always come from the sale.
  Product product = FindProduct(sale.productId).value_or(Product{});
  product.definition = {sale.productId, sale.storeId, sale.type};
  product.transactionID = sale.transactionId;
  product.receipt = sale.receipt;
  return product;
}

void StandInStore::Deliver(const Sale& sale) {
  // Confirmed since it was scheduled (a restore and a re-delivery may overlap).
  const auto current = ledger_.FindSale(sale.transactionId);
  // Reads the ledger's present state, not the captured sale, which may be out of date. A confirmed
  // consumable must not be granted twice, while a confirmed subscription passes so that a restore
  // can hand it over again.
  if (!current || (current->confirmed && sale.type == ProductType::Consumable)) return;
  if (listener_ == nullptr) return;
  const ProcessingResult result = listener_->ProcessPurchase({ProductOf(sale)});
  // A Pending result leaves the sale unconfirmed until ConfirmPendingPurchase, and otherwise it
  // returns at the next initialisation.
  if (result == ProcessingResult::Complete) ledger_.Confirm(sale.transactionId);
}

void StandInStore::Fail(const Product& product, PurchaseFailureReason reason, const std::string& message) {
  // Before the first Initialize there is no listener, so the failure of a purchase made then is
  // dropped.
  if (listener_ == nullptr) return;
  listener_->OnPurchaseFailed(product, PurchaseFailureDescription{product.definition.id, reason, message});
}

void StandInStore::ConfirmPendingPurchase(const Product& product) {
  calls_.push_back("ConfirmPendingPurchase " + product.transactionID);
  ledger_.Confirm(product.transactionID);
}

IStoreExtension& StandInStore::GetStoreExtension() {
  calls_.push_back("GetStoreExtension");
  return *this;
}

void StandInStore::RestoreTransactions(std::function<void(bool, std::string)> done) {
  calls_.push_back("RestoreTransactions");
  // A scripted failure is used up by the call itself and comes first, even on a store that is not
  // initialised.
  if (!restoreFailures_.empty()) {
    std::string error = std::move(restoreFailures_.front());
    restoreFailures_.pop_front();
    Later(0, [done = std::move(done), error = std::move(error)] { done(false, error); });
    return;
  }
  if (!initialised_) {
    Later(0, [done = std::move(done)] { done(false, "The store is not initialised"); });
    return;
  }
  Later(0, [this, done = std::move(done)] {
    PassTime();
    // The sales are delivered within this one task, so the listener has received them by the time
    // done reports success.
    for (const auto& sale : ledger_.Restorable()) Deliver(sale);
    done(true, "");
  });
}

void StandInStore::ScriptInitialization(std::vector<std::optional<InitializationFailureReason>> attempts) {
  // Replaces outcomes not yet used, whereas ScriptPurchase adds to the end of a product's queue.
  initScript_.assign(attempts.begin(), attempts.end());
}

void StandInStore::ScriptPurchase(const std::string& productId, PurchaseScript script) {
  purchaseScripts_[productId].push_back(script);
}

void StandInStore::ScriptRestoreFailure(std::string errorText) { restoreFailures_.push_back(std::move(errorText)); }

void StandInStore::DeliverOutsideSale(const std::string& productId, double delaySeconds) {
  // These faults are thrown straight to the caller, not reported to the listener. The sale itself
  // takes the same path as a purchase.
  if (!initialised_) throw std::logic_error("An outside sale needs an initialised store");
  const auto product = FindProduct(productId);
  if (!product) throw std::invalid_argument("The store does not sell " + productId);
  Later(delaySeconds, [this, product = *product] { Sell(product); });
}

void StandInStore::PassTime() { ledger_.PassTime(Now()); }

std::vector<Subscription> StandInStore::OwnedSubscriptions() {
  PassTime();
  return ledger_.OwnedSubscriptions();
}

bool StandInStore::CancelSubscription(const std::string& subscriptionId) {
  // Brings the ledger up to the present first, so the cancellation applies to the subscription as
  // it stands now.
  PassTime();
  return ledger_.Cancel(subscriptionId);
}

// After a tap sheet_ stays set until the posted answer runs, so IsOpen is asked as well.
bool StandInStore::IsSheetOpen() const { return sheet_ != nullptr && sheet_->IsOpen(); }

}  // namespace Platform::Store
