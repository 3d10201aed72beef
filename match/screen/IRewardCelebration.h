#pragma once

#include <cstdint>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The celebration of a reward of a resource, as the shop shows it after a
// purchase; the shop implements and installs it. Until one is installed a
// reward shows no celebration.
class IRewardCelebration {
 public:
  virtual ~IRewardCelebration() = default;
  // Completes when the celebration has closed.
  virtual Engine::Task<void> Display(std::int32_t resourceEtid, std::int32_t resourceAmt, bool isSystemDialog) = 0;

  static IRewardCelebration* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(IRewardCelebration* celebration);
};

}  // namespace Vevidu::Game
