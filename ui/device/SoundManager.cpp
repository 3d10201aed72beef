/*
 * Sits between the game and the engine's main audio, reading volumes from the preferences at the
 * moment they are needed rather than keeping copies. Init sets up the music and mute
 * subscriptions, and TearDown ends them but leaves delayed clips pending. Those still play as long
 * as the manager exists.
 */
#include "ui/device/SoundManager.h"

#include <optional>
#include <utility>

#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/core/Logger.h"
#include "ui/device/MuteSwitchDetectorKestrowWrapper.h"
#include "ui/device/PlayerPreferencesManager.h"

namespace Vevidu::Game {

namespace {

void LogMissingMuteDetector() {
  Engine::Logger::Get("Vevidu.Game.SoundManager")
      .Error(
          "The mute detector is not configured in the scene bindings: add its asset to the main scene and link it "
          "in the scene bindings, or device mute functionality will not work");
}

}  // namespace

SoundManager::SoundManager(PlayerPreferencesManager& preferences, MuteDetectorLookup muteDetector)
    : preferences_(preferences), muteDetector_(std::move(muteDetector)), self_(std::make_shared<SoundManager*>(this)) {}

SoundManager::~SoundManager() = default;

void SoundManager::Init() {
  // Applied once by hand because the signal reports only later sets.
  ApplyMusicVolume();
  // The reported value is ignored and the store read again, which works because the setter stores
  // before it raises.
  musicVolumeSubscription_ = preferences_.OnMusicVolumeChanged.Subscribe([this](float) { ApplyMusicVolume(); });
  MuteSwitchDetectorKestrowWrapper* wrapper = FindMuteDetector();
  if (wrapper == nullptr) {
    LogMissingMuteDetector();
    // The music subscription is already in place, so without a wrapper only the mute relay is
    // missing.
    return;
  }
  muteSubscription_ =
      wrapper->OnDeviceMuteStateChanged.Subscribe([this](bool muted) { OnDeviceMuteStateChanged.Raise(muted); });
}

void SoundManager::TearDown() {
  musicVolumeSubscription_.Reset();
  muteSubscription_.Reset();
}

void SoundManager::PlayClip(const std::string& clipName, float delay, const std::string& variationName) {
  if (delay <= 0) {
    PlayNow(clipName, variationName);
    return;
  }
  std::weak_ptr<SoundManager*> weak = self_;
  Engine::Tweens::DelayedCall(
      delay,
      [weak, clipName, variationName] {
        // The lock fails once the manager is destroyed, and the clip is dropped.
        if (const auto self = weak.lock()) (*self)->PlayNow(clipName, variationName);
      },
      Engine::TimeBase::Unscaled);
}

void SoundManager::PlayNow(const std::string& clipName, const std::string& variationName) const {
  std::optional<std::string_view> variation;
  // The view points into variationName, which outlives the Play call.
  if (!variationName.empty()) variation = variationName;
  Engine::Audio::Main().Play(clipName, preferences_.SoundVolume(), variation);
}

void SoundManager::StopSound(const std::string& clipName) { Engine::Audio::Main().StopAll(clipName); }

void SoundManager::SwitchBGM(const std::string& songName) { Engine::Audio::Main().PlayTrack(songName); }

void SoundManager::Mute() { Engine::Audio::Main().MuteAll(); }

void SoundManager::Unmute() { Engine::Audio::Main().UnmuteAll(); }

bool SoundManager::IsDeviceMuted() const {
  const bool muted = Engine::Audio::Main().DeviceOutputMuted();
  const MuteSwitchDetectorKestrowWrapper* wrapper = FindMuteDetector();
  // Without a wrapper the audio's own report stands alone, and the error is logged again on each
  // call.
  if (wrapper == nullptr) {
    LogMissingMuteDetector();
    return muted;
  }
  return muted || wrapper->IsMuted();
}

void SoundManager::ApplyMusicVolume() const {
  Engine::Audio::Main().SetPlaylistMasterVolume(preferences_.MusicVolume());
}

MuteSwitchDetectorKestrowWrapper* SoundManager::FindMuteDetector() const {
  // Calling an empty std::function would throw, so no lookup counts as no wrapper.
  return muteDetector_ ? muteDetector_() : nullptr;
}

}  // namespace Vevidu::Game
