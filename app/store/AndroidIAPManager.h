#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "platform/store/ConfigurationBuilder.h"
#include "platform/store/IStoreListener.h"
#include "player/ports/IIAPManager.h"

namespace Platform::Store {
class StandInStore;
}

namespace Vevidu::Game {

// The store purchase manager, as far as the start-up needs it: Init registers
// the purchasable products with the app store and waits for its connection.
// The catalogue's products, prices and purchases come with the shop; until
// then a sale the store delivers stays pending, so the store keeps it and
// hands it over again after the next initialisation.
class AndroidIAPManager : public IIAPManager, public Platform::Store::IStoreListener {
 public:
  AndroidIAPManager(Platform::Store::StandInStore& store, Platform::Store::ConfigurationBuilder products);
  ~AndroidIAPManager() override;
  AndroidIAPManager(const AndroidIAPManager&) = delete;
  AndroidIAPManager& operator=(const AndroidIAPManager&) = delete;

  void PreInit() override {}
  // A second call while one waits shares its answer.
  Engine::Task<void> Init() override;

  bool IsInitialized() const { return controller_ != nullptr; }

  void OnInitialized(Platform::Store::IStoreController& controller,
                     Platform::Store::IExtensionProvider& extensions) override;
  void OnInitializeFailed(Platform::Store::InitializationFailureReason reason) override;
  void OnInitializeFailed(Platform::Store::InitializationFailureReason reason, const std::string& message) override;
  Platform::Store::ProcessingResult ProcessPurchase(const Platform::Store::PurchaseEvent& event) override;
  void OnPurchaseFailed(const Platform::Store::Product& product,
                        const Platform::Store::PurchaseFailureDescription& description) override;
  void OnPurchaseFailed(const Platform::Store::Product& product,
                        Platform::Store::PurchaseFailureReason reason) override;

 private:
  Platform::Store::StandInStore& store_;
  Platform::Store::ConfigurationBuilder products_;
  std::optional<Engine::Promise<void>> connecting_;
  Platform::Store::IStoreController* controller_ = nullptr;
};

}  // namespace Vevidu::Game
