/*
 * Decides whether a language change calls for another alternate icon and passes the choice to
 * Engine::App. Locale codes go on unchanged as icon names, and the comparison is asked twice, once
 * against the engine's current icon and once against the caller's old name. No state is kept here.
 */
#include "app/assets/AppIconManager.h"

#include "engine/core/Logger.h"
#include "engine/device/App.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AppIconManager"); }

bool IsBlank(const std::optional<std::string>& name) { return !name.has_value() || name->empty(); }

}  // namespace

void AppIconManager::UpdateAppIconBasedOnLocale(const std::string& oneSkyLocaleCode, const std::string& oldLocaleCode) {
  UpdateAppIconBasedOnIconName(oneSkyLocaleCode, oldLocaleCode);
}

void AppIconManager::UpdateAppIconBasedOnIconName(const std::string& iconName,
                                                  const std::optional<std::string>& oldIconName) {
  // With current "en-US", old "de-DE" and new "en-US" the first test is false, so the second is
  // skipped and nothing is set.
  if (AlternateIconNameIsMeaningfullyDifferent(Engine::App::AlternateIcon(), iconName) &&
      AlternateIconNameIsMeaningfullyDifferent(oldIconName, iconName)) {
    Engine::App::SetAlternateIcon(iconName);
  }
}

bool AppIconManager::AlternateIconNameIsMeaningfullyDifferent(const std::optional<std::string>& oldIconName,
                                                              const std::optional<std::string>& iconName) {
  Log().Info("Checking if icons are meaningfully different, existing icon: " + oldIconName.value_or("") +
             " new icon: " + iconName.value_or(""));
  if (oldIconName == iconName) {
    Log().Info("icons are the same");
    return false;
  }
  // Reached when one name is absent and the other is "": the optionals compare unequal, yet
  // neither names an icon.
  if (IsBlank(oldIconName) && IsBlank(iconName)) {
    Log().Info("icons are the same, both empty");
    return false;
  }
  Log().Info("icons are meaningfully different");
  return true;
}

}  // namespace Vevidu::Game
