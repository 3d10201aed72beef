/*
 * Reads one window from its raw form, stopping at the first key or effect that fails, with a
 * logged error and a false result. The id, dates and template are stored before the effects are
 * parsed, because an effect may read them back through the window that holds it, as the message
 * effect does. A second pass notifies the effects once they have all parsed, so a window that
 * fails halfway hands nothing on.
 */
#include "services/social/liveops/LiveOpsInstance.h"

#include <optional>

#include "common/DictionaryExtensions.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/liveops/LiveOpsCatalog.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.LiveOpsInstance"); }

bool Fail(const std::string& message) {
  Log().Error(message);
  return false;
}

// Unix seconds under `key` as a date-time; none when absent, negative or
// beyond the range of date-times, so one bad window cannot fault the catalogue.
std::optional<Common::DateTime> UnixDate(const Common::JsonValue& raw, const char* key) {
  constexpr std::int64_t lastSecond =
      (Common::DateTime::MaxTicks - Common::DateTime::UnixEpochTicks) / Common::TimeSpan::TicksPerSecond;
  // The default of -1 sends an absent key into the same check as a negative value; 0, the epoch
  // itself, passes.
  const std::int64_t seconds = Common::DictionaryExtensions::SafeGetLong(raw, key, -1);
  if (seconds < 0 || seconds > lastSecond) return std::nullopt;
  return Common::DateTimeExtensions::FromUnixTime(seconds);
}

}  // namespace

bool LiveOpsInstance::Parse(const Common::JsonValue& raw, const LiveOpsCatalog& containingCatalog) {
  using Common::DictionaryExtensions;
  catalog_ = &containingCatalog;
  uniqueId_ = DictionaryExtensions::SafeGetLong(raw, "UniqueId", -1);
  if (uniqueId_ < 0) return Fail("No unique id for event");
  const auto starts = UnixDate(raw, "StartsOn");
  if (!starts) return Fail("No start time for event");
  startsOn_ = *starts;
  const auto ends = UnixDate(raw, "EndsOn");
  if (!ends) return Fail("No end time for event");
  endsOn_ = *ends;
  templateName_ = DictionaryExtensions::SafeGetString(raw, "TemplateName", "");
  if (templateName_.empty()) return Fail("No template name for event id " + std::to_string(uniqueId_));
  const Common::JsonValue* configuration = DictionaryExtensions::SafeGetDict(raw, "Configuration");
  if (configuration == nullptr) {
    return Fail("Couldn't find configuration for event " + templateName_ + " " + std::to_string(uniqueId_));
  }
  if (!ParseEffects(*configuration)) return false;
  for (const auto& effect : effects_) effect->OnParsedSuccessfully();
  return true;
}

bool LiveOpsInstance::ParseEffects(const Common::JsonValue& configuration) {
  const Common::JsonValue* effects = Common::DictionaryExtensions::SafeGetList(configuration, "Effects");
  if (effects == nullptr) return Fail("Failed to parse live ops event, no effects");
  // An empty list passes, leaving a window without effects; one bad entry fails the whole window.
  for (const auto& raw : *effects) {
    if (!raw.is_object()) return Fail("Failed to parse live ops event, effect wasn't a dictionary");
    auto effect = BaseLiveOpsEffect::Parse(*this, raw);
    if (!effect) return Fail("Failed to parse live ops event, failed to parse effect");
    effects_.push_back(std::move(effect));
  }
  return true;
}

// Needs an earlier call of Parse, which sets the catalogue before its first check.
Common::DateTime LiveOpsInstance::Now() const { return catalog_->Now(); }

}  // namespace Vevidu::Services::Social
