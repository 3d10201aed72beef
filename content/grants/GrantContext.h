#pragma once

#include <optional>
#include <string>

#include "content/StatsProp.h"
#include "content/StatsValue.h"
#include "content/grants/GrantContextType.h"

namespace Vevidu::Game {

// Why a grant is applied: its context type and analytics properties that
// travel with it. The context owns its property map, which is never absent;
// the analytics writer adds its own properties to that same map.
class GrantContext {
 public:
  using StatValue = StatsValue;
  using StatsProperties = Game::StatsProperties;

  explicit GrantContext(GrantContextType grantContextType,
                        std::optional<StatsProperties> additionalStatsProps = std::nullopt)
      : grantContextType_(grantContextType),
        additionalStatsProps_(std::move(additionalStatsProps).value_or(StatsProperties{})) {}

  GrantContextType grantContextType() const { return grantContextType_; }
  // The context type's member name, e.g. "LootTable".
  std::string GetStatString() const { return GrantContextTypeName(grantContextType_); }
  StatsProperties& GetAdditionalStatsProperties() { return additionalStatsProps_; }
  const StatsProperties& GetAdditionalStatsProperties() const { return additionalStatsProps_; }

 private:
  const GrantContextType grantContextType_;
  StatsProperties additionalStatsProps_;
};

}  // namespace Vevidu::Game
