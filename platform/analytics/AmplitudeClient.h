#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Analytics {

// Stand-in of the product-analytics SDK's client: session-event tracking, init
// with an API key, the user id, events with typed properties, revenue events
// and typed user properties. Nothing leaves the device; every call is written
// to Calls() in order. It is strict where the SDK is: any call but the
// session switch before Init, the session switch after it, an event property
// of a type other than bool, 32- or 64-bit integer, float, double or string,
// and a user property of an untyped value are refused: the call is dropped and
// written to Refusals() and Calls(). Every accepted value keeps its own type.
// The API key is never written in the clear. Main thread only.
class AmplitudeClient {
 public:
  using EventValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
  using UserValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, std::vector<bool>,
                                 std::vector<std::int32_t>, std::vector<std::int64_t>, std::vector<float>,
                                 std::vector<double>, std::vector<std::string>>;
  // Caller-typed values, as the SDK's dictionaries take them; checked on arrival.
  using Values = std::vector<std::pair<std::string, std::any>>;

  struct Event {
    std::string type;
    std::vector<std::pair<std::string, EventValue>> properties;
  };
  struct Revenue {
    std::string productId;
    int quantity = 1;
    double price = 0;
  };

  // The SDK's shared instance.
  static AmplitudeClient& Instance();

  void SetTrackingSessionEvents(bool enabled);
  void Init(const std::string& apiKey);
  void SetUserId(const std::string& userId);
  void LogEvent(const std::string& eventType, const Values& properties = {});
  void LogRevenue(const std::string& productId, int quantity, double price);
  // One user-property update with every value given.
  void SetUserProperties(const Values& properties);

  bool IsInitialized() const { return initialized_; }
  bool TracksSessionEvents() const { return trackingSessionEvents_; }
  const std::string& ApiKey() const { return apiKey_; }
  const std::string& UserId() const { return userId_; }
  const std::vector<Event>& Events() const { return events_; }
  const std::vector<Revenue>& Revenues() const { return revenues_; }
  // Every update, in order, each with its values.
  const std::vector<std::vector<std::pair<std::string, UserValue>>>& UserPropertyUpdates() const { return updates_; }
  const std::vector<std::string>& Calls() const { return calls_; }
  const std::vector<std::string>& Refusals() const { return refusals_; }

  // Back to a client never initialised, with nothing recorded.
  void Reset();

  static std::string Text(const EventValue& value);
  static std::string Text(const UserValue& value);

 private:
  bool RefuseBeforeInit(const std::string& call);
  void Refuse(const std::string& call, const std::string& reason);

  bool trackingSessionEvents_ = false;
  bool initialized_ = false;
  std::string apiKey_;
  std::string userId_;
  std::vector<Event> events_;
  std::vector<Revenue> revenues_;
  std::vector<std::vector<std::pair<std::string, UserValue>>> updates_;
  std::vector<std::string> calls_;
  std::vector<std::string> refusals_;
};

}  // namespace Platform::Analytics
