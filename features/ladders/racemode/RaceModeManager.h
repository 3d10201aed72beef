#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "features/ladders/racemode/RaceModeRound.h"
#include "game/competitions/player_ladders.pb.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "match/play/IRaceModeScore.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class Player;

// Race mode's entry point: picks the config that applies now, decides which
// race record is current and starts rounds. It keeps nothing of its own;
// every change to the record is one of the race commands, or a match's
// resolution, which adds the match's race points.
class RaceModeManager : public IRaceModeScore {
 public:
  // The social service's bot players, drawn from at a round start.
  using BotPool = std::function<std::vector<std::int64_t>()>;

  static constexpr const char* MatchEndLastFlag = "RaceModeMatchEndLast";
  // The race points of a finished match: each match counts, a win most.
  static constexpr std::int32_t WinPoints = 3;
  static constexpr std::int32_t DrawPoints = 2;
  static constexpr std::int32_t LossPoints = 1;

  // Without a pool, the social manager's bots (none while it has none).
  explicit RaceModeManager(BotPool botPool = {});

  void Init() {}

  bool IsUnlocked() const;
  bool IsActive() const;
  bool IsRoundActive() const;

  // The config at `index`, else the first; null when the content has none.
  const game::RaceModeConfig* GetConfig(std::int32_t index) const;
  // The config of the current record.
  const game::RaceModeConfig* GetConfig() const;
  // The first config, in list order, that applies now to the player (the
  // current one by default); -1 for none.
  std::int32_t GetConfigIndex() const;
  std::int32_t GetConfigIndex(Player& player) const;

  // The current record, never stored: the saved one when it is still
  // current, else a fresh one for the config that applies now.
  game::RaceModeState GetState() const;
  // The player's current record for a command to change: a stale one is
  // replaced by the fresh one in the record.
  game::RaceModeState& GetState(Player& player) const;
  // The rules of a record for the current player at the game clock.
  RaceModeRound Round(const game::RaceModeState& state) const;
  RaceModeRound Round() const { return Round(GetState()); }

  std::vector<std::int64_t> BotPlayerIds() const;

  Engine::Task<void> StartNewRace();
  // The race dialogs in order: the start dialog while no round runs, then
  // the race dialog; after a claim, the start dialog of the next tier.
  Engine::Task<void> OpenDialog();
  void SetScore(Player& player, std::int32_t score) const;
  void IncScore(Player& player, std::int32_t amt) const;
  // Whether the match end shows the race: online matches with a game state
  // while the round runs, and once after the match that won it.
  bool ShowMatchEndProgress(const Services::Social::Match& match) const;
  // The matches that count are those whose end shows the race: online ones
  // with a game state, while the round runs.
  void AddMatchScore(Player& player, const Services::Social::Match& match, bool won, bool draw) override;
  // The match-end widget, where ShowMatchEndProgress says the end shows the race.
  bool PlaceMatchEndProgress(const Services::Social::Match& match, Engine::Node& slot) override;
  Engine::Task<void> AnimateMatchEndProgress(Engine::Node& slot) override;

 private:
  bool CanUseExistingState(const game::RaceModeState& state, std::int32_t configIndex) const;

  BotPool botPool_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
