#pragma once

#include <optional>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "platform/deeplinks/DeepLinks.h"

namespace Vevidu::Game {

// Receives the links the app is opened with and acts on them once the game
// has started: links that come before Activate wait in arrival order, later
// ones are processed at once. The one action carried out is the
// password-reset confirmation. A link that comes while the game restarts
// itself is parked process-wide and queued by the next manager's Init; a
// later one replaces it. One manager per start; main thread only.
class DeepLinkManager {
 public:
  using Link = Platform::DeepLinks::LinkParameters;

  static constexpr const char* DeepLinkAction_ResetPassword = "ConfirmResetPassword";
  // Known, not handled.
  static constexpr const char* DeepLinkAction_Invite = "InvitedByPlayer";

  explicit DeepLinkManager(Platform::DeepLinks::DeepLinks& links = Platform::DeepLinks::DeepLinks::Main())
      : links_(links) {}

  void Init();
  void ShutDown();
  void Instance_LinkActivated(const Link& link);
  // Processes the queued links in order; true when there were any.
  Engine::Task<bool> Activate();
  // Always true; it touches nothing of the manager, so it may outlive it.
  static Engine::Task<bool> Process(Link link);
  static void ProcessResetPassword(const Link& args);

  static std::optional<Link>& ActivatedOnRestart();
  bool IsActivated() const { return isActivated_; }
  const std::vector<Link>& Queue() const { return queue_; }

 private:
  Platform::DeepLinks::DeepLinks& links_;
  Engine::Subscription subscription_;
  bool isActivated_ = false;
  std::vector<Link> queue_;
};

}  // namespace Vevidu::Game
