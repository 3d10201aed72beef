/*
 * Stands in for the engagement service with a table of multipliers that a test fills first; a
 * value without an entry comes back unchanged.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "schema/game/player/IEngagementModifier.h"

namespace game {

// Engagement modifiers for tests: multipliers set by template id and value key.
class FakeEngagementModifier : public IEngagementModifier {
 public:
  // Setting the same pair again replaces its multiplier.
  void Set(std::int32_t engagementModEtid, const std::string& uniqueValueId, double multiplier) {
    multipliers_[{engagementModEtid, uniqueValueId}] = multiplier;
  }

  std::int32_t GetValueModifiedByEngagement(std::int32_t baseValue, std::int32_t engagementModEtid,
                                            const std::string& uniqueValueId) const override {
    const auto found = multipliers_.find({engagementModEtid, uniqueValueId});
    if (found == multipliers_.end()) return baseValue;
    // In the default rounding mode halves go to the even neighbour: 5 times 0.5 is 2.5 and gives
    // 2.
    return static_cast<std::int32_t>(std::nearbyint(baseValue * found->second));
  }

 private:
  std::map<std::pair<std::int32_t, std::string>, double> multipliers_;
};

}  // namespace game
