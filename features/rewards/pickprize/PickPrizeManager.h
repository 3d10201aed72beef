#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/minigames/player_minigames.pb.h"
#include "game/minigames/tuning_pick_prize.pb.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_grants.pb.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

class Player;

// Pick-a-prize outside its screen: the player's run record and its renewal at
// the end of a cooldown, the prices, the seeded tile assignment and jackpot
// peek, and the pick, retry, play-again and exit flows. Keeps nothing of its
// own: the record is the player's `pick_prize_states` entry and every change
// goes through the four commands. Reads the game clock.
class PickPrizeManager {
 public:
  static constexpr std::int32_t FeatureEtid = KnownETs::FeaturePickPrize;
  static constexpr std::int32_t RetryCurrencyEtid = KnownETs::Coins;
  static constexpr std::int32_t PlayAgainCurrencyEtid = KnownETs::ResourceEventTicket;
  static constexpr const char* ScreenId = "PickPrize";

  // The landing dialog's part of BeginPlay, filled by the dialogs: whether
  // the dialog was seen for a run id, and its display, true to go on.
  struct LandingDialog {
    std::function<bool(std::int64_t runId)> HasSeen;
    std::function<Engine::Task<bool>()> Display;
  };

  // The service's instance; a plain one (without the landing dialog) when none is installed.
  static const PickPrizeManager& Installed();

  bool IsUnlocked() const;
  const game::EntityTemplate* GetEntityTemplate() const;
  // The feature's tuning in the player's content; the empty one when missing.
  static const game::PickPrizeComponent& Component(Player& player);

  // The current player's record as of now, renewed but never stored, so an
  // ended cooldown shows the run that the next command will store.
  game::PickPrizeState GetState() const;
  // The same, stored into that player's map.
  game::PickPrizeState& GetState(Player& player) const { return GetState(FeatureEtid, player, false); }
  // The lookup with renewal inside a command: a record whose cooldown has
  // ended, or any record when `playAgain`, is replaced by the next run's,
  // which is stored.
  static game::PickPrizeState& GetState(std::int32_t etid, Player& player, bool playAgain);

  bool IsComplete() const;
  std::int32_t GetRetryCoinCost() const;
  std::int32_t GetPlayAgainCoinCost() const;

  // Stage index to tile style of the current run, or of the next when `next`.
  std::map<std::int32_t, std::int32_t> GetStageTileEtids(bool next) const;
  // The tile of a stage in the current run; 0 for none.
  std::int32_t GetTileReward(std::int32_t stage) const;
  // Stage index to the reward shown in advance on its jackpot stages.
  std::map<std::int32_t, game::Grant> GetJackpotPeekRewards(bool next) const;

  // The same views for a given player and record: the commands' form.
  static std::map<std::int32_t, std::int32_t> StageTileEtids(Player& player, const game::PickPrizeState& state,
                                                             bool next);
  static std::map<std::int32_t, game::Grant> JackpotPeekRewards(Player& player, const game::PickPrizeState& state,
                                                                bool next);
  // The seed of a run's seeded draws: the low 32 bits of its id, + 1 for the next run.
  static std::int32_t Seed(std::int64_t runId, bool next);

  // Plays the current stage; entry 0 is the pick (absent: the run is lost),
  // the others are the remaining cards in display order.
  Engine::Task<std::vector<std::optional<game::Grant>>> PickNextReward() const;
  // False, with nothing enqueued, when the player cannot pay.
  Engine::Task<bool> Retry(std::int32_t coinCost) const;
  Engine::Task<bool> PlayAgain(std::int32_t ticketCost) const;
  Engine::Task<void> Exit() const;
  // Landing dialog when needed, analytics, then the screen.
  Engine::Task<void> BeginPlay(std::string source) const;

  void SetLandingDialog(LandingDialog landing) { landing_ = std::move(landing); }

 private:
  LandingDialog landing_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
