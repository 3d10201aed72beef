#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The notice of achievements scored during a match, in its least form until
// the achievements screens exist: the achievements manager queues what was
// scored, and Display tells the player in an alert and empties the queue.
class AchievementsNotificationDialog {
 public:
  static void Queue(std::int32_t achievementId);
  static bool ShouldDisplay();
  static Engine::Task<bool> Display();
  static const std::vector<std::int32_t>& Pending();
  static void Clear();
};

}  // namespace Vevidu::Game
