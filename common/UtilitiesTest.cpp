/*
 * Pins down the exact texts of the time formatters and what the two list helpers do besides
 * returning. Three of the time tests loop over tables of input and expected text, streaming the
 * input into the failure message so that a broken row can be told from its neighbours. The list
 * tests also check what is left in the arguments after the call, and the log test captures output
 * through a sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Utilities.h"
#include "engine/core/ScopedLogLevel.h"
#include "engine/core/TestLogSink.h"

namespace Vevidu::Common {
namespace {

// Parts may be negative, which is how the tables build spans that already lie in the past.
TimeSpan Span(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
  return TimeSpan(days, hours, minutes, seconds, milliseconds);
}

TEST(UtilitiesTest, FormatTimeStrRaisesToTheNextSecond) {
  // Rounding up comes before the split into minutes: 59.2 becomes 60 and so "1:00", never "0:60".
  // Minutes don't wrap into hours, so 3599.5 becomes 3600 and reads "60:00".
  const std::pair<float, const char*> cases[] = {
      {59.2f, "1:00"}, {61.0f, "1:01"}, {0.0f, "0:00"}, {0.01f, "0:01"}, {3599.5f, "60:00"}, {600.0f, "10:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Utilities::FormatTimeStr(seconds), text) << seconds;
  EXPECT_EQ(Utilities::FormatTimeStr(Span(0, 0, 2, 5, 1)), "2:06");
  EXPECT_EQ(Utilities::FormatTimeStr(125.0f, "{0} min {1:02} s"), "2 min 05 s");
  // Padding belongs to the caller's format: a bare {1} writes zero seconds as "0".
  EXPECT_EQ(Utilities::FormatTimeStr(Span(0, 1, 0, 0), "{0}m{1}s"), "60m0s");
}

TEST(UtilitiesTest, FormatTimeStrWords) {
  const struct {
    TimeSpan span;
    bool pad0s;
    const char* text;
  } cases[] = {
      {Span(0, 1, 5, 7), false, "1h 5m 7s"},   {Span(0, 0, 5, 7), false, "5m 7s"},
      {Span(0, 0, 0, 7), false, "7s"},         {Span(0, 0, 5, 0), false, "5m "},  // the trailing space stays
      {Span(0, 2, 0, 0), false, "2h 0m "},     {Span(0, 0, 0, 0), false, ""},
      {Span(0, 0, 0, 0, 200), false, "1s"},    {Span(0, 0, 0, 7, 1), false, "8s"},
      {Span(3, 1, 5, 7), false, "1h 5m 7s"},  // days are not shown
      {Span(0, 1, 5, 7), true, "01h 05m 07s"}, {Span(0, 0, 0, 0), true, "00h 00m 00s"},
      {Span(0, 0, 3, 0), true, "00h 03m 00s"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utilities::FormatTimeStrWords(c.span, c.pad0s), c.text) << c.span;
  // Seconds round half to even before the span form.
  EXPECT_EQ(Utilities::FormatTimeStrWords(62.5f), "1m 2s");
  EXPECT_EQ(Utilities::FormatTimeStrWords(63.5f), "1m 4s");
  // The float is rounded to whole seconds first, so 0.4 becomes an empty span, while the 200 ms
  // span above keeps its milliseconds and shows "1s".
  EXPECT_EQ(Utilities::FormatTimeStrWords(0.4f), "");
}

TEST(UtilitiesTest, FormatTimeStrWordsWithDays) {
  // Smaller parts are cut off, not rounded: 2 days 5:10:05 stays "02d : 05h".
  const std::pair<TimeSpan, const char*> cases[] = {
      {Span(0, 0, 0, 0), "Event finished"},  {Span(0, 0, 0, -5), "Event finished"},
      {Span(-2, 0, 0, 0), "Event finished"}, {Span(0, 0, 0, 9), "09s "},
      {Span(0, 0, 4, 7), "04m : 07s "},      {Span(0, 3, 10, 5), "03h : 10m "},
      {Span(2, 5, 10, 5), "02d : 05h"},      {Span(12, 0, 0, 0), "12d : 00h"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(Utilities::FormatTimeStrWordsWithDays(span), text) << span;
}

TEST(UtilitiesTest, FormatTimeStrColonCountsDaysIntoHours) {
  // One day and two hours make 24 + 2 = 26; the hours grow to three digits when needed, as 4 * 24
  // + 4 = 100 shows.
  EXPECT_EQ(Utilities::FormatTimeStrColon(Span(1, 2, 3, 4)), "26:03:04");
  EXPECT_EQ(Utilities::FormatTimeStrColon(Span(0, 0, 0, 5)), "00:00:05");
  EXPECT_EQ(Utilities::FormatTimeStrColon(Span(4, 4, 0, 0)), "100:00:00");
  EXPECT_EQ(Utilities::FormatTimeStrColon(90.5f), "00:01:30");
  EXPECT_EQ(Utilities::FormatTimeStrColon(91.5f), "00:01:32");
}

TEST(UtilitiesTest, CompareListsMatchesMultisetsAndConsumesThem) {
  std::vector<int> a{1, 2, 2};
  std::vector<int> b{2, 1, 2};
  EXPECT_TRUE(Utilities::CompareLists(a, b));
  EXPECT_TRUE(a.empty());
  EXPECT_TRUE(b.empty());

  std::vector<int> c{1, 2};
  std::vector<int> d{1, 3};
  EXPECT_FALSE(Utilities::CompareLists(c, d));
  EXPECT_EQ(c, (std::vector<int>{1, 2}));  // the last element, 2, found no partner at once
  EXPECT_EQ(d, (std::vector<int>{1, 3}));

  std::vector<int> e{3, 1};
  std::vector<int> f{1, 2};
  EXPECT_FALSE(Utilities::CompareLists(e, f));
  EXPECT_EQ(e, std::vector<int>{3});  // the pair of 1s was consumed
  EXPECT_EQ(f, std::vector<int>{2});

  std::vector<int> longer{1, 2, 3};
  std::vector<int> shorter{1, 2};
  // The size check comes before any matching, so both lists keep their elements.
  EXPECT_FALSE(Utilities::CompareLists(longer, shorter));
  EXPECT_EQ(longer.size(), 3u);
  EXPECT_EQ(shorter.size(), 2u);

  std::vector<std::string> none1;
  std::vector<std::string> none2;
  EXPECT_TRUE(Utilities::CompareLists(none1, none2));
}

TEST(UtilitiesTest, PrintListWritesOneDebugLine) {
  Engine::TestLogSink sink;
  {
    // Debug lines must pass the level filter to reach the sink, hence the lowered level around the
    // calls.
    const Engine::ScopedLogLevel level(Engine::LogLevel::Trace);
    Utilities::PrintList(std::vector<int>{3, 1, 4});
    // An empty list still writes its line, with an empty message, so two lines are expected below.
    Utilities::PrintList(std::vector<std::string>{});
  }
  const auto lines = sink.LinesAt(Engine::LogLevel::Debug);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].message, "3, 1, 4");
  EXPECT_EQ(lines[0].logger, "Vevidu.Common.Utilities");
  EXPECT_EQ(lines[1].message, "");
}

}  // namespace
}  // namespace Vevidu::Common
