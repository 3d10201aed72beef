/*
 * Imitates a push-messaging service in memory. Requests note themselves in the call log at once,
 * then queue their answer through Later, which runs it from the main dispatcher and skips it once
 * the object is gone; a request that is never answered queues nothing. Permission and token live
 * in the preferences, so they outlast the object, while topics, calls and refusals last only as
 * long as it does. A token comes into being at the first grant, or at the first permitted
 * GetTokenAsync if none is kept.
 */
#include "platform/appplatform/FirebaseMessaging.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/device/Prefs.h"

namespace Platform::AppPlatform {

namespace {

// Runs `action` at the first task pump after `delaySeconds` of real time, unless the stand-in went.
void Later(Engine::LifetimeGuard::Token alive, double delaySeconds, std::function<void()> action) {
  Engine::Dispatcher::Main().RunAt(Engine::Clock::Main().RealtimeSinceStartupPrecise() + delaySeconds,
                                   [alive = std::move(alive), action = std::move(action)] {
                                     if (alive) action();
                                   });
}

}  // namespace

FirebaseMessaging::FirebaseMessaging(Engine::Prefs& prefs, FirebaseMessagingSettings settings)
    : prefs_(prefs), settings_(settings) {}

// The body runs before any member is destroyed, so queued answers are cut off while the object is
// still whole.
FirebaseMessaging::~FirebaseMessaging() { lifetime_.End(); }

FirebaseMessaging& FirebaseMessaging::DefaultInstance() {
  static FirebaseMessaging instance(Engine::Prefs::Device());
  return instance;
}

bool FirebaseMessaging::PermissionGranted() const { return prefs_.GetInt(PermissionKey) == 1; }

std::string FirebaseMessaging::KeptToken() const { return prefs_.GetString(TokenKey); }

Engine::Task<void> FirebaseMessaging::RequestPermissionAsync() {
  calls_.emplace_back("RequestPermission");
  Engine::Promise<void> answered;
  if (settings_.permission == PushPermission::NeverAnswered) {
    // Keeping a copy of the promise is what leaves the task pending until this object is
    // destroyed.
    unanswered_.push_back(answered);
    return answered.GetTask();
  }
  // Read now because the answer runs later, when SetPermissionAnswer may already have changed the
  // setting.
  const bool grant = settings_.permission == PushPermission::Granted;
  Later(lifetime_.Watch(), settings_.answerDelaySeconds, [this, answered, grant]() mutable {
    // A repeated grant finishes without raising the token again. A denial also ends here without
    // touching the preferences, so a permission kept earlier stays granted.
    if (grant && !PermissionGranted()) {
      prefs_.SetInt(PermissionKey, 1);
      prefs_.Save();
      answered.SetResult();
      TokenReceived.Raise(TokenMadeOnce());
      return;
    }
    answered.SetResult();
  });
  return answered.GetTask();
}

Engine::Task<std::string> FirebaseMessaging::GetTokenAsync() {
  calls_.emplace_back("GetToken");
  Engine::Promise<std::string> token;
  // Permission is looked up when the answer runs, so a grant that lands after the call but before
  // the answer still counts.
  Later(lifetime_.Watch(), 0, [this, token]() mutable {
    if (!PermissionGranted()) {
      refusals_.emplace_back("GetToken: notification permission not granted");
      token.SetException(std::make_exception_ptr(std::runtime_error("Notification permission not granted")));
      return;
    }
    token.SetResult(TokenMadeOnce());
  });
  return token.GetTask();
}

Engine::Task<void> FirebaseMessaging::SubscribeAsync(std::string topic) {
  return TopicCall("Subscribe", std::move(topic), true);
}

Engine::Task<void> FirebaseMessaging::UnsubscribeAsync(std::string topic) {
  return TopicCall("Unsubscribe", std::move(topic), false);
}

Engine::Task<void> FirebaseMessaging::TopicCall(std::string verb, std::string topic, bool subscribe) {
  calls_.push_back(verb + " " + topic);
  Engine::Promise<void> done;
  // The call is already logged by now, so a refused topic appears in both Calls() and Refusals().
  if (!IsValidTopic(topic)) {
    refusals_.push_back(verb + ": invalid topic name \"" + topic + "\"");
    Later(lifetime_.Watch(), 0, [done, topic]() mutable {
      done.SetException(std::make_exception_ptr(std::invalid_argument("Invalid topic name " + topic)));
    });
    return done.GetTask();
  }
  Later(lifetime_.Watch(), 0, [this, done, topic, subscribe]() mutable {
    // Subscribing twice or leaving a topic never joined changes nothing in the set and still
    // succeeds.
    if (subscribe) {
      topics_.insert(topic);
    } else {
      topics_.erase(topic);
    }
    done.SetResult();
  });
  return done.GetTask();
}

bool FirebaseMessaging::IsValidTopic(const std::string& topic) {
  if (topic.empty() || topic.size() > 900) return false;
  return std::all_of(topic.begin(), topic.end(), [](char c) {
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.' || c == '~' || c == '%';
  });
}

std::string FirebaseMessaging::TokenMadeOnce() {
  std::string token = prefs_.GetString(TokenKey);
  if (!token.empty()) return token;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device entropy;
  token = "standin-";
  // Appends 40 hex digits to the 8-character prefix, 48 in all. The remainder stays within 0 to
  // 15, clear of the array's terminating zero.
  for (int i = 0; i < 40; ++i) token += kDigits[entropy() % 16];
  prefs_.SetString(TokenKey, token);
  prefs_.Save();
  return token;
}

}  // namespace Platform::AppPlatform
