/*
 * Reads the quick-match bot settings from one JSON entry of the global settings into static
 * members. Each parse first restores the defaults and then overwrites them field by field, so a
 * missing or unreadable entry ends in the defaults.
 */
#include "match/rules/BotFrequencyTuning.h"

#include <exception>

#include "common/DictionaryExtensions.h"
#include "common/ExceptionUtils.h"
#include "common/Json.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.BotFrequencyTuning"); }

constexpr const char* kSettingsKey = "bot_quickmatch_tuning";

}  // namespace

void BotFrequencyTuning::Reset() {
  quickplayBotHours_ = QuickplayHoursDefault;
  requireHuman_ = RequireHumanDefault;
  maxScheduledBots_ = MaxScheduleBotsDefault;
}

void BotFrequencyTuning::ParseRuntimeSettings(const std::unordered_map<std::string, std::string>& globalSettings) {
  Reset();
  const auto entry = globalSettings.find(kSettingsKey);
  if (entry == globalSettings.end()) return;
  try {
    const Common::JsonValue payload = Common::Json::Deserialize(entry->second);
    // Valid JSON of another shape, such as `[1, 2]`, does not throw and needs its own check; the
    // defaults set above stand.
    if (!payload.is_object()) {
      Log().Error("Failed to deserialize runtime payload, was not a dictionary");
      return;
    }
    using Common::DictionaryExtensions;
    quickplayBotHours_ = DictionaryExtensions::SafeGetInt(payload, "quick_play_bot_hours", QuickplayHoursDefault);
    requireHuman_ = DictionaryExtensions::SafeGetBool(payload, "require_human_between_bots", RequireHumanDefault);
    maxScheduledBots_ = DictionaryExtensions::SafeGetInt(payload, "max_scheduled_bots", MaxScheduleBotsDefault);
  } catch (const std::exception& e) {
    // No stack trace in C++: the exception's type stands in for it.
    Log().Error(std::string("Caught exception parsing bot frequency tuning ") + e.what() + " " +
                Common::ExceptionUtils::TypeName(e));
    // The exception may come after some fields were written, so this keeps a partly read entry
    // from taking effect.
    Reset();
  }
}

}  // namespace Vevidu::Game
