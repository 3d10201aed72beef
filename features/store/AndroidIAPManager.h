#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "features/store/IAPCatalog.h"
#include "platform/store/IStoreListener.h"
#include "platform/store/PurchasingTypes.h"
#include "player/ports/IIAPManager.h"

namespace Platform::Store {
class IStoreController;
class IStoreExtension;
class StandInStore;
}  // namespace Platform::Store

namespace Vevidu::Game {

// The store service over the platform's store purchasing service: the
// catalogue, the store's initialisation (retried when the experiment
// "iap_init_retry" says so), consumable and subscription purchases, restores.
//
// No sale is lost or granted twice. Before the store is asked, the purchase
// is kept as an intent in the player record, on disk. A sale is answered
// Pending; the manager confirms it to the store only once its grant command
// ran and the record that holds the grant is on disk. The grant command
// carries the store's transaction id and applies it once. A sale that comes
// without a request (delivered again after a crash, restored, bought
// outside the game) is granted from its intent, or else from the canonical
// template of its product; a renewal extends the subscription of the same
// store subscription id. A sale that cannot be granted stays unconfirmed.
// Main thread only; the store must outlive the manager.
class AndroidIAPManager : public IIAPManager, public Platform::Store::IStoreListener {
 public:
  static constexpr const char* PlatformKey = "Android";
  static constexpr const char* StoreName = "GooglePlay";
  // A deferred payment can complete days after it was asked for.
  static constexpr int IntentLifetimeDays = 14;
  // Retries after the first attempt, 1 s apart, with the experiment on.
  static constexpr int MaxInitRetries = 5;
  // How long after the store's initialisation the lapse check waits for the
  // sales it delivers again to be granted.
  static constexpr int LapseCheckDelayMs = 1000;

  explicit AndroidIAPManager(Platform::Store::StandInStore& store);
  AndroidIAPManager(const AndroidIAPManager&) = delete;
  AndroidIAPManager& operator=(const AndroidIAPManager&) = delete;

  void PreInit() override {}
  // Needs a loaded player. A second call while the first waits shares it.
  Engine::Task<bool> Init() override;
  Engine::Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& et, const std::string& location,
                                                  const std::vector<game::Grant>* purchaseGrants) override;
  Engine::Task<PurchaseResult> PurchaseOffer(const game::EntityTemplate& et, const std::string& location,
                                             std::int32_t offerEtid) override;
  Engine::Task<bool> PurchaseSubscription(const game::EntityTemplate& et, const std::string& location) override;
  const game::EntityTemplate* GetPurchaseableItem(std::int32_t entityTemplateId) const override;
  std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const override;
  // False before the store has initialised.
  Engine::Task<bool> RecoverPurchases() override;
  bool HasCompletedLoading() const override { return isLoadComplete_; }
  std::optional<Engine::Task<bool>> CompletionPromise() const override;

  void OnInitialized(Platform::Store::IStoreController& controller,
                     Platform::Store::IExtensionProvider& extensions) override;
  void OnInitializeFailed(Platform::Store::InitializationFailureReason reason) override;
  void OnInitializeFailed(Platform::Store::InitializationFailureReason reason, const std::string& message) override;
  Platform::Store::ProcessingResult ProcessPurchase(const Platform::Store::PurchaseEvent& event) override;
  void OnPurchaseFailed(const Platform::Store::Product& product,
                        const Platform::Store::PurchaseFailureDescription& description) override;
  void OnPurchaseFailed(const Platform::Store::Product& product,
                        Platform::Store::PurchaseFailureReason reason) override;

  const IAPCatalog& Catalog() const { return catalog_; }
  // The price labels read these.
  const game::IAPStoreFieldsTable& StoreFields() const { return catalog_.StoreFields(); }
  game::IAPStoreFields StoreFieldsOf(const game::IAPComponent& iap) const override {
    return catalog_.StoreFields().Get(iap);
  }
  // The store's product of a template; null before the store reported it.
  const Platform::Store::Product* GetProductByEntityTemplate(std::int32_t etid) const;
  bool HasPendingRequest(const std::string& nativeId) const { return pending_.count(nativeId) != 0; }

 private:
  struct EnginePurchaseResult {
    bool Successful = false;
    Platform::Store::Product Purchased;
    Platform::Store::PurchaseFailureDescription Failure;
  };

  Engine::Task<PurchaseResult> DoPurchaseConsumable(const game::EntityTemplate* et, std::string location,
                                                    std::vector<game::Grant> purchaseGrants, std::int32_t offerEtid);
  Engine::Task<bool> DoPurchaseSubscription(const game::EntityTemplate* et, std::string location);
  void InitEnginePurchasing();
  Engine::Task<void> WaitAndRetryInit();
  Engine::Task<EnginePurchaseResult> GenerateNativePurchaseTask(const std::string& nativeId);
  void AskStore(const std::string& productId);
  Engine::Task<bool> RecordIntent(const game::EntityTemplate& et, const std::string& location,
                                  const std::vector<game::Grant>& overrideGrants, bool isSubscription,
                                  std::int32_t offerEtid = 0);
  void DropIntent(std::int32_t entityTemplateId);
  // Runs the sale's grant or activation, saves and confirms; false when the
  // command failed (the sale then stays unconfirmed).
  Engine::Task<bool> ApplySale(const game::EntityTemplate& et, Platform::Store::Product sold,
                               std::vector<game::Grant> overrideGrants, std::int32_t offerEtid);
  Engine::Task<void> GrantUnrequestedSale(Platform::Store::Product sold);
  Engine::Task<void> ConfirmWhenSaved(Platform::Store::Product sold);
  void DropStaleIntents();
  // The lapse check: running subscriptions past their expiry move to the
  // former ones. Run after the store delivered what it holds (renewals
  // included), so that a renewal is applied before its record is judged.
  void RetireLapsedSubscriptions();
  Engine::Task<void> RetireLapsedAfterDeliveries();
  void ReportUngrantable(const Platform::Store::Product& sold, const std::string& why);

  Platform::Store::StandInStore& store_;
  IAPCatalog catalog_;
  Platform::Store::ConfigurationBuilder builder_;
  std::map<std::string, Platform::Store::Product> productMapping_;        // template name to store product
  std::map<std::string, Engine::Promise<EnginePurchaseResult>> pending_;  // by native product id
  std::set<std::string> inFlight_;                                        // transactions being granted
  std::set<std::string> reported_;                                        // ungrantable, reported this run
  std::optional<Engine::Promise<bool>> initPromise_;
  std::optional<Engine::Task<bool>> initTask_;
  bool isLoadComplete_ = false;
  int failureCount_ = 0;
  Platform::Store::IStoreController* controller_ = nullptr;
  Platform::Store::IStoreExtension* extensions_ = nullptr;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
