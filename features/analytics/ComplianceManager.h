#pragma once

#include <memory>
#include <optional>

#include "engine/core/Task.h"

namespace Platform::Consent {
class ConsentSdk;
}

namespace Vevidu::Game {

// The consent manager, in its least form: Init asks the consent SDK for the
// player's consent state and reports whether it could be had. The SDK must
// outlive it; TearDown drops a pending wait. Main thread only.
class ComplianceManager {
 public:
  explicit ComplianceManager(Platform::Consent::ConsentSdk& sdk) : sdk_(sdk) {}
  ~ComplianceManager() { TearDown(); }
  ComplianceManager(const ComplianceManager&) = delete;
  ComplianceManager& operator=(const ComplianceManager&) = delete;

  // False when the SDK's consent update answered with an error.
  Engine::Task<bool> Init();
  void TearDown();

 private:
  Platform::Consent::ConsentSdk& sdk_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<Engine::Promise<bool>> updateDone_;
};

}  // namespace Vevidu::Game
