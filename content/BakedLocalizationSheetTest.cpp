/*
 * Checks the parser's phrases and exact error messages, then key normalization by itself.
 */
#include "content/BakedLocalizationSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Game {
namespace {

TEST(BakedLocalizationSheetTest, LinesSplitAtTheFirstEqualsSignWithNormalisedKeys) {
  std::vector<std::string> errors;
  // One sheet mixes the edge cases: a CRLF ending, blank lines, a second equals sign, markup, an
  // empty text and a last line without a line feed. "Play Now = Play now" keeps the space after
  // its equals sign, while the key loses the one before it.
  const auto phrases = BakedLocalizationSheet::Parse(
      "Play Now = Play now\r\n"
      "  \n"
      "\n"
      "sum=1+1=2\n"
      "Title  Text=<strong>Hi</strong><br>there\n"
      "empty=\n"
      "last line=no newline",
      "General", errors);
  EXPECT_TRUE(errors.empty());
  const BakedLocalizationSheet::Phrases expected{{"play_now", " Play now"},
                                                 {"sum", "1+1=2"},
                                                 {"title__text", "<strong>Hi</strong><br>there"},
                                                 {"empty", ""},
                                                 {"last_line", "no newline"}};
  EXPECT_EQ(phrases, expected);
}

// "A" repeats "a" once lower-cased, so its text is dropped, and the message names the normalized
// key. Errors come in line order.
TEST(BakedLocalizationSheetTest, MalformedLinesAndRepeatedKeysAreReportedAndTheFirstTextStays) {
  std::vector<std::string> errors;
  const auto phrases = BakedLocalizationSheet::Parse("a=first\nno delimiter here\nA=second\n", "System", errors);
  EXPECT_EQ(phrases, (BakedLocalizationSheet::Phrases{{"a", "first"}}));
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Couldn't find = delim in localization sheet System line was no delimiter here",
                                      "Duplicate localization key detected a"}));
}

// Two spaces give two underscores, not one, and the tab stays a tab.
TEST(BakedLocalizationSheetTest, OnlySpacesBecomeUnderscoresAndCaseFoldsBeyondAscii) {
  EXPECT_EQ(BakedLocalizationSheet::FormatKey("Intro Text  Two"), "intro_text__two");
  EXPECT_EQ(BakedLocalizationSheet::FormatKey("ÄRGER\tX-Y"), "ärger\tx-y");
}

}  // namespace
}  // namespace Vevidu::Game
