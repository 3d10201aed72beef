/*
 * Gives the default font a fallback that can draw the script of a locale. A locale code maps to a
 * folder and the folder to an addressable key; OnSetLocale loads the font under that key and puts
 * it in front of the default font's fallbacks. EarlyInit has to run first, because it alone sets
 * defaultFont_, and it leaves a pack that still needs downloading to a later Init. A locale
 * outside the table has no key, and the load methods then succeed without loading anything.
 */
#include "app/fonts/FontManager.h"

#include <exception>
#include <utility>

#include "common/text/StringUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/AddressableStore.h"
#include "engine/text/Fonts.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.FontManager"); }

struct LocalePack {
  const char* folder;
  // A character of the script that the pack has to cover.
  char32_t sample;
};

const std::map<std::string, LocalePack>& LocaleCodesToFolderNames() {
  static const std::map<std::string, LocalePack> map = {
      {"zh-CN", {FontManager::FONT_FOLDER_CHINESE_SIMPLIFIED, U'\u7B80'}},
      {"zh-TW", {FontManager::FONT_FOLDER_CHINESE_TRADITIONAL, U'\u7E41'}},
      {"ja", {FontManager::FONT_FOLDER_JAPANESE, U'\u3042'}},
      {"ko", {FontManager::FONT_FOLDER_KOREAN, U'\uD55C'}},
      {"ru", {FontManager::FONT_FOLDER_RUSSIAN, U'\u0416'}},
  };
  return map;
}

constexpr const char* FailedToLoad = "Failed to load font, we may fail to show characters or fail to load the game: ";

}  // namespace

Engine::Task<bool> FontManager::EarlyInit(std::string locale) {
  defaultFont_ = Engine::Fonts::Default();
  // True here means that start-up can go on, not that the pack is loaded; a later Init does the
  // loading.
  if (co_await NeedsToDownloadFonts(locale)) co_return true;
  co_return co_await OnSetLocale(std::move(locale));
}

Engine::Task<bool> FontManager::Init(std::string locale) { co_return co_await OnSetLocale(std::move(locale)); }

Engine::Task<bool> FontManager::NeedsToDownloadFonts(std::string locale) {
  const std::string key = GetStaticFontAddressablePath(locale);
  if (key.empty()) co_return false;
  // Has to precede the size query: a key the store does not know makes the query throw, which
  // would count as not downloaded.
  RegisterSystemFontPack(locale);
  co_return !co_await IsAddressableDownloaded(key);
}

// The key is taken by value because a coroutine can outlive its caller's string; a reference could
// dangle after the first suspension.
Engine::Task<bool> FontManager::IsAddressableDownloaded(std::string addressableKey) {
  bool failed = false;
  std::uint64_t remaining = 0;
  try {
    remaining = co_await Engine::AddressableStore::Main().GetDownloadSize(addressableKey);
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) {
    Log().Error("Failed to determine if we had downloaded addressable: " + addressableKey +
                ", presuming that we have not");
    co_return false;
  }
  co_return remaining == 0;
}

Engine::Task<bool> FontManager::OnSetLocale(std::string locale) {
  const std::string key = GetStaticFontAddressablePath(locale);
  if (key.empty()) co_return true;
  RegisterSystemFontPack(locale);
  std::shared_ptr<Engine::FontPack> pack;
  std::string error;
  try {
    // The pack stays loaded for the process.
    pack = co_await Engine::AddressableStore::Main().LoadFont(key);
  } catch (const std::exception& fault) {
    error = fault.what();
    // An empty text would read as success in OnFontLoaded, which tells a failure by a non-empty
    // error.
    if (error.empty()) error = "unknown error";
  }
  co_return OnFontLoaded(pack, error);
}

bool FontManager::OnFontLoaded(const std::shared_ptr<Engine::FontPack>& pack, const std::string& error) {
  if (!error.empty()) {
    Log().Error(FailedToLoad + error);
    return false;
  }
  // A null pack and a file that yields no font end in the same null check.
  auto font = pack != nullptr ? Engine::Fonts::Load(pack->file) : nullptr;
  if (font == nullptr) {
    Log().Error(std::string(FailedToLoad) + "loaded font was null");
    return false;
  }
  AddFontFallbackToDefault(font);
  return true;
}

void FontManager::AddFontFallbackToDefault(const std::shared_ptr<Engine::FontAsset>& font) {
  if (defaultFont_ == nullptr) {
    Log().Error("failed to add font " + font->Name() + " to default fallbacks because default was null");
    return;
  }
  // The check lets the same locale be loaded twice without a second entry. Index 0 gives the
  // newest pack priority: loading ja and then ko leaves ko before ja.
  if (!defaultFont_->HasFallback(*font)) defaultFont_->InsertFallback(font, 0);
}

std::string FontManager::MapOneSkyLocaleToFontFolderName(const std::string& locale) {
  const auto& map = LocaleCodesToFolderNames();
  // Codes must match exactly, so "ja" finds a folder and "ja-JP" does not.
  if (const auto found = map.find(locale); found != map.end()) return found->second.folder;
  Log().Debug("Couldn't find appropriate font folder for " + locale + ", returning empty string");
  return {};
}

std::vector<std::string> FontManager::GetDefaultStaticFontFallbackPaths() {
  using Common::StringUtils;
  return {StringUtils::UriCombine({GetLanguageFontsFolder(), FONT_FOLDER_LOCALE_MENU, FONT_FILENAME_MAIN}),
          StringUtils::UriCombine({GetLanguageFontsFolder(), FONT_FOLDER_LOCALE_MENU, FONT_FILENAME_7B80})};
}

std::string FontManager::GetLanguageFontsFolder() {
  return Common::StringUtils::UriCombine({"Assets", "Art", "UI", "Fonts", LANGUAGE_FONTS_FOLDER});
}

std::string FontManager::GetFontAddressableFolder(const std::string& locale) {
  const std::string folder = MapOneSkyLocaleToFontFolderName(locale);
  if (folder.empty()) return {};
  return Common::StringUtils::UriCombine({GetLanguageFontsFolder(), folder});
}

std::string FontManager::GetStaticFontAddressablePath(const std::string& locale) {
  const std::string folder = GetFontAddressableFolder(locale);
  return folder.empty() ? std::string() : Common::StringUtils::UriCombine({folder, FONT_FILENAME_STATIC});
}

std::string FontManager::GetDynamicFontAddressablePath(const std::string& locale) {
  const std::string folder = GetFontAddressableFolder(locale);
  return folder.empty() ? std::string() : Common::StringUtils::UriCombine({folder, FONT_FILENAME_DYNAMIC});
}

void FontManager::RegisterSystemFontPack(const std::string& locale) {
  // Looked up here and not through MapOneSkyLocaleToFontFolderName, since the sample character is
  // needed as well as the folder.
  const auto& map = LocaleCodesToFolderNames();
  const auto found = map.find(locale);
  if (found == map.end()) return;
  auto& store = Engine::AddressableStore::Main();
  const std::string key =
      Common::StringUtils::UriCombine({GetLanguageFontsFolder(), found->second.folder, FONT_FILENAME_STATIC});
  // A key already in the store keeps its entry, so a pack registered as downloadable is not
  // replaced by a system font.
  if (store.Contains(key)) return;
  // If no installed font has the character, the key stays unknown to the store and
  // NeedsToDownloadFonts answers true.
  if (const auto font = Engine::Fonts::FindForCharacter(found->second.sample)) store.AddShipped(key, font->File());
}

}  // namespace Vevidu::Game
