#pragma once

#include <cstdint>

#include "common/time/DateTime.h"

namespace Vevidu::Game {

class Player;

// The window that the starter bundle and low gems prompts share: a counter
// of prompts shown and the time the window began. Each showing counts
// itself; the interstitial planner asks whether another prompt may come.
class OfferPromptWindow {
 public:
  static constexpr const char* PromptCounter = "lg_sb_prompt";
  static constexpr const char* WindowTimer = "lg_sb_timer";
  static constexpr std::int32_t PromptsPerWindow = 3;
  static constexpr double WindowHours = 24;

  // Counts one showing: inside a running window the counter goes up by one,
  // else a new window starts at now with the counter at 1. Nobody waits.
  static void RecordPrompt();
  // Fewer than three prompts so far, or a window at least 24 hours old.
  static bool AllowsAnotherPrompt(const Player& player, Common::DateTime now);
};

}  // namespace Vevidu::Game
