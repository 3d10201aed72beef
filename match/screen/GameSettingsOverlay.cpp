/*
 * Shows a panel of three switches and suspends the caller until it is closed. Show copies the
 * stored preferences into the switches, then waits on a promise that Close fulfils; IsOpen is true
 * for as long as that promise exists. Each toggle handler decides from the stored preference, not
 * from the switch's state, then stores the opposite value and sets the switch to match.
 */
#include "match/screen/GameSettingsOverlay.h"

#include <limits>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

// Zero counts as off and a partial level such as 0.3 as on, so toggling 0.3 stores 0 and toggling
// again stores 1, not 0.3.
bool Audible(float volume) { return volume > std::numeric_limits<float>::denorm_min(); }

void SetSwitch(StateSwitch* stateSwitch, bool on) {
  if (stateSwitch != nullptr) stateSwitch->SetState(on ? GameSettingsOverlay::On : GameSettingsOverlay::Off);
}

void PlayHaptics(HapticsExpression expression) {
  if (HapticsManager* haptics = ServiceLocator::Haptics()) haptics->PlayExpression(expression);
}

}  // namespace

Engine::Task<void> GameSettingsOverlay::Show() {
  if (container) container->SetActive(true);
  if (PlayerPreferencesManager* preferences = PlayerPreferencesManager::Installed()) {
    SetSwitch(MusicSwitch.Get(), Audible(preferences->MusicVolume()));
    SetSwitch(SfxSwitch.Get(), Audible(preferences->SoundVolume()));
    SetSwitch(HapticsSwitch.Get(), preferences->HapticsEnabled());
  }
  // Made anew for each showing and before the wait, since Close does nothing while there is no
  // promise.
  closePromise_.emplace();
  Engine::Task<bool> closed = closePromise_->GetTask();
  co_await closed;
  closePromise_.reset();
  if (container) container->SetActive(false);
}

void GameSettingsOverlay::Close() {
  if (closePromise_) closePromise_->TrySetResult(true);
}

void GameSettingsOverlay::OnMusicToggled() {
  PlayerPreferencesManager* preferences = PlayerPreferencesManager::Installed();
  if (preferences == nullptr) return;
  const bool on = !Audible(preferences->MusicVolume());
  preferences->SetMusicVolume(on ? 1.0F : 0.0F);
  SetSwitch(MusicSwitch.Get(), on);
}

void GameSettingsOverlay::OnSfxToggled() {
  PlayerPreferencesManager* preferences = PlayerPreferencesManager::Installed();
  if (preferences == nullptr) return;
  const bool on = !Audible(preferences->SoundVolume());
  preferences->SetSoundVolume(on ? 1.0F : 0.0F);
  SetSwitch(SfxSwitch.Get(), on);
}

void GameSettingsOverlay::OnHapticsToggled() {
  PlayerPreferencesManager* preferences = PlayerPreferencesManager::Installed();
  if (preferences == nullptr) return;
  if (preferences->HapticsEnabled()) {
    // Played before the switch-off, so that it is still felt.
    PlayHaptics(HapticsExpression::NotificationFailure);
    preferences->SetHapticsEnabled(false);
    SetSwitch(HapticsSwitch.Get(), false);
  } else {
    // Enabled first, mirroring the branch above, so that the pulse plays with haptics already on.
    preferences->SetHapticsEnabled(true);
    PlayHaptics(HapticsExpression::NotificationSuccess);
    SetSwitch(HapticsSwitch.Get(), true);
  }
}

}  // namespace Vevidu::Game
