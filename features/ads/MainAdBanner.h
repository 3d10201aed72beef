#pragma once

#include <memory>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "ui/core/IAdBanner.h"

namespace game {
class ModelEvent;
}

namespace Vevidu::Game {

class AdMediationManager;
class Player;

// The one component that decides whether the ad bar is up: the bar's pacing,
// the player's ad-free date and a suppression switch that full-screen
// dialogs hold. It tells the ad manager only about changes, and evaluates at
// start, after every processed player command, whenever the switch is
// written and on request; there is no timer. The ad manager must outlive it.
class MainAdBanner final : public IAdBanner {
 public:
  static constexpr const char* PlacementId = "MainAdBar";

  // Makes and initialises the banner into `owner`, replacing what it held,
  // and hands it to the installed UI manager.
  static Engine::Task<MainAdBanner*> Create(AdMediationManager& ads, std::unique_ptr<MainAdBanner>& owner);

  explicit MainAdBanner(AdMediationManager& ads);
  ~MainAdBanner() override;
  MainAdBanner(const MainAdBanner&) = delete;
  MainAdBanner& operator=(const MainAdBanner&) = delete;

  // Evaluates once and subscribes to the current player's processed commands.
  void Initialize();
  void AdjustFeatureVisibility();
  bool IsVisible() const override { return isVisible_; }
  bool IsOnScreen() const override;
  bool Suppress() const override { return isSupressed_; }
  // Evaluates at once, also when the value does not change.
  void SetSuppress(bool suppress) override;
  // Hides without touching the switch, so the next evaluation may bring the bar back.
  void HideIfShown() override;
  void ShowIfRequried() override { AdjustFeatureVisibility(); }
  void OnBannerAdLoaded();
  void OnCommandProcessed(game::ModelEvent& event);

 private:
  bool ShouldShowNow();
  void Subscribe();
  void Unsubscribe();

  AdMediationManager& ads_;
  Player* subscribedPlayer_ = nullptr;
  Engine::Subscription bannerLoaded_;
  bool isVisible_ = false;
  bool isSupressed_ = false;
};

}  // namespace Vevidu::Game
