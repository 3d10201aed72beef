#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/social/PlayerProfile.h"

namespace Platform::AppPlatform {
class FirebaseMessaging;
struct PushMessage;
}  // namespace Platform::AppPlatform

namespace Vevidu::Services::Social {

class BaseSocialCommand;
class SocialManager;

// Ties the device's push token to the player's social profile: asks for the
// permission, registers each token the current profile lacks once (offline
// it only sets the player flag "offline_pn_reg"), subscribes the player's own
// topic and "marketing", clears the badge and sends test notifications.
//
// The last token the SDK gave, the pending permission wait and the manager
// whose Init ran last are process-wide, as the SDK's events are: a later
// manager sees the token an earlier one fetched, and the events always work
// on the last initialised manager. Main thread only.
class PushNotificationManager {
 public:
  static constexpr const char* OfflineRegistrationFlag = "offline_pn_reg";

  // Over the app platform's own push messaging.
  PushNotificationManager();
  explicit PushNotificationManager(Platform::AppPlatform::FirebaseMessaging& messaging);
  ~PushNotificationManager();
  PushNotificationManager(const PushNotificationManager&) = delete;
  PushNotificationManager& operator=(const PushNotificationManager&) = delete;

  // Online: fetches the token and registers it if the current profile lacks
  // it. True once done; a fault of the registration faults the task.
  Engine::Task<bool> Init(SocialManager& social, std::int64_t playerId, std::int64_t appId, std::string deviceId);
  // Offline: nothing is fetched or posted.
  void InitDisabled(SocialManager& social);

  // True when the device has a token. Asks the system only when no token can
  // be had without asking; never finishes while the system prompt is left
  // open and no token arrives.
  Engine::Task<bool> PromptForPermissions();
  // None, logged, when the SDK fails to give one.
  Engine::Task<std::optional<std::string>> GetFirebaseTokenAsync();
  // False, posting nothing, when the current profile already lists the token.
  Engine::Task<bool> RegisterTokenIfNeeded(std::string token);
  // The token joins the current profile's list at once and stays there even
  // when the service refuses it. Offline it sets the flag and answers false.
  Engine::Task<bool> RegisterToken(std::string token);
  Engine::Task<bool> ClearBadgeCount();
  // False at once offline.
  Engine::Task<bool> SendTestNotification(std::string title, std::string body, std::int32_t delayInSeconds);
  // Fault when the SDK refuses.
  Engine::Task<void> SubscribeToTopic(std::string topic);
  Engine::Task<void> UnsubscribeFromTopic(std::string topic);

  // Online: the current profile lists a token; offline: the flag is above 0.
  bool HasGrantedPerms() const;
  bool Enabled() const { return enabled_; }
  std::int64_t AppId() const { return appId_; }
  // The current profile's tokens; empty without a current profile.
  std::vector<PushNotificationToken> Tokens() const;

  // The SDK's token-received and message-received events, which the
  // permission prompt subscribes (once per SDK).
  static void OnTokenReceived(const std::string& token);
  static void OnMessageReceived(const Platform::AppPlatform::PushMessage& message);

  // The last token the SDK gave; empty when none.
  static const std::string& TokenFetched();
  // Test support: forgets the token, the pending wait, the instance and the
  // event subscriptions, as a new process would start.
  static void ResetProcessState();

 private:
  std::shared_ptr<PlayerProfile> CurrentProfile() const;
  void ListenToMessaging();
  Engine::Task<bool> PostNotificationCommand(BaseSocialCommand& command) const;

  Platform::AppPlatform::FirebaseMessaging& messaging_;
  const std::string marketingTopic_ = "marketing";
  std::int64_t currentPlayerId_ = 0;
  SocialManager* socialManager_ = nullptr;
  std::int64_t appId_ = 0;
  std::string deviceId_;
  bool enabled_ = false;
  // The SDK answers on a later frame, when a restart may have freed this manager.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
