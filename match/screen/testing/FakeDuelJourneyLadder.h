#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/competitions/player_ladders.pb.h"
#include "match/screen/IDuelJourneyLadder.h"

namespace Vevidu::Game::Testing {

// A duel-journey ladder whose state the test sets; it records the matches
// begun, the claims and the out-of-lives dialogs, which revive it to
// `livesAfterDialog`. Use it for the match-end ladder panel.
class FakeDuelJourneyLadder : public IDuelJourneyLadder {
 public:
  const game::DuelJourneyLocalState& GetState() const override { return state; }
  std::int32_t GetTotalLives() const override { return state.lives_total(); }
  std::int32_t GetLevelCount() const override { return levels; }
  bool CanClaimRewards() const override { return !state.rewards_claimed() && state.progress() >= levels; }
  std::string GetBossViewIcon() const override { return ""; }
  Engine::Task<bool> BeginDuelsJourneyMatch(std::int32_t levelIndex, bool winning, bool losing) override {
    begun.push_back({levelIndex, winning, losing});
    return Engine::Task<bool>::FromResult(beginSucceeds);
  }
  Engine::Task<void> ClaimRewards(bool force) override {
    claimed.push_back(force);
    return Engine::CompletedTask();
  }
  Engine::Task<void> DisplayOutOfLivesDialog() override {
    ++outOfLivesShown;
    state.set_lives_left(livesAfterDialog);
    return Engine::CompletedTask();
  }

  game::DuelJourneyLocalState state;
  std::int32_t levels = 7;
  bool beginSucceeds = true;
  std::int32_t livesAfterDialog = 0;
  struct Begin {
    std::int32_t levelIndex;
    bool winning;
    bool losing;
  };
  std::vector<Begin> begun;
  std::vector<bool> claimed;
  int outOfLivesShown = 0;
};

}  // namespace Vevidu::Game::Testing
