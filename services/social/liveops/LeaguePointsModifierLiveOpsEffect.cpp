/*
 * Reads a multiplier and a list of action names, refusing the whole effect at the first missing or
 * bad value. Fields may be partly filled by then, but the factory drops an effect whose parse
 * returned false.
 */
#include "services/social/liveops/LeaguePointsModifierLiveOpsEffect.h"

#include <fmt/format.h>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.LeaguePointsModifierLiveOpsEffect"); }

bool Fail(const std::string& message) {
  Log().Error(message);
  return false;
}

}  // namespace

bool LeaguePointsModifierLiveOpsEffect::ParseEffect(const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  // The key is singular on the wire.
  const Common::JsonValue* config = DictionaryExtensions::SafeGetDict(raw, "LeaguePointModifier");
  if (config == nullptr) return Fail("Failed to parse league points live ops effect, raw config was not present");
  multiplier_ = DictionaryExtensions::SafeGetFloat(*config, "Multiplier", 0.0f);
  // Only values above 1 pass: a missing multiplier reads as 0 and fails, as does exactly 1, while
  // 1.5 is accepted.
  if (multiplier_ <= 1.0f) {
    return Fail(
        fmt::format("Failed to parse league points live ops effect, raw config had a bad multiplier {}", multiplier_));
  }
  const Common::JsonValue* actions = DictionaryExtensions::SafeGetList(*config, "Actions");
  if (actions == nullptr) {
    return Fail("Failed to parse league points live ops effect, raw config had no actions list");
  }
  if (actions->empty()) {
    return Fail("Failed to parse league points live ops effect, raw config had an empty actions list");
  }
  for (const auto& action : *actions) {
    // The type is tested first because get_ref throws on a value that is not a string. One bad
    // entry fails the effect, even after good ones were added.
    if (!action.is_string() || action.get_ref<const std::string&>().empty()) {
      return Fail("Failed to parse league points live ops effect, action wasn't a string");
    }
    actions_.push_back(action.get<std::string>());
  }
  return true;
}

}  // namespace Vevidu::Services::Social
