#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace Vevidu::Game {

class MuteSwitchDetectorKestrowWrapper;
class PlayerPreferencesManager;

// Plays the game's named sound effects at the sound-effects volume, keeps the
// music's master volume equal to the music preference, mutes and unmutes all
// audio, and relays the device's mute switch. The sounds themselves are the
// audio configuration's (SoundConfiguration); an unknown name is the audio's
// concern. Main thread only.
class SoundManager {
 public:
  static constexpr std::string_view BGM_Main = "MainTheme";
  static constexpr std::string_view BGM_Game = "GameTheme_01";

  // The main scene's mute-switch wrapper (its scene bindings), null when the scene has none.
  using MuteDetectorLookup = std::function<MuteSwitchDetectorKestrowWrapper*()>;

  explicit SoundManager(PlayerPreferencesManager& preferences, MuteDetectorLookup muteDetector = {});
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Applies the music volume and follows it, and relays the wrapper's reports.
  void Init();
  // Ends both subscriptions, as before a restart.
  void TearDown();

  // Plays `clipName` now, or after `delay` seconds of real time (the game's
  // time scale does not hold it back), at the sound volume that holds when it
  // plays; an empty variation lets the audio pick one.
  void PlayClip(const std::string& clipName, float delay = 0, const std::string& variationName = {});
  // Stops every voice of that sound.
  void StopSound(const std::string& clipName);
  // Plays the named track of the music playlist.
  void SwitchBGM(const std::string& songName);
  void Mute();
  void Unmute();
  // The device's report that its output is muted.
  bool IsDeviceMuted() const;

  // The mute switch's new state (true: muted).
  Engine::Signal<bool> OnDeviceMuteStateChanged;

 private:
  void PlayNow(const std::string& clipName, const std::string& variationName) const;
  void ApplyMusicVolume() const;
  MuteSwitchDetectorKestrowWrapper* FindMuteDetector() const;

  PlayerPreferencesManager& preferences_;
  MuteDetectorLookup muteDetector_;
  Engine::Subscription musicVolumeSubscription_;
  Engine::Subscription muteSubscription_;
  // Delayed clips hold it weakly, so that none plays after the manager is gone.
  std::shared_ptr<SoundManager*> self_;
};

}  // namespace Vevidu::Game
