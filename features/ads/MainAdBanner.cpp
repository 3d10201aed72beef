/*
 * Keeps the ad bar in step with suppression, pacing and the ad-free date. Commands, suppression
 * writes and direct requests all lead to AdjustFeatureVisibility, which compares the wanted state
 * with isVisible_ and calls the ad manager only when they differ. A finished load takes a separate
 * path, since it can arrive after the bar was hidden.
 */
#include "features/ads/MainAdBanner.h"

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Clock.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/PlayerAdPrompt.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<MainAdBanner*> MainAdBanner::Create(AdMediationManager& ads, std::unique_ptr<MainAdBanner>& owner) {
  // The assignment destroys a banner held before, and its destructor destroys the ad. Initialize
  // must come after that, or its render request would be undone.
  owner = std::make_unique<MainAdBanner>(ads);
  owner->Initialize();
  if (UIManager* ui = UIManager::Installed()) ui->SetMainAdBanner(owner.get());
  return Engine::Task<MainAdBanner*>::FromResult(owner.get());
}

MainAdBanner::MainAdBanner(AdMediationManager& ads) : ads_(ads) {
  bannerLoaded_ = ads_.BannerAdLoaded.Subscribe([this] { OnBannerAdLoaded(); });
}

MainAdBanner::~MainAdBanner() {
  // Clears only its own registration, as another banner may have taken the place since.
  if (UIManager* ui = UIManager::Installed(); ui != nullptr && ui->MainAdBanner() == this) ui->SetMainAdBanner(nullptr);
  isVisible_ = false;
  ads_.DestroyBannerAd();
  Unsubscribe();
}

void MainAdBanner::Initialize() {
  AdjustFeatureVisibility();
  Subscribe();
}

bool MainAdBanner::IsOnScreen() const { return isVisible_ && ads_.IsBannerOnScreen(); }

void MainAdBanner::SetSuppress(bool suppress) {
  isSupressed_ = suppress;
  AdjustFeatureVisibility();
}

void MainAdBanner::AdjustFeatureVisibility() {
  if (isSupressed_) {
    HideIfShown();
    return;
  }
  const bool show = ShouldShowNow();
  if (show && !isVisible_) {
    isVisible_ = true;
    ads_.RenderBannerAd();
  } else if (!show && isVisible_) {
    isVisible_ = false;
    ads_.HideBannerAd();
  }
}

bool MainAdBanner::ShouldShowNow() {
  // Without a player or tuning the answer is no, which also takes down a bar that is up.
  Player* player = GameState::Player();
  if (player == nullptr) return false;
  const game::AdTuningComponent* tuning = player->AdBarTuning();
  if (tuning == nullptr) return false;
  const ITimeManager* time = ServiceLocator::Time();
  const Common::DateTime now =
      time != nullptr ? time->GameTime() : Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow());
  const bool pacing = PlayerAdPrompt::ShouldShow(*player, *tuning, KnownETs::MainAdBarEtid, now,
                                                 Engine::Clock::Main().RealtimeSinceStartup())
                          .ShouldShow;
  // At the very instant of the ad-free date the bar may show again.
  const game::Player& record = player->Record();
  const bool adFree = record.has_ad_free_date() && game::ToDateTime(record.ad_free_date()) > now;
  return pacing && !adFree;
}

void MainAdBanner::HideIfShown() {
  if (!isVisible_) return;
  isVisible_ = false;
  ads_.HideBannerAd();
}

void MainAdBanner::OnBannerAdLoaded() {
  // HideIfShown would do nothing here, because isVisible_ is already false under suppression; the
  // manager has to be told directly.
  if (isSupressed_) ads_.ForceHideBannerAd();
}

void MainAdBanner::OnCommandProcessed(game::ModelEvent& /*event*/) { AdjustFeatureVisibility(); }

void MainAdBanner::Subscribe() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  game::SubscribeCommandProcessedModelEvent(*player, {this, &MainAdBanner::OnCommandProcessed});
  subscribedPlayer_ = player;
}

void MainAdBanner::Unsubscribe() {
  // The remembered player may be gone, so its pointer is only compared until it proves to be the
  // current one.
  if (subscribedPlayer_ != nullptr && GameState::Player() == subscribedPlayer_)
    game::UnsubscribeCommandProcessedModelEvent(*subscribedPlayer_, {this, &MainAdBanner::OnCommandProcessed});
  subscribedPlayer_ = nullptr;
}

}  // namespace Vevidu::Game
