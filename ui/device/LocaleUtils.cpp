#include "ui/device/LocaleUtils.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace Vevidu::Game {
namespace {

using NativeName = std::pair<std::string_view, std::string_view>;

// The app codes, each with its language's name in that language.
constexpr std::array<NativeName, 35> NativeNames{{
    {"en-US", "English"},
    {"zh-CN", "简体中文"},
    {"zh-TW", "繁體中文"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"es", "Español"},
    {"ar", "العربية"},
    {"hi-IN", "हिन्दी (भारत)"},
    {"hy", "Հայերէն"},
    {"be-BY", "Беларуская (Беларусь)"},
    {"bn", "বাংলা"},
    {"my", "ဗမာ"},
    {"cs", "Čeština"},
    {"da", "Dansk"},
    {"nl", "Nederlands"},
    {"et-EE", "Eesti (Eesti)"},
    {"fi", "Suomi"},
    {"ka", "ქართული"},
    {"el", "Ελληνικά"},
    {"he", "עברית"},
    {"hu", "Magyar"},
    {"it", "Italiano"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"ky", "Кыргызча"},
    {"lo", "ພາສາລາວ"},
    {"lv-LV", "Latviešu (Latvija)"},
    {"lt-LT", "Lietuvių (Lietuva)"},
    {"mr", "मराठी"},
    {"pl", "Polski"},
    {"ru", "Русский"},
    {"sr-RS", "Српски (Србија)"},
    {"si", "සිංහල"},
    {"sl-SI", "Slovenščina (Slovenija)"},
    {"pt-BR", "Português"},
}};

constexpr std::array<std::string_view, 7> BareLanguages{"ko", "es", "it", "ru", "fr", "de", "ja"};

}  // namespace

std::string LocaleUtils::MapOneSkyLocaleToEngineLocale(const std::string& localeCode) {
  return localeCode == ONESKY_ENGLISH ? std::string(ENGINE_ENGLISH) : localeCode;
}

std::string LocaleUtils::MapPreciseLocaleToOneSkyLocale(const std::string& language, const std::string& region,
                                                        const std::string& languageId) {
  std::string id = languageId;
  std::replace(id.begin(), id.end(), '_', '-');
  if (language == "en") return ONESKY_ENGLISH;
  if (language == "pt") return ONESKY_PORTUGUESE;
  if (std::find(BareLanguages.begin(), BareLanguages.end(), language) != BareLanguages.end()) return language;
  if (language == "zh") {
    return region == "TW" || region == "HK" || region == "MO" ? ONESKY_CHINESE_TRADITIONAL : ONESKY_CHINESE_SIMPLIFIED;
  }
  return id;
}

std::string LocaleUtils::GetManifestKey(const std::string& localeCode) { return "Localization-" + localeCode + ".bin"; }

std::string LocaleUtils::GetManifestFileName(const std::string& localeCode, const std::string& versionText) {
  return "Localization-" + localeCode + "-" + versionText + "-" + FilePlatform + ".bin";
}

std::string LocaleUtils::GetLocaleNameInNativeLanguage(const std::string& localeCode) {
  const auto found = std::find_if(NativeNames.begin(), NativeNames.end(),
                                  [&localeCode](const NativeName& entry) { return entry.first == localeCode; });
  return found != NativeNames.end() ? std::string(found->second) : localeCode;
}

}  // namespace Vevidu::Game
