/*
 * Turns one JSON entry into a scheduled bot match, or into nothing when a required value is
 * absent. The checks run in turn and the first failure returns, so a rejected entry logs one error
 * line, not several.
 */
#include "services/social/matches/ScheduledBotMatch.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ScheduledBotMatch"); }

}  // namespace

std::optional<ScheduledBotMatch> ScheduledBotMatch::Parse(const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  ScheduledBotMatch match;
  match.UniqueId = DictionaryExtensions::SafeGetString(raw, "UniqueId");
  if (match.UniqueId.empty()) {
    Log().Error("Failed to parse scheduled bot match, was missing unique id");
    return std::nullopt;
  }
  // The time is a 32-bit value; the bot id is read whole, since seeded bot ids exceed 32 bits.
  match.FiresOn = DictionaryExtensions::SafeGetInt(raw, "FiresOn", -1);
  // The -1 default lets a missing time fail the same test as a negative one, while 0 still passes.
  if (match.FiresOn < 0) {
    Log().Error("Failed to parse scheduled bot match, was missing scheduled time");
    return std::nullopt;
  }
  match.OpponentId = DictionaryExtensions::SafeGetLong(raw, "Opponent", -1);
  if (match.OpponentId < 0) {
    Log().Error("Failed to parse scheduled bot match, was missing opponent id");
    return std::nullopt;
  }
  return match;
}

}  // namespace Vevidu::Services::Social
