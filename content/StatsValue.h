#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "content/StatsProp.h"

namespace Vevidu::Game {

// One property of an analytics count. A bool stays a bool on its way to the
// back ends; every other integer widens to 64 bits and a float to double.
using StatsValue = std::variant<std::string, std::int64_t, double, bool>;
using StatsProperties = std::map<StatsProp, StatsValue>;

}  // namespace Vevidu::Game
