/*
 * Fills a link from the service's JSON and refuses it at the first required part that is missing
 * or out of range, logging the reason. Defaults are chosen so that a missing key fails the same
 * test as a bad value. After a refusal the parts read so far stay filled, so the object must not
 * be used unless BaseParse returned true.
 */
#include "services/links/StructuredLink.h"

#include <optional>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Links {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Links.StructuredLink"); }

// Unix seconds as a UTC time; none when negative (or missing) or beyond the last representable time.
std::optional<Common::DateTime> UtcFromSeconds(std::int64_t seconds) {
  constexpr std::int64_t ticksPerSecond = Common::TimeSpan::TicksPerSecond;
  // The bound is worked out in whole seconds beforehand, so the multiplication below can neither
  // overflow nor pass the last tick.
  constexpr std::int64_t lastSecond = (Common::DateTime::MaxTicks - Common::DateTime::UnixEpochTicks) / ticksPerSecond;
  if (seconds < 0 || seconds > lastSecond) return std::nullopt;
  return Common::DateTime(Common::DateTime::UnixEpochTicks + seconds * ticksPerSecond, Common::DateTimeKind::Utc);
}

}  // namespace

bool StructuredLink::BaseParse(const Common::JsonValue& link) {
  using Common::DictionaryExtensions;
  AppId = DictionaryExtensions::SafeGetInt(link, "AppId", 0);
  if (AppId < 1) {
    Log().Error("Failed to parse structured link, was missing app id");
    return false;
  }
  CreatedByPlayer = DictionaryExtensions::SafeGetLong(link, "CreatedByPlayer", 0);
  if (CreatedByPlayer < 1) {
    Log().Error("Failed to parse structured link, was missing created by player");
    return false;
  }
  // The default is -1 and not 0, since 0 is a valid time: the start of 1970.
  const auto created = UtcFromSeconds(DictionaryExtensions::SafeGetLong(link, "CreatedOn", -1));
  if (!created) {
    Log().Error("No create time for structured link");
    return false;
  }
  CreatedOn = *created;
  const auto expires = UtcFromSeconds(DictionaryExtensions::SafeGetLong(link, "ExpiresOn", -1));
  if (!expires) {
    Log().Error("No expires time for structured link");
    return false;
  }
  ExpiresOn = *expires;
  URL = DictionaryExtensions::SafeGetString(link, "URL", "");
  if (URL.empty()) {
    Log().Error("Failed to parse structured link, url was empty");
    return false;
  }
  // The one optional part: a missing flag reads as false and does not refuse the link.
  IsAppLink = DictionaryExtensions::SafeGetBool(link, "IsAppLink", false);
  UniqueID = DictionaryExtensions::SafeGetString(link, "UniqueID", "");
  if (UniqueID.empty()) {
    Log().Error("Failed to parse structured link, unique id");
    return false;
  }
  return true;
}

}  // namespace Vevidu::Services::Links
