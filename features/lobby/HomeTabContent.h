#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/lobby/BaseHomeTabContent.h"

namespace game {
class BaseEventReward;
class ModelEvent;
}  // namespace game

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class DailyTasksPill;
class FeatureTeaserHUD;
class HomeTabPrompts;
class LeagueHudButton;
class LobbyScrollerView;
class PiggyBankHUDButton;
class PlayerProfileWidget;
class RaceModeHUDButton;
class ResourceWidget;
class StateSwitch;
class TempleHudButton;
class TextLabel;
class TurnProgressChestView;

// The lobby's home tab: the match list with the carousel above it, the
// player's widgets and counters, the HUD elements of unlocked features and
// the teaser strip of the next ones to open, faded in at every display.
// Every display renders it all again, reports the tab as shown and, once per
// local day, reports a login day to the attribution SDK. Offer changes
// rebuild the offer button at once only while the tab is shown. When the
// lobby has shown it, its chain of automatic prompts pays pending event
// rewards and then offers at most one prompt.
class HomeTabContent : public BaseHomeTabContent {
  ENGINE_COMPONENT(HomeTabContent)
  ENGINE_REFS(BaseHomeTabContent, ProfileWidget, CoinWidget, CollectionLevelContainer, CollectionLevelResource,
              PlayerStatsButton, LobbyScrollerView, CarouselSlot, ChestButtonSwitch, ChestView, LTOContanier, VipSwitch,
              LeagueHudButton, TempleHudButton, DailyTasksPill, PiggyBankHudButton, RaceModeHudButton,
              NoAdsTextContainer, NoAdsTimerLabel, DailyLeaderboardPillContainer, TopHudStateSwitch,
              CosmeticsStateSwitch, CosmeticsGameCard, FeatureTeaserHUD, UnderFeatureBar, activeLTO_)
 public:
  static constexpr float tickRate = 1.0F;
  static constexpr const char* DailyLoginKey = "daily_adjust_login";
  // Its variant 0 offers the first no-ads bundle, any other the second.
  static constexpr const char* AdFreeBundleExperiment = "ad_free_bundle";
  // What the daily-leaderboard dialog last popped by itself at: turns recorded, weekly wins.
  static constexpr const char* DailyPopFlag = "DLB_daily_pop";
  static constexpr const char* WeeklyPopFlag = "DLB_weekly_pop";
  static constexpr std::int32_t DailyPopTurns = 12;
  static constexpr std::int32_t WeeklyPopWins = 5;
  // Real seconds after start-up before the daily-leaderboard dialog may pop by itself.
  static constexpr float DailyPopQuietSeconds = 60;
  // Seconds after each display before the teaser strip starts to fade in.
  static constexpr float TeaserFadeDelay = 0.3F;
  // Units between the teaser strip's top and the match list's bottom while the strip shows.
  static constexpr float TeaserListGap = 4;

  // A pending event reward, as the reward pops list it before paying.
  struct ScratchEventReward {
    const Services::Social::EventInstance* EventInstance = nullptr;
    // 1 for first place.
    std::int32_t Rank = 0;
    const game::BaseEventReward* EventReward = nullptr;
    // The final score on a daily or weekly board; 0 for a score event.
    std::int32_t Score = 0;
    bool IsDaily = false;
  };

  std::vector<Engine::Ref<PlayerProfileWidget>> ProfileWidget;
  Engine::Ref<ResourceWidget> CoinWidget;
  Engine::Ref<Engine::Node> CollectionLevelContainer;
  Engine::Ref<ResourceWidget> CollectionLevelResource;
  Engine::Ref<Engine::Node> PlayerStatsButton;
  Engine::Ref<Game::LobbyScrollerView> LobbyScrollerView;
  // Where the lobby carousel goes once it is built; empty until then.
  Engine::Ref<Engine::Node> CarouselSlot;
  Engine::Ref<StateSwitch> ChestButtonSwitch;
  Engine::Ref<TurnProgressChestView> ChestView;
  Engine::Ref<Engine::Node> LTOContanier;
  Engine::Ref<StateSwitch> VipSwitch;
  Engine::Ref<Game::LeagueHudButton> LeagueHudButton;
  Engine::Ref<Game::TempleHudButton> TempleHudButton;
  Engine::Ref<Game::DailyTasksPill> DailyTasksPill;
  Engine::Ref<PiggyBankHUDButton> PiggyBankHudButton;
  Engine::Ref<RaceModeHUDButton> RaceModeHudButton;
  Engine::Ref<Engine::Node> NoAdsTextContainer;
  Engine::Ref<TextLabel> NoAdsTimerLabel;
  Engine::Ref<Engine::Node> DailyLeaderboardPillContainer;
  Engine::Ref<StateSwitch> TopHudStateSwitch;
  Engine::Ref<StateSwitch> CosmeticsStateSwitch;
  Engine::Ref<Engine::Node> CosmeticsGameCard;
  // The next features to unlock, above the bottom rows; the match list makes room for it while it shows.
  Engine::Ref<Game::FeatureTeaserHUD> FeatureTeaserHUD;
  // The widgets of the row under the feature bar: they, and the match list's top, stand lower by as far as the
  // bar reaches below its one row.
  std::vector<Engine::Ref<Engine::Node>> UnderFeatureBar;

  void Init(TabButton& button) override;
  void Display() override;
  void Hide() override;
  void Subscribe() override;
  void Unsubscribe() override;
  // Pays pending event rewards, then offers at most one prompt. One chain at a time: a call while one runs (the
  // lobby shown again meanwhile) waits for it rather than paying or showing the same ends a second time.
  Engine::Task<void> PromptInterstitial() override;

  // Each pays what is pending and answers false, so the chain goes on.
  Engine::Task<bool> AutoPopHighScoreEventReward();
  Engine::Task<bool> AutoPopTotalScoreEventReward();
  Engine::Task<bool> AutoPopDailyLeaderboardReward();
  // True when it opened the daily-leaderboard dialog.
  bool AutoPopDailyLeaderboardDialog();
  // Null puts the game's own back; the caller keeps ownership.
  void SetPrompts(HomeTabPrompts* prompts) { prompts_ = prompts; }
  const std::vector<ScratchEventReward>& ScratchEventRewards() const { return scratchEventRewards_; }

  void Render();
  void RenderAdFreeTime();
  void RenderTopLeft();
  void RenderTile();
  void RenderLTO();
  void RenderBottomLeftPills();
  void RenderFeatureTeasers();
  void TryFireDailyLoginEvent();
  void OnLTOUpdateEvent(game::ModelEvent& event);

  void OnNewGameClicked();
  void OnPlayerStatsClicked();
  void OnSettingsClicked();
  void OnVipClicked();
  void OnFindPlayerClicked();
  void OnTileClicked();
  void OnAdsFreeClicked();
  void OnPrizeWheelHudPillClicked();

  Engine::Node* ActiveLTO() const { return activeLTO_.Get(); }
  // Whole days from 2025-01-01 local to that local time, the fraction dropped.
  static std::int32_t LoginDayIndex(const Common::DateTime& localNow);

 protected:
  void OnUpdate() override;

 private:
  enum class ScoreEventKind { HighScore, TotalScore };

  HomeTabPrompts& Prompts() const;
  void FitListAboveTeasers();
  void KeepClearOfFeatureBar();
  Engine::Task<void> RunPromptChain();
  bool PromptSkipItOrPlanner();
  Engine::Task<void> PromptTheOthers();
  Engine::Task<bool> AutoPopScoreEventReward(ScoreEventKind kind);
  // The event of a pending state when it has ended and its board could be had; null otherwise.
  Engine::Task<const Services::Social::EventInstance*> EndedEventWithLeaderboard(std::int64_t eventId);
  Engine::Task<void> ListDailyLeaderboardRewards(std::vector<std::int64_t> eventIds, bool isDaily);

  Engine::Ref<Engine::Node> activeLTO_;
  HomeTabPrompts* prompts_ = nullptr;
  std::vector<ScratchEventReward> scratchEventRewards_;
  std::optional<Engine::Task<void>> chain_;
  // The match list's bottom edge as built, under the teaser strip's room.
  std::optional<float> listBottom_;
  // How far the row under the bar and the list's top stand lowered now.
  float barDrop_ = 0;
  float lastTick_ = 0;
  bool subscribed_ = false;
  bool listInitialized_ = false;
};

}  // namespace Vevidu::Game
