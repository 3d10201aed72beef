#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/Json.h"

namespace Vevidu::Game {

// One treatment of one of the maker's experiments: its number (1 for the
// first in the list), its weight in the draw and the configuration values
// it overrides.
struct ExperimentTreatment {
  int TreatmentNumber = 0;
  int Weight = 0;
  // Summed in 64 bits: the reply's weights each fit an int, their sum need not.
  std::int64_t CumulativeWeight = 0;
  std::map<std::string, std::string> RemoteConfigurationOverrides;

  // None, with an error log, for a negative weight, no changes, or any change
  // without a non-empty text key and value.
  static std::optional<ExperimentTreatment> Parse(const Common::JsonValue& raw, int treatmentNumber);
};

}  // namespace Vevidu::Game
