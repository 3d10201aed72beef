#pragma once

#include <cstdint>

#include "common/time/DateTime.h"

namespace Vevidu::Game {

// The player's daily-bonus logic, as far as requirements read it. The reward
// features implement it and give each player its own.
class IDailyBonusManager {
 public:
  virtual ~IDailyBonusManager() = default;
  // The daily bonus of the template is visible and unlocked and has a reward
  // to claim at that time.
  virtual bool HasClaimableReward(std::int32_t entityTemplateId, Common::DateTime currentTime) = 0;
};

}  // namespace Vevidu::Game
