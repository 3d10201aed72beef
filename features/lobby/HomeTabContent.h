#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/scene/Ref.h"
#include "features/lobby/BaseHomeTabContent.h"

namespace game {
class ModelEvent;
}

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class DailyTasksPill;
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
// player's widgets and counters and the HUD elements of unlocked features.
// Every display renders it all again, reports the tab as shown and, once per
// local day, reports a login day to the attribution SDK. Offer changes
// rebuild the offer button at once only while the tab is shown.
class HomeTabContent : public BaseHomeTabContent {
  ENGINE_COMPONENT(HomeTabContent)
  ENGINE_REFS(BaseHomeTabContent, ProfileWidget, CoinWidget, CollectionLevelContainer, CollectionLevelResource,
              PlayerStatsButton, LobbyScrollerView, CarouselSlot, ChestButtonSwitch, ChestView, LTOContanier, VipSwitch,
              LeagueHudButton, TempleHudButton, DailyTasksPill, PiggyBankHudButton, RaceModeHudButton,
              NoAdsTextContainer, NoAdsTimerLabel, DailyLeaderboardPillContainer, TopHudStateSwitch,
              CosmeticsStateSwitch, CosmeticsGameCard, activeLTO_)
 public:
  static constexpr float tickRate = 1.0F;
  static constexpr const char* DailyLoginKey = "daily_adjust_login";
  // Its variant 0 offers the first no-ads bundle, any other the second.
  static constexpr const char* AdFreeBundleExperiment = "ad_free_bundle";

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

  void Init(TabButton& button) override;
  void Display() override;
  void Hide() override;
  void Subscribe() override;
  void Unsubscribe() override;

  void Render();
  void RenderAdFreeTime();
  void RenderTopLeft();
  void RenderTile();
  void RenderLTO();
  void RenderBottomLeftPills();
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
  Engine::Ref<Engine::Node> activeLTO_;
  float lastTick_ = 0;
  bool subscribed_ = false;
  bool listInitialized_ = false;
};

}  // namespace Vevidu::Game
