#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform::AppPlatform {

// Stand-in of the app platform SDK's analytics: events with typed parameters,
// the user id and user properties, recorded in order for tests and the
// developer tools to read. Strict about names as the SDK is: an event,
// parameter or user property whose name is empty or holds anything but ASCII
// letters, digits and "_" is refused; the call is dropped and written to
// Refusals() and Calls(). Main thread only.
class FirebaseAnalyticsProvider {
 public:
  using Value = std::variant<std::int64_t, double, std::string>;
  struct Parameter {
    std::string name;
    Value value;
    bool operator==(const Parameter& other) const = default;
  };
  struct Event {
    std::string Name;
    std::vector<Parameter> Parameters;
  };

  // The SDK's one analytics instance, alive for the process.
  static FirebaseAnalyticsProvider& DefaultInstance();
  static bool IsValidName(const std::string& name);

  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
  void SetUserId(const std::string& userId);
  // No value clears the property.
  void SetUserProperty(const std::string& name, const std::optional<std::string>& value);

  const std::vector<Event>& Events() const { return events_; }
  const std::optional<std::string>& UserId() const { return userId_; }
  const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
  const std::vector<std::string>& Calls() const { return calls_; }
  const std::vector<std::string>& Refusals() const { return refusals_; }

 private:
  void Refuse(const std::string& call, const std::string& reason);

  std::vector<Event> events_;
  std::optional<std::string> userId_;
  std::map<std::string, std::string> userProperties_;
  std::vector<std::string> calls_;
  std::vector<std::string> refusals_;
};

}  // namespace Platform::AppPlatform
