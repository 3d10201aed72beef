#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/StatsAction.h"
#include "content/StatsProp.h"
#include "content/StatsUserProp.h"

namespace Vevidu::Game {

// The names the analytics vocabularies travel under: each member's name,
// spelled as declared.
class StatsNames {
 public:
  static std::string Of(StatsAction action);
  static std::string Of(StatsProp prop);
  static std::string Of(StatsUserProp prop);
  static std::optional<StatsAction> FindAction(std::string_view name);
};

}  // namespace Vevidu::Game
