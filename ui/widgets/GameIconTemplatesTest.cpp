/*
 * Draws the registered badges on a test screen and lets the screen scan look for faults: marks
 * that stand out too little from their fill, and marks cut off when the badge is small. The scan
 * needs drawn frames, so each test steps the harness before asking for findings.
 */
#include "ui/widgets/GameIconTemplates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kChests = "Tests/Chests/";

// Written out by hand, so a badge added to the tables is only tested once its name is added here
// as well.
std::vector<std::string> EveryBadge() {
  std::vector<std::string> paths;
  for (const char* name :
       {"Coins", "Xp", "ScoreCurrency", "Hint", "Swap", "TimeExtend", "SkipIts", "EventTicket", "TemplePickaxe",
        "Decorate", "CollectionLevel", "TileUpgrade", "TileSetCurrency", "WordHighlight", "WordRemove", "WordShow"})
    paths.push_back(std::string("UI/Icons/Resource/") + name);
  for (const char* name : {"Default", "School", "Sandwich", "Fruits", "Sweets"})
    paths.push_back(std::string(GameIconTemplates::TileSetIconFolder) + name);
  for (const char* name : {"Gold", "Silver", "Bronze", "Wood", "Journey"}) paths.push_back(std::string(kChests) + name);
  paths.push_back(GameIconTemplates::LeagueCupIcon);
  return paths;
}

// Every badge's mark reads on its own fill at the size a reward row shows it.
TEST(GameIconTemplatesTest, EveryBadgesMarkReadsOnItsFill) {
  for (const ScreenSize& size : {ScreenSize{540, 960}, ScreenSize{1080, 2400}}) {
    Engine::Harness harness({.width = size.width, .height = size.height, .raster = true});
    Engine::Node& screen = Testing::MakeScreen();
    // The chests have no fixed folder; they are registered under the test's own before the loop
    // asks for them.
    GameIconTemplates::RegisterRewardChests(kChests);
    int at = 0;
    for (const std::string& path : EveryBadge()) {
      Engine::Node& badge = Testing::Instantiate(path, screen);
      const int row = at / 6;
      // Six badges to a row, 160 units apart: the one at index 7 goes to row 1, column 1, at (220,
      // -220). The 27 badges fill five rows without touching.
      Engine::NodeBuilder(badge)
          .Anchor(Engine::AnchorPreset::TopLeft, {60.0F + 160 * (at % 6), -60.0F - 160 * row})
          .Size(90, 90);
      ++at;
    }
    harness.Frame(2);
    EXPECT_THAT(ScreenFindings(harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty()) << size.Name();
  }
}

// A reward toast holds its badge far smaller than the badge is drawn for: the mark shrinks into it.
TEST(GameIconTemplatesTest, AMarkFitsABadgeHeldSmall) {
  Engine::Harness harness({.width = 1080, .height = 1920, .raster = true});
  Engine::Node& screen = Testing::MakeScreen();
  for (const float side : {36.0F, 60.0F}) {
    Engine::Node& badge = Testing::Instantiate("UI/Icons/Resource/Coins", screen);
    // The offsets are 72 and 120, so the centres lie 48 apart, which is half of 36 plus half of
    // 60: the two badges meet but do not overlap.
    Engine::NodeBuilder(badge).Anchor(Engine::AnchorPreset::Center, {side * 2, 0}).Size(side, side);
  }
  harness.Frame(2);
  EXPECT_THAT(ScreenFindings(harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Vevidu::Game
