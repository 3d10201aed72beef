#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class SocialManager;
struct InitSocialResult;

// The chat socket ("Chat" of the initial reply). Until chat arrives it reads
// nothing, opens no socket and stays disabled, online as offline.
class ChatManager {
 public:
  // Whether chat is enabled: never yet.
  Engine::Task<bool> Init(SocialManager& socialManager, std::string gameSessionToken, const InitSocialResult& result,
                          const Common::ITimeProvider* timeProvider);
  void InitDisabled();

  bool IsEnabled() const { return isEnabled_; }
  bool IsInitialized() const { return isInitialized_; }

 private:
  bool isEnabled_ = false;
  bool isInitialized_ = false;
};

}  // namespace Vevidu::Services::Social
