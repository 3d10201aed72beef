#pragma once

#include <cstdint>
#include <string>

#include "game/competitions/player_ladders.pb.h"
#include "match/screen/IDuelJourneyConcedeDialog.h"
#include "match/screen/IDuelJourneyLadder.h"

namespace Vevidu::Game {

// What the match screens ask of the journey: the concede question before a
// ladder match is left, and the ladder the match-end panel shows and leads
// on from. Each call goes to the journey manager of the moment.
class DuelJourneyMatchScreenLink : public IDuelJourneyConcedeDialog, public IDuelJourneyLadder {
 public:
  // Makes this the one the match screens use.
  static void Install();

  Engine::Task<bool> Display() override;

  const game::DuelJourneyLocalState& GetState() const override;
  std::int32_t GetTotalLives() const override;
  std::int32_t GetLevelCount() const override;
  bool CanClaimRewards() const override;
  std::string GetBossViewIcon() const override;
  Engine::Task<bool> BeginDuelsJourneyMatch(std::int32_t levelIndex, bool winningDevGame, bool losingDevGame) override;
  Engine::Task<void> ClaimRewards(bool force) override;
  Engine::Task<void> DisplayOutOfLivesDialog() override;

 private:
  // The manager hands out copies; the panel reads a reference.
  mutable game::DuelJourneyLocalState state_;
};

}  // namespace Vevidu::Game
