#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "content/StatsAction.h"
#include "content/StatsProp.h"

namespace Vevidu::Game {

using StatsValue = std::variant<std::string, std::int64_t, double>;
using StatsProperties = std::map<StatsProp, StatsValue>;

// The analytics counter (`Stats::Count`): counts one event named after the
// action, with its properties. The analytics subsystem implements it.
class IStats {
 public:
  virtual ~IStats() = default;
  virtual void Count(StatsAction action, const StatsProperties& properties) = 0;
};

}  // namespace Vevidu::Game
