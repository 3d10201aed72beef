/*
 * Switches ICU's default locale through a table of cases and compares the reported tag for each
 * one.
 */
#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "common/text/SystemLocale.h"

namespace Vevidu::Common {
namespace {

TEST(SystemLocaleTest, ReportsTheDefaultLocaleWithDashes) {
  // The default locale is shared by the whole process, so it is kept here and put back after the
  // loop; otherwise later tests would run under the last case's locale.
  const icu::Locale saved = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  const struct {
    icu::Locale device;
    const char* expected;
  } cases[] = {
      {icu::Locale::createFromName("en_GB"), "en-GB"},
      {icu::Locale::createFromName("de_DE"), "de-DE"},
      {icu::Locale::createFromName("fr"), "fr"},
      {icu::Locale::createFromName("zh_Hant_TW"), "zh-Hant-TW"},
      // Variants and keywords are not part of the language identifier.
      {icu::Locale::createFromName("en_US_POSIX"), "en-US"},
      {icu::Locale::createFromName("ja_JP@calendar=japanese"), "ja-JP"},
      {icu::Locale::getRoot(), "en-US"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    icu::Locale::setDefault(c.device, status);
    // A mismatch does not leave the function, so the restore below still runs.
    EXPECT_EQ(SystemLocale::GetSystemLocale(), c.expected);
  }
  icu::Locale::setDefault(saved, status);
}

}  // namespace
}  // namespace Vevidu::Common
