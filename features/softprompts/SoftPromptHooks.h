#pragma once

#include <functional>
#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// What the soft prompts reach above their own layer: the shell's push
// permission, the social sign-in and the support mail. The boot fills it
// once; tests fill it with records. An empty hook is a request that cannot
// be made: the push prompt then answers false, the connect prompt reads as
// a login the player backed out of, and the feedback button only closes.
struct SoftPromptHooks {
  // The system permission request and token registration; true when a push token exists.
  std::function<Engine::Task<bool>()> PromptForPushPermissions;
  struct ConnectResult {
    bool Successful = false;
    // The player went through the login, whatever came of it.
    bool PlayerApproved = false;
  };
  // The Facebook connect with the build's permissions and conflict switch.
  std::function<Engine::Task<ConnectResult>()> ConnectFacebook;
  // Opens the support mail composer with this subject.
  std::function<void(const std::string& subject)> SupportMail;
  std::string AppDisplayName;

  static SoftPromptHooks& Installed();
};

}  // namespace Vevidu::Game
