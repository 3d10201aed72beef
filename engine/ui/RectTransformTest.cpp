/*
 * Checks the placement arithmetic against numbers worked out by hand, on a 1080 × 1920 canvas
 * wherever world positions matter. Most tests run a table of cases: they set anchors, pivot,
 * offsets, scale or rotation on a node, then compare its size, corners or matrix with the expected
 * values. The later ones cover moving a node between parents and taking a matrix apart into
 * translation, angles and scale.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Floats between 1024 and 2048 lie about 0.00012 apart, so this leaves room for a few rounding
// steps at screen coordinates.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what << " z";
}

// The world is shared by the whole process, so it is reset on both sides of each test and no nodes
// carry over.
class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() { World::Main().Reset(); }
  ~RectTransformTest() override { World::Main().Reset(); }

  // A root placed as a screen canvas places itself: world units are pixels,
  // the origin at the bottom-left of the screen.
  static Node& Screen(float width, float height) {
    Node& root = Node::Create("Canvas");
    root.Rect().SetSizeDelta({width, height});
    // A root's parent rectangle is empty, so its anchors add nothing and this is the world
    // position of its centred pivot. For 1080 × 1920 that is (540, 960), which puts the
    // bottom-left corner at (0, 0).
    root.Rect().SetAnchoredPosition({width / 2, height / 2});
    return root;
  }
};

struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 expectedSize;
  Vec2 expectedBottomLeft;  // world, on a 1080 × 1920 screen
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  // For "top anchor, 70 below the top" the reference point is the middle of the top edge, world
  // (540, 1920). The pivot, on the node's top edge, lands at (540, 1850), so the bottom-left
  // corner is (540 - 460, 1850 - 110) = (80, 1740). For "stretch with margins" the size is (1080 -
  // 40, 1920 - 60) and the centre is (530, 950), which leaves the corner at (10, 20).
  const PlacementCase cases[] = {
      {"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {200, 100}, {440, 910}},
      {"stretch, zero offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1080, 1920}, {0, 0}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {1040, 1860}, {10, 20}},
      {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {100, 100}, {100, 100}, {50, 60}},
      {"top anchor, 70 below the top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {920, 110}, {920, 110}, {80, 1740}},
      {"size mode: anchors meet, size delta is the size",
       {0, 0.5f},
       {0, 0.5f},
       {0, 0.5f},
       {0, 0},
       {300, 40},
       {300, 40},
       {0, 940}},
      {"horizontal stretch only", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 50}, {980, 50}, {50, 935}},
      {"pivot at the top-right corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {200, 100}, {200, 100}, {340, 860}},
  };
  for (const auto& c : cases) {
    World::Main().Reset();
    // The canvas has to be made again here because the reset comes before it in each round.
    Node& screen = Screen(1080, 1920);
    Node& node = Node::Create(c.name, &screen);
    RectTransform& rect = node.Rect();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    ExpectNear(rect.Size(), c.expectedSize, c.name);
    ExpectNear(rect.GetWorldCorners()[0].XY(), c.expectedBottomLeft, c.name);
    // The opposite corner is one size away only because nothing here is rotated or scaled.
    ExpectNear(rect.GetWorldCorners()[2].XY(), c.expectedBottomLeft + c.expectedSize, c.name);
  }
}

struct OffsetCase {
  const char* name;
  Vec2 pivot, offsetMin, offsetMax;
  Vec2 expectedAnchoredPosition, expectedSizeDelta;
};

TEST_F(RectTransformTest, OffsetsAreTheEdgesRelativeToTheAnchors) {
  // The size delta is offsetMax - offsetMin whatever the pivot: (-30 - 10, -40 - 20) = (-40, -60).
  // The pivot only decides where between the two offsets the anchored position falls: on offsetMin
  // at (0, 0), on offsetMax at (1, 1), and halfway at the centre, (-10, -10).
  const OffsetCase cases[] = {
      {"centred pivot", {0.5f, 0.5f}, {10, 20}, {-30, -40}, {-10, -10}, {-40, -60}},
      {"bottom-left pivot", {0, 0}, {10, 20}, {-30, -40}, {10, 20}, {-40, -60}},
      {"top-right pivot", {1, 1}, {10, 20}, {-30, -40}, {-30, -40}, {-40, -60}},
      {"zero offsets", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    // No parent is needed, as offsets depend on position, size delta and pivot alone.
    Node& node = Node::Create(c.name);
    RectTransform& rect = node.Rect();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot(c.pivot);
    rect.SetOffsetMin(c.offsetMin);
    rect.SetOffsetMax(c.offsetMax);
    ExpectNear(rect.AnchoredPosition(), c.expectedAnchoredPosition, c.name);
    ExpectNear(rect.SizeDelta(), c.expectedSizeDelta, c.name);
    // Read after both setters have run, so it also shows that SetOffsetMax left the first edge
    // where it was.
    ExpectNear(rect.OffsetMin(), c.offsetMin, c.name);
    ExpectNear(rect.OffsetMax(), c.offsetMax, c.name);
  }
}

// Screens are stretched over a 1080-wide scene canvas and swiped by its width.
TEST_F(RectTransformTest, AScreenWidthOfAnchoredXPutsAStretchedScreenFullyOffScreen) {
  struct Case {
    float anchoredX;
    float expectedLeft;
  };
  // At 1080 the left edge stands on the canvas's right edge; at -1080 the right edge stands at 0.
  // Either way no part of the screen overlaps the canvas.
  const Case cases[] = {{0, 0}, {1080, 1080}, {-1080, -1080}};
  Node& canvas = Screen(1080, 1920);
  Node& screen = Node::Create("Screen", &canvas);
  screen.Rect().Stretch();
  EXPECT_FLOAT_EQ(canvas.Rect().GetRect().width, 1080);  // the navigation's ScreenWidth
  for (const auto& c : cases) {
    // Moves the screen without resizing it, since a stretched node takes its size from the anchors
    // and size delta. The value is absolute, so the cases do not add up.
    screen.Rect().SetAnchoredPosition({c.anchoredX, 0});
    const auto corners = screen.Rect().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.expectedLeft, kTolerance) << c.anchoredX;
    EXPECT_NEAR(corners[2].x, c.expectedLeft + 1080, kTolerance) << c.anchoredX;
    EXPECT_NEAR(corners[0].y, 0, kTolerance);
    EXPECT_NEAR(corners[2].y, 1920, kTolerance);
  }
}

// The fit-parent scaler reads its own rectangle (unaffected by its scale) and
// its parent's: a 200 × 100 rectangle in a 400 × 400 parent fits at 2 and fills at 4.
TEST_F(RectTransformTest, ARectangleSizeIsUnaffectedByItsOwnScale) {
  struct Case {
    Vec3 scale;
    Vec2 expectedSize;
    float expectedWorldWidth;
  };
  // Only the world width follows the scale: 200 × 2 = 400 and 200 × 4 = 800, while Size stays 200
  // × 100.
  const Case cases[] = {{{1, 1, 1}, {200, 100}, 200}, {{2, 2, 1}, {200, 100}, 400}, {{4, 4, 1}, {200, 100}, 800}};
  Node& canvas = Screen(1080, 1920);
  Node& parent = Node::Create("Parent", &canvas);
  parent.Rect().SetSizeDelta({400, 400});
  Node& child = Node::Create("Child", &parent);
  child.Rect().SetSizeDelta({200, 100});
  for (const auto& c : cases) {
    child.Rect().SetLocalScale(c.scale);
    const Vec2 own = child.Rect().Size();
    const Vec2 outer = parent.Rect().Size();
    ExpectNear(own, c.expectedSize, "own size");
    // Both ratios must come out the same in each round; if Size included the scale, the second
    // round would give 400 / 400 = 1 here.
    EXPECT_FLOAT_EQ(outer.x / own.x, 2);  // fit: the smaller ratio
    EXPECT_FLOAT_EQ(outer.y / own.y, 4);  // fill: the larger ratio
    const auto corners = child.Rect().GetWorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, c.expectedWorldWidth, kTolerance);
  }
}

// The from values place the old parent and the to values the new one, both directly under the
// canvas. The stretched flag chooses the card's anchors.
struct ReparentCase {
  const char* name;
  Vec3 fromScale, fromEuler;
  Vec2 fromPosition, fromSize;
  Vec3 toScale, toEuler;
  Vec2 toPosition, toSize;
  bool stretched;
};

TEST_F(RectTransformTest, ReparentingWithKeepWorldKeepsTheWorldRectangle) {
  // Scaled parents here scale x and y alike and turn about z at most. The card's placement in the
  // new parent is then still a plain rotation and scale; uneven scaling of a turned card would add
  // a shear, which angles and a scale cannot express.
  const ReparentCase cases[] = {
      {"plain to plain", {1, 1, 1}, {}, {0, 0}, {500, 500}, {1, 1, 1}, {}, {200, 300}, {300, 300}, false},
      {"scaled parent to unscaled", {2, 2, 1}, {}, {100, 0}, {400, 400}, {1, 1, 1}, {}, {-100, 50}, {800, 800}, false},
      {"rotated parent", {1, 1, 1}, {0, 0, 30}, {0, 0}, {400, 400}, {0.5f, 0.5f, 1}, {}, {50, 50}, {200, 200}, false},
      {"stretched child, parents of other sizes",
       {1, 1, 1},
       {},
       {0, 0},
       {600, 300},
       {1.5f, 1.5f, 1},
       {},
       {-40, 0},
       {200, 500},
       true},
      {"flipped card parent",
       {1, 1, 1},
       {0, 180, 0},
       {10, 10},
       {300, 300},
       {1, 1, 1},
       {0, 0, 90},
       {0, 0},
       {300, 300},
       false},
  };
  for (const auto& c : cases) {
    World::Main().Reset();
    Node& canvas = Screen(1080, 1920);
    Node& from = Node::Create("From", &canvas);
    from.Rect().SetLocalScale(c.fromScale);
    from.Rect().SetLocalEulerAngles(c.fromEuler);
    from.Rect().SetAnchoredPosition(c.fromPosition);
    from.Rect().SetSizeDelta(c.fromSize);
    Node& to = Node::Create("To", &canvas);
    to.Rect().SetLocalScale(c.toScale);
    to.Rect().SetLocalEulerAngles(c.toEuler);
    to.Rect().SetAnchoredPosition(c.toPosition);
    to.Rect().SetSizeDelta(c.toSize);
    Node& card = Node::Create("Card", &from);
    if (c.stretched) {
      // In the 600 × 300 parent this card measures 0.8 × 600 - 20 = 460 by 0.6 × 300 - 10 = 170.
      // The same values in the 200 × 500 parent would give 140 × 290, so SetParent has to make up
      // for the difference.
      card.Rect().SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
      card.Rect().SetSizeDelta({-20, -10});
    } else {
      card.Rect().SetSizeDelta({120, 80});
    }
    card.Rect().SetAnchoredPosition({30, -20});
    card.Rect().SetLocalEulerAngles({0, 0, 15});
    const auto before = card.Rect().GetWorldCorners();
    card.SetParent(&to, true);
    ASSERT_EQ(card.Parent(), &to);
    const auto after = card.Rect().GetWorldCorners();
    // Four matching corners pin down position, rotation and drawn size together, however SetParent
    // divides the change among the local values.
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i], std::string(c.name) + " corner " + std::to_string(i));
  }
}

TEST_F(RectTransformTest, ReparentingWithoutKeepWorldKeepsTheLocalValues) {
  Node& canvas = Screen(1080, 1920);
  Node& from = Node::Create("From", &canvas);
  from.Rect().SetLocalScale({2, 2, 1});
  Node& to = Node::Create("To", &canvas);
  to.Rect().SetAnchoredPosition({300, 0});
  Node& child = Node::Create("Child", &from);
  child.Rect().SetAnchoredPosition({10, 20});
  child.Rect().SetSizeDelta({50, 60});
  child.SetParent(&to, false);
  ExpectNear(child.Rect().AnchoredPosition(), {10, 20}, "anchored position");
  ExpectNear(child.Rect().SizeDelta(), {50, 60}, "size delta");
  // The canvas centre (540, 960) plus the new parent's 300 plus the child's own (10, 20). The old
  // parent's scale no longer counts; under it the child stood at (560, 1000).
  ExpectNear(child.Rect().WorldPosition(), {540 + 300 + 10, 960 + 20, 0}, "world position");
}

TEST_F(RectTransformTest, RotationAboutYFlipsACardSeenFromTheFront) {
  struct Case {
    float y;
    float expectedWidth;  // projected onto the screen plane
    float expectedWorldY;
  };
  // The width is signed: edge-on at 90 and 270 it is 0, and at 180 the right corner lies left of
  // the left one, hence -200. An input of -90 reads back as 270 because world angles are given
  // from 0 to 360.
  const Case cases[] = {{0, 200, 0}, {90, 0, 90}, {180, -200, 180}, {270, 0, 270}, {-90, 0, 270}};
  Node& canvas = Screen(1080, 1920);
  Node& card = Node::Create("Card", &canvas);
  card.Rect().SetSizeDelta({200, 300});
  for (const auto& c : cases) {
    card.Rect().SetLocalEulerAngles({0, c.y, 0});
    const auto corners = card.Rect().GetWorldCorners();
    EXPECT_NEAR(corners[3].x - corners[0].x, c.expectedWidth, kTolerance) << c.y;
    // Turning about y leaves heights alone, so the left edge stays 300 tall even when the card is
    // edge-on.
    EXPECT_NEAR(corners[1].y - corners[0].y, 300, kTolerance) << c.y;
    EXPECT_NEAR(card.Rect().WorldEulerAngles().y, c.expectedWorldY, 0.01f) << c.y;
  }
}

TEST_F(RectTransformTest, EulerAnglesSurviveADecomposition) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 0, 30}, {0, 180, 330}, {10, 20, 30}, {45, 0, 0}, {300, 200, 100}};
  for (const Vec3& e : cases) {
    const Mat4 m = Mat4::TRS({1, 2, 3}, e, {2, 3, 4});
    // The matrices are compared and not the angles, since different triples can mean the same
    // rotation: (0, 180, 0) equals (180, 0, 180).
    const Mat4 again = Mat4::TRS(m.GetTranslation(), m.GetEulerAngles(), m.GetScale());
    for (int r = 0; r < 3; ++r) {
      for (int col = 0; col < 4; ++col) EXPECT_NEAR(again.At(r, col), m.At(r, col), 1e-4f);
    }
    ExpectNear(m.GetScale(), {2, 3, 4}, "scale");
  }
}

TEST_F(RectTransformTest, LossyScaleAndWorldPositionCompose) {
  Node& canvas = Screen(1080, 1920);
  Node& parent = Node::Create("Parent", &canvas);
  parent.Rect().SetLocalScale({2, 2, 1});
  parent.Rect().SetLocalEulerAngles({0, 0, 90});
  Node& child = Node::Create("Child", &parent);
  child.Rect().SetLocalScale({0.5f, 0.25f, 1});
  // The child is not turned against its parent, so the scales multiply per axis: 2 × 0.5 = 1 and 2
  // × 0.25 = 0.5.
  ExpectNear(child.Rect().LossyScale(), {1, 0.5f, 1}, "lossy scale");
  child.Rect().SetWorldPosition({100, 200, 0});
  ExpectNear(child.Rect().WorldPosition(), {100, 200, 0}, "world position");
  // The parent's pivot is at world (540, 960), so the target lies (-440, -760) from it. Undoing
  // the 90 degree turn maps (x, y) to (y, -x), giving (-760, 440), and undoing the scale of 2
  // gives (-380, 220). The child's own scale plays no part.
  ExpectNear(child.Rect().LocalPosition(), {(200 - 960) / 2.0f, -(100 - 540) / 2.0f, 0}, "local position");
}

}  // namespace
}  // namespace Engine
