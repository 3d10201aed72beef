#include "features/analytics/ComplianceManager.h"

#include <optional>
#include <string>

#include "engine/core/Logger.h"
#include "platform/consent/ConsentSdk.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ComplianceManager"); }

}  // namespace

Engine::Task<bool> ComplianceManager::Init() {
  // Held here, not in this frame, so a manager torn down first drops the wait with it.
  updateDone_.emplace();
  const Engine::Task<bool> done = updateDone_->GetTask();
  std::weak_ptr<bool> alive = alive_;
  sdk_.RequestConsentInfoUpdate({}, [this, alive](const std::optional<Platform::Consent::FormError>& error) {
    if (alive.expired() || !updateDone_) return;
    if (error) Log().Error("Consent update failed: " + error->message);
    updateDone_->TrySetResult(!error.has_value());
  });
  const bool updated = co_await done;
  Log().Info("Got result from GetCMPConsent " + std::to_string(static_cast<int>(sdk_.GetConsentStatus())));
  co_return updated;
}

void ComplianceManager::TearDown() {
  alive_ = std::make_shared<bool>(true);
  updateDone_.reset();
}

}  // namespace Vevidu::Game
