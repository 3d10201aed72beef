/*
 * Declares the over dialog and the parameters that carry a board's final result to it. The
 * parameters hold the promise from Display until Show, where the dialog takes its own reference
 * for Close. Rank counts from 0 throughout, so 0 is first place, and its default of -1 stands for
 * no position.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/competitions/tuning_events.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class DailyLeaderboardCellView;
class StateSwitch;

class DailyLeaderboardOverDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/RankingOverDialog";
  DailyLeaderboardOverDialogParameters(std::shared_ptr<Engine::Promise<bool>> promise, bool isDaily,
                                       game::BaseEventReward rewardTier, std::int32_t rank, std::int32_t score,
                                       game::DailyLeaderboardType dailyLeaderboardType)
      : Promise(std::move(promise)),
        IsDaily(isDaily),
        RewardTier(std::move(rewardTier)),
        Rank(rank),
        Score(score),
        DailyLeaderboardType(dailyLeaderboardType) {
    // The base class's asset name selects the prefab path, so it must be set before the parameters
    // reach the UI manager.
    AssetName = Asset;
  }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  bool IsDaily = true;
  game::BaseEventReward RewardTier;
  // The final position from 0.
  std::int32_t Rank = -1;
  std::int32_t Score = 0;
  game::DailyLeaderboardType DailyLeaderboardType = game::DailyLeaderboardType_Wins;
};

// The first step of a board's reward sequence: the player's final row
// (medal, profile, score and tier). Closing it lets the sequence go on.
class DailyLeaderboardOverDialog : public BaseDialog {
  ENGINE_COMPONENT(DailyLeaderboardOverDialog)
  ENGINE_REFS(BaseDialog, LeaderboardCellView, DailySwitch)
 public:
  // Render tests both references before using them, so a layout without one of them still shows
  // the rest.
  Engine::Ref<Vevidu::Game::DailyLeaderboardCellView> LeaderboardCellView;
  Engine::Ref<StateSwitch> DailySwitch;

  static Engine::Task<bool> Display(bool isDaily, game::BaseEventReward rewardTier, std::int32_t rank,
                                    std::int32_t score, game::DailyLeaderboardType dailyLeaderboardType);

  void Show() override;
  void Close() override;

 private:
  void Render();

  std::shared_ptr<DailyLeaderboardOverDialogParameters> _parameters;
  // Null until Show has run with parameters of the right type; a Close before that completes
  // nothing.
  std::shared_ptr<Engine::Promise<bool>> _promise;
};

}  // namespace Vevidu::Game
