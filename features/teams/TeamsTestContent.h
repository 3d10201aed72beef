#pragma once

#include <cstdint>
#include <vector>

#include "content/testing/TestContentPack.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {

// Small teams content for the teams feature's tests: coins (named "e_Coins",
// as the team service's payloads name them), the score
// currency, the teams feature (open while the flag "teams_on" is at least 1)
// and a global tuning whose team tuning charges 50 coins to create a team.
// `WithTeamTuning` and `WithCreateCost` take the tuning or its cost away.
struct TeamsTestContent {
  static constexpr std::int32_t Coins = KnownETs::Coins;
  static constexpr std::int32_t CreateCost = 50;
  static constexpr const char* TeamsFlag = "teams_on";

  struct Options {
    bool WithTeamTuning = true;
    bool WithCreateCost = true;
    // The minimum levels a team may ask for.
    std::vector<std::int32_t> Thresholds = {1};
  };
  static TestContentPack Pack(Options options);
  static TestContentPack Pack() { return Pack(Options{}); }
};

}  // namespace Vevidu::Game::Testing
