/*
 * Pins the results of the locale maps, file names, store lists, font characters and culture fix
 * with literal expectations. Most tests run a table of cases through the static functions and name
 * the failing case with SCOPED_TRACE. The round-trip tests feed the result of one map into its
 * opposite, which catches tables that drift apart. The culture tests use a fixture because
 * FixCultureInfoBugs changes state shared by the whole process.
 */
#include "ui/device/LocaleUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/text/CultureInfo.h"
#include "common/text/Utf16.h"

namespace Vevidu::Game {
namespace {

// Reaches each rule of the mapping: the fixed codes for English and Portuguese, Chinese by region,
// a bare language, and the id as the last resort.
TEST(LocaleUtilsTest, TheDeviceLocaleMapsOntoTheAppCodes) {
  struct Case {
    std::string language;
    std::string region;
    std::string id;
    std::string expected;
  };
  // "zh-HK" comes with a hyphen and the other ids with an underscore, as both forms are accepted.
  // "SG" and "US" stand for any region outside the three traditional ones.
  const std::vector<Case> cases = {
      {"en", "GB", "en_GB", "en-US"}, {"pt", "PT", "pt_PT", "pt-BR"}, {"zh", "MO", "zh_MO", "zh-TW"},
      {"zh", "HK", "zh-HK", "zh-TW"}, {"zh", "TW", "zh_TW", "zh-TW"}, {"zh", "SG", "zh_SG", "zh-CN"},
      {"zh", "US", "zh_US", "zh-CN"}, {"fr", "CA", "fr_CA", "fr"},    {"ja", "JP", "ja_JP", "ja"},
      {"nl", "NL", "nl_NL", "nl-NL"}, {"hi", "IN", "hi_IN", "hi-IN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(LocaleUtils::MapPreciseLocaleToOneSkyLocale(c.language, c.region, c.id), c.expected);
  }
}

TEST(LocaleUtilsTest, CompiledFileNamesEngineCodesAndNativeNames) {
  EXPECT_EQ(LocaleUtils::GetManifestKey("fr"), "Localization-fr.bin");
  EXPECT_EQ(LocaleUtils::GetManifestFileName("fr", "1.2.005"), "Localization-fr-1.2.005-android.bin");
  EXPECT_EQ(LocaleUtils::MapOneSkyLocaleToEngineLocale("en-US"), "en");
  EXPECT_EQ(LocaleUtils::MapOneSkyLocaleToEngineLocale("es"), "es");
  // Shows that the engine map does not strip regions in general; English is its one exception.
  EXPECT_EQ(LocaleUtils::MapOneSkyLocaleToEngineLocale("pt-BR"), "pt-BR");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("en-US"), "English");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("pt-BR"), "Português");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("zh-TW"), "繁體中文");
  // A code without a name is its own fallback, so the language menu still has something to show.
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("xx"), "xx");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("de-AT"), "Deutsch (Österreich)");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage(""), "Europanto");
}

TEST(LocaleUtilsTest, TheStoresCodesMapOntoTheAppCodesAndBack) {
  using Map = std::string (*)(const std::string&);
  // The one-argument maps share a signature, so a plain function pointer lets one loop run them
  // all.
  struct Case {
    const char* name;
    Map map;
    std::string code;
    std::string expected;
  };
  // Besides the listed pairs, the cases cover the fallback: "zh-hans" differs from "zh-Hans" only
  // in case and is not matched, and "es-419" has no row.
  const std::vector<Case> cases = {
      {"app to App Store", &LocaleUtils::MapOneSkyLocaleToIOSAppStoreLocale, "zh-CN", "zh-Hans"},
      {"app to App Store", &LocaleUtils::MapOneSkyLocaleToIOSAppStoreLocale, "hi-IN", "hi"},
      {"app to App Store", &LocaleUtils::MapOneSkyLocaleToIOSAppStoreLocale, "es", "es-MX"},
      {"app to App Store", &LocaleUtils::MapOneSkyLocaleToIOSAppStoreLocale, "ja", "ja"},
      {"app to JSX", &LocaleUtils::MapOneSkyLocaleToJSXLocale, "zh-TW", "zh-Hant"},
      {"App Store to app", &LocaleUtils::MapIOSAppStoreLocaleToOneSkyLocale, "pt-PT", "pt-BR"},
      {"App Store to app", &LocaleUtils::MapIOSAppStoreLocaleToOneSkyLocale, "en-AU", "en-US"},
      {"App Store to app", &LocaleUtils::MapIOSAppStoreLocaleToOneSkyLocale, "es-ES", "es"},
      {"App Store to app", &LocaleUtils::MapIOSAppStoreLocaleToOneSkyLocale, "zh-hans", "zh-hans"},
      {"Google Play to app", &LocaleUtils::MapGooglePlayStoreLocaleToOneSkyLocale, "iw-IL", "he"},
      {"Google Play to app", &LocaleUtils::MapGooglePlayStoreLocaleToOneSkyLocale, "fi-FL", "fi"},
      {"Google Play to app", &LocaleUtils::MapGooglePlayStoreLocaleToOneSkyLocale, "hi-IN", "hi"},
      {"Google Play to app", &LocaleUtils::MapGooglePlayStoreLocaleToOneSkyLocale, "sw", "sw-KE"},
      {"Google Play to app", &LocaleUtils::MapGooglePlayStoreLocaleToOneSkyLocale, "es-419", "es-419"},
      {"app to Google Play", &LocaleUtils::MapOneSkyLocaleToGooglePlayStoreLocale, "hi", "hi-IN"},
      {"app to Google Play", &LocaleUtils::MapOneSkyLocaleToGooglePlayStoreLocale, "hi-IN", "hi-IN"},
      {"app to Google Play", &LocaleUtils::MapOneSkyLocaleToGooglePlayStoreLocale, "he", "iw-IL"},
      {"app to Google Play", &LocaleUtils::MapOneSkyLocaleToGooglePlayStoreLocale, "sr-RS", "sr"},
      {"Google Play to App Store", &LocaleUtils::MapGooglePlayStoreLocaleToIOSAppStoreLocale, "de-DE", "de-DE"},
      {"Google Play to App Store", &LocaleUtils::MapGooglePlayStoreLocaleToIOSAppStoreLocale, "fr-FR", "fr-FR"},
      {"Google Play to App Store", &LocaleUtils::MapGooglePlayStoreLocaleToIOSAppStoreLocale, "hi-IN", "hi"},
      {"App Store to Google Play", &LocaleUtils::MapIOSAppStoreLocaleToGooglePlayStoreLocale, "ar-SA", "ar"},
      {"App Store to Google Play", &LocaleUtils::MapIOSAppStoreLocaleToGooglePlayStoreLocale, "hi", "hi-IN"},
      {"App Store to Google Play", &LocaleUtils::MapIOSAppStoreLocaleToGooglePlayStoreLocale, "es-MX", "es"},
  };
  for (const auto& c : cases) {
    // The map's name is part of the trace because the same code, "hi-IN" for one, is tried with
    // several maps.
    SCOPED_TRACE(std::string(c.name) + " " + c.code);
    EXPECT_EQ(c.map(c.code), c.expected);
  }

  // These calls stand outside the table because this map takes a second argument. "es-ES" is tried
  // with three platforms, and only "ios" changes it.
  EXPECT_EQ(LocaleUtils::MapStoreLocaleToOneSkyLocale("es-ES", "ios"), "es");
  EXPECT_EQ(LocaleUtils::MapStoreLocaleToOneSkyLocale("iw-IL", "android"), "he");
  EXPECT_EQ(LocaleUtils::MapStoreLocaleToOneSkyLocale("es-ES", "android"), "es-ES");
  EXPECT_EQ(LocaleUtils::MapStoreLocaleToOneSkyLocale("es-ES", "web"), "es-ES");
  EXPECT_EQ(LocaleUtils::MapStoreLocaleToOneSkyLocale("iw-IL", "iOS"), "iw-IL");
}

TEST(LocaleUtilsTest, EveryGooglePlayPairReadsBackBothWays) {
  // Repeats the store codes of the pair table by hand, so a new pair is covered only once its code
  // is added here too.
  const std::vector<std::string> googlePlay = {
      "be",    "bn-BD", "cs-CZ", "da-DK", "de-DE", "el-GR", "et",    "fi-FL", "fr-FR", "iw-IL", "hi-IN",
      "hu-HU", "hy-AM", "it-IT", "ja-JP", "ka-GE", "ko-KR", "ky-KG", "lo-LA", "lt",    "lv",    "mr-IN",
      "my-MM", "nl-NL", "no-NO", "pl-PL", "ru-RU", "si-LK", "sl",    "sr",    "sv-SE", "sw",    "tr-TR"};
  for (const auto& code : googlePlay) {
    const std::string app = LocaleUtils::MapGooglePlayStoreLocaleToOneSkyLocale(code);
    // Needed for the next check to mean anything: a code missing from the table would pass through
    // both maps unchanged and still compare equal to itself.
    EXPECT_NE(app, code);
    // Fails if two pairs share an app code, because the reverse search returns the first of them
    // for both.
    EXPECT_EQ(LocaleUtils::MapOneSkyLocaleToGooglePlayStoreLocale(app), code);
  }
}

TEST(LocaleUtilsTest, TheStoresLocaleLists) {
  const auto ios = LocaleUtils::GetIOSAppStoreSupportedLocales();
  // An ASSERT rather than an EXPECT, so that a list that is too short ends the test before ios[11]
  // reads past its end.
  ASSERT_EQ(ios.size(), 39u);
  EXPECT_EQ(ios.front(), "ar-SA");
  EXPECT_EQ(ios[11], "en-US");
  EXPECT_EQ(ios.back(), "vi");
  EXPECT_EQ(LocaleUtils::GetIOSAppStoreActiveMetadataLocales(), ios);
  // Every App Store code that maps onto an app code comes back from it.
  for (const auto& code : ios) {
    const std::string app = LocaleUtils::MapIOSAppStoreLocaleToOneSkyLocale(code);
    // Skips codes that map to themselves and those that share an app code with a preferred one:
    // "es-ES" would come back as "es-MX" and "pt-PT" as "pt-BR". The rfind call with position 0
    // tests for the prefix "en-".
    if (app != code && code != "es-ES" && code != "pt-PT" && code.rfind("en-", 0) != 0) {
      EXPECT_EQ(LocaleUtils::MapOneSkyLocaleToIOSAppStoreLocale(app), code);
    }
  }
  // The extra parentheses around the vector keep the macro from taking the commas between the
  // braces as argument separators.
  EXPECT_EQ(LocaleUtils::GetGooglePlayStoreActiveMetadataLocales(),
            (std::vector<std::string>{"de-DE", "en-US", "es-ES", "fr-FR", "iw-IL", "hi-IN", "it-IT", "ja-JP", "ko-KR",
                                      "my-MM", "nl-NL", "pt-BR", "pt-PT", "ru-RU", "sv-SE", "tr-TR", "zh-HK"}));
}

TEST(LocaleUtilsTest, TheDefaultCharactersAndTheCurrencySigns) {
  const std::set<char16_t> defaults = LocaleUtils::GetDefaultChars();
  // The widths of the ranges add up to the same number, 95 + 96 for the two Latin blocks and 63
  // for the rest, so this also shows that no ranges overlap.
  EXPECT_EQ(defaults.size(), 254u);
  // Mostly the first and last characters of ranges, where an off-by-one error would show.
  for (const char16_t c : {u' ', u'~', u'\u00A0', u'\u00FF', u'\u200F', u'\u2026', u'\u20AC', u'\u2122', u'\u25A1',
                           u'\u0152', u'\u0159'}) {
    EXPECT_TRUE(defaults.contains(c)) << static_cast<int>(c);
  }
  // Neighbours just outside the ranges, such as U+2010 between U+200F and U+2012, and U+2031
  // between U+2030 and U+2032.
  for (const char16_t c : {u'\u001F', u'\u007F', u'\u0100', u'\u2010', u'\u2031', u'\u20AB', u'\u0154'}) {
    EXPECT_FALSE(defaults.contains(c)) << static_cast<int>(c);
  }

  const std::u16string currency = Common::Utf16::FromUtf8(LocaleUtils::GetCurrencyCharacterString());
  // Comparing the whole string checks the order of first appearance as well as the content, so
  // reordering the currency table can fail here.
  EXPECT_EQ(currency,
            u"\u060B\u0E3F\u20BF\u20B5\u20A1\u0434\u0435\u043D\u062F\u062C\u0628\u0639\u0623\u0643\u0438"
            u"\u062A\u0645\u0625\u20AB\u058F\u0192\u20B2\u20B4\u20AD\u010D\u10DA\u20BE\u043B\u0432"
            u"\u20BA\u20BC\u20A5\u20A6\u20B1\uFDFC\u0631\u0642\u0633\u064A\u17DB\u20BD\u20B9\u20A8"
            u"\u20AA\u09F3\u20AE\u20A9\uFFE5\u0142");
  for (const char16_t c : currency) EXPECT_FALSE(defaults.contains(c)) << static_cast<int>(c);
  // These signs are in the currency table but belong to the default characters. The entry "¥￥"
  // therefore leaves only its full-width half, U+FFE5.
  for (const char16_t c : {u'$', u'\u00A3', u'\u00A5', u'\u20AC'}) {
    EXPECT_EQ(currency.find(c), std::u16string::npos) << static_cast<int>(c);
  }
}

// Leaves the process culture as it found it.
class LocaleUtilsCultureTest : public ::testing::Test {
 protected:
  // The framework makes a new fixture for each test, and the destructor runs even after a failed
  // assertion, so a culture set in one test does not leak into the next.
  ~LocaleUtilsCultureTest() override { Common::CultureInfo::ResetCurrentCulture(); }
};

TEST_F(LocaleUtilsCultureTest, OnlyAFrenchCultureLosesTheArabicPercentSign) {
  const std::string arabicPercent = "\u066A";
  struct Case {
    Common::CultureInfo culture;
    std::string percent;
  };
  // Varies language and sign separately: French with the Arabic sign is corrected in two regions,
  // while Arabic with that sign and French with "pct" are kept. For "de-DE" the expected sign is
  // read from the culture itself.
  const std::vector<Case> cases = {
      {Common::CultureInfo("fr-FR").WithPercentSymbol(arabicPercent), "%"},
      {Common::CultureInfo("fr-CA").WithPercentSymbol(arabicPercent), "%"},
      {Common::CultureInfo("ar-EG").WithPercentSymbol(arabicPercent), arabicPercent},
      {Common::CultureInfo("fr-FR").WithPercentSymbol("pct"), "pct"},
      {Common::CultureInfo("de-DE"), Common::CultureInfo("de-DE").PercentSymbol()},
      {Common::CultureInfo::InvariantCulture(), "%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.culture.Name() + " " + c.culture.PercentSymbol());
    // Taken before the call, so that a change to the argument itself would be noticed.
    const std::string before = c.culture.PercentSymbol();
    const Common::CultureInfo fixed = LocaleUtils::GetFixedCulture(c.culture);
    EXPECT_EQ(fixed.PercentSymbol(), c.percent);
    EXPECT_EQ(c.culture.PercentSymbol(), before) << "the fix works on a copy";
    EXPECT_EQ(fixed.Name(), c.culture.Name());
    // Checks that replacing the percent sign leaves digit grouping alone.
    EXPECT_EQ(fixed.FormatN0(std::int64_t{1234567}), c.culture.FormatN0(std::int64_t{1234567}));
  }
}

TEST_F(LocaleUtilsCultureTest, TheFixedCultureFormatsTheCountsOfTheWholeProcess) {
  // Recreates the faulty device state by hand, so the test does not depend on the machine's own
  // culture data for the percent sign.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("fr-FR").WithPercentSymbol("\u066A"));
  LocaleUtils::FixCultureInfoBugs();
  // Read back from the process rather than from a return value, because storing the culture is
  // what is being tested.
  const Common::CultureInfo current = Common::CultureInfo::CurrentCulture();
  EXPECT_EQ(current.Name(), "fr-FR");
  EXPECT_EQ(current.PercentSymbol(), "%");
  // French groups thousands with a narrow no-break space.
  EXPECT_EQ(current.FormatN0(std::int64_t{1234567}), "1\u202F234\u202F567");

  // A culture that needs no fix has to survive being read and stored again, with its name and its
  // dot grouping intact.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("de-DE"));
  LocaleUtils::FixCultureInfoBugs();
  EXPECT_EQ(Common::CultureInfo::CurrentCulture().Name(), "de-DE");
  EXPECT_EQ(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{1234567}), "1.234.567");
}

}  // namespace
}  // namespace Vevidu::Game
