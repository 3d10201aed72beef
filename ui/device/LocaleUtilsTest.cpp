#include "ui/device/LocaleUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Game {
namespace {

TEST(LocaleUtilsTest, TheDeviceLocaleMapsOntoTheAppCodes) {
  struct Case {
    std::string language;
    std::string region;
    std::string id;
    std::string expected;
  };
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
  EXPECT_EQ(LocaleUtils::MapOneSkyLocaleToEngineLocale("pt-BR"), "pt-BR");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("en-US"), "English");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("pt-BR"), "Português");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("zh-TW"), "繁體中文");
  EXPECT_EQ(LocaleUtils::GetLocaleNameInNativeLanguage("xx"), "xx");
}

}  // namespace
}  // namespace Vevidu::Game
