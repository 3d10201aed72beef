/*
 * Pins the exact text that `CultureInfo` produces for named cultures and the invariant one:
 * numbers, dates, casing and the current culture. The number tests run tables of values against
 * expected strings, which depend on ICU's locale data as well as on the code. The last test alone
 * changes shared state, the current culture, and resets it before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/text/CultureInfo.h"
#include "common/time/DateTime.h"

namespace Vevidu::Common {
namespace {

// 44.5 and 45.5 are both exact ties; rounding to even would give 44 for the first, so the pair
// tells the two rules apart. -2.5 shows that ties move away from zero rather than upwards. The
// invariant culture is held to the English column.
TEST(CultureInfoTest, N0GroupsAndRoundsHalvesAwayFromZero) {
  const CultureInfo english("en-US");
  const CultureInfo german("de_DE");
  const CultureInfo& invariant = CultureInfo::InvariantCulture();
  const struct {
    double value;
    const char *english, *german;
  } cases[] = {
      {0, "0", "0"},      {1001, "1,001", "1.001"}, {1234567, "1,234,567", "1.234.567"},
      {45.5, "46", "46"}, {44.5, "45", "45"},       {-2.5, "-3", "-3"},
      {0.4, "0", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(english.FormatN0(c.value), c.english) << c.value;
    EXPECT_EQ(german.FormatN0(c.value), c.german) << c.value;
    EXPECT_EQ(invariant.FormatN0(c.value), c.english) << c.value;
  }
  // The explicit type picks the integer overload; a plain int would be ambiguous between
  // std::int64_t and double.
  EXPECT_EQ(german.FormatN0(std::int64_t{-1234}), "-1.234");
  EXPECT_EQ(CultureInfo("es-ES").FormatN0(std::int64_t{1001}), "1.001");  // four digits are grouped too
}

// The table sits on both sides of each switch to exponent form: 0.0001 and 0.00001 below,
// 123456789012345 and 1e15 above.
TEST(CultureInfoTest, GeneralFormKeepsTheShortestDigits) {
  const CultureInfo german("de-DE");
  const CultureInfo& invariant = CultureInfo::InvariantCulture();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1.5, "1.5"},
      {-42, "-42"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.25e20, "1.25E+20"},
      {-3.5e-10, "-3.5E-10"},
      {1e100, "1E+100"},
  };
  for (const auto& c : cases) EXPECT_EQ(invariant.FormatGeneral(c.value), c.text) << c.value;
  // German changes the decimal sign alone; unlike N0, the general form adds no group separator to
  // 1234.
  EXPECT_EQ(german.FormatGeneral(1234.5), "1234,5");
  EXPECT_EQ(german.FormatGeneral(-0.25), "-0,25");
  EXPECT_EQ(german.FormatGeneral(1.25e20), "1,25E+20");
}

// 1234567.5 checks that no groups appear, 0 and 1234567.5 that missing decimals are padded with
// zeros, and 9.98 that rounding may add an integer digit.
TEST(CultureInfoTest, FixedFormHasNoGroupsAndRoundsTheExactValue) {
  const CultureInfo english("en-US");
  const CultureInfo german("de-DE");
  const struct {
    double value;
    int decimals;
    const char *english, *german;
  } cases[] = {
      {4.99f, 2, "4.99", "4,99"},  // the float 4.98999977... widened
      {1234567.5, 2, "1234567.50", "1234567,50"},
      {0, 2, "0.00", "0,00"},
      {9.98, 0, "10", "10"},
      {2470, 0, "2470", "2470"},
      {-1.5, 1, "-1.5", "-1,5"},
      {0.125, 2, "0.12", "0,12"},  // an exact tie goes to the even digit
      {1.005, 2, "1.00", "1,00"},  // 1.00499999... in binary
  };
  for (const auto& c : cases) {
    EXPECT_EQ(english.FormatFixed(c.value, c.decimals), c.english) << c.value;
    EXPECT_EQ(german.FormatFixed(c.value, c.decimals), c.german) << c.value;
  }
}

TEST(CultureInfoTest, ShortDatesAndTimesReadTheClockAsItIs) {
  // The 59 seconds show that the short time cuts off and does not round up to 15:05.
  const DateTime afternoon(2024, 5, 1, 15, 4, 59, DateTimeKind::Local);
  EXPECT_EQ(CultureInfo::InvariantCulture().FormatShortDate(afternoon), "05/01/2024");
  EXPECT_EQ(CultureInfo::InvariantCulture().FormatShortTime(afternoon), "15:04");
  EXPECT_EQ(CultureInfo("en-US").FormatShortDate(afternoon), "5/1/2024");
  EXPECT_EQ(CultureInfo("de-DE").FormatShortTime(afternoon), "15:04");
  // The same reading marked as UTC must give the same day, as the kind plays no part.
  EXPECT_EQ(CultureInfo("de-DE").FormatShortDate(DateTime::SpecifyKind(afternoon, DateTimeKind::Utc)), "1.5.2024");
}

// Turkish has dotted and dotless forms of "i", so it reveals whether the locale reaches ICU's
// casing; "ß" checks a result with more letters than the input.
TEST(CultureInfoTest, NamesCasingAndTheCurrentCulture) {
  EXPECT_EQ(CultureInfo("de_DE").Name(), "de-DE");
  EXPECT_EQ(CultureInfo("de-DE").TwoLetterISOLanguageName(), "de");
  EXPECT_EQ(CultureInfo::InvariantCulture().Name(), "");
  EXPECT_EQ(CultureInfo("en-US").ToUpper("stra\u00DFe"), "STRASSE");
  EXPECT_EQ(CultureInfo("tr-TR").ToUpper("i"), "\u0130");
  EXPECT_EQ(CultureInfo("en-US").ToUpper("i"), "I");
  EXPECT_EQ(CultureInfo::InvariantCulture().ToLower("ShopDialog_\u00C9TAT"), "shopdialog_\u00E9tat");
  EXPECT_EQ(CultureInfo("tr-TR").ToLower("I"), "\u0131");
  EXPECT_EQ(CultureInfo::InvariantCulture().ToLower("I"), "i");

  // The override is process-wide, so it is reset here lest later tests inherit French. The final
  // check presumes a device culture other than fr-FR, since that is what the reset falls back to.
  CultureInfo::SetCurrentCulture(CultureInfo("fr-FR"));
  EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "fr-FR");
  CultureInfo::ResetCurrentCulture();
  EXPECT_NE(CultureInfo::CurrentCulture().Name(), "fr-FR");
}

}  // namespace
}  // namespace Vevidu::Common
