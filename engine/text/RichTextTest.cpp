/*
 * Tables of input and expected result drive the checks of colour parsing and of markup parsing,
 * and a last test follows link ids through the spans. Each expected list of spans is compared as a
 * whole, so a wrong flag, size or colour fails a case as much as wrong text does. The base size is
 * 36 throughout.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/text/HtmlColor.h"

namespace Engine {
namespace {

constexpr Color kWhite = Color::White();
constexpr Color kRed = Color(1, 0, 0);
constexpr Color kEmphasis = Color::FromBytes(0xFF, 0x2E, 0x65);

TEST(HtmlColorTest, ReadsEveryHexFormAndTheBasicNames) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // The four-digit form doubles its alpha digit too: 8 becomes 0x88.
  const std::vector<Case> cases{
      {"#FF2E65", kEmphasis},
      {"#ff2e65", kEmphasis},
      {"#F00", kRed},
      {"#F008", Color(1, 0, 0, 0x88 / 255.0f)},
      {"#FF000080", Color::FromBytes(255, 0, 0, 128)},
      {"red", kRed},
      {"White", kWhite},
      {"#FF2E6", std::nullopt},  // five digits
      {"FF2E65", std::nullopt},  // no "#"
      {"#GG0000", std::nullopt},
      {"#", std::nullopt},
      {"", std::nullopt},
      {"reddish", std::nullopt},
  };
  for (const auto& c : cases) {
    // The input is printed on failure, as all cases share this line.
    EXPECT_EQ(HtmlColor::Parse(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(HtmlColor::ToHex6(kEmphasis), "FF2E65");
}

TEST(RichTextTest, TagsBecomeSpansAndWhatItDoesNotKnowStaysInTheText) {
  struct Case {
    const char* markup;
    std::vector<RichTextSpan> spans;
  };
  const RichTextSpan plain{"x"};
  // Span fields are given in order: text, colour, bold, italic, size, link; those left out keep
  // their defaults.
  const std::vector<Case> cases{
      {"plain", {{"plain"}}},
      {"<b>A<color=#FF0000>B<i>C</i></color>D</b>",
       {{"A", kWhite, true}, {"B", kRed, true}, {"C", kRed, true, true}, {"D", kWhite, true}}},
      // An opening colour left open runs to the end.
      {"<color=#FFFFFF>Tap to continue", {{"Tap to continue", kWhite}}},
      {"<color=#FF2E65>strong</color> rest", {{"strong", kEmphasis}, {" rest"}}},
      {"a<size=72>b</size>c", {{"a"}, {"b", kWhite, false, false, 72}, {"c"}}},
      {"a<size=50%>b", {{"a"}, {"b", kWhite, false, false, 18}}},
      {"one<br>two", {{"one\ntwo"}}},
      {"<color=red>x</color>", {{"x", kRed}}},
      {"<color=\"#F00\">x", {{"x", kRed}}},
      // Closing the outer tag closes what was opened inside it.
      {"<b><i>x</b>y", {{"x", kWhite, true, true}, {"y"}}},
      // Unknown tags, stray closings, bad values and a lone "<" are text.
      {"<foo>x</foo>", {{"<foo>x</foo>"}}},
      {"</color>x", {{"</color>x"}}},
      {"<color=#XYZ>x", {{"<color=#XYZ>x"}}},
      {"<size=big>x", {{"<size=big>x"}}},
      {"1 < 2", {{"1 < 2"}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    // The base size of 36 is what turns 50% into the 18 expected above.
    EXPECT_EQ(RichText::Parse(c.markup, 36).spans, c.spans) << c.markup;
  }
}

TEST(RichTextTest, LinksKeepTheirIdsInOrder) {
  // One id is quoted and one is not; both must come out bare. The second link has a colour tag
  // inside it, whose span must keep the link.
  const RichText text = RichText::Parse(
      "By going on you accept our <link=\"https://example.org/privacy\">Privacy Policy</link> and "
      "<link=terms><color=#0000FF>Terms</color></link>.",
      36);
  ASSERT_EQ(text.links, (std::vector<std::string>{"https://example.org/privacy", "terms"}));
  // The five spans are the text before, the first link, the word between, the second link and the
  // full stop. The test ends here on a mismatch, as the lines below index the list.
  ASSERT_EQ(text.spans.size(), 5u);
  EXPECT_EQ(text.spans[0].link, -1);
  EXPECT_EQ(text.spans[1].text, "Privacy Policy");
  EXPECT_EQ(text.spans[1].link, 0);
  EXPECT_EQ(text.spans[3].text, "Terms");
  EXPECT_EQ(text.spans[3].link, 1);
  EXPECT_EQ(text.spans[3].color, Color(0, 0, 1));
  EXPECT_EQ(text.spans[4].link, -1);
}

}  // namespace
}  // namespace Engine
