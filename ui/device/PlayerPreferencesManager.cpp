/*
 * Keeps a player's volumes, haptics and locale in a key-value store held by reference, so the
 * store must outlive the manager. Getters supply the default when a key is absent. The volume
 * setters store first and raise their signal second, so a subscriber that reads the setting back
 * gets the new value. A locale change also starts a coroutine that waits for the engine's
 * localization before it selects anything.
 */
#include "ui/device/PlayerPreferencesManager.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/device/EngineLocales.h"
#include "engine/device/Prefs.h"
#include "ui/device/LocaleUtils.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.PlayerPreferencesManager"); }

}  // namespace

PlayerPreferencesManager::PlayerPreferencesManager(Engine::Prefs& store, AppIconUpdate updateAppIcon)
    : store_(store), updateAppIcon_(std::move(updateAppIcon)) {}

PlayerPreferencesManager::PlayerPreferencesManager() : PlayerPreferencesManager(Engine::Prefs::Device()) {}

PlayerPreferencesManager* PlayerPreferencesManager::Installed() {
  // A null slot casts to null, so an empty locator and another implementation give the same
  // answer.
  return dynamic_cast<PlayerPreferencesManager*>(ServiceLocator::Preferences());
}

float PlayerPreferencesManager::MusicVolume() const { return store_.GetFloat(MusicVolumeKey, DefaultMusicVolume); }

void PlayerPreferencesManager::SetMusicVolume(float volume) {
  store_.SetFloat(MusicVolumeKey, volume);
  OnMusicVolumeChanged.Raise(volume);
}

float PlayerPreferencesManager::SoundVolume() const { return store_.GetFloat(SoundVolumeKey, DefaultSFXVolume); }

void PlayerPreferencesManager::SetSoundVolume(float volume) {
  store_.SetFloat(SoundVolumeKey, volume);
  OnSFXVolumeChanged.Raise(volume);
}

bool PlayerPreferencesManager::HapticsEnabled() const { return store_.GetInt(HapticsKey, DefaultHapticsState) > 0; }

void PlayerPreferencesManager::SetHapticsEnabled(bool enabled) { store_.SetInt(HapticsKey, enabled ? 1 : 0); }

std::string PlayerPreferencesManager::Locale() const { return store_.GetString(LocaleKey, DefaultLocale); }

void PlayerPreferencesManager::SetLocale(const std::string& locale) {
  // Read before the store is overwritten, or the icon callback would get the new code twice.
  const std::string previous = Locale();
  store_.SetString(LocaleKey, locale);
  Common::TaskExtensions::WrapErrors(SetEngineLocale(locale));
  if (updateAppIcon_) updateAppIcon_(locale, previous);
}

// The empty fallback makes an absent key and a stored empty code look alike.
bool PlayerPreferencesManager::HasLocaleSet() const { return !store_.GetString(LocaleKey, "").empty(); }

void PlayerPreferencesManager::Save() { store_.Save(); }

// The code is taken by value because SetLocale does not wait: its reference may be gone when the
// coroutine resumes.
Engine::Task<bool> PlayerPreferencesManager::SetEngineLocale(std::string oneSkyLocaleCode) {
  co_await Engine::EngineLocales::Initialized();
  const std::string engineCode = LocaleUtils::MapOneSkyLocaleToEngineLocale(oneSkyLocaleCode);
  // Selecting an unknown code leaves the engine's selection as it was.
  if (!Engine::EngineLocales::Select(engineCode)) {
    Log().Logf(Engine::LogLevel::Error, "No engine locale for the locale code \"{}\" (mapped to \"{}\")",
               oneSkyLocaleCode, engineCode);
    co_return false;
  }
  co_return true;
}

}  // namespace Vevidu::Game
