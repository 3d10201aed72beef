#pragma once

#include <any>
#include <map>
#include <string>

#include "content/StatsProp.h"

namespace Vevidu::Game {

// An event's properties as the analytics manager carries them. Values may be
// of any type on arrival; only 32- and 64-bit integers and floats, strings
// and booleans reach a back end. An empty value is a null.
using AnalyticsProperties = std::map<StatsProp, std::any>;

// A readable name of a value's type, for log lines.
std::string AnalyticsTypeName(const std::any& value);
// A value as text: numbers in the invariant form, booleans "True"/"False",
// an empty text for null.
std::string AnalyticsValueText(const std::any& value);

}  // namespace Vevidu::Game
