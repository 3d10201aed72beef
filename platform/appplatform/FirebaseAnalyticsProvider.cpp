/*
 * Checks names, then records events, the user id and user properties along with one log line per
 * call. Refuse() takes the calls whose name fails IsValidName() and writes them to both logs. No
 * initialisation step is needed before the first call.
 */
#include "platform/appplatform/FirebaseAnalyticsProvider.h"

#include <algorithm>
#include <sstream>

namespace Platform::AppPlatform {
namespace {

std::string Text(const FirebaseAnalyticsProvider::Value& value) {
  // Quotes tell the text "4" from the number 4; numbers go through a stream, which keeps six
  // significant digits of a double.
  if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
  std::ostringstream out;
  std::visit([&](const auto& number) { out << number; }, value);
  return out.str();
}

}  // namespace

FirebaseAnalyticsProvider& FirebaseAnalyticsProvider::DefaultInstance() {
  static FirebaseAnalyticsProvider instance;
  return instance;
}

bool FirebaseAnalyticsProvider::IsValidName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    // Explicit ASCII ranges do not depend on the locale, and each byte of a multi-byte UTF-8
    // letter falls outside them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

void FirebaseAnalyticsProvider::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  const std::string call = "LogEvent " + name;
  if (!IsValidName(name)) return Refuse(call, "invalid event name");
  std::string line = call + " {";
  for (const auto& parameter : parameters) {
    if (!IsValidName(parameter.name)) return Refuse(call, "invalid parameter name \"" + parameter.name + "\"");
    // A string value ends in a quote, so a trailing brace can only mean that no parameter has been
    // added yet.
    if (line.back() != '{') line += ", ";
    line += parameter.name + "=" + Text(parameter.value);
  }
  // Reached only when every parameter name passed, so a bad one leaves no partial event.
  calls_.push_back(line + "}");
  events_.push_back({name, parameters});
}

void FirebaseAnalyticsProvider::SetUserId(const std::string& userId) {
  userId_ = userId;
  calls_.push_back("SetUserId " + userId);
}

void FirebaseAnalyticsProvider::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
  const std::string call = "SetUserProperty " + name;
  if (!IsValidName(name)) return Refuse(call, "invalid user property name");
  if (value) {
    userProperties_[name] = *value;
    calls_.push_back(call + "=\"" + *value + "\"");
  } else {
    // Clearing a property that was not set changes nothing in the map but is still logged.
    userProperties_.erase(name);
    calls_.push_back(call + " cleared");
  }
}

void FirebaseAnalyticsProvider::Refuse(const std::string& call, const std::string& reason) {
  std::string line = "Refused " + call + ": " + reason;
  calls_.push_back(line);
  refusals_.push_back(std::move(line));
}

}  // namespace Platform::AppPlatform
