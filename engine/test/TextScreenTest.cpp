/*
 * Draws one line of text per script into a raster harness, saves the frame as a PNG and checks the
 * same frame's pixels strip by strip. Each line's index sets both where its label is placed and
 * which rows are searched for it, so the two formulas must change together. The laid-out glyphs of
 * two labels are then inspected directly, because pixels alone can't show how a line was shaped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

const Color kBackground = Color::FromBytes(20, 24, 48);

std::filesystem::path OutputDirectory() {
  auto dir = std::filesystem::current_path() / "test-out";
  std::filesystem::create_directories(dir);
  return dir;
}

// Whether any pixel of the strip y0..y1 (screen rows, y up) is brighter than the background.
bool DrawsSomething(const RgbaImage& image, int y0, int y1) {
  // The rows are half-open: y0 is searched and y1 is not. The background's green is 48/255, about
  // 0.19, so 0.6 separates white text from it.
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.PixelAt(x, y).g > 0.6f) return true;
    }
  }
  return false;
}

TEST(TextScreenTest, LinesOfSeveralScriptsAreSavedForAPersonToLookAt) {
  constexpr char32_t kHan = 0x4E2D;
  Harness harness({.width = 720, .height = 480, .raster = true});
  struct Line {
    const char* name;
    std::string text;
  };
  std::vector<Line> lines{
      {"Latin", "Pack your box with five dozen jugs"},
      {"Cyrillic", "Съешь же ещё этих мягких булок"},
      {"Greek", "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία"},
      {"Hebrew", "עטלף אבק נס דרך מזגן שהתפוצץ"},
  };
  if (auto cjk = Fonts::FindForCharacter(kHan)) {
    // The list belongs to the shared default font, so the entry stays there after this test until
    // the list is cleared or the font is dropped.
    Fonts::Default()->InsertFallback(cjk, 0);
    lines.push_back({"Chinese", "我能吞下玻璃而不伤身体"});
  } else {
    std::cout << "No CJK font is installed: the screenshot has no Chinese line\n";
  }
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Child("Background").Stretch().Image(kBackground);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    canvas.Child(lines[i].name)
        .StretchTop(80, 16 + 90 * static_cast<float>(i))
        .Label(lines[i].text, 34, Color::White(), Label::Alignment::MiddleLeft);
  }
  harness.Frame();
  const auto png = OutputDirectory() / "text_scripts.png";
  ASSERT_TRUE(harness.Screenshot(png));
  const RgbaImage image = harness.Pixels();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int top = 480 - 16 - 90 * static_cast<int>(i);
    EXPECT_TRUE(DrawsSomething(image, top - 80, top)) << lines[i].name;
  }
  // The right-to-left line is shaped as one run; the others are laid out letter by letter.
  const auto& hebrew = harness.Find("Canvas/Hebrew").One().GetComponent<Label>()->Layout();
  ASSERT_FALSE(hebrew.glyphs.empty());
  EXPECT_TRUE(hebrew.glyphs.front().shapedRun);
  const auto& greek = harness.Find("Canvas/Greek").One().GetComponent<Label>()->Layout();
  EXPECT_FALSE(greek.glyphs.front().shapedRun);
  // The Greek text has 30 letters, so more than 20 glyphs shows it was not gathered into a few
  // runs.
  EXPECT_GT(greek.glyphs.size(), 20u);
}

}  // namespace
}  // namespace Engine
