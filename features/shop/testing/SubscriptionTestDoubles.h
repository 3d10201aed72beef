/*
 * Provides a store whose subscription purchases stay pending until the test decides them, and an
 * ad bar that keeps its state in plain fields. Most store calls pass straight to the wrapped
 * manager. A subscription call instead creates a promise, which the test then settles through
 * Finish or Fault while the dialog under test waits.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "player/ports/IIAPManager.h"
#include "ui/core/IAdBanner.h"

namespace Vevidu::Game {

// The stand-in store, except that subscriptions wait for the test's answer
// (or fault) and every purchase's product and location are recorded.
class SubscriptionStore final : public IIAPManager {
 public:
  // The wrapped manager is held by reference and has to outlive this object.
  explicit SubscriptionStore(IIAPManager& real) : real_(real) {}
  void PreInit() override {}
  Engine::Task<bool> Init() override { return real_.Init(); }
  Engine::Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& et, const std::string& location,
                                                  const std::vector<game::Grant>* grants) override {
    return real_.PurchaseConsumable(et, location, grants);
  }
  Engine::Task<PurchaseResult> PurchaseOffer(const game::EntityTemplate& et, const std::string& location,
                                             std::int32_t offerEtid) override {
    return real_.PurchaseOffer(et, location, offerEtid);
  }
  Engine::Task<bool> PurchaseSubscription(const game::EntityTemplate& et, const std::string& location) override {
    // An entry reads as template id, space, location, such as "156100 shop". The new promise then
    // replaces any earlier one, so Finish and Fault act on the latest subscription only.
    purchases.push_back(std::to_string(et.entity_template_id()) + " " + location);
    answer.emplace();
    return Answer(answer->GetTask());
  }
  const game::EntityTemplate* GetPurchaseableItem(std::int32_t id) const override {
    return real_.GetPurchaseableItem(id);
  }
  std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const override {
    return real_.GetPurchaseableSubscriptions(groupId);
  }
  Engine::Task<bool> RecoverPurchases() override { return real_.RecoverPurchases(); }
  bool HasCompletedLoading() const override { return real_.HasCompletedLoading(); }
  game::IAPStoreFields StoreFieldsOf(const game::IAPComponent& iap) const override { return real_.StoreFieldsOf(iap); }
  std::optional<Engine::Task<bool>> CompletionPromise() const override { return real_.CompletionPromise(); }

  // Needs a PurchaseSubscription call first: until then there is no promise to settle.
  void Finish(bool bought) { answer->TrySetResult(bought); }
  void Fault() {
    // Set before the promise is settled, because settling may resume Answer, which reads the flag
    // at once. The false passed below never reaches the caller, who gets the exception. The flag
    // stays set for later purchases until the test clears it.
    fault = true;
    answer->TrySetResult(false);
  }

  std::vector<std::string> purchases;
  std::optional<Engine::Promise<bool>> answer;
  bool fault = false;

 private:
  // Reads a member after the wait, so the store has to live until the pending purchase ends.
  Engine::Task<bool> Answer(Engine::Task<bool> pending) {
    const bool bought = co_await pending;
    if (fault) throw std::runtime_error("the store's listener went away");
    co_return bought;
  }

  IIAPManager& real_;
};

// A bar that records what the dialogs asked of it.
class RecordingBanner final : public IAdBanner {
 public:
  // Visibility and suppression are independent: suppressing the bar leaves it reported as visible.
  bool IsVisible() const override { return visible; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  void HideIfShown() override { visible = false; }
  void ShowIfRequried() override { visible = true; }
  bool visible = true;
  bool suppressed = false;
};

}  // namespace Vevidu::Game
