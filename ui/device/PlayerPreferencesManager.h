#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "player/ports/IPlayerPreferencesManager.h"

namespace Engine {
class Prefs;
}

namespace Vevidu::Game {

// The settings that belong to the device install, not to the player record:
// music and sound-effects volumes, haptics on or off and the text locale.
// They live in the device's key-value store and are never uploaded. Nothing
// is cached: every get reads the store, and the setters leave writing to
// disk to Save.
class PlayerPreferencesManager final : public IPlayerPreferencesManager {
 public:
  static constexpr std::string_view MusicVolumeKey = "MusicVolume";
  static constexpr std::string_view SoundVolumeKey = "SoundVolume";
  static constexpr std::string_view HapticsKey = "Haptics";
  static constexpr std::string_view LocaleKey = "Locale";
  static constexpr float DefaultMusicVolume = 1.0f;
  static constexpr float DefaultSFXVolume = 1.0f;
  static constexpr int DefaultHapticsState = 1;
  static constexpr std::string_view DefaultLocale = "en-US";

  // Switches the app's alternate icon for a new locale code (the new code, then the previous one).
  using AppIconUpdate = std::function<void(const std::string& locale, const std::string& previousLocale)>;

  explicit PlayerPreferencesManager(Engine::Prefs& store, AppIconUpdate updateAppIcon = {});
  // On the device's store.
  PlayerPreferencesManager();

  // The installed preferences (the locator's slot) when they are this class, else null.
  static PlayerPreferencesManager* Installed();

  // 0 to 1. Setting raises the change event, also when the value stays the same.
  float MusicVolume() const;
  void SetMusicVolume(float volume);
  float SoundVolume() const;
  void SetSoundVolume(float volume);
  // A stored value above 0 is on.
  bool HapticsEnabled() const;
  void SetHapticsEnabled(bool enabled);

  std::string Locale() const override;
  // Stores the code, selects the engine's locale for it without waiting, and updates the app icon.
  void SetLocale(const std::string& locale);
  // Whether a non-empty locale is stored (a fresh install has none, though Locale answers "en-US").
  bool HasLocaleSet() const;

  // Writes the store to disk now.
  void Save();

  // Waits for the engine's localization, then selects the locale mapped from
  // the game's code; false, logged, when the engine has no such locale.
  static Engine::Task<bool> SetEngineLocale(std::string oneSkyLocaleCode);

  // The new value after each set.
  Engine::Signal<float> OnMusicVolumeChanged;
  Engine::Signal<float> OnSFXVolumeChanged;

 private:
  Engine::Prefs& store_;
  AppIconUpdate updateAppIcon_;
};

}  // namespace Vevidu::Game
