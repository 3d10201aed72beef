#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/FontPack.h"
#include "engine/text/FontAsset.h"

namespace Vevidu::Game {

// Makes sure the interface can draw the scripts of the player's locale: for
// the Chinese, Japanese, Korean and Russian locales it loads the locale's
// font pack from the addressable store and puts it first on the default
// font's fallback list. The packs resolve to installed system fonts that
// cover the script (found through fontconfig and registered in the store as
// shipped, so nothing is left to download). Main thread only.
class FontManager {
 public:
  static constexpr const char* LANGUAGE_FONTS_FOLDER = "LanguageFonts";
  static constexpr const char* FONT_FOLDER_CHINESE_SIMPLIFIED = "SimplifiedChinese";
  static constexpr const char* FONT_FOLDER_CHINESE_TRADITIONAL = "TraditionalChinese";
  static constexpr const char* FONT_FOLDER_JAPANESE = "Japanese";
  static constexpr const char* FONT_FOLDER_KOREAN = "Korean";
  static constexpr const char* FONT_FOLDER_RUSSIAN = "Russian";
  static constexpr const char* FONT_FOLDER_LOCALE_MENU = "LocaleMenu";
  static constexpr const char* FONT_FOLDER_CURRENCY = "Currency";
  static constexpr const char* FONT_FILENAME_MAIN = "LocaleMenuFromKR.asset";
  static constexpr const char* FONT_FILENAME_7B80 = "7B80.asset";
  static constexpr const char* FONT_FILENAME_PARTIAL_CURRENCY = "CurrencyFont";
  static constexpr const char* FONT_FILENAME_STATIC = "Static.asset";
  static constexpr const char* FONT_FILENAME_DYNAMIC = "Dynamic.asset";

  // Takes the default font; loads the locale's pack unless it must be downloaded first.
  Engine::Task<bool> EarlyInit(std::string locale);
  Engine::Task<bool> Init(std::string locale);
  Engine::Task<bool> OnSetLocale(std::string locale);

  static Engine::Task<bool> NeedsToDownloadFonts(std::string locale);
  // False, with an error line, when the store cannot tell.
  static Engine::Task<bool> IsAddressableDownloaded(std::string addressableKey);
  // The pack folder of an app locale; empty (with a debug line) for a locale without one.
  static std::string MapOneSkyLocaleToFontFolderName(const std::string& locale);
  static std::vector<std::string> GetDefaultStaticFontFallbackPaths();

  static std::string GetLanguageFontsFolder();
  static std::string GetFontAddressableFolder(const std::string& locale);
  static std::string GetStaticFontAddressablePath(const std::string& locale);
  static std::string GetDynamicFontAddressablePath(const std::string& locale);

  // Registers the static pack key of a locale in the store, backed by an
  // installed font that has a character of its script, unless the store
  // already holds the key or no installed font covers it.
  static void RegisterSystemFontPack(const std::string& locale);

  const std::shared_ptr<Engine::FontAsset>& DefaultFont() const { return defaultFont_; }

 private:
  bool OnFontLoaded(const std::shared_ptr<Engine::FontPack>& pack, const std::string& error);
  void AddFontFallbackToDefault(const std::shared_ptr<Engine::FontAsset>& font);

  std::shared_ptr<Engine::FontAsset> defaultFont_;
};

}  // namespace Vevidu::Game
