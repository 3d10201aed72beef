#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "platform/store/IExtensionProvider.h"
#include "platform/store/IStoreController.h"
#include "platform/store/IStoreListener.h"

namespace Platform::Store::Testing {

// A store listener for tests: writes down each callback with the engine
// clock's real time at which it came, and answers sold products as told
// (Complete unless `answers` names the product). `insideCall` set by the
// test around a call to the store shows callbacks that came too early.
class RecordingStoreListener : public IStoreListener {
 public:
  struct Callback {
    double time;
    std::string what;
    bool insideCall;
    bool operator==(const Callback& other) const = default;
  };

  void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) override {
    this->controller = &controller;
    this->extensions = &extensions;
    Record("OnInitialized");
  }
  void OnInitializeFailed(InitializationFailureReason reason) override { OnInitializeFailed(reason, ""); }
  void OnInitializeFailed(InitializationFailureReason reason, const std::string& /*message*/) override {
    Record("OnInitializeFailed " + std::string(Name(reason)));
  }
  ProcessingResult ProcessPurchase(const PurchaseEvent& event) override {
    sold.push_back(event.purchasedProduct);
    Record("ProcessPurchase " + event.purchasedProduct.definition.id);
    auto answer = answers.find(event.purchasedProduct.definition.id);
    return answer == answers.end() ? ProcessingResult::Complete : answer->second;
  }
  void OnPurchaseFailed(const Product& /*product*/, const PurchaseFailureDescription& description) override {
    Record("OnPurchaseFailed " + description.productId + " " + std::string(Name(description.reason)));
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    OnPurchaseFailed(product, PurchaseFailureDescription{product.definition.id, reason, ""});
  }

  std::vector<std::string> Whats() const {
    std::vector<std::string> whats;
    for (const auto& callback : callbacks) whats.push_back(callback.what);
    return whats;
  }

  std::vector<Callback> callbacks;
  std::vector<Product> sold;
  std::map<std::string, ProcessingResult> answers;
  IStoreController* controller = nullptr;
  IExtensionProvider* extensions = nullptr;
  bool insideCall = false;

 private:
  void Record(std::string what) {
    callbacks.push_back({Engine::Clock::Main().RealtimeSinceStartupPrecise(), std::move(what), insideCall});
  }
};

}  // namespace Platform::Store::Testing
