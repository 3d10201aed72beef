/*
 * Runs the parser over tables of accepted and refused texts. Accepted ones are checked for both
 * ticks and kind, because comparing two date-times does not look at the kind.
 */
#include "common/time/DateTimeParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Common {
namespace {

TEST(DateTimeParserTest, ReadsIsoFormsWithAndWithoutAZone) {
  using K = DateTimeKind;
  struct Case {
    std::string text;
    DateTime expected;
    K kind;
  };
  // The nine-digit fraction expects the same ticks as the seven-digit one, as further digits are
  // cut, not rounded. The offsets are written with a colon, without one, and as hours alone.
  const std::vector<Case> cases = {
      {"2024-03-01", DateTime(2024, 3, 1), K::Unspecified},
      {"2024-03-01T10:20", DateTime(2024, 3, 1, 10, 20, 0), K::Unspecified},
      {" 2024-03-01 10:20:30 ", DateTime(2024, 3, 1, 10, 20, 30), K::Unspecified},
      {"2024-03-01T10:20:30.5", DateTime(2024, 3, 1, 10, 20, 30, 500), K::Unspecified},
      {"2024-03-01T10:20:30.1234567", DateTime(2024, 3, 1, 10, 20, 30).AddTicks(1234567), K::Unspecified},
      {"2024-03-01T10:20:30.123456789", DateTime(2024, 3, 1, 10, 20, 30).AddTicks(1234567), K::Unspecified},
      {"2024-03-01T10:20:30Z", DateTime(2024, 3, 1, 10, 20, 30), K::Utc},
      {"2024-03-01T10:20:30+01:00", DateTime(2024, 3, 1, 9, 20, 30), K::Utc},
      {"2024-03-01T01:00:00-0830", DateTime(2024, 3, 1, 9, 30, 0), K::Utc},
      {"2024-03-01T23:00:00-02", DateTime(2024, 3, 2, 1, 0, 0), K::Utc},  // the next day in UTC
      {"2024-02-29T00:00:00Z", DateTime(2024, 2, 29), K::Utc},
  };
  for (const auto& c : cases) {
    const auto parsed = DateTimeParser::TryParse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.text;
    EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
  }
}

TEST(DateTimeParserTest, RefusesOtherTextsAndDatesThatDoNotExist) {
  // Some texts fail on form, such as "2024-3-1" with its single digits or "10:00:00." with no
  // digit after the point. Others have the right form and fail when the date is built:
  // "2023-02-29", hour 24, minute 61 and year 0.
  for (const std::string text :
       {"", "soon", "2024", "2024-3-1", "2023-02-29", "2024-13-01", "2024-01-01T24:00", "2024-01-01T10:61",
        "2024-01-01T10:00:00Zjunk", "2024-01-01T10:00+1", "1714000000", "2024-01-01T10:00:00.", "0000-01-01"}) {
    EXPECT_FALSE(DateTimeParser::TryParse(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace Vevidu::Common
