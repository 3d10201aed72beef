#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/text/CultureInfo.h"

namespace Vevidu::Game {

// Pure functions about the app's locale codes (the translation service's
// "en-US", "fr", "zh-CN" ... form): the device locale mapped onto them, the
// names of the compiled localization files, the engine's own codes, the
// language names shown in the language menu, the two app stores' codes, the
// characters every font must cover and the culture fix of start-up. Every map
// compares codes exactly and returns a code it does not list unchanged.
class LocaleUtils {
 public:
  static constexpr const char* ONESKY_ENGLISH = "en-US";
  static constexpr const char* ONESKY_CHINESE_SIMPLIFIED = "zh-CN";
  static constexpr const char* ONESKY_CHINESE_TRADITIONAL = "zh-TW";
  static constexpr const char* ONESKY_FRENCH = "fr";
  static constexpr const char* ONESKY_GERMAN = "de";
  static constexpr const char* ONESKY_SPANISH = "es";
  static constexpr const char* ONESKY_ARABIC = "ar";
  static constexpr const char* ONESKY_HINDI = "hi-IN";
  static constexpr const char* ONESKY_ARMENIAN = "hy";
  static constexpr const char* ONESKY_BELARUSIAN = "be-BY";
  static constexpr const char* ONESKY_BENGALI = "bn";
  static constexpr const char* ONESKY_BURMESE = "my";
  static constexpr const char* ONESKY_CZECH = "cs";
  static constexpr const char* ONESKY_DANISH = "da";
  static constexpr const char* ONESKY_DUTCH = "nl";
  static constexpr const char* ONESKY_ESTONIAN = "et-EE";
  static constexpr const char* ONESKY_FINNISH = "fi";
  static constexpr const char* ONESKY_GEORGIAN = "ka";
  static constexpr const char* ONESKY_GREEK = "el";
  static constexpr const char* ONESKY_HEBREW = "he";
  static constexpr const char* ONESKY_HUNGARIAN = "hu";
  static constexpr const char* ONESKY_ITALIAN = "it";
  static constexpr const char* ONESKY_JAPANESE = "ja";
  static constexpr const char* ONESKY_KOREAN = "ko";
  static constexpr const char* ONESKY_KYRGYZ = "ky";
  static constexpr const char* ONESKY_LAO = "lo";
  static constexpr const char* ONESKY_LATVIAN = "lv-LV";
  static constexpr const char* ONESKY_LITHUANIAN = "lt-LT";
  static constexpr const char* ONESKY_MARATHI = "mr";
  static constexpr const char* ONESKY_POLISH = "pl";
  static constexpr const char* ONESKY_RUSSIAN = "ru";
  static constexpr const char* ONESKY_SERBIAN = "sr-RS";
  static constexpr const char* ONESKY_SINHALA = "si";
  static constexpr const char* ONESKY_SLOVENIAN = "sl-SI";
  static constexpr const char* ONESKY_SWAHILI = "sw-KE";
  static constexpr const char* ONESKY_SWEDISH = "sv";
  static constexpr const char* ONESKY_TURKISH = "tr";
  static constexpr const char* ONESKY_PORTUGUESE = "pt-BR";
  static constexpr const char* ISO_639_1_FRENCH = "fr";
  static constexpr const char* ENGINE_ENGLISH = "en";
  static constexpr const char* ENGINE_SPANISH = "es";

  // The App Store's metadata codes.
  static constexpr const char* IOS_APP_STORE_ARABIC = "ar-SA";
  static constexpr const char* IOS_APP_STORE_CATALAN = "ca";
  static constexpr const char* IOS_APP_STORE_CHINESE_SIMPLIFIED = "zh-Hans";
  static constexpr const char* IOS_APP_STORE_CHINESE_TRADITIONAL = "zh-Hant";
  static constexpr const char* IOS_APP_STORE_CROATIAN = "hr";
  static constexpr const char* IOS_APP_STORE_CZECH = "cs";
  static constexpr const char* IOS_APP_STORE_DANISH = "da";
  static constexpr const char* IOS_APP_STORE_DUTCH = "nl-NL";
  static constexpr const char* IOS_APP_STORE_ENGLISH_AUSTRALIA = "en-AU";
  static constexpr const char* IOS_APP_STORE_ENGLISH_CANADA = "en-CA";
  static constexpr const char* IOS_APP_STORE_ENGLISH_GREAT_BRITAIN = "en-GB";
  static constexpr const char* IOS_APP_STORE_ENGLISH_UNITED_STATES = "en-US";
  static constexpr const char* IOS_APP_STORE_ENGLISH = "en-US";
  static constexpr const char* IOS_APP_STORE_FINNISH = "fi";
  static constexpr const char* IOS_APP_STORE_FRENCH_CANADA = "fr-CA";
  static constexpr const char* IOS_APP_STORE_FRENCH_FRANCE = "fr-FR";
  static constexpr const char* IOS_APP_STORE_FRENCH = "fr-FR";
  static constexpr const char* IOS_APP_STORE_GERMAN = "de-DE";
  static constexpr const char* IOS_APP_STORE_GREEK = "el";
  static constexpr const char* IOS_APP_STORE_HEBREW = "he";
  static constexpr const char* IOS_APP_STORE_HINDI = "hi";
  static constexpr const char* IOS_APP_STORE_HUNGARIAN = "hu";
  static constexpr const char* IOS_APP_STORE_INDONESIAN = "id";
  static constexpr const char* IOS_APP_STORE_ITALIAN = "it";
  static constexpr const char* IOS_APP_STORE_JAPANESE = "ja";
  static constexpr const char* IOS_APP_STORE_KOREAN = "ko";
  static constexpr const char* IOS_APP_STORE_MALAY = "ms";
  static constexpr const char* IOS_APP_STORE_NORWEGIAN = "no";
  static constexpr const char* IOS_APP_STORE_POLISH = "pl";
  static constexpr const char* IOS_APP_STORE_PORTUGUESE_BRAZIL = "pt-BR";
  static constexpr const char* IOS_APP_STORE_PORTUGUESE_PORTUGAL = "pt-PT";
  static constexpr const char* IOS_APP_STORE_PORTUGUESE = "pt-BR";
  static constexpr const char* IOS_APP_STORE_ROMANIAN = "ro";
  static constexpr const char* IOS_APP_STORE_RUSSIAN = "ru";
  static constexpr const char* IOS_APP_STORE_SLOVAK = "sk";
  static constexpr const char* IOS_APP_STORE_SPANISH_MEXICO = "es-MX";
  static constexpr const char* IOS_APP_STORE_SPANISH_SPAIN = "es-ES";
  static constexpr const char* IOS_APP_STORE_SPANISH = "es-MX";
  static constexpr const char* IOS_APP_STORE_SWEDISH = "sv";
  static constexpr const char* IOS_APP_STORE_THAI = "th";
  static constexpr const char* IOS_APP_STORE_TURKISH = "tr";
  static constexpr const char* IOS_APP_STORE_UKRAINIAN = "uk";
  static constexpr const char* IOS_APP_STORE_VIETNAMESE = "vi";

  // Google Play's listing codes, as the store spells them ("fi-FL", "iw-IL").
  static constexpr const char* GOOGLE_PLAY_STORE_ENGLISH_UNITED_STATES = "en-US";
  static constexpr const char* GOOGLE_PLAY_STORE_ENGLISH = "en-US";
  static constexpr const char* GOOGLE_PLAY_STORE_SPANISH_LATIN_AMERICA = "es-419";
  static constexpr const char* GOOGLE_PLAY_STORE_SPANISH_SPAIN = "es-ES";
  static constexpr const char* GOOGLE_PLAY_STORE_SPANISH_UNITED_STATES = "es-US";
  static constexpr const char* GOOGLE_PLAY_STORE_SPANISH = "es-419";
  static constexpr const char* GOOGLE_PLAY_STORE_FRENCH_CANADA = "fr-CA";
  static constexpr const char* GOOGLE_PLAY_STORE_FRENCH_FRANCE = "fr-FR";
  static constexpr const char* GOOGLE_PLAY_STORE_FRENCH = "fr-FR";
  static constexpr const char* GOOGLE_PLAY_STORE_PORTUGUESE_BRAZIL = "pt-BR";
  static constexpr const char* GOOGLE_PLAY_STORE_PORTUGUESE_PORTUGAL = "pt-PT";
  static constexpr const char* GOOGLE_PLAY_STORE_PORTUGUESE = "pt-BR";
  static constexpr const char* GOOGLE_PLAY_STORE_CHINESE_HONG_KONG = "zh-HK";
  static constexpr const char* GOOGLE_PLAY_STORE_CHINESE_SIMPLIFIED = "zh-CN";
  static constexpr const char* GOOGLE_PLAY_STORE_CHINESE_TRADITIONAL = "zh-TW";
  static constexpr const char* GOOGLE_PLAY_STORE_GERMAN = "de-DE";
  static constexpr const char* GOOGLE_PLAY_STORE_ARMENIAN = "hy-AM";
  static constexpr const char* GOOGLE_PLAY_STORE_BELARUSIAN = "be";
  static constexpr const char* GOOGLE_PLAY_STORE_BENGALI = "bn-BD";
  static constexpr const char* GOOGLE_PLAY_STORE_BURMESE = "my-MM";
  static constexpr const char* GOOGLE_PLAY_STORE_CZECH = "cs-CZ";
  static constexpr const char* GOOGLE_PLAY_STORE_DANISH = "da-DK";
  static constexpr const char* GOOGLE_PLAY_STORE_DUTCH = "nl-NL";
  static constexpr const char* GOOGLE_PLAY_STORE_ESTONIAN = "et";
  static constexpr const char* GOOGLE_PLAY_STORE_FINNISH = "fi-FL";
  static constexpr const char* GOOGLE_PLAY_STORE_GEORGIAN = "ka-GE";
  static constexpr const char* GOOGLE_PLAY_STORE_GREEK = "el-GR";
  static constexpr const char* GOOGLE_PLAY_STORE_HEBREW = "iw-IL";
  static constexpr const char* GOOGLE_PLAY_STORE_HINDI = "hi-IN";
  static constexpr const char* GOOGLE_PLAY_STORE_HUNGARIAN = "hu-HU";
  static constexpr const char* GOOGLE_PLAY_STORE_ITALIAN = "it-IT";
  static constexpr const char* GOOGLE_PLAY_STORE_JAPANESE = "ja-JP";
  static constexpr const char* GOOGLE_PLAY_STORE_KOREAN = "ko-KR";
  static constexpr const char* GOOGLE_PLAY_STORE_KYRGYZ = "ky-KG";
  static constexpr const char* GOOGLE_PLAY_STORE_LAO = "lo-LA";
  static constexpr const char* GOOGLE_PLAY_STORE_LATVIAN = "lv";
  static constexpr const char* GOOGLE_PLAY_STORE_LITHUANIAN = "lt";
  static constexpr const char* GOOGLE_PLAY_STORE_MARATHI = "mr-IN";
  static constexpr const char* GOOGLE_PLAY_STORE_NORWEGIAN = "no-NO";
  static constexpr const char* GOOGLE_PLAY_STORE_POLISH = "pl-PL";
  static constexpr const char* GOOGLE_PLAY_STORE_RUSSIAN = "ru-RU";
  static constexpr const char* GOOGLE_PLAY_STORE_SERBIAN = "sr";
  static constexpr const char* GOOGLE_PLAY_STORE_SINHALA = "si-LK";
  static constexpr const char* GOOGLE_PLAY_STORE_SLOVENIAN = "sl";
  static constexpr const char* GOOGLE_PLAY_STORE_SWAHILI = "sw";
  static constexpr const char* GOOGLE_PLAY_STORE_SWEDISH = "sv-SE";
  static constexpr const char* GOOGLE_PLAY_STORE_TURKISH = "tr-TR";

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

  // Each call builds a new list.
  static std::vector<std::string> GetIOSAppStoreSupportedLocales();
  static std::vector<std::string> GetIOSAppStoreActiveMetadataLocales();
  static std::vector<std::string> GetGooglePlayStoreActiveMetadataLocales();

  static std::string MapOneSkyLocaleToIOSAppStoreLocale(const std::string& localeCode);
  static std::string MapOneSkyLocaleToJSXLocale(const std::string& localeCode);
  static std::string MapIOSAppStoreLocaleToOneSkyLocale(const std::string& storeCode);
  static std::string MapGooglePlayStoreLocaleToOneSkyLocale(const std::string& storeCode);
  static std::string MapOneSkyLocaleToGooglePlayStoreLocale(const std::string& localeCode);
  // By the store of `platform` ("ios" or "android"); any other platform keeps the code.
  static std::string MapStoreLocaleToOneSkyLocale(const std::string& storeCode, const std::string& platform);
  static std::string MapGooglePlayStoreLocaleToIOSAppStoreLocale(const std::string& storeCode);
  static std::string MapIOSAppStoreLocaleToGooglePlayStoreLocale(const std::string& storeCode);

  // The characters every font covers: Latin-1, the common punctuation and
  // spaces, the euro and trade mark signs, a box and the Œ and Ř pairs.
  static std::set<char16_t> GetDefaultChars();
  // The characters of the world's currency signs that the default characters
  // lack, once each, in the order they first appear (UTF-8).
  static std::string GetCurrencyCharacterString();

  // Makes a fixed copy of the current culture the culture of the whole process.
  static void FixCultureInfoBugs();
  // A French culture whose percentages use the Arabic percent sign gets "%";
  // any other culture comes back as it is.
  static Common::CultureInfo GetFixedCulture(const Common::CultureInfo& culture);
};

}  // namespace Vevidu::Game
