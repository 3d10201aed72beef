/*
 * Checks the text helpers against exact results, mostly through tables of spans or strings. The
 * formatters read shared state, so the fixture's Use sets the device culture, the environment and
 * the phrases together, and TearDown puts the culture and the environment back. Running the same
 * spans under an English and a German culture shows which texts come from phrases, which digits
 * follow the device culture and which units are fixed English. Some tests also read the fake
 * localizer's recorded lookups to check the substitutions that were passed.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"

namespace Vevidu::Common {
namespace {

// Two cultures with their own phrases for the keys the formatters use.
struct Culture {
  const char* name;
  std::map<std::string, std::string> phrases;
};

// The singular day phrase uses {day} and {hour}, the plural one {days} and {hours}, so the
// formatter has to supply both pairs of names.
const Culture kEnglish{"en-US",
                       {{"timer_unit_days_short", "{numDays}d"},
                        {"timer_unit_hours_short", "{numHours}h"},
                        {"timer_unit_minutes_short", "{numMinutes}m"},
                        {"timer_unit_seconds_short", "{numSeconds}s"},
                        {"ago_weeks", "{amount}+ weeks ago"},
                        {"ago_days", "{amount} days ago"},
                        {"ago_yesterday", "yesterday"},
                        {"ago_hours", "{amount} hours ago"},
                        {"ago_hour", "an hour ago"},
                        {"ago_minutes", "{amount} minutes ago"},
                        {"ago_recent", "just now"},
                        {"format_time_day", "{day} day {hour} hr"},
                        {"format_time_day_plural", "{days} days {hours} hr"}}};

// Holds the same keys as the English set, so changing from one to the other sets every phrase
// again and leaves none behind.
const Culture kGerman{"de-DE",
                      {{"timer_unit_days_short", "{numDays} T"},
                       {"timer_unit_hours_short", "{numHours} Std"},
                       {"timer_unit_minutes_short", "{numMinutes} Min"},
                       {"timer_unit_seconds_short", "{numSeconds} Sek"},
                       {"ago_weeks", "vor {amount}+ Wochen"},
                       {"ago_days", "vor {amount} Tagen"},
                       {"ago_yesterday", "gestern"},
                       {"ago_hours", "vor {amount} Stunden"},
                       {"ago_hour", "vor einer Stunde"},
                       {"ago_minutes", "vor {amount} Minuten"},
                       {"ago_recent", "gerade eben"},
                       {"format_time_day", "{day} Tag {hour} Std"},
                       {"format_time_day_plural", "{days} Tage {hours} Std"}}};

class StringUtilsTest : public ::testing::Test {
 protected:
  // Culture and environment are static and would carry over into the next test. The installed
  // clock also points at this fixture, so it must be replaced before the fixture is destroyed.
  void TearDown() override {
    CultureInfo::ResetCurrentCulture();
    StringUtils::ResetEnvironment();
  }

  // The device culture, the player's preference and the phrases of one culture.
  void Use(const Culture& culture, std::string preference = "") {
    CultureInfo::SetCurrentCulture(CultureInfo(culture.name));
    // An empty preference means the same locale as the device. Tests pass another one to tell the
    // effect of the preference from that of the culture.
    if (preference.empty()) preference = culture.name;
    // The preference is captured by value because the function outlives this call. The clock
    // captures `this`, so a test can change `now` later without installing a new environment.
    StringUtils::SetEnvironment({.PlayerLocale = [preference] { return preference; },
                                 .GameTimeNow = [this] { return now; },
                                 .AppDisplayName = [] { return std::string("Tessera"); }});
    for (const auto& [key, phrase] : culture.phrases) localizer.SetPhrase(Loc::GeneralSheet, key, phrase);
  }

  // Holds the phrases and records the lookups, so a test can check the key and substitutions that
  // were asked for as well as the text.
  FakeLocalizer localizer;
  // A fixed time makes the ages of time stamps independent of when the tests run.
  DateTime now{2024, 3, 1, 12, 0, 0, DateTimeKind::Utc};
};

TimeSpan Span(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
  return TimeSpan(days, hours, minutes, seconds, milliseconds);
}

TEST_F(StringUtilsTest, OrdinalsUnderTheEnglishPreference) {
  Use(kEnglish);
  // The rows with 1 as the tens digit (11, 12, 13, 111, 112, 1012) must keep "th", while 21, 101
  // and 1001 follow their last digit. The numbers above a thousand also check the group separator.
  const std::pair<int, const char*> cases[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},        {10, "10th"},      {11, "11th"},
      {12, "12th"},   {13, "13th"},   {19, "19th"}, {21, "21st"},      {22, "22nd"},      {101, "101st"},
      {111, "111th"}, {112, "112th"}, {0, "0th"},   {1001, "1,001st"}, {1012, "1,012th"},
  };
  for (const auto& [num, text] : cases) EXPECT_EQ(StringUtils::GetOrdinal(num), text) << num;
}

TEST_F(StringUtilsTest, OrdinalsElsewhereAreTheBareNumber) {
  Use(kGerman);
  EXPECT_EQ(StringUtils::GetOrdinal(1001), "1.001");
  EXPECT_EQ(StringUtils::GetOrdinal(3), "3");
  // The culture is English here, but the preference is not "en-US", so no suffix may appear.
  Use(kEnglish, "en-GB");
  EXPECT_EQ(StringUtils::GetOrdinal(1001), "1,001");
  // The suffix follows the preference, the digits the device's culture.
  Use(kGerman, "en-US");
  EXPECT_EQ(StringUtils::GetOrdinal(1001), "1.001st");
}

// One span with its text in each culture; the loops choose the member that belongs to the culture
// in use.
struct TextCase {
  TimeSpan span;
  const char* english;
  const char* german;
};

TEST_F(StringUtilsTest, FormatTimeInTwoCultures) {
  // A zero unit between others is left out, as with the hours in the first row. 900 milliseconds
  // contain no whole second, so no part is written, and a negative span fails the test of each
  // unit. The row with 1234 days checks the group separator of each culture.
  const TextCase cases[] = {
      {Span(2, 0, 5, 3), "2d 5m 03s", "2 T 5 Min 03 Sek"},
      {Span(0, 1, 2, 3), "1h 2m 03s", "1 Std 2 Min 03 Sek"},
      {Span(0, 0, 0, 7), "07s", "07 Sek"},
      {Span(0, 0, 0, 0, 900), "", ""},
      {Span(1234, 23, 0, 0), "1,234d 23h", "1.234 T 23 Std"},
      {Span(-1, 0, 0, 0), "", ""},
  };
  for (const Culture* culture : {&kEnglish, &kGerman}) {
    // Called once per culture, before the rows, as the expected digits and phrases both depend on
    // it.
    Use(*culture);
    for (const auto& c : cases) {
      EXPECT_EQ(StringUtils::FormatTime(c.span), culture == &kEnglish ? c.english : c.german) << c.span;
    }
  }
}

TEST_F(StringUtilsTest, FormatTimeLimitsThePartsAfterTheDays) {
  Use(kEnglish);
  // The missing hours take no place in the limit, so the minutes are the second part.
  EXPECT_EQ(StringUtils::FormatTime(Span(2, 0, 5, 3), 2), "2d 5m");
  // The days show even with no room at all; the last line below, without days, gives an empty
  // text.
  EXPECT_EQ(StringUtils::FormatTime(Span(2, 0, 5, 3), 0), "2d");
  EXPECT_EQ(StringUtils::FormatTime(Span(0, 3, 5, 3), 1), "3h");
  EXPECT_EQ(StringUtils::FormatTime(Span(0, 3, 5, 3), 0), "");
  // Each part is looked up with its own substitution.
  localizer.SetPhrase(Loc::GeneralSheet, "timer_unit_days_short", "{numDays}d{numHours}");
  EXPECT_EQ(StringUtils::FormatTime(Span(1, 4, 0, 0)), "1d{numHours} 4h");
  // The hours were looked up last, so this entry must hold their value alone, without the days
  // left over.
  const auto& last = localizer.Lookups().back();
  EXPECT_EQ(last.key, "timer_unit_hours_short");
  EXPECT_EQ(last.subs, (LocSubstitutions{{"numHours", "4"}}));
}

TEST_F(StringUtilsTest, RelativeTimesInTwoCultures) {
  // Most rows sit on a limit or just beside it. Exactly 14 days still counts days and one second
  // more changes to weeks; 24 hours and 2 hours belong to the lower step in the same way. One hour
  // and two minutes belong to the upper step, so 1 minute 59 seconds is still "just now".
  const TextCase cases[] = {
      {Span(30, 0, 0, 0), "2+ weeks ago", "vor 2+ Wochen"},
      {Span(14, 0, 0, 1), "2+ weeks ago", "vor 2+ Wochen"},
      {Span(14, 0, 0, 0), "14 days ago", "vor 14 Tagen"},
      {Span(2, 0, 0, 1), "2 days ago", "vor 2 Tagen"},
      {Span(2, 0, 0, 0), "yesterday", "gestern"},
      {Span(1, 0, 0, 1), "yesterday", "gestern"},
      {Span(1, 0, 0, 0), "24 hours ago", "vor 24 Stunden"},
      {Span(0, 2, 0, 1), "2 hours ago", "vor 2 Stunden"},
      {Span(0, 2, 0, 0), "an hour ago", "vor einer Stunde"},
      {Span(0, 1, 0, 0), "an hour ago", "vor einer Stunde"},
      {Span(0, 0, 59, 59), "59 minutes ago", "vor 59 Minuten"},
      {Span(0, 0, 2, 0), "2 minutes ago", "vor 2 Minuten"},
      {Span(0, 0, 1, 59), "just now", "gerade eben"},
      {Span(0, 0, 0, -30), "just now", "gerade eben"},
  };
  for (const Culture* culture : {&kEnglish, &kGerman}) {
    Use(*culture);
    for (const auto& c : cases) {
      EXPECT_EQ(StringUtils::FormatAgo(c.span), culture == &kEnglish ? c.english : c.german) << c.span;
    }
  }
}

TEST_F(StringUtilsTest, FormatAgoOfATimeStampUsesTheGameClock) {
  Use(kEnglish);
  const auto unixNow = static_cast<std::int64_t>(DateTimeExtensions::ToUnixTime(now));
  // 7200 seconds are exactly two hours, which is not more than two, so the single-hour phrase is
  // used; one second more changes it.
  EXPECT_EQ(StringUtils::FormatAgo(unixNow - 7200), "an hour ago");
  EXPECT_EQ(StringUtils::FormatAgo(unixNow - 7201), "2 hours ago");
  // A stamp ten minutes ahead of the clock gives a negative age and the most recent phrase.
  EXPECT_EQ(StringUtils::FormatAgo(unixNow + 600), "just now");
  // Moving the fixture's clock is enough, since the environment reads `now` at each call.
  now = now.AddDays(3);
  EXPECT_EQ(StringUtils::FormatAgo(unixNow), "3 days ago");
  EXPECT_EQ(localizer.Lookups().back().subs, (LocSubstitutions{{"amount", "3"}}));
}

TEST_F(StringUtilsTest, FormatTimeWithDays) {
  Use(kEnglish);
  EXPECT_EQ(StringUtils::FormatTimeWithDays(Span(0, 9, 5, 3)), "09:05:03");
  // The 59 minutes are cut off rather than rounded up to a sixth hour.
  EXPECT_EQ(StringUtils::FormatTimeWithDays(Span(1, 5, 59, 0)), "1 day 5 hr");
  EXPECT_EQ(StringUtils::FormatTimeWithDays(Span(3, 0, 1, 0)), "3 days 0 hr");
  // All four names are passed, whichever phrase is chosen and whichever of them it uses.
  EXPECT_EQ(localizer.Lookups().back().subs,
            (LocSubstitutions{{"days", "3"}, {"hours", "0"}, {"day", "3"}, {"hour", "0"}}));
  Use(kGerman);
  EXPECT_EQ(StringUtils::FormatTimeWithDays(Span(12, 23, 0, 0)), "12 Tage 23 Std");
}

TEST_F(StringUtilsTest, DigitalClocks) {
  // Each row gives one span in the four clock forms. For 1 day 2:03:04 the hours are 24 + 2 = 26
  // and the minutes 26 * 60 + 3 = 1563. The two rows below an hour show which forms drop the
  // hours; the two-part form also goes over from hours and minutes to minutes and seconds there.
  const struct {
    TimeSpan span;
    const char *digital, *excludeZeroHours, *shortForm, *twoParts;
  } cases[] = {
      {Span(0, 9, 5, 0), "09:05:00", "09:05:00", "545:00", "09:05"},
      {Span(0, 100, 0, 0), "100:00:00", "100:00:00", "6000:00", "100:00"},
      {Span(1, 2, 3, 4), "26:03:04", "26:03:04", "1563:04", "26:03"},
      {Span(0, 0, 5, 9), "00:05:09", "05:09", "05:09", "05:09"},
      {Span(0, 0, 12, 30), "00:12:30", "12:30", "12:30", "12:30"},
  };
  for (const auto& c : cases) {
    // Adds the span to the message of whichever of the four checks fails.
    SCOPED_TRACE(c.span.ToString());
    EXPECT_EQ(StringUtils::FormatTimeDigital(c.span), c.digital);
    EXPECT_EQ(StringUtils::FormatTimeDigitalExcludeZeroHours(c.span), c.excludeZeroHours);
    EXPECT_EQ(StringUtils::FormatTimeDigitalShort(c.span), c.shortForm);
    EXPECT_EQ(StringUtils::FormatTimeDigitalTwoParts(c.span), c.twoParts);
  }
}

TEST_F(StringUtilsTest, CompactEnglishForms) {
  Use(kEnglish);
  // Two or more days write " hr" and one day "h", and minutes disappear once there are days.
  // Exactly one minute is not more than a minute, so it reads "60s". The rows with milliseconds
  // check that the seconds are rounded.
  const struct {
    TimeSpan span;
    bool includeComma;
    const char* text;
  } shortCases[] = {
      {Span(1, 5, 0, 0), true, "1d, 5h"},
      {Span(3, 5, 0, 0), true, "3d, 5 hr"},
      {Span(3, 0, 40, 0), true, "3 days"},
      {Span(1, 0, 30, 0), true, "1 day"},
      {Span(0, 0, 0, 45), true, "45s"},
      {Span(1, 5, 0, 0), false, "1d 5h"},
      {Span(3, 5, 0, 0), false, "3d 5 hr"},
      {Span(0, 2, 10, 5), true, "2h, 10m"},
      {Span(0, 2, 10, 5), false, "2h 10m"},
      {Span(0, 0, 4, 5), true, "4:05"},
      {Span(0, 0, 1, 0), true, "60s"},
      {Span(0, 0, 0, 45, 500), true, "46s"},
      {Span(0, 0, 0, 0, 499), true, "0s"},
      // A whole hour or day is not taken for minutes or hours.
      {Span(0, 1, 0, 0), true, "1h, 0m"},
      {Span(0, 0, 59, 59), true, "59:59"},
      {Span(1, 0, 0, 0), true, "1 day"},
      {Span(0, 23, 59, 0), true, "23h, 59m"},
  };
  for (const auto& c : shortCases) {
    EXPECT_EQ(StringUtils::FormatTimeShort(c.span, c.includeComma), c.text) << c.span;
  }

  // Here the spacing and the plural depend on the count: "2hr" but "1 hr", and both zero and one
  // hour read "hour". Unlike the shorter form, the seconds below a minute keep their fraction.
  const std::pair<TimeSpan, const char*> longCases[] = {
      {Span(1, 1, 0, 0), "1 day, 1 hour"},  {Span(1, 5, 0, 0), "1 day, 5 hours"}, {Span(3, 1, 0, 0), "3 days, 1 hour"},
      {Span(3, 0, 0, 0), "3 days, 0 hour"}, {Span(0, 2, 5, 7), "2hr, 5min, 7s"},  {Span(0, 1, 5, 7), "1 hr, 5min, 7s"},
      {Span(0, 0, 3, 9), "3:09"},           {Span(0, 0, 0, 42, 500), "42.5s"},    {Span(0, 1, 0, 0), "1 hr, 0min, 0s"},
      {Span(1, 0, 0, 0), "1 day, 0 hour"},
  };
  for (const auto& [span, text] : longCases) EXPECT_EQ(StringUtils::FormatTimeShortLong(span), text) << span;
}

TEST_F(StringUtilsTest, CompactFormsWriteSecondsInTheDeviceCulture) {
  Use(kGerman);
  // The comma comes from the German decimal format, so the seconds are not written in a fixed
  // format.
  EXPECT_EQ(StringUtils::FormatTimeShortLong(Span(0, 0, 0, 42, 500)), "42,5s");
  // 42.5 must become 43; rounding halves to the nearest even number would give 42.
  EXPECT_EQ(StringUtils::FormatTimeShort(Span(0, 0, 0, 42, 500)), "43s");
  EXPECT_EQ(StringUtils::FormatTimeShort(Span(3, 5, 0, 0)), "3d, 5 hr");  // the units stay English
}

TEST_F(StringUtilsTest, EmojiTextKeepsEveryVisibleCharacter) {
  // The rows with accented and Cyrillic letters check that a non-ASCII character never swallows an
  // ordinary one after it. Only a variation selector may go, and only when the character before it
  // is not ASCII.
  const std::pair<const char*, const char*> cases[] = {
      {"\U0001F600x", "\U0001F600x"},  // a surrogate pair stays whole
      {"\u00E9x", "\u00E9x"},          // é keeps the character after it
      {"caf\u00E9 au lait", "caf\u00E9 au lait"},
      {"\u043F\u0440\u0438\u0432\u0435\u0442", "\u043F\u0440\u0438\u0432\u0435\u0442"},
      {"\u2764\uFE0Fx", "\u2764x"},  // the emoji presentation selector is dropped
      {"a\uFE0Fb", "a\uFE0Fb"},      // not after plain ASCII
      {"", ""},
  };
  for (const auto& [input, shown] : cases) EXPECT_EQ(StringUtils::PreparePossibleEmojiText(input), shown) << input;
}

TEST_F(StringUtilsTest, LevenshteinDistanceCountsUtf16Units) {
  // An emoji outside the basic plane costs 2, one for each surrogate, whereas "é" against "e"
  // costs 1 although it takes two bytes in UTF-8.
  const struct {
    const char *s, *t;
    int distance;
  } cases[] = {
      {"", "", 0},         {"", "abc", 3},     {"abc", "", 3},        {"kitten", "sitting", 3},  {"flaw", "lawn", 2},
      {"same", "same", 0}, {"\u00E9", "e", 1}, {"\U0001F600", "", 2}, {"Saturday", "Sunday", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::LevenshteinDistance(c.s, c.t), c.distance) << c.s << "/" << c.t;
}

TEST_F(StringUtilsTest, WildCards) {
  Use(kEnglish);
  // Goes through all the tokens at once: the app name stands inside the emphasis and comes from
  // the environment that Use installed.
  EXPECT_EQ(StringUtils::ApplyWildCards("Play <strong>%APP_NAME%</strong>!<br>Now"),
            "Play <color=#FF2E65>Tessera</color>!\nNow");
  EXPECT_EQ(StringUtils::ApplyWildCards("<br><br>"), "\n\n");
  EXPECT_EQ(StringUtils::ReverseApplyWildCards("a\nb\n"), "a<br>b<br>");
  // Without the installed environment the default name is used.
  StringUtils::ResetEnvironment();
  EXPECT_EQ(StringUtils::ApplyWildCards("%APP_NAME%"), "Pellmora");
}

// Meets the FieldVisitable concept through VisitFields. Its fields cover a string, an integer, a
// floating-point number, a bool and an absent optional, which take different paths to their text.
struct Sample {
  std::string name = "deck";
  int count = 3;
  double ratio = 0.5;
  bool active = true;
  std::optional<int> missing;

  template <class Visit>
  void VisitFields(Visit&& visit) const {
    // The order of these calls is the order of the fields in the text.
    visit("name", name);
    visit("count", count);
    visit("ratio", ratio);
    visit("active", active);
    visit("missing", missing);
  }
};

TEST_F(StringUtilsTest, ObjectToStringListsTheFields) {
  Use(kEnglish);
  // An absent value leaves nothing after the "=", and the separator also follows the last field.
  EXPECT_EQ(StringUtils::ObjectToString(Sample{}), "name=deck\ncount=3\nratio=0.5\nactive=True\nmissing=\n");
  EXPECT_EQ(StringUtils::ObjectToString(Sample{}, "; "), "name=deck; count=3; ratio=0.5; active=True; missing=; ");
}

// The value 2 differs from the enumerator's position, so the test shows that the underlying number
// is written.
enum class Suit { Hearts = 2 };

TEST_F(StringUtilsTest, AnalyticsValuesAreCultureFree) {
  // With the German culture current, a number formatted by mistake in that culture would show a
  // comma instead of "1.5".
  Use(kGerman);
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(1.5), "1.5");
  // Very large and very small numbers change to exponent form, with a sign and at least two
  // exponent digits.
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(1e15), "1E+15");
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(0.00001), "1E-05");
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(123456789), "123456789");
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(-42LL), "-42");
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(true), "True");
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(std::string("text")), "text");
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(Suit::Hearts), "2");
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(DateTime(2024, 3, 1, 10, 5, 0)), "03/01/2024 10:05:00");
  // An absent value stays absent unless the caller names a replacement, as the next line does.
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(std::optional<int>()), std::nullopt);
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(std::optional<int>(), std::string("none")), "none");
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(std::optional<double>(2.25), std::string("none")), "2.25");
  // A typed variable is needed: a bare nullptr has its own type and would take another branch than
  // a null `const char*`.
  const char* nothing = nullptr;
  EXPECT_EQ(StringUtils::GetAnalyticsValueString(nothing, std::string("null")), "null");
}

TEST_F(StringUtilsTest, UriCombine) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"a/", "/b/", "c"}, "a/b/c"},
      {{"https://host/", "/Assets/", "dev", "android/"}, "https://host/Assets/dev/android"},
      {{"a/b", "c/d"}, "a/b/c/d"},
      {{"a", ""}, "a/"},
      {{"", "b"}, "b"},
      {{"  ", "b"}, "  b"},  // a blank start takes no slash but stays
      {{"//"}, ""},
      {{}, ""},
  };
  for (const auto& [parts, uri] : cases) EXPECT_EQ(StringUtils::UriCombine(parts), uri);
}

TEST_F(StringUtilsTest, Truncation) {
  const std::string ten = "0123456789";
  // At 3 the message would fill the whole limit, so the plain head is returned; at 6 three digits
  // fit before it.
  EXPECT_EQ(StringUtils::TruncateString(ten, 3), "012");
  EXPECT_EQ(StringUtils::TruncateString(ten, 6), "012...");
  EXPECT_EQ(StringUtils::TruncateString(ten, 10), ten);
  EXPECT_EQ(StringUtils::TruncateString(ten, 0), "");
  EXPECT_EQ(StringUtils::TruncateString(ten, -1), "");
  EXPECT_EQ(StringUtils::TruncateString(ten, 5, "~"), "0123~");
  // Characters count as UTF-16 units; a surrogate pair is never split.
  EXPECT_EQ(StringUtils::TruncateString("\u00E9\u00E9\u00E9\u00E9", 3, "."), "\u00E9\u00E9.");
  // The limit falls between the two halves of the emoji, so the whole emoji is dropped and the
  // result is one unit shorter; a limit of 4 lets it in.
  EXPECT_EQ(StringUtils::TruncateString("ab\U0001F600cd", 3, ""), "ab");
  EXPECT_EQ(StringUtils::TruncateString("ab\U0001F600cd", 4, ""), "ab\U0001F600");

  const std::string twenty = "abcdefghijKLMNOPQRST";
  // 9 less the 3 units of the message leaves 3 on each side. A limit of 10 leaves 7, which halves
  // to 3 again, so the result is the same.
  EXPECT_EQ(StringUtils::TruncateStringMiddle(twenty, 9, "..."), "abc...RST");
  EXPECT_EQ(StringUtils::TruncateStringMiddle(twenty, 10, "..."), "abc...RST");
  EXPECT_EQ(StringUtils::TruncateStringMiddle(twenty, 3, "..."), "abc");
  EXPECT_EQ(StringUtils::TruncateStringMiddle(twenty, 20, "..."), twenty);
  EXPECT_EQ(StringUtils::TruncateStringMiddle(twenty, 0, "..."), "");
  // The default message has 15 units, which leaves 4, two on each side.
  EXPECT_EQ(StringUtils::TruncateStringMiddle(twenty, 19), "ab...TRUNCATED...ST");
  // Five units less one leaves two on each side, just enough for a whole emoji at both ends.
  EXPECT_EQ(StringUtils::TruncateStringMiddle("\U0001F600abc\U0001F600", 5, "-"), "\U0001F600-\U0001F600");
}

TEST_F(StringUtilsTest, ScrubJsonAndRichText) {
  EXPECT_EQ(StringUtils::ScrubJsonString(""), "");
  // Both kinds of typed quotes occur here, including U+2019 as an apostrophe inside a word, which
  // becomes a plain "'" as well.
  EXPECT_EQ(StringUtils::ScrubJsonString("{\u201Ckey\u201D: \u2018it\u2019s\u2019}"), "{\"key\": 'it's'}");
  EXPECT_EQ(StringUtils::ScrubJsonString("{\"plain\": 1}"), "{\"plain\": 1}");
  EXPECT_EQ(StringUtils::WrapWithRichTextBoldTag("x"), "<b>x</b>");
  EXPECT_EQ(StringUtils::WrapWithRichTextItalicsTag("x"), "<i>x</i>");
  EXPECT_EQ(StringUtils::WrapWithRichTextColorTag("x", "#FF0000"), "<color=#FF0000>x</color>");
  EXPECT_EQ(StringUtils::WrapWithRichTextSizeTag("x", 42), "<size=42>x</size>");
}

TEST_F(StringUtilsTest, WithoutALocalizerTheKeyComesBack) {
  // TearDown does not restore the localizer, so the test puts the fixture's own back itself before
  // it ends.
  Loc::SetLocalizer(nullptr);
  EXPECT_EQ(StringUtils::FormatAgo(Span(0, 0, 0, 1)), "ago_recent");
  Loc::SetLocalizer(&localizer);
}

}  // namespace
}  // namespace Vevidu::Common
