#pragma once

#include <cstdint>

#include "content/testing/TestContentPack.h"

namespace Vevidu::Game::Testing {

// The events content plus the daily leaderboards (open while the flag
// "daily_on" is at least 1): daily cycles HighScore, TotalScore, Wins;
// weekly cycles Wins, TotalScore; a day's and a week's board last 86400 and
// 604800 seconds; daily tiers 1, 2-3 and 5 onwards paying
// 100, 50 and 5 coins; weekly tiers 1 and 2-10 paying 500 and 100; up to 5
// bots, new-player estimates 1000 (total), 300 (high score) and 60 (best
// turn), bot minimums 50 (total) and 40 (high score), refreshes of 30 to 90 s.
struct DailyLeaderboardTestContent {
  static constexpr const char* DailyFlag = "daily_on";
  static TestContentPack Pack();
};

}  // namespace Vevidu::Game::Testing
