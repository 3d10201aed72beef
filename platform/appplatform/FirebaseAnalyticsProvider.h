#pragma once

#include <map>
#include <string>
#include <vector>

namespace Platform::AppPlatform {

// Stand-in of the app platform SDK's analytics: records every event it is
// given, in order, for tests and the developer tools to read.
class FirebaseAnalyticsProvider {
 public:
  struct Event {
    std::string Name;
    std::map<std::string, std::string> Parameters;
  };

  void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
  const std::vector<Event>& Events() const { return events_; }

 private:
  std::vector<Event> events_;
};

}  // namespace Platform::AppPlatform
