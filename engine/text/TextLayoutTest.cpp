#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"

namespace Engine {
namespace {

constexpr float kMax = 40;
constexpr float kMin = 10;

// The text's width on one line at the largest size.
float WidthAtMax(const std::string& text) {
  TextSettings settings;
  settings.fontSize = kMax;
  return TextLayoutBuilder::Build(RichText::Plain(text), settings).size.x;
}

TextLayout BestFit(const std::string& text, Vec2 box) {
  TextSettings settings;
  settings.fontSize = kMax;
  settings.box = box;
  settings.bestFit = true;
  settings.minSize = kMin;
  settings.maxSize = kMax;
  return TextLayoutBuilder::Build(RichText::Plain(text), settings);
}

// With best fit a word is shrunk onto its line before it is broken between
// its letters, even where the box has room for the broken halves (a button's
// caption two lines high); a script without spaces between words breaks
// between any letters at the largest size; a word that even the smallest
// size cannot hold breaks at that size.
TEST(TextLayoutTest, BestFitShrinksAWordBeforeItBreaksItBetweenLetters) {
  struct Case {
    const char* name;
    std::string text;
    float widthShare;  // of the text's width on one line at the largest size
    float lines;       // lines of the largest size the box is high
    float size;        // 0: below the largest, above the smallest
    int lineCount;
    bool brokeWord;
  };
  const Case cases[] = {
      {"one word shrinks onto one line",
       "Schlie\xc3\x9f"
       "en",
       0.7F, 2.5F, 0, 1, false},
      {"two words break at their space", "Close now", 0.8F, 2.5F, kMax, 2, false},
      {"a script without spaces breaks between letters",
       "\xe4\xbb\x8a\xe6\x97\xa5\xe3\x81\xaf\xe8\x89\xaf\xe3\x81\x84\xe5\xa4\xa9\xe6\xb0\x97", 0.6F, 2.5F, kMax, 2,
       false},
      {"a word the smallest size cannot hold breaks at it",
       "Schlie\xc3\x9f"
       "en",
       0.1F, 12, kMin, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float width = WidthAtMax(c.text);
    ASSERT_GT(width, 0);
    TextSettings probe;
    probe.fontSize = kMax;
    const float lineHeight = TextLayoutBuilder::Build(RichText::Plain("Ag"), probe).size.y;
    const TextLayout laid = BestFit(c.text, {width * c.widthShare, lineHeight * c.lines});
    EXPECT_EQ(laid.brokeWord, c.brokeWord);
    if (c.size == 0) {
      EXPECT_LT(laid.fontSize, kMax);
      EXPECT_GT(laid.fontSize, kMin);
    } else {
      EXPECT_FLOAT_EQ(laid.fontSize, c.size);
    }
    if (c.lineCount > 0) {
      EXPECT_EQ(laid.lineCount, c.lineCount);
    } else {
      EXPECT_GT(laid.lineCount, 1);
    }
  }
}

// Without best fit the size holds and a long word still breaks where the box ends.
TEST(TextLayoutTest, AFixedSizeBreaksALongWordAndSaysSo) {
  TextSettings settings;
  settings.fontSize = kMax;
  settings.box = {WidthAtMax("Schlie\xc3\x9f"
                             "en") *
                      0.6F,
                  std::numeric_limits<float>::infinity()};
  const TextLayout laid = TextLayoutBuilder::Build(RichText::Plain("Schlie\xc3\x9f"
                                                                   "en"),
                                                   settings);
  EXPECT_EQ(laid.lineCount, 2);
  EXPECT_TRUE(laid.brokeWord);
  EXPECT_FLOAT_EQ(laid.fontSize, kMax);
}

}  // namespace
}  // namespace Engine
