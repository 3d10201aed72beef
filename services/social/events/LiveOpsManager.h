#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class SocialManager;
struct InitSocialResult;

// The live operations ("LiveOpsInit" of the initial reply). Until they
// arrive it reads nothing and stays disabled, online as offline.
class LiveOpsManager {
 public:
  // Whether live operations are enabled: never yet.
  Engine::Task<bool> Init(SocialManager& socialManager, const InitSocialResult& result,
                          const Common::ITimeProvider* timeProvider);
  void InitDisabled();

  bool IsEnabled() const { return isEnabled_; }
  bool IsInitialized() const { return isInitialized_; }

 private:
  bool isEnabled_ = false;
  bool isInitialized_ = false;
};

}  // namespace Vevidu::Services::Social
