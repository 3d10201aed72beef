#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Vevidu::Game {

// How often quick matches may go to a bot, from the remote configuration's
// "bot_quickmatch_tuning": process-wide values that hold their defaults until
// the settings are parsed, and again whenever the entry cannot be read.
// Main thread only.
class BotFrequencyTuning {
 public:
  static constexpr std::int32_t QuickplayHoursDefault = 6;
  static constexpr bool RequireHumanDefault = false;
  static constexpr std::int32_t MaxScheduleBotsDefault = 25;

  // Hours after the player's last bot match before a quick match may go to a bot.
  static std::int32_t QuickplayBotHours() { return quickplayBotHours_; }
  // A human opponent is required between two bot matches.
  static bool RequireHuman() { return requireHuman_; }
  // The most bot matches that may be scheduled at once.
  static std::int32_t MaxScheduledBots() { return maxScheduledBots_; }

  // Back to the defaults, then the JSON object of "bot_quickmatch_tuning"
  // when the settings hold one; each key missing or of another kind keeps its
  // default. Never throws: anything unreadable is logged and leaves the defaults.
  static void ParseRuntimeSettings(const std::unordered_map<std::string, std::string>& globalSettings);
  static void Reset();

 private:
  static inline std::int32_t quickplayBotHours_ = QuickplayHoursDefault;
  static inline bool requireHuman_ = RequireHumanDefault;
  static inline std::int32_t maxScheduledBots_ = MaxScheduleBotsDefault;
};

}  // namespace Vevidu::Game
