#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "schema/game/templates/IRequirementManager.h"

namespace Vevidu::Game {

// Checks requirements as the player model will, as far as content tests need:
// TrueRequirement passes, Unachieveable fails, every other type compares the
// provider's value with `check_amount` by the check type. Records the time of
// every non-empty check. Use it where a test needs requirements that follow
// the values it sets, without the player model's own manager.
class FakeComparingRequirementManager : public IRequirementManager {
 public:
  std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement&, const Common::DateTime&,
                                                                 IGetRequirementsValue&) override {
    return std::nullopt;
  }
  RequirementResult CheckRequirements(const RequirementList& requirements, IGetRequirementsValue& provider,
                                      const Common::DateTime& currentTime) override;

  std::vector<Common::DateTime> CheckTimes;
};

}  // namespace Vevidu::Game
