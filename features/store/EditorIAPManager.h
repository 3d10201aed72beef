#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "features/store/IAPCatalog.h"
#include "player/ports/IIAPManager.h"

namespace Vevidu::Game {

// The simulated store behind the developer switch: every template tagged Iap
// at its content price, a short simulated load, and a confirmation dialog in
// place of the store's purchase sheet. Accepted purchases go through the same
// commands and analytics as real ones, without revenue logging; their
// product id reads "editor". Main thread only.
class EditorIAPManager : public IIAPManager {
 public:
  // Milliseconds of the simulated load: at least the first, below the second.
  static constexpr int MinLoadMilliseconds = 2500;
  static constexpr int MaxLoadMilliseconds = 4000;

  EditorIAPManager();
  ~EditorIAPManager() override;
  EditorIAPManager(const EditorIAPManager&) = delete;
  EditorIAPManager& operator=(const EditorIAPManager&) = delete;

  void PreInit() override {}
  // Needs a loaded player; always ends true.
  Engine::Task<bool> Init() override;
  Engine::Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& et, const std::string& location,
                                                  const std::vector<game::Grant>* purchaseGrants) override;
  Engine::Task<PurchaseResult> PurchaseOffer(const game::EntityTemplate& et, const std::string& location,
                                             std::int32_t offerEtid) override;
  // False when declined, and when the activation command fails.
  Engine::Task<bool> PurchaseSubscription(const game::EntityTemplate& et, const std::string& location) override;
  const game::EntityTemplate* GetPurchaseableItem(std::int32_t entityTemplateId) const override;
  std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const override;
  Engine::Task<bool> RecoverPurchases() override { return Engine::Task<bool>::FromResult(true); }
  bool HasCompletedLoading() const override { return isLoadComplete_; }
  std::optional<Engine::Task<bool>> CompletionPromise() const override { return initTask_; }

  const IAPCatalog& Catalog() const { return catalog_; }
  const game::IAPStoreFieldsTable& StoreFields() const { return catalog_.StoreFields(); }
  game::IAPStoreFields StoreFieldsOf(const game::IAPComponent& iap) const override {
    return catalog_.StoreFields().Get(iap);
  }

 private:
  Engine::Task<void> SimulateLoad();
  Engine::Task<PurchaseResult> DoPurchaseConsumable(const game::EntityTemplate* et, std::string location,
                                                    std::vector<game::Grant> purchaseGrants, std::int32_t offerEtid);
  Engine::Task<bool> DoPurchaseSubscription(const game::EntityTemplate* et, std::string location);
  Engine::Task<bool> Confirm(const std::string& name);

  IAPCatalog catalog_;
  std::optional<Engine::Promise<bool>> initPromise_;
  std::optional<Engine::Task<bool>> initTask_;
  bool isLoadComplete_ = false;
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
