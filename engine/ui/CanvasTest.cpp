/*
 * Checks canvas scaling, draw order, group settings and the safe area through a Harness, which
 * supplies the screen and runs frames. Most tests build a small node tree, run a frame so that
 * placement and drawing happen, then compare the shown draw list or the nodes' rectangles. Roots
 * are also reached by index, so the order in which a test creates its canvases matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/SortingLayers.h"

namespace Engine {
namespace {

Node& ScreenCanvas(const std::string& name, float match = 0) {
  Node& node = Node::Create(name);
  node.AddComponent<Canvas>();
  auto& scaler = node.AddComponent<CanvasScaler>();
  // Set after the scaler was added, and nothing here places the canvas again, so tests run a frame
  // before they read its size.
  scaler.matchWidthOrHeight = match;
  return node;
}

// Reduces a draw list to node paths, the first drawn (lowest) first.
std::vector<std::string> DrawOrder(const DrawList& list) {
  std::vector<std::string> names;
  for (const auto& item : list.items) names.push_back(item.nodePath);
  return names;
}

TEST(CanvasTest, TheScalerFitsTheReferenceResolutionToTheScreen) {
  struct Case {
    int width, height;
    float match;
    float expectedScale;
    Vec2 expectedCanvasSize;
  };
  // In the fourth row the height decides: 2400 / 1920 = 1.25, and 1080 / 1.25 leaves 864 units of
  // width. In the last the ratios are 2 and 1; halfway between them in log space is the square
  // root of 2, about 1.41421, which makes the canvas 2160 / 1.41421 = 1527.35 wide.
  const Case cases[] = {
      {1080, 1920, 0, 1, {1080, 1920}},     {720, 1280, 0, 2.0f / 3, {1080, 1920}},
      {1080, 2400, 0, 1, {1080, 2400}},     {1080, 2400, 1, 1.25f, {864, 1920}},
      {540, 960, 0.5f, 0.5f, {1080, 1920}}, {2160, 1920, 0.5f, 1.41421f, {1527.35f, 1357.65f}},
  };
  for (const auto& c : cases) {
    // A harness for each row, as the screen size is given when it is built.
    Harness harness({.width = c.width, .height = c.height});
    Node& canvas = ScreenCanvas("Canvas", c.match);
    harness.Frame();
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), c.expectedScale, 1e-4f) << c.width << "x" << c.height;
    EXPECT_NEAR(canvas.Rect().Size().x, c.expectedCanvasSize.x, 0.05f);
    EXPECT_NEAR(canvas.Rect().Size().y, c.expectedCanvasSize.y, 0.05f);
    // The canvas covers the screen exactly, whatever its scale.
    const auto corners = canvas.Rect().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[2].x, c.width, 1e-2f);
    EXPECT_NEAR(corners[2].y, c.height, 1e-2f);
  }
}

TEST(CanvasTest, ACanvasFollowsTheScreenWhenItsSizeChanges) {
  Harness harness({.width = 1080, .height = 1920});
  Node& canvas = ScreenCanvas("Canvas");
  harness.Frame();
  // No Frame call follows, so the new placement has to be in effect by the time the rectangle is
  // read.
  harness.SetScreenSize(720, 1280);
  EXPECT_NEAR(canvas.Rect().LossyScale().x, 2.0f / 3, 1e-5f);
  EXPECT_NEAR(canvas.Rect().GetWorldCorners()[2].x, 720, 1e-3f);
}

TEST(CanvasTest, CanvasesDrawBySortingLayerThenOrderAndMayChangeAtRunTime) {
  Harness harness;
  SortingLayers::Define({"Background", "Default", "FTUE Contents"});
  NodeBuilder(ScreenCanvas("High")).Child("A").Image(Color::White());
  NodeBuilder(ScreenCanvas("Low")).Child("B").Image(Color::White());
  NodeBuilder(ScreenCanvas("Back")).Child("C").Image(Color::White());
  // Roots are indexed in creation order: 0 is High, 1 is Low, 2 is Back.
  World::Main().Roots()[0]->GetComponent<Canvas>()->sortingOrder = 5;
  World::Main().Roots()[2]->GetComponent<Canvas>()->sortingLayerName = "Background";
  harness.Frame();
  // Back comes first by its layer alone; Low and High share a layer, where order 0 goes before 5.
  EXPECT_EQ(DrawOrder(harness.Shown()), (std::vector<std::string>{"Back/C", "Low/B", "High/A"}));

  // A highlighted element's canvas moves to the tutorial layer, above every order of the layers below.
  World::Main().Roots()[1]->GetComponent<Canvas>()->sortingLayerName = "FTUE Contents";
  harness.Frame();
  // Low still has order 0 and High has 5, so this holds only if the layer is compared before the
  // order.
  EXPECT_EQ(DrawOrder(harness.Shown()), (std::vector<std::string>{"Back/C", "High/A", "Low/B"}));
}

TEST(CanvasTest, SiblingOrderIsDrawOrderAndOverridingCanvasesSortOnTheirOwn) {
  Harness harness;
  NodeBuilder root(ScreenCanvas("Root"));
  root.Child("First").Image(Color::White());
  auto layer = root.Child("Layer");
  layer.Canvas(10);  // a dialog layer above the rest
  layer.Child("Dialog").Image(Color::White());
  root.Child("Second").Image(Color::White());
  auto inline_ = root.Child("Inline");
  inline_.Canvas(0, false);  // a nested canvas that does not override draws in place
  inline_.Child("Part").Image(Color::White());
  harness.Frame();
  // Layer is the second sibling yet draws last, because its order 10 is compared with the root
  // canvas's 0. Inline keeps its place among the siblings.
  EXPECT_EQ(DrawOrder(harness.Shown()),
            (std::vector<std::string>{"Root/First", "Root/Second", "Root/Inline/Part", "Root/Layer/Dialog"}));
  // Moving First to the end puts it after Inline, but not above Layer, which sorts apart from its
  // siblings.
  root.GetNode().Find("First")->SetAsLastSibling();
  harness.Frame();
  EXPECT_EQ(DrawOrder(harness.Shown()),
            (std::vector<std::string>{"Root/Second", "Root/Inline/Part", "Root/First", "Root/Layer/Dialog"}));
}

TEST(CanvasTest, OverlayCanvasesDrawAboveCameraCanvases) {
  Harness harness;
  Node& cameraNode = Node::Create("Main Camera");
  auto& camera = cameraNode.AddComponent<Camera>();
  // Half the view's height: 1920 pixels over 19.2 units make 100 pixels per unit, from which the
  // scale of 0.01 below follows.
  camera.orthographicSize = 9.6f;
  NodeBuilder overlay(ScreenCanvas("Overlay"));
  overlay.Child("Top").Image(Color::White());
  Node& worldCanvas = ScreenCanvas("Scene");
  auto* canvas = worldCanvas.GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  // Higher than the overlay's order of 0, to show that the render mode is compared before the
  // order.
  canvas->sortingOrder = 100;
  NodeBuilder(worldCanvas).Child("Below").Image(Color::White()).Size(1080, 1920);
  harness.Frame();
  EXPECT_EQ(DrawOrder(harness.Shown()), (std::vector<std::string>{"Scene/Below", "Overlay/Top"}));
  // The camera canvas still covers the screen: its world units are the camera's.
  EXPECT_EQ(Camera::Main(), &camera);
  // At a canvas scale of 1 the 1080 unit wide image should span the full screen width, though it
  // is placed in world units.
  const Rect seen = harness.Find("Scene/Below").ScreenRect();
  EXPECT_NEAR(seen.x, 0, 0.05f);
  EXPECT_NEAR(seen.width, 1080, 0.05f);
  // Canvas scale 1 times 1/100 world unit per pixel.
  EXPECT_NEAR(worldCanvas.Rect().LossyScale().x, 0.01f, 1e-5f);
}

TEST(CanvasTest, GroupAlphaMultipliesIntoEveryElement) {
  Harness harness;
  NodeBuilder root(ScreenCanvas("Root"));
  auto outer = root.Child("Outer").Group(0.5f);
  auto inner = outer.Child("Inner").Group(0.5f);
  inner.Child("Image").Image(Color(1, 1, 1, 0.8f));
  auto isolated = outer.Child("Isolated").Group(0.7f);
  // Cuts off Outer's 0.5, so the image below keeps 0.7 instead of 0.35.
  isolated.Get<CanvasGroup>()->ignoreParentGroups = true;
  isolated.Child("Image").Image(Color::White());
  harness.Frame();
  const auto& items = harness.Shown().items;
  ASSERT_EQ(items.size(), 2u);
  // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_NEAR(items[0].mesh.vertices[0].color.a, 0.2f, 1e-5f);
  EXPECT_NEAR(items[1].mesh.vertices[0].color.a, 0.7f, 1e-5f);
  // Only the groups count here, 0.5 * 0.5; the image's own 0.8 is left out.
  EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*root.GetNode().Find("Outer/Inner/Image")), 0.25f, 1e-6f);
}

TEST(CanvasTest, GroupsSwitchOffControlsAndHitsBeneathThem) {
  Harness harness;
  NodeBuilder root(ScreenCanvas("Root"));
  // Alpha 0, not interactable and not blocking raycasts, the three values that are switched back
  // on further down.
  auto group = root.Child("Pooled").Group(0, false, false);
  group.Child("Button").Image(Color::White()).Button();
  harness.Frame();
  auto* button = root.GetNode().Find("Pooled/Button")->GetComponent<Button>();
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(button->GetNode()));
  int clicks = 0;
  auto subscription = button->onClick.Subscribe([&] { ++clicks; });
  // The click must find no taker; the count of 1 at the end also shows that it never raised
  // onClick.
  EXPECT_FALSE(harness.Click("Root/Pooled/Button"));
  auto* pooled = group.Get<CanvasGroup>();
  // All three are restored on the same group, with the button itself left untouched, so the group
  // alone decides whether the click arrives.
  pooled->alpha = 1;
  pooled->interactable = true;
  pooled->blocksRaycasts = true;
  EXPECT_TRUE(harness.Click("Root/Pooled/Button"));
  EXPECT_EQ(clicks, 1);
}

TEST(CanvasTest, TheSafeAreaIsTheWholeScreenUnlessSet) {
  Harness harness({.width = 1080, .height = 2400});
  EXPECT_EQ(Screen::SafeArea(), (RectI{0, 0, 1080, 2400}));
  // Starts at 90 and is 2220 high, which leaves 2400 - 90 - 2220 = 90 pixels at the other end too.
  Screen::SetSafeArea(RectI{0, 90, 1080, 2220});
  EXPECT_EQ(Screen::SafeArea(), (RectI{0, 90, 1080, 2220}));
}

}  // namespace
}  // namespace Engine
