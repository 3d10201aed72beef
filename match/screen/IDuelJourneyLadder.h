#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/competitions/player_ladders.pb.h"

namespace Vevidu::Game {

// The duel-journey ladder, as far as the match-end panel shows it and leads
// on from it. The ladders subsystem implements it.
class IDuelJourneyLadder {
 public:
  virtual ~IDuelJourneyLadder() = default;

  // The one the screens use when none is set on them; null until the ladders feature installs one.
  static IDuelJourneyLadder* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(IDuelJourneyLadder* installed);

  // The ladder state of the current event.
  virtual const game::DuelJourneyLocalState& GetState() const = 0;
  virtual std::int32_t GetTotalLives() const = 0;
  // The number of levels of the event's ladder.
  virtual std::int32_t GetLevelCount() const = 0;
  // Not yet claimed, and the progress has reached the last level.
  virtual bool CanClaimRewards() const = 0;
  // The asset path of the boss's portrait; empty without a boss.
  virtual std::string GetBossViewIcon() const = 0;
  // Creates the local match of the next level; whether it did.
  virtual Engine::Task<bool> BeginDuelsJourneyMatch(std::int32_t levelIndex, bool winningDevGame,
                                                    bool losingDevGame) = 0;
  // Claims the ladder reward with its own dialogs and grants.
  virtual Engine::Task<void> ClaimRewards(bool force) = 0;
  // Offers to revive the ladder or give up; completes when it closes.
  virtual Engine::Task<void> DisplayOutOfLivesDialog() = 0;
};

}  // namespace Vevidu::Game
