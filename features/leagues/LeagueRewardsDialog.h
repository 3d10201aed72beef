#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/leagues/LeagueReward.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class LeagueDivisionPyramidView;
class LeagueLeaderboardCell;
class LeagueListView;

class LeagueRewardsDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Leagues/LeagueRewardsDialogVariant";

  LeagueRewardsDialogParams(Services::Social::LeagueReward reward, std::shared_ptr<Engine::Promise<bool>> promise,
                            bool openLeagueDialogOnClose)
      : Promise(std::move(promise)), RewardTier(std::move(reward)), OpenLeagueDialogOnClose(openLeagueDialogOnClose) {
    AssetName = Asset;
  }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  Services::Social::LeagueReward RewardTier;
  // Set by the between-matches opener: the lobby moves to its leagues tab on close.
  bool OpenLeagueDialogOnClose = false;
};

// The end of a league season in up to five slides: the outcome with the tier
// ladder, the final table with its podium, the closed chest, the opened chest
// with what the claim granted, and the next season. The chest tap claims the
// season through its command, which pays a season once however often it is
// tapped; leaving the reward slides marks the result seen on the service. A
// season left before the claim stays unclaimed and is offered again. Closing
// always answers true.
class LeagueRewardsDialog : public BaseDialog {
  ENGINE_COMPONENT(LeagueRewardsDialog)
  ENGINE_REFS(BaseDialog, LeaderboardContents, FirstPlaceListItem, SecondPlaceListItem, ThirdPlaceListItem, Canvases,
              IntroCanvas, FinalLeaderboardCanvas, RewardPreviewCanvas, RewardDetailsCanvas, NextSeasonCanvas,
              PromotedState, DemotedState, StayState, DivisionsView, RewardClosedChest, RewardOpenedChest, Rewards,
              Confetti)
 public:
  static constexpr const char* ChestFolder = "UI/Leagues/Chests/";
  static constexpr const char* IntroSound = "DailyPuzzleCollect";
  static constexpr const char* ClaimSound = "CashRegister";
  static constexpr float FadeSeconds = 0.5F;

  static Engine::Task<bool> Display(Services::Social::LeagueReward details, bool openLeagueDialogOnClose);

  void Show() override;
  void Close() override;

  void OnIntroContinueClicked();
  void OnLeaderboardSlideContinueClicked();
  void OnTapRewardChest();
  void OnRewardsNextClicked();
  void OnNextSeasonOkClicked() { Close(); }

  bool HasLeaderboard() const { return hasLeaderboard_; }
  std::int32_t MyScore() const { return myScore_; }
  // The loading has finished and the intro is on its way in.
  bool Loaded() const { return loaded_; }

  Engine::Ref<LeagueListView> LeaderboardContents;
  Engine::Ref<LeagueLeaderboardCell> FirstPlaceListItem;
  Engine::Ref<LeagueLeaderboardCell> SecondPlaceListItem;
  Engine::Ref<LeagueLeaderboardCell> ThirdPlaceListItem;
  std::vector<Engine::Ref<Engine::CanvasGroup>> Canvases;
  Engine::Ref<Engine::CanvasGroup> IntroCanvas;
  Engine::Ref<Engine::CanvasGroup> FinalLeaderboardCanvas;
  Engine::Ref<Engine::CanvasGroup> RewardPreviewCanvas;
  Engine::Ref<Engine::CanvasGroup> RewardDetailsCanvas;
  Engine::Ref<Engine::CanvasGroup> NextSeasonCanvas;
  Engine::Ref<Engine::Node> PromotedState;
  Engine::Ref<Engine::Node> DemotedState;
  Engine::Ref<Engine::Node> StayState;
  Engine::Ref<LeagueDivisionPyramidView> DivisionsView;
  Engine::Ref<Engine::Image> RewardClosedChest;
  Engine::Ref<Engine::Image> RewardOpenedChest;
  std::vector<Engine::Ref<ChestOpenedRewardItem>> Rewards;
  Engine::Ref<Engine::Node> Confetti;

 private:
  void Init(const std::shared_ptr<LeagueRewardsDialogParams>& parameters);
  Engine::Task<void> BeginLoad();
  Engine::Task<void> LoadFinalLeaderboard();
  void SetRewardChestIcon(const Services::Social::EventRewardTier& rewardTier);
  void BeginIntroNextSlide();
  void BeginLeaderboardNextSlide();
  Engine::Task<void> BeginClaimChest();
  void OnRewardsNextClickedAsync();
  Engine::Task<void> AnimateNextSeason();
  void MarkSeen();

  std::shared_ptr<LeagueRewardsDialogParams> parameters_;
  const Services::Social::LeagueReward* performance_ = nullptr;
  bool hasLeaderboard_ = false;
  std::int32_t myScore_ = 0;
  bool didClaimReward_ = false;
  bool loaded_ = false;
  // Keeps the ad bar down while the season's result covers the game.
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game
