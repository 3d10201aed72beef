/*
 * Connects to the store once and lets callers of Init await the outcome. Init opens a promise and
 * registers this object as the store's listener; the store's callbacks then settle that promise,
 * with a result or with an exception. The controller pointer marks a finished connection, while
 * the optional promise marks one under way. Purchase callbacks are only logged here.
 */
#include "app/store/AndroidIAPManager.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Logger.h"
#include "platform/store/StandInStore.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AndroidIAPManager"); }

}  // namespace

AndroidIAPManager::AndroidIAPManager(Platform::Store::StandInStore& store,
                                     Platform::Store::ConfigurationBuilder products)
    : store_(store), products_(std::move(products)) {}

AndroidIAPManager::~AndroidIAPManager() = default;

// Answers at once when connected and joins an attempt under way. After a failure neither state is
// set, so the next call starts a new attempt.
Engine::Task<void> AndroidIAPManager::Init() {
  if (controller_ != nullptr) return Engine::CompletedTask();
  if (connecting_) return connecting_->GetTask();
  connecting_.emplace();
  // The task is taken before Initialize, because a callback arriving inside that call resets
  // connecting_ and would leave nothing to take it from.
  Engine::Task<void> task = connecting_->GetTask();
  store_.Initialize(*this, products_);
  return task;
}

void AndroidIAPManager::OnInitialized(Platform::Store::IStoreController& controller,
                                      Platform::Store::IExtensionProvider& /*extensions*/) {
  // Set before the promise is settled, so that resumed awaiters already find IsInitialized true.
  // It is stored even when no Init is waiting.
  controller_ = &controller;
  Log().Info("The store is ready");
  if (!connecting_) return;
  auto connecting = *connecting_;  // reset before the awaiters resume, so they may call Init again
  connecting_.reset();
  connecting.TrySetResult();
}

void AndroidIAPManager::OnInitializeFailed(Platform::Store::InitializationFailureReason reason) {
  OnInitializeFailed(reason, "");
}

void AndroidIAPManager::OnInitializeFailed(Platform::Store::InitializationFailureReason reason,
                                           const std::string& message) {
  // Without a waiting Init there is nobody to tell, and the failure is dropped.
  if (!connecting_) return;
  auto connecting = *connecting_;  // reset before the awaiters resume, so they may call Init again
  connecting_.reset();
  // The message is appended after " - " only when there is one, so the overload without a message
  // ends at the reason's name.
  connecting.TrySetException(std::make_exception_ptr(
      std::runtime_error("The store failed to initialize: " + std::string(Platform::Store::Name(reason)) +
                         (message.empty() ? "" : " - " + message))));
}

Platform::Store::ProcessingResult AndroidIAPManager::ProcessPurchase(const Platform::Store::PurchaseEvent& event) {
  Log().Warn("A sale of " + event.purchasedProduct.definition.id + " waits for the shop");
  return Platform::Store::ProcessingResult::Pending;
}

void AndroidIAPManager::OnPurchaseFailed(const Platform::Store::Product& product,
                                         const Platform::Store::PurchaseFailureDescription& description) {
  Log().Error("Purchase of " + product.definition.id +
              " failed: " + std::string(Platform::Store::Name(description.reason)) + " " + description.message);
}

// Wraps the bare reason in a description with an empty message, so both overloads log through one
// place.
void AndroidIAPManager::OnPurchaseFailed(const Platform::Store::Product& product,
                                         Platform::Store::PurchaseFailureReason reason) {
  OnPurchaseFailed(product, Platform::Store::PurchaseFailureDescription{product.definition.id, reason, ""});
}

}  // namespace Vevidu::Game
