#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Game {

// Experiments whose outcome is settled: a fixed variant for every player
// installed on or after the experiment's live date. The table is defined once
// per process and never changes; the install date is the current player's.
class StableExperiments {
 public:
  // Known, and the current player was installed at or after its live date.
  static bool HasExperiment(const std::string& experimentName);
  // The fixed variant, or 0 (with an error log) when it does not apply.
  static std::int32_t GetExperimentVariant(const std::string& experimentName);
};

}  // namespace Vevidu::Game
