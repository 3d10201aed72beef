/*
 * Converts locale codes between the spellings of the app, the engine and the two app stores by
 * scanning small constant tables. The app code is the hub: a code of one store reaches the other
 * store by way of it, so a changed table row also shifts the store-to-store results. The currency
 * characters are built on top of the default font characters, which are filtered out of them.
 * Nearly everything here is stateless; FixCultureInfoBugs alone has a lasting effect, since it
 * replaces the process culture, and so it has to run before the numbers it should affect are
 * formatted.
 */
#include "ui/device/LocaleUtils.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "common/text/Utf16.h"
#include "ui/device/LocaleGetNativeLanguageName.h"

namespace Vevidu::Game {
namespace {

using CodePair = std::pair<std::string_view, std::string_view>;

// Languages whose app code drops the region: "fr" with region "CA" gives "fr". A language that is
// not listed, such as "nl", keeps its region through the language id.
constexpr std::array<std::string_view, 7> BareLanguages{"ko", "es", "it", "ru", "fr", "de", "ja"};

// The declared size has to match the entries: too large a size pads the array with empty codes,
// too small a one does not compile. Callers receive the codes in this order.
constexpr std::array<std::string_view, 39> IOSAppStoreLocales{
    "ar-SA", "ca",    "zh-Hans", "zh-Hant", "hr", "cs", "da",    "nl-NL", "en-AU", "en-CA", "en-GB", "en-US", "fi",
    "fr-CA", "fr-FR", "de-DE",   "el",      "he", "hi", "hu",    "id",    "it",    "ja",    "ko",    "ms",    "no",
    "pl",    "pt-BR", "pt-PT",   "ro",      "ru", "sk", "es-MX", "es-ES", "sv",    "th",    "tr",    "uk",    "vi"};

// A code here needs no row in GooglePlayAndOneSky when both sides spell it alike: "en-US" and
// "pt-BR" pass through that map unchanged.
constexpr std::array<std::string_view, 17> GooglePlayActiveLocales{"de-DE", "en-US", "es-ES", "fr-FR", "iw-IL", "hi-IN",
                                                                   "it-IT", "ja-JP", "ko-KR", "my-MM", "nl-NL", "pt-BR",
                                                                   "pt-PT", "ru-RU", "sv-SE", "tr-TR", "zh-HK"};

// App code to App Store code.
constexpr std::array<CodePair, 7> OneSkyToIOS{{{"hi-IN", "hi"},
                                               {"zh-CN", "zh-Hans"},
                                               {"es", "es-MX"},
                                               {"fr", "fr-FR"},
                                               {"de", "de-DE"},
                                               {"ar", "ar-SA"},
                                               {"zh-TW", "zh-Hant"}}};

// App Store code to app code.
constexpr std::array<CodePair, 14> IOSToOneSky{{{"zh-Hant", "zh-TW"},
                                                {"zh-Hans", "zh-CN"},
                                                {"ar-SA", "ar"},
                                                {"fr-FR", "fr"},
                                                {"es-MX", "es"},
                                                {"es-ES", "es"},
                                                {"pt-BR", "pt-BR"},
                                                {"pt-PT", "pt-BR"},
                                                {"hi", "hi-IN"},
                                                {"de-DE", "de"},
                                                {"en-US", "en-US"},
                                                {"en-GB", "en-US"},
                                                {"en-CA", "en-US"},
                                                {"en-AU", "en-US"}}};

// Google Play code and app code, read either way.
constexpr std::array<CodePair, 33> GooglePlayAndOneSky{{
    {"be", "be-BY"}, {"bn-BD", "bn"}, {"cs-CZ", "cs"}, {"da-DK", "da"}, {"de-DE", "de"}, {"el-GR", "el"},
    {"et", "et-EE"}, {"fi-FL", "fi"}, {"fr-FR", "fr"}, {"iw-IL", "he"}, {"hi-IN", "hi"}, {"hu-HU", "hu"},
    {"hy-AM", "hy"}, {"it-IT", "it"}, {"ja-JP", "ja"}, {"ka-GE", "ka"}, {"ko-KR", "ko"}, {"ky-KG", "ky"},
    {"lo-LA", "lo"}, {"lt", "lt-LT"}, {"lv", "lv-LV"}, {"mr-IN", "mr"}, {"my-MM", "my"}, {"nl-NL", "nl"},
    {"no-NO", "no"}, {"pl-PL", "pl"}, {"ru-RU", "ru"}, {"si-LK", "si"}, {"sl", "sl-SI"}, {"sr", "sr-RS"},
    {"sv-SE", "sv"}, {"sw", "sw-KE"}, {"tr-TR", "tr"},
}};

// Inclusive ranges of the characters every font covers.
constexpr std::array<std::pair<char16_t, char16_t>, 20> DefaultCharRanges{{
    {u'\u0020', u'\u007E'}, {u'\u00A0', u'\u00FF'}, {u'\u2000', u'\u200F'}, {u'\u2012', u'\u2022'},
    {u'\u2026', u'\u2026'}, {u'\u202A', u'\u2030'}, {u'\u2032', u'\u2034'}, {u'\u2039', u'\u203A'},
    {u'\u203C', u'\u203C'}, {u'\u203E', u'\u203E'}, {u'\u2044', u'\u2044'}, {u'\u205E', u'\u205E'},
    {u'\u206A', u'\u206F'}, {u'\u20AC', u'\u20AC'}, {u'\u2122', u'\u2122'}, {u'\u25A1', u'\u25A1'},
    {u'\u0152', u'\u0152'}, {u'\u0153', u'\u0153'}, {u'\u0158', u'\u0158'}, {u'\u0159', u'\u0159'},
}};

// The currency signs and abbreviations of the world's money, as prices show them.
constexpr std::array<std::string_view, 107> CurrencySymbols{"؋",
                                                            "Ar",
                                                            "฿",
                                                            "B/.",
                                                            "Br",
                                                            "ruble",
                                                            "₿",
                                                            "Bs.S.",
                                                            "₵",
                                                            "¢",
                                                            "c",
                                                            "Ch.",
                                                            "₡",
                                                            "C$",
                                                            "D",
                                                            "ден",
                                                            "دج",
                                                            ".د.ب",
                                                            "د.ع",
                                                            "د.أ",
                                                            "د.ك",
                                                            ".د",
                                                            "дин",
                                                            "د.ت",
                                                            "د.م.",
                                                            "د.إ",
                                                            "Db",
                                                            "$",
                                                            "peso",
                                                            "₫",
                                                            "֏",
                                                            "Esc",
                                                            "€",
                                                            "ƒ",
                                                            "Netherlands Antillean guilder (NAƒ)",
                                                            "Ft",
                                                            "FBu",
                                                            "FCFA",
                                                            "CFA",
                                                            "F, Fr, fr",
                                                            "FRw",
                                                            "G",
                                                            "gr",
                                                            "₲",
                                                            "h",
                                                            "₴",
                                                            "₭",
                                                            "Kč",
                                                            "kr",
                                                            "kn",
                                                            "Kz",
                                                            "K",
                                                            "ლ₾",
                                                            "L",
                                                            "Le",
                                                            "лв.",
                                                            "E, L (sing.)",
                                                            "lp",
                                                            "₺",
                                                            "M",
                                                            "₼",
                                                            "KM",
                                                            "MT",
                                                            "₥",
                                                            "Nfk",
                                                            "₦",
                                                            "Nu.",
                                                            "UM",
                                                            "T$",
                                                            "MOP$",
                                                            "p",
                                                            "₱",
                                                            "pt",
                                                            "£",
                                                            "LL",
                                                            "P",
                                                            "Q",
                                                            "q",
                                                            "R",
                                                            "R$",
                                                            "﷼",
                                                            "ر.ع.",
                                                            "ر.ق",
                                                            "ر.س",
                                                            "ر.ي",
                                                            "៛",
                                                            "RM",
                                                            "₽",
                                                            "Rf.",
                                                            "₹",
                                                            "₨",
                                                            "SRe",
                                                            "Rp",
                                                            "₪",
                                                            "Tsh",
                                                            "Ksh",
                                                            "Sh.So.",
                                                            "USh",
                                                            "S/",
                                                            "SDR",
                                                            "৳",
                                                            "WS$",
                                                            "₮",
                                                            "VT",
                                                            "₩",
                                                            "¥￥",
                                                            "zł"};

// Scans from the front and stops at the first pair whose left code matches, so left codes have to
// be unique within a table while right codes may repeat. IOSToOneSky relies on that: "es-MX" and
// "es-ES" both lead to "es".
std::string Lookup(std::span<const CodePair> pairs, const std::string& code) {
  const auto found =
      std::find_if(pairs.begin(), pairs.end(), [&code](const CodePair& pair) { return pair.first == code; });
  return found != pairs.end() ? std::string(found->second) : code;
}

// Reads a table from right to left, which gives a definite answer only while the right codes are
// unique too, as they are in GooglePlayAndOneSky. If two rows shared an app code, the earlier row
// would win and the later store code could not be reached.
std::string ReverseLookup(std::span<const CodePair> pairs, const std::string& code) {
  const auto found =
      std::find_if(pairs.begin(), pairs.end(), [&code](const CodePair& pair) { return pair.second == code; });
  return found != pairs.end() ? std::string(found->first) : code;
}

template <std::size_t N>
std::vector<std::string> ListOf(const std::array<std::string_view, N>& codes) {
  // The braces select vector's iterator-range constructor, which builds a std::string from each
  // view. The result owns its text and callers may change it freely.
  return {codes.begin(), codes.end()};
}

}  // namespace

// Only the exact code "en-US" is rewritten; "pt-BR" keeps its region.
std::string LocaleUtils::MapOneSkyLocaleToEngineLocale(const std::string& localeCode) {
  return localeCode == ONESKY_ENGLISH ? std::string(ENGINE_ENGLISH) : localeCode;
}

// The language decides first, the region counts only for Chinese, and the id is used only when no
// language rule applied. So "pt" with region "PT" gives "pt-BR", while "nl" with "nl_NL" falls to
// the end and gives "nl-NL". The comparisons are case-sensitive, so "EN" would also fall through
// to the id.
std::string LocaleUtils::MapPreciseLocaleToOneSkyLocale(const std::string& language, const std::string& region,
                                                        const std::string& languageId) {
  std::string id = languageId;
  // Every underscore is replaced, not just the first, so an id with three parts such as
  // "sr_Latn_RS" becomes "sr-Latn-RS".
  std::replace(id.begin(), id.end(), '_', '-');
  if (language == "en") return ONESKY_ENGLISH;
  if (language == "pt") return ONESKY_PORTUGUESE;
  if (std::find(BareLanguages.begin(), BareLanguages.end(), language) != BareLanguages.end()) return language;
  if (language == "zh") {
    // The three region tests together form the condition. Any other region, an empty one included,
    // means simplified: "MO" gives "zh-TW", "SG" gives "zh-CN".
    return region == "TW" || region == "HK" || region == "MO" ? ONESKY_CHINESE_TRADITIONAL : ONESKY_CHINESE_SIMPLIFIED;
  }
  return id;
}

// Carries neither version nor platform, so a language keeps the same key from one version to the
// next, unlike the name built by GetManifestFileName.
std::string LocaleUtils::GetManifestKey(const std::string& localeCode) { return "Localization-" + localeCode + ".bin"; }

// The version text goes in exactly as given, so leading zeros as in "1.2.005" survive. The
// platform comes from the FilePlatform constant, not from the running device.
std::string LocaleUtils::GetManifestFileName(const std::string& localeCode, const std::string& versionText) {
  return "Localization-" + localeCode + "-" + versionText + "-" + FilePlatform + ".bin";
}

// Passes straight through to the class that holds the names, so users of the locale codes need
// only this one.
std::string LocaleUtils::GetLocaleNameInNativeLanguage(const std::string& localeCode) {
  return LocaleGetNativeLanguageName::GetLocaleNameInNativeLanguage(localeCode);
}

std::vector<std::string> LocaleUtils::GetIOSAppStoreSupportedLocales() { return ListOf(IOSAppStoreLocales); }

// Built from the same array as the supported locales, so the two lists are equal. Removing a code
// from the array shortens both; a smaller active list would need an array of its own.
std::vector<std::string> LocaleUtils::GetIOSAppStoreActiveMetadataLocales() { return ListOf(IOSAppStoreLocales); }

std::vector<std::string> LocaleUtils::GetGooglePlayStoreActiveMetadataLocales() {
  return ListOf(GooglePlayActiveLocales);
}

// Codes that both sides spell alike, such as "ja", need no row and come back through the fallback
// of Lookup.
std::string LocaleUtils::MapOneSkyLocaleToIOSAppStoreLocale(const std::string& localeCode) {
  return Lookup(OneSkyToIOS, localeCode);
}

// Shares the App Store codes, so an edit to OneSkyToIOS changes the JSX codes as well: "zh-TW"
// gives "zh-Hant" in both.
std::string LocaleUtils::MapOneSkyLocaleToJSXLocale(const std::string& localeCode) {
  return MapOneSkyLocaleToIOSAppStoreLocale(localeCode);
}

// Several store codes fold into one app code, so the way back can end elsewhere: "es-ES" gives
// "es", which maps back to "es-MX", and "en-GB" gives "en-US", which stays "en-US".
std::string LocaleUtils::MapIOSAppStoreLocaleToOneSkyLocale(const std::string& storeCode) {
  return Lookup(IOSToOneSky, storeCode);
}

std::string LocaleUtils::MapGooglePlayStoreLocaleToOneSkyLocale(const std::string& storeCode) {
  return Lookup(GooglePlayAndOneSky, storeCode);
}

// Both "hi" and "hi-IN" end as "hi-IN": the first through its pair, the second because it is no
// right-hand code in the table and so comes back as it was.
std::string LocaleUtils::MapOneSkyLocaleToGooglePlayStoreLocale(const std::string& localeCode) {
  return ReverseLookup(GooglePlayAndOneSky, localeCode);
}

// The platform has to be spelled in lower case. The same code can give different results: "es-ES"
// becomes "es" for "ios" but stays "es-ES" for "android", whose table has no such row.
std::string LocaleUtils::MapStoreLocaleToOneSkyLocale(const std::string& storeCode, const std::string& platform) {
  if (platform == "ios") return MapIOSAppStoreLocaleToOneSkyLocale(storeCode);
  if (platform == "android") return MapGooglePlayStoreLocaleToOneSkyLocale(storeCode);
  return storeCode;
}

// Two steps through the app code, each of which passes on a code it has no row for: "de-DE"
// becomes "de" and then "de-DE" again, while "hi-IN" becomes "hi" and the second step leaves it
// alone.
std::string LocaleUtils::MapGooglePlayStoreLocaleToIOSAppStoreLocale(const std::string& storeCode) {
  return MapOneSkyLocaleToIOSAppStoreLocale(MapGooglePlayStoreLocaleToOneSkyLocale(storeCode));
}

// Regional variants that fold into one app code also share one result here: "en-GB" and "en-AU"
// both become "en-US" in the first step and keep it in the second.
std::string LocaleUtils::MapIOSAppStoreLocaleToGooglePlayStoreLocale(const std::string& storeCode) {
  return MapOneSkyLocaleToGooglePlayStoreLocale(MapIOSAppStoreLocaleToOneSkyLocale(storeCode));
}

// The set sorts the characters and drops duplicates, so the ranges may be listed in any order and
// may even overlap.
std::set<char16_t> LocaleUtils::GetDefaultChars() {
  std::set<char16_t> chars;
  for (const auto& [first, last] : DefaultCharRanges) {
    // The counter is wider than char16_t because the end is inclusive: a 16-bit counter would wrap
    // to 0 after U+FFFF, and a range ending there would loop forever. The cast back loses nothing,
    // since the counter does not pass a 16-bit end inside the loop.
    for (char32_t c = first; c <= last; ++c) chars.insert(static_cast<char16_t>(c));
  }
  return chars;
}

// Decodes each sign to UTF-16 and keeps the units not yet covered. "ден" adds three letters, and
// the later "дин" adds only its "и"; "Kč" adds only "č", and "$" adds nothing. Units are handled
// one at a time, so table entries have to stay within characters of a single UTF-16 unit: a
// surrogate pair would be filtered and deduplicated by halves.
std::string LocaleUtils::GetCurrencyCharacterString() {
  // Built once ahead of the loops, since each call fills a new set.
  const std::set<char16_t> defaults = GetDefaultChars();
  std::u16string collected;
  for (const std::string_view symbol : CurrencySymbols) {
    for (const char16_t c : Common::Utf16::FromUtf8(symbol)) {
      // The result doubles as the record of what was already seen. A plain search through it keeps
      // the order of first appearance, which a set would lose.
      if (!defaults.contains(c) && collected.find(c) == std::u16string::npos) collected += c;
    }
  }
  return Common::Utf16::ToUtf8(collected);
}

// Stores the culture even when nothing needed fixing. Repeating the call changes nothing more,
// because the sign is "%" after the first one, but a culture set later replaces the fixed one and
// needs another call.
void LocaleUtils::FixCultureInfoBugs() {
  Common::CultureInfo::SetCurrentCulture(GetFixedCulture(Common::CultureInfo::CurrentCulture()));
}

// Matching on the language alone covers every French region, "fr-CA" as well as "fr-FR". Both
// conditions are needed: without the language test, Arabic cultures would lose their own percent
// sign.
Common::CultureInfo LocaleUtils::GetFixedCulture(const Common::CultureInfo& culture) {
  // Some devices give French the Arabic percent sign.
  if (culture.TwoLetterISOLanguageName() == ISO_639_1_FRENCH && culture.PercentSymbol() == "\u066A") {
    return culture.WithPercentSymbol("%");
  }
  // French cultures with any other percent sign also end here, so a custom sign such as "pct" is
  // kept.
  return culture;
}

}  // namespace Vevidu::Game
