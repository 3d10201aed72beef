#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "content/StatsProp.h"

namespace Vevidu::Game {

// One property of an analytics count: each of the six types the back ends take
// travels as itself, so a value keeps the type of what the caller passed (an
// int stays 32 bits, a float single precision).
using StatsValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;
using StatsProperties = std::map<StatsProp, StatsValue>;

}  // namespace Vevidu::Game
