#pragma once

#include <cstdint>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The celebration of a reward of a resource, as the shop shows it after a
// purchase; the shop interface implements it.
class IRewardCelebration {
 public:
  virtual ~IRewardCelebration() = default;
  // Completes when the celebration has closed.
  virtual Engine::Task<void> Display(std::int32_t resourceEtid, std::int32_t resourceAmt, bool isSystemDialog) = 0;
};

}  // namespace Vevidu::Game
