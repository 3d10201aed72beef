/*
 * Reads one match format from JSON and can write a summary of it to the log. BaseParse fills the
 * fields and Describe prints what they hold at that moment, so parse first.
 */
#include "services/social/matches/FormatConfiguration.h"

#include "common/DictionaryExtensions.h"
#include "common/text/BoolText.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.FormatConfiguration"); }

}  // namespace

// Each field below is assigned on every call, so parsing again leaves no old value in them. The
// result is always true: a missing key does not fail the format.
bool FormatConfiguration::BaseParse(const Common::JsonValue& rawState) {
  using Common::DictionaryExtensions;
  BotsEnabled = DictionaryExtensions::SafeGetBool(rawState, "BotsEnabled");
  BotsDefaulted = DictionaryExtensions::SafeGetBool(rawState, "BotsDefaulted");
  DisableELO = DictionaryExtensions::SafeGetBool(rawState, "DisableELO");
  // With no list to read, the reminders become empty.
  ExpiryReminders =
      DictionaryExtensions::SafeGetIntList(rawState, "ExpiryNotifications").value_or(std::vector<std::int32_t>{});
  ExpirySeconds = DictionaryExtensions::SafeGetInt(rawState, "ExpirySeconds");
  EnableExpiry = DictionaryExtensions::SafeGetBool(rawState, "EnableExpiry");
  FormatName = DictionaryExtensions::SafeGetString(rawState, "FormatName");
  GracePeriod = DictionaryExtensions::SafeGetInt(rawState, "GracePeriod");
  return true;
}

// Prints the number of reminders, not their values: a list of 3600 and 600 shows as 2.
// BotsDefaulted and DisableELO are not printed.
void FormatConfiguration::Describe() const {
  Log().Error("Match Format Details. Name: " + FormatName + ", Bots Enabled: " + Common::BoolText(BotsEnabled) +
              ", Expiry Enabled: " + Common::BoolText(EnableExpiry) +
              ", Expiry Notifs: " + std::to_string(ExpiryReminders.size()) +
              ", Expiry Length: " + std::to_string(ExpirySeconds) + ", Grace Period: " + std::to_string(GracePeriod));
}

}  // namespace Vevidu::Services::Social
