/*
 * Checks that a started label lets taps through to a button beneath unless its flag keeps it
 * catching them, and that the interface colours have the hex values used in colour tags. The tap
 * tests run a frame first, because the label gives up taps when it starts.
 */
#include "ui/widgets/TextLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text/StringUtils.h"
#include "engine/test/Harness.h"
#include "engine/text/HtmlColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/widgets/Colors.h"

namespace Vevidu::Game {
namespace {

using Engine::NodeBuilder;

// A button with a label laid over it, as dialogs place their captions.
class TextLabelTapTest : public ::testing::Test {
 protected:
  TextLabelTapTest() : harness_({.width = 400, .height = 400}) {
    NodeBuilder canvas(Engine::Node::Create("Canvas"));
    canvas.Add<Engine::Canvas>();
    auto button = canvas.Child("Button").Size(300, 120).Image(Engine::Color::White()).Button();
    clicked_ = button.Get<Engine::Button>()->onClick.Subscribe([this] { ++clicks_; });
    // Added after the button and of the same size, so it covers the button and would take the tap
    // if it were still a target.
    label_ = &canvas.Child("Caption").Size(300, 120).Add<TextLabel>();
    label_->SetText("Play");
  }

  Engine::Harness harness_;
  TextLabel* label_ = nullptr;
  int clicks_ = 0;
  Engine::Subscription clicked_;
};

TEST_F(TextLabelTapTest, AStartedLabelLetsATapThroughToTheButtonBeneath) {
  harness_.Frame();
  EXPECT_FALSE(label_->RaycastTarget());
  EXPECT_TRUE(harness_.Tap("Canvas/Button"));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(TextLabelTapTest, ALabelThatSkipsTheSwitchKeepsCatchingTaps) {
  // Set before the first frame, since the flag is read once, at the start.
  label_->SkipRaycastDisable = true;
  harness_.Frame();
  EXPECT_TRUE(label_->RaycastTarget());
  EXPECT_FALSE(harness_.Tap("Canvas/Button"));
  EXPECT_EQ(clicks_, 0);
}

TEST(ColorsTest, TheColoursWrittenAsColourTags) {
  EXPECT_EQ(Engine::HtmlColor::ToHex6(UI::Colors::SpendTextButtonColor), "FFFFFF");
  EXPECT_EQ(Engine::HtmlColor::ToHex6(UI::Colors::SpendTextButtonColorInvalid), "FF0064");
  EXPECT_EQ(Engine::HtmlColor::ToHex6(UI::Colors::DefaultTextColor), "FFFFFF");
  EXPECT_EQ(Engine::HtmlColor::ToHex6(UI::Colors::EmphasisTextColor), "FF2E65");
}

// Ties the text expansion to the widget colour: "<strong>3</strong>" must become
// "<color=#FF2E65>3</color>", so changing one without the other fails here.
TEST(ColorsTest, TheWildCardExpansionEmphasisesInTheEmphasisColour) {
  const std::string tag = "<color=#" + Engine::HtmlColor::ToHex6(UI::Colors::EmphasisTextColor) + ">";
  EXPECT_EQ(Common::StringUtils::ApplyWildCards("<strong>3</strong>"), tag + "3</color>");
}

}  // namespace
}  // namespace Vevidu::Game
