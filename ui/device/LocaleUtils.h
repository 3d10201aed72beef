#pragma once

#include <string>

namespace Vevidu::Game {

// Pure functions about the app's locale codes (the translation service's
// "en-US", "fr", "zh-CN" ... form): the device locale mapped onto them, the
// names of the compiled localization files, the engine's own codes and the
// language names shown in the language menu.
class LocaleUtils {
 public:
  static constexpr const char* ONESKY_ENGLISH = "en-US";
  static constexpr const char* ONESKY_CHINESE_SIMPLIFIED = "zh-CN";
  static constexpr const char* ONESKY_CHINESE_TRADITIONAL = "zh-TW";
  static constexpr const char* ONESKY_FRENCH = "fr";
  static constexpr const char* ONESKY_GERMAN = "de";
  static constexpr const char* ONESKY_SPANISH = "es";
  static constexpr const char* ONESKY_JAPANESE = "ja";
  static constexpr const char* ONESKY_KOREAN = "ko";
  static constexpr const char* ONESKY_RUSSIAN = "ru";
  static constexpr const char* ONESKY_PORTUGUESE = "pt-BR";
  static constexpr const char* ENGINE_ENGLISH = "en";
  static constexpr const char* ENGINE_SPANISH = "es";
  // The platform part of the compiled files' names in this build.
  static constexpr const char* FilePlatform = "android";

  // "en-US" becomes "en"; every other code is returned unchanged.
  static std::string MapOneSkyLocaleToEngineLocale(const std::string& localeCode);

  // The app code for the device's two-letter language, its region and its
  // full language id ("en_US" or "en-US"): English and Portuguese go to their
  // one app code, Chinese by region to simplified or traditional, a few
  // languages to their bare code, any other to the id with hyphens.
  static std::string MapPreciseLocaleToOneSkyLocale(const std::string& language, const std::string& region,
                                                    const std::string& languageId);

  // The compiled file's name inside the content manifest: "Localization-fr.bin".
  static std::string GetManifestKey(const std::string& localeCode);
  // The compiled file's name on the asset host, for a version text such as
  // "1.2.005": "Localization-fr-1.2.005-android.bin".
  static std::string GetManifestFileName(const std::string& localeCode, const std::string& versionText);

  // The language's name in that language ("Français"); a code without a
  // name comes back unchanged.
  static std::string GetLocaleNameInNativeLanguage(const std::string& localeCode);
};

}  // namespace Vevidu::Game
