#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class SocialManager;
struct InitSocialResult;

// The social service's events ("EventInit" of the initial reply). Until the
// events arrive it reads nothing and stays disabled, online as offline.
class EventManager {
 public:
  // Whether the events are enabled: never yet.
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
