/*
 * Turns one JSON element of an experiment's treatment list into an ExperimentTreatment, or into
 * nothing as soon as one part of it is unusable. The number is passed in by the caller, and
 * CumulativeWeight stays 0 here because it depends on the treatments that come before.
 */
#include "app/remoteconfig/ExperimentTreatment.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ExperimentTreatment"); }

std::string TextOf(const Common::JsonValue& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<ExperimentTreatment> ExperimentTreatment::Parse(const Common::JsonValue& raw, int treatmentNumber) {
  ExperimentTreatment treatment;
  treatment.TreatmentNumber = treatmentNumber;
  // A missing or non-integer weight is no error: Weight stays 0 and the treatment parses, but a
  // weighted draw can't pick it.
  const auto weight = raw.find("Weight");
  if (weight != raw.end() && weight->is_number_integer()) {
    const auto value = weight->get<std::int64_t>();
    if (value < 0) {
      Log().Error("Failed to parse experiment treatment - negative weight");
      return std::nullopt;
    }
    // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a negative
    // weight.
    treatment.Weight = static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
  }
  const auto changes = raw.find("RemoteConfigChanges");
  if (changes == raw.end() || !changes->is_array() || changes->empty()) {
    Log().Error("Failed to parse experiment treatment - config changes was null or empty");
    return std::nullopt;
  }
  for (const auto& change : *changes) {
    if (!change.is_object()) {
      Log().Error("Failed to parse experiment treatment, remote config change was not a dictionary");
      return std::nullopt;
    }
    const std::string key = TextOf(change, "RemoteConfigKey");
    // TextOf gives empty text for a missing or non-text field, so a numeric NewValue such as 3 is
    // refused below just like an empty one.
    const std::string value = TextOf(change, "NewValue");
    if (key.empty()) {
      Log().Error("Failed to parse experiment treatment, remote key was empty " + key);
      return std::nullopt;
    }
    if (value.empty()) {
      Log().Error("Failed to parse experiment treatment, override value was empty " + key);
      return std::nullopt;
    }
    // When a key occurs twice in the list, the later change wins.
    treatment.RemoteConfigurationOverrides[key] = value;
  }
  return treatment;
}

}  // namespace Vevidu::Game
