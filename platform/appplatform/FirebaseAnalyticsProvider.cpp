#include "platform/appplatform/FirebaseAnalyticsProvider.h"

namespace Platform::AppPlatform {

void FirebaseAnalyticsProvider::LogEvent(const std::string& name,
                                         const std::map<std::string, std::string>& parameters) {
  events_.push_back({name, parameters});
}

}  // namespace Platform::AppPlatform
