#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"

namespace Engine {
class Prefs;
}

namespace Platform::AppPlatform {

// How the system answers the notification permission request.
enum class PushPermission {
  Granted,
  Denied,
  NeverAnswered,  // the request never finishes, as when the player leaves the system prompt open
};

// A pushed message; the notification part is what the system would show.
struct PushMessage {
  struct Notification {
    std::string Title;
    std::string Body;
  };
  std::optional<Notification> NotificationPart;
  std::map<std::string, std::string> Data;
};

struct FirebaseMessagingSettings {
  PushPermission permission = PushPermission::Granted;
  // Virtual seconds from the request to the system's answer.
  double answerDelaySeconds = 0;
};

// Stand-in of the app platform SDK's push messaging. The registration token
// is made once and kept in the preferences it is given, as is a granted
// permission, so a later run has both without asking; the token is given
// only once permission was granted. Granting raises TokenReceived with the
// token, as the SDK does. Nothing is ever delivered to the device: tests
// raise the token and message events themselves. Topic subscriptions are
// recorded. Answers come later on the main thread, never inside the call.
// Every call is written to Calls(), in order, and every refusal to Refusals().
// Main thread only.
class FirebaseMessaging {
 public:
  static constexpr const char* TokenKey = "push_registration_token";
  static constexpr const char* PermissionKey = "push_permission_granted";

  explicit FirebaseMessaging(Engine::Prefs& prefs, FirebaseMessagingSettings settings = {});
  // The process's own, over the device preferences, as the SDK is one per app.
  static FirebaseMessaging& DefaultInstance();
  ~FirebaseMessaging();
  FirebaseMessaging(const FirebaseMessaging&) = delete;
  FirebaseMessaging& operator=(const FirebaseMessaging&) = delete;

  void SetTokenRegistrationOnInitEnabled(bool enabled) { tokenRegistrationOnInit_ = enabled; }
  bool TokenRegistrationOnInitEnabled() const { return tokenRegistrationOnInit_; }

  // Finishes once the system has answered, whatever the answer.
  Engine::Task<void> RequestPermissionAsync();
  // Faults while permission is not granted.
  Engine::Task<std::string> GetTokenAsync();
  // Fault (std::invalid_argument) for a topic name other than letters,
  // digits and "-_.~%", 1 to 900 characters.
  Engine::Task<void> SubscribeAsync(std::string topic);
  Engine::Task<void> UnsubscribeAsync(std::string topic);

  Engine::Signal<const std::string&> TokenReceived;
  Engine::Signal<const PushMessage&> MessageReceived;

  // Test controls. The answer applies to the requests made from now on.
  void SetPermissionAnswer(PushPermission answer) { settings_.permission = answer; }
  void RaiseTokenReceived(const std::string& token) { TokenReceived.Raise(token); }
  void RaiseMessageReceived(const PushMessage& message) { MessageReceived.Raise(message); }

  bool PermissionGranted() const;
  // The kept token; empty until one was made.
  std::string KeptToken() const;
  const std::set<std::string>& Topics() const { return topics_; }
  const std::vector<std::string>& Calls() const { return calls_; }
  const std::vector<std::string>& Refusals() const { return refusals_; }

  static bool IsValidTopic(const std::string& topic);

 private:
  std::string TokenMadeOnce();
  Engine::Task<void> TopicCall(std::string verb, std::string topic, bool subscribe);

  Engine::Prefs& prefs_;
  FirebaseMessagingSettings settings_;
  bool tokenRegistrationOnInit_ = true;
  std::set<std::string> topics_;
  std::vector<std::string> calls_;
  std::vector<std::string> refusals_;
  // The requests the system never answers: flows waiting on them are dropped
  // when the stand-in goes, rather than left waiting forever.
  std::vector<Engine::Promise<void>> unanswered_;
  // Ends with the stand-in, for the answers still queued.
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Platform::AppPlatform
