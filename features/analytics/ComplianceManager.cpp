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
  Engine::Promise<bool> done;
  std::weak_ptr<bool> alive = alive_;
  sdk_.RequestConsentInfoUpdate({}, [done, alive](const std::optional<Platform::Consent::FormError>& error) mutable {
    if (alive.expired()) return;
    if (error) Log().Error("Consent update failed: " + error->message);
    done.TrySetResult(!error.has_value());
  });
  const bool updated = co_await done.GetTask();
  Log().Info("Got result from GetCMPConsent " + std::to_string(static_cast<int>(sdk_.GetConsentStatus())));
  co_return updated;
}

void ComplianceManager::TearDown() { alive_ = std::make_shared<bool>(true); }

}  // namespace Vevidu::Game
