#pragma once

#include <string>
#include <vector>

#include "services/social/liveops/BaseLiveOpsEffect.h"

namespace Vevidu::Services::Social {

// Raises the league points of the named scoring actions ("*": every action)
// while its window is open. Once read, `Actions` is never empty and
// `Multiplier` is above 1.
class LeaguePointsModifierLiveOpsEffect : public BaseLiveOpsEffect {
 public:
  static constexpr const char* EveryAction = "*";

  const std::vector<std::string>& Actions() const { return actions_; }
  float Multiplier() const { return multiplier_; }

 protected:
  bool ParseEffect(const Common::JsonValue& raw) override;

 private:
  std::vector<std::string> actions_;
  float multiplier_ = 0.0f;
};

}  // namespace Vevidu::Services::Social
