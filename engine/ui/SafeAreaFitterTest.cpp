/*
 * Checks the fitted node's rectangle in screen pixels, after the canvas and its scaler have had
 * their say. The parameterized cases set the safe area before the node exists, which covers the
 * first fit; the last test changes it between two frames, which covers the refit on update.
 */
#include "engine/ui/SafeAreaFitter.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/device/Screen.h"
#include "engine/test/Harness.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

struct FitCase {
  const char* name;
  int width, height;
  // With nullopt no inset is given, and the case expects the whole screen.
  std::optional<RectI> safe;
  Rect expected;  // screen pixels, origin bottom-left
};

class SafeAreaFitterTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(SafeAreaFitterTest, HoldsItsNodeToTheSafeArea) {
  const FitCase& c = GetParam();
  Harness harness({.width = c.width, .height = c.height});
  Screen::SetSafeArea(c.safe);
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  canvas.Child("Screens").Stretch().Add<SafeAreaFitter>();
  harness.Frame();
  const Rect shown = NodeQuery({canvas.GetNode().Find("Screens")}, nullptr).ScreenRect();
  // Half a pixel of slack absorbs the rounding on the way through anchor fractions and canvas
  // units.
  EXPECT_NEAR(shown.x, c.expected.x, 0.5F);
  EXPECT_NEAR(shown.y, c.expected.y, 0.5F);
  EXPECT_NEAR(shown.width, c.expected.width, 0.5F);
  EXPECT_NEAR(shown.height, c.expected.height, 0.5F);
}

// The origin is at the bottom, so CameraCutOut loses its 2400 - 2304 = 96 pixels at the top.
// TurnedPhone loses 96 on the left and 96 on the right: 2400 - 96 - 2208.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaFitterTest,
    ::testing::Values(FitCase{"NoInset", 1080, 1920, std::nullopt, {0, 0, 1080, 1920}},
                      FitCase{"CameraCutOut", 1080, 2400, RectI{0, 0, 1080, 2304}, {0, 0, 1080, 2304}},
                      FitCase{"BarsTopAndBottom", 540, 960, RectI{0, 30, 540, 900}, {0, 30, 540, 900}},
                      FitCase{"TurnedPhone", 2400, 1080, RectI{96, 0, 2208, 1080}, {96, 0, 2208, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeAreaFitterFollowTest, FollowsTheSafeAreaWhenItChanges) {
  Harness harness({.width = 1080, .height = 2400});
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  canvas.Child("Screens").Stretch().Add<SafeAreaFitter>();
  harness.Frame();
  // The node is already enabled and fitted to the full height, so only the per-frame update can
  // bring it to 2304.
  Screen::SetSafeArea(RectI{0, 0, 1080, 2304});
  harness.Frame();
  EXPECT_NEAR(NodeQuery({canvas.GetNode().Find("Screens")}, nullptr).ScreenRect().height, 2304, 0.5F);
}

}  // namespace
}  // namespace Engine
