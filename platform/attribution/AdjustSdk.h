#pragma once
#include "engine/core/LifetimeGuard.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Attribution {

enum class AdjustEnvironment { Sandbox, Production };

// What the SDK reports of the install's attribution; any field may be empty.
struct AdjustAttribution {
  std::string trackerToken;
  std::string trackerName;
  std::string network;
  std::string campaign;
  std::string adgroup;
  std::string creative;
  std::string clickLabel;
  bool operator==(const AdjustAttribution& other) const = default;
};

struct AdjustConfig {
  std::string appToken;
  AdjustEnvironment environment = AdjustEnvironment::Sandbox;
  bool sendInBackground = false;
  std::function<void(const AdjustAttribution&)> attributionChanged;
};

struct AdjustEvent {
  std::string token;
  std::optional<double> revenue;
  std::string currency;  // with a revenue
  std::string transactionId;
};

struct AdjustAdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string unit;
  std::string placement;
};

// The operating system's tracking-authorisation status, as the SDK passes it on.
enum class TrackingStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

struct AdjustSettings {
  // Virtual seconds of the engine clock's real time until each answer.
  double deviceIdSeconds = 0.5;
  double attributionSeconds = 1.0;
  double trackingPromptSeconds = 2.0;
  std::string deviceId = "standin-adid-0001";
  // The attribution the SDK holds at start, if any.
  std::optional<AdjustAttribution> attribution;
  // What the player answers to the system's tracking request.
  TrackingStatus trackingAnswer = TrackingStatus::Denied;
};

// Stand-in of the install-attribution SDK: start with the app token and the
// environment, event tracking by token (with revenue), ad-revenue reports,
// the device id and the current attribution, an attribution change at a
// scripted virtual time, and the system's tracking request behind it. Every
// answer comes later on the main thread, never inside the call that asked.
// Every call is written to Calls() in order; it is strict where the SDK is:
// calls before Start, a second Start, an event token that is not six lower
// case letters or digits, or revenue without a currency, are refused, dropped
// and written to Refusals() and Calls(). The app token is never written.
class AdjustSdk {
 public:
  explicit AdjustSdk(AdjustSettings settings = {});
  ~AdjustSdk();
  AdjustSdk(const AdjustSdk&) = delete;
  AdjustSdk& operator=(const AdjustSdk&) = delete;

  static bool IsValidEventToken(const std::string& token);

  void Start(AdjustConfig config);
  void TrackEvent(const AdjustEvent& event);
  void TrackAdRevenue(const AdjustAdRevenue& revenue);
  void GetAdid(std::function<void(const std::string&)> answer);
  // No attribution yet answers none.
  void GetAttribution(std::function<void(const std::optional<AdjustAttribution>&)> answer);
  void RequestTrackingAuthorization(std::function<void(TrackingStatus)> answer);

  // The attribution changes at this engine real time (after Start's callback is set).
  void ScriptAttributionChange(double atRealtime, AdjustAttribution attribution);

  bool IsStarted() const { return started_; }
  const std::string& AppToken() const { return config_.appToken; }
  AdjustEnvironment Environment() const { return config_.environment; }
  const std::vector<AdjustEvent>& Events() const { return events_; }
  const std::vector<AdjustAdRevenue>& AdRevenues() const { return adRevenues_; }
  const std::vector<std::string>& Calls() const { return calls_; }
  const std::vector<std::string>& Refusals() const { return refusals_; }

 private:
  bool RefuseBeforeStart(const std::string& call);
  void Refuse(const std::string& call, const std::string& reason);
  void Later(double dueRealtime, std::function<void()> action);

  AdjustSettings settings_;
  AdjustConfig config_;
  bool started_ = false;
  std::optional<AdjustAttribution> attribution_;
  std::vector<AdjustEvent> events_;
  std::vector<AdjustAdRevenue> adRevenues_;
  std::vector<std::string> calls_;
  std::vector<std::string> refusals_;
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Platform::Attribution
