#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "platform/store/ConfigurationBuilder.h"
#include "platform/store/IExtensionProvider.h"
#include "platform/store/IStoreController.h"
#include "platform/store/IStoreExtension.h"
#include "platform/store/IStoreListener.h"
#include "platform/store/PurchaseLedger.h"
#include "platform/store/PurchaseScript.h"
#include "platform/store/StoreCatalogue.h"

namespace Platform::Store {

class PurchaseSheet;

// How an initialisation with no script of its own is answered.
enum class StoreInitAnswer {
  Completes,
  Fails,  // PurchasingUnavailable, as a device without the store's service answers
  Never,  // no answer at all, as a store service that hangs
};

struct StandInStoreSettings {
  // Where the ledger keeps its file; it survives the process.
  std::filesystem::path ledgerDirectory;
  // Signs the receipts; from the game's settings, never from source.
  std::string signingKey;
  std::string storeName = "GooglePlay";
  // The storefront's country; empty: the device region when the catalogue
  // has that storefront, else "US".
  std::string storefront;
  // The locale of the price texts ("de-DE"); empty: the device's language and region.
  std::string locale;
  StoreCatalogue catalogue;
  // Virtual seconds from Initialize to its answer.
  double initDelaySeconds = 0;
  StoreInitAnswer initAnswer = StoreInitAnswer::Completes;
  // Answers every purchase with no script of its own; the game window asks the player.
  PurchaseScript defaultPurchase = PurchaseScript::Success();
};

// The platform's store purchasing service, standing in on a desktop: the
// products of its own catalogue at the storefront's prices, answers scripted
// per initialisation attempt and per purchase, a ledger of every sale that
// outlives the process, and signed receipts. Every answer arrives later on
// the main thread through the engine's dispatcher, never inside the call
// that asked. Every call the game makes is written to Calls(), in order.
// Main thread only; the listener must outlive the store.
class StandInStore : public IStoreController, public IStoreExtension, public IExtensionProvider {
 public:
  // Faults (std::invalid_argument) on an empty signing key or a storefront the catalogue lacks.
  explicit StandInStore(StandInStoreSettings settings);
  ~StandInStore() override;
  StandInStore(const StandInStore&) = delete;
  StandInStore& operator=(const StandInStore&) = delete;

  // The service's entry: answered by OnInitialized or OnInitializeFailed.
  // May be called again after a failure (a retry).
  void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration);

  std::vector<Product> AllProducts() override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const Product& product) override;
  void RestoreTransactions(std::function<void(bool, std::string)> done) override;
  IStoreExtension& GetStoreExtension() override;

  // Scripts. Initialisation attempts take the outcomes in order, one each
  // (none: success); past the end they answer as the settings' `initAnswer` says.
  void ScriptInitialization(std::vector<std::optional<InitializationFailureReason>> attempts);
  // The next purchases of a product take these, one each, before the default.
  void ScriptPurchase(const std::string& productId, PurchaseScript script);
  // The next restore fails with this text.
  void ScriptRestoreFailure(std::string errorText);
  // A sale made outside the game (on another device, a promotion), by the
  // game's product id, delivered after `delaySeconds`; on an initialised
  // store only (faults otherwise). Left unconfirmed, it comes back after the
  // next initialisation like any other.
  void DeliverOutsideSale(const std::string& productId, double delaySeconds = 0);

  // Subscriptions, after renewals and lapses up to the engine clock's UTC.
  std::vector<Subscription> OwnedSubscriptions();
  bool CancelSubscription(const std::string& subscriptionId);

  const std::vector<std::string>& Calls() const { return calls_; }
  const std::string& Storefront() const { return storefront_; }
  // The locale the price texts are written in, read when the store answers its initialisation: a
  // device whose language changed meanwhile gets its prices in the new one.
  std::string Locale() const;
  PurchaseLedger& Ledger() { return ledger_; }
  const ReceiptSigner& Signer() const { return signer_; }
  bool IsSheetOpen() const;

 private:
  void Later(double delaySeconds, std::function<void()> action);
  void AnswerInitialization();
  void Sell(const Product& product);
  void Deliver(const Sale& sale);
  void Fail(const Product& product, PurchaseFailureReason reason, const std::string& message);
  void RunScript(const Product& product, const PurchaseScript& script);
  std::optional<Product> FindProduct(const std::string& productId) const;
  Product ProductOf(const Sale& sale) const;
  void PassTime();

  StandInStoreSettings settings_;
  std::string storefront_;
  ReceiptSigner signer_;
  PurchaseLedger ledger_;
  Engine::LifetimeGuard lifetime_;

  IStoreListener* listener_ = nullptr;
  ConfigurationBuilder configuration_;
  bool initialised_ = false;
  std::vector<Product> products_;
  std::deque<std::optional<InitializationFailureReason>> initScript_;
  std::map<std::string, std::deque<PurchaseScript>> purchaseScripts_;
  std::deque<std::string> restoreFailures_;
  std::set<std::string> deferred_;  // product ids with a payment pending
  std::unique_ptr<PurchaseSheet> sheet_;
  std::vector<std::string> calls_;
};

}  // namespace Platform::Store
