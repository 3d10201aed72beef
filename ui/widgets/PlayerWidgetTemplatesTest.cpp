#include "ui/widgets/PlayerWidgetTemplates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/test/Harness.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

struct Fill {
  const char* name;
  Engine::Color color;
};

// A letter avatar's letter reads on its disc, light or deep, at the size a
// profile card shows it, scaled down.
TEST(PlayerWidgetTemplatesTest, ALetterAvatarsLetterReadsOnAnyFill) {
  const Fill fills[] = {
      {"Lemon", {0.85F, 0.70F, 0.20F}},
      {"Sky", {0.35F, 0.60F, 0.80F}},
      {"Tangerine", {0.90F, 0.45F, 0.15F}},
      {"Cocoa", {0.45F, 0.35F, 0.25F}},
      {"Slate", {0.30F, 0.30F, 0.35F}},
      {"Mint", {0.60F, 0.90F, 0.70F}},
      // Mid-tones, where neither white nor the dark ink stands 4.5:1 from the fill.
      {"Denim", {0.35F, 0.55F, 0.75F}},
      {"Pewter", {0.52F, 0.52F, 0.52F}},
  };
  Engine::Harness harness({.width = 1080, .height = 1920, .raster = true});
  Engine::Node& screen = Testing::MakeScreen();
  int at = 0;
  for (const Fill& fill : fills) RegisterLetterAvatar(fill.name, fill.color, std::string(1, fill.name[0]));
  for (const std::string name :
       {"Anon", "PracticeBot", "Lemon", "Sky", "Tangerine", "Cocoa", "Slate", "Mint", "Denim", "Pewter"}) {
    Engine::Node& avatar = Testing::Instantiate("AvatarIcons/Avatar_" + name, screen);
    const int row = at / 4;
    Engine::NodeBuilder(avatar)
        .Anchor(Engine::AnchorPreset::TopLeft, {80.0F + 240 * (at % 4), -80.0F - 240 * row})
        .Size(110, 110)
        .Scale(0.5F);
    ++at;
  }
  harness.Frame(2);
  EXPECT_THAT(ScreenFindings(harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
}

// A board's row holds a picture 90 across, half the face's own size: the
// letter shrinks with it and stays on its disc, readable.
TEST(PlayerWidgetTemplatesTest, ALetterAvatarsLetterStaysOnItsFaceInABoardsRow) {
  Engine::Harness harness({.width = 1080, .height = 1920, .raster = true});
  Engine::Node& screen = Testing::MakeScreen();
  RegisterLetterAvatar("Owl", {0.85F, 0.70F, 0.20F}, "O");
  RegisterLetterAvatar("Heron", {0.30F, 0.30F, 0.35F}, "H");
  int at = 0;
  for (const std::string name : {"Anon", "Owl", "Heron"}) {
    for (const float side : {90.0F, 60.0F}) {
      Engine::Node& avatar = Testing::Instantiate("AvatarIcons/Avatar_" + name, screen);
      Engine::NodeBuilder(avatar)
          .Anchor(Engine::AnchorPreset::TopLeft, {80.0F + 160 * static_cast<float>(at), -120.0F})
          .Size(side, side);
      ++at;
    }
  }
  harness.Frame(2);
  EXPECT_THAT(ScreenFindings(harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
  EXPECT_THAT(ScreenFindings(harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
}

// The card's XP count reads in white on the bar however far the bar has filled under it, and the XP disc's mark on it.
TEST(PlayerWidgetTemplatesTest, TheXpCountReadsOnTheBarAtAnyFill) {
  for (const float fill : {0.0F, 0.6F, 1.0F}) {
    SCOPED_TRACE(fill);
    Engine::Harness harness({.width = 1080, .height = 1920, .raster = true});
    RegisterPlayerWidgetTemplates();
    Engine::Node& card = Testing::Instantiate("UI/Widgets/PlayerProfileWidget", Testing::MakeScreen());
    auto* widget = card.GetComponent<PlayerProfileWidget>();
    ASSERT_NE(widget, nullptr);
    widget->XpFill->SetFillAmount(fill);
    widget->XpTextLabel->SetText("60/100 XP");
    harness.Frame(2);
    std::vector<std::string> xp;
    for (const std::string& line : ScreenFindings(harness, Engine::ScreenScan::Check::Contrast))
      if (line.find("/XpBar/") != std::string::npos || line.find("/XpIcon/") != std::string::npos) xp.push_back(line);
    EXPECT_THAT(xp, ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace Vevidu::Game
