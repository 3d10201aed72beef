/*
 * Checks the single-text helpers with tables of inputs and the exact results expected from them.
 * Culture-dependent casing is tested by switching the current culture, which is shared state, so
 * that test has to reset it. Base64 is checked in both directions and against malformed input,
 * while the cluster tests walk a sequence through Collect and then compare reversed texts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/Exceptions.h"
#include "common/text/CultureInfo.h"
#include "common/text/StringExtensions.h"

namespace Vevidu::Common {
namespace {

TEST(StringExtensionsTest, FirstCharToUpper) {
  // The culture is set explicitly because the upper-casing follows it, and the machine running the
  // tests may use another.
  CultureInfo::SetCurrentCulture(CultureInfo("en-US"));
  EXPECT_EQ(StringExtensions::FirstCharToUpper("abc"), "Abc");
  EXPECT_EQ(StringExtensions::FirstCharToUpper("1abc"), "1abc");
  EXPECT_EQ(StringExtensions::FirstCharToUpper(""), "");
  EXPECT_EQ(StringExtensions::FirstCharToUpper("aBC def"), "ABC def");
  EXPECT_EQ(StringExtensions::FirstCharToUpper("\u00E9t\u00E9"), "\u00C9t\u00E9");
  EXPECT_EQ(StringExtensions::FirstCharToUpper("istanbul"), "Istanbul");
  // Turkish maps "i" to the dotted capital U+0130, so the same input must now give another first
  // letter than under "en-US".
  CultureInfo::SetCurrentCulture(CultureInfo("tr-TR"));
  EXPECT_EQ(StringExtensions::FirstCharToUpper("istanbul"), "\u0130stanbul");
  // The culture would outlast this test. A failed EXPECT does not leave the function, so the reset
  // is still reached.
  CultureInfo::ResetCurrentCulture();
}

TEST(StringExtensionsTest, IsValidEmail) {
  const std::pair<const char*, bool> cases[] = {
      {"player@example.com", true},
      {"Player.One@Example.CO", true},
      {"first.last+tag@mail.example.org", true},
      {"a@bc.de", true},
      {"o'brien_#1@my-host.io", true},
      {"\"quoted name\"@example.com", true},
      {"\"with \\\" escape\"@example.com", true},
      {"@example.com", true},  // an empty plain local part passes the pattern
      {".start@example.com", false},
      {"two..dots@example.com", false},
      {"dot.@example.com", false},
      {"player@example.c", false},
      {"player@e.com", false},
      {"player@@example.com", false},
      {"player@example", false},
      {"player@example.com.", false},
      {"player example@example.com", false},
      {"\"unclosed@example.com", false},
      {"player@example.com\n", false},
      {"", false},
  };
  for (const auto& [email, valid] : cases) EXPECT_EQ(StringExtensions::IsValidEmail(email), valid) << email;
}

TEST(StringExtensionsTest, Base64RoundTripsAndKnownTexts) {
  // One byte gives two characters and "==", two bytes give three and "=", three bytes give four
  // with no padding. "f" is 01100110, split into 011001 (Z) and 10 filled up to 100000 (g).
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(StringExtensions::Base64Encode(bytes), encoded);
    EXPECT_EQ(StringExtensions::Base64Decode(encoded), bytes);
  }
  // Covers each byte value once; 256 bytes make 86 groups, so 344 characters.
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  const std::string encoded = StringExtensions::Base64Encode(all);
  EXPECT_EQ(encoded.find('\n'), std::string::npos);  // no line breaks, even past 64 characters
  EXPECT_EQ(StringExtensions::Base64Decode(encoded), all);
  // The bits split into 62, 63 and 60, which reaches the two alphabet characters that are neither
  // letters nor digits.
  EXPECT_EQ(StringExtensions::Base64Encode(std::vector<std::uint8_t>{0xFB, 0xFF}), "+/8=");
  EXPECT_EQ(StringExtensions::Base64Decode(" Zm9v\r\nYmFy "),
            (std::vector<std::uint8_t>{'f', 'o', 'o', 'b', 'a', 'r'}));
}

TEST(StringExtensionsTest, Base64DecodeRejectsWhatIsNotBase64) {
  // Covers wrong lengths, missing or surplus padding, characters outside the alphabet, data after
  // the padding and a non-ASCII letter.
  for (const char* text : {"Zm9", "Zm9v=", "Zg=", "Z===", "====", "Zm-v", "Zm9v_A==", "Zg==Zg==", "Z\xC3\xA9vv"}) {
    EXPECT_THROW(StringExtensions::Base64Decode(text), FormatException) << text;
  }
}

TEST(StringExtensionsTest, ReplaceSmartQuotes) {
  EXPECT_EQ(StringExtensions::ReplaceSmartQuotes("\u201CIt\u2019s \u2018fine\u2019\u201D"), "\"It's 'fine'\"");
  EXPECT_EQ(StringExtensions::ReplaceSmartQuotes("plain \"text\""), "plain \"text\"");
  EXPECT_EQ(StringExtensions::ReplaceSmartQuotes(""), "");
}

std::vector<std::string> Collect(const StringExtensions::GraphemeClusterSequence& sequence) {
  std::vector<std::string> clusters;
  // Each cluster is copied, since the iterator hands out a reference to its own string.
  for (const std::string& cluster : sequence) clusters.push_back(cluster);
  return clusters;
}

TEST(StringExtensionsTest, ClustersKeepPairsAndMarksWithTheirBase) {
  const std::string text = "ae\u0301\U0001F600b\u0308\u0323!";
  EXPECT_EQ(Collect(StringExtensions::GraphemeClusters(text)),
            (std::vector<std::string>{"a", "e\u0301", "\U0001F600", "b\u0308\u0323", "!"}));

  const auto sequence = StringExtensions::GraphemeClusters("xy");
  const auto first = Collect(sequence);
  const auto second = Collect(sequence);
  EXPECT_EQ(first, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(second, first);  // each walk starts afresh
  EXPECT_EQ(StringExtensions::GraphemeClusters("").begin(), std::default_sentinel);
}

TEST(StringExtensionsTest, Reverse) {
  // With "cafe" plus U+0301, reversing by code points would move the accent onto the "!"; by
  // clusters it stays on the "e".
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "cba"},
      {"", ""},
      {"12345", "54321"},
      {"a\U0001F600b", "b\U0001F600a"},
      {"cafe\u0301!", "!e\u0301fac"},
      {"\u00FCber", "reb\u00FC"},
  };
  for (const auto& [text, reversed] : cases) {
    EXPECT_EQ(StringExtensions::Reverse(text), reversed) << text;
    EXPECT_EQ(StringExtensions::ReverseGraphemeClusters(text), reversed) << text;
  }
}

}  // namespace
}  // namespace Vevidu::Common
