/*
 * Measures the meshes that Image and RawImage build, by triangle area, bounding rectangle and
 * index count. The fixture puts one Image on a 200 by 100 node; a test changes its settings, then
 * calls Populate, which asks for a new mesh from whatever is set at that moment. Tables of cases
 * run on that same image, so a setting stays in force until a later row overwrites it.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Placeholders.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"

namespace Engine {
namespace {

// Adds half the absolute cross product of two edges per triangle, so winding does not matter:
// (0,0), (10,0), (0,10) gives 100 / 2 = 50. Overlapping triangles count twice, and an empty mesh
// gives 0.
float MeshArea(const Mesh& mesh) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
    const Vec2 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
    const Vec2 c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// Starts from inverted infinite corners so that the first vertex replaces both. A mesh without
// vertices leaves them infinite, so callers need one that draws something.
Rect MeshBounds(const Mesh& mesh) {
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const auto& v : mesh.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

class ImageTest : public ::testing::Test {
 protected:
  ImageTest() : node(Node::Create("Image")) {
    node.Rect().SetSizeDelta({200, 100});
    image = &node.AddComponent<Image>();
  }
  ~ImageTest() override { World::Main().Reset(); }

  Mesh Populate() const {
    Mesh mesh;
    image->PopulateMesh(mesh, {});
    return mesh;
  }

  Node& node;
  Image* image;
};

// Expected rectangles are x, y, width, height with y up. A quarter of the 200 width is 50, so a
// horizontal fill from origin 1 starts at 100 − 50 = 50.
TEST_F(ImageTest, LinearFillsCutTheRectangleFromTheirOrigin) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect expected;  // the rectangle is centred: x −100..100, y −50..50
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}},
      {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}},
      {Image::FillMethod::Vertical, 1, 0.5f, {-100, 0, 200, 50}},
      {Image::FillMethod::Horizontal, 0, 1, {-100, -50, 200, 100}},
  };
  image->type = Image::Type::Filled;
  for (const auto& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    const Rect bounds = MeshBounds(Populate());
    EXPECT_NEAR(bounds.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(bounds.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(bounds.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(bounds.height, c.expected.height, 1e-3f);
  }
}

TEST_F(ImageTest, RadialFillsCoverTheirShareOfTheRectangle) {
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float expectedShare;
  };
  // A square makes every sweep's share of the area equal to its fill amount at these quarters.
  node.Rect().SetSizeDelta({100, 100});
  // An eighth of a full turn is 45 degrees, from the middle of an edge to a corner: a triangle of
  // 50 × 50 / 2 = 1250, which is 0.125 of 10000. The row with amount 0 can be checked because
  // MeshArea accepts an empty mesh.
  const Case cases[] = {
      {Image::FillMethod::Radial360, 2, true, 0.25f, 0.25f},   {Image::FillMethod::Radial360, 0, false, 0.5f, 0.5f},
      {Image::FillMethod::Radial360, 1, true, 0.75f, 0.75f},   {Image::FillMethod::Radial360, 3, true, 1, 1},
      {Image::FillMethod::Radial360, 0, true, 0.125f, 0.125f}, {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f},
      {Image::FillMethod::Radial180, 1, false, 1, 1},          {Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f},
      {Image::FillMethod::Radial90, 2, false, 1, 1},           {Image::FillMethod::Radial360, 0, true, 0, 0},
  };
  image->type = Image::Type::Filled;
  for (const auto& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    EXPECT_NEAR(MeshArea(Populate()) / 10000.0f, c.expectedShare, 1e-3f)
        << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
}

TEST_F(ImageTest, ARadialFillFromTheTopGoesClockwiseIntoTheRightHalf) {
  node.Rect().SetSizeDelta({100, 100});
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillOrigin = 2;  // top
  image->SetFillAmount(0.25f);
  // A quarter turn from the top covers x 0..50 and y 0..50, so both minima are 0. Nothing sets
  // fillClockwise before this mesh, so the test also depends on its default.
  const Rect clockwise = MeshBounds(Populate());
  EXPECT_NEAR(clockwise.x, 0, 1e-3f);
  EXPECT_NEAR(clockwise.YMin(), 0, 1e-3f);
  image->fillClockwise = false;
  const Rect counter = MeshBounds(Populate());
  EXPECT_NEAR(counter.XMax(), 0, 1e-3f);
}

TEST_F(ImageTest, TheFillAmountIsClamped) {
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {1.7f, 1}, {0.25f, 0.25f}};
  for (auto [given, kept] : cases) {
    image->SetFillAmount(given);
    EXPECT_FLOAT_EQ(image->FillAmount(), kept);
  }
}

TEST_F(ImageTest, SlicingKeepsTheCornersAndStretchesTheMiddle) {
  image->SetSprite(Placeholders::RoundedPanel(20, Color::White()));  // 42 × 42, borders 20
  image->type = Image::Type::Sliced;
  Mesh mesh = Populate();
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  // Cells that overlapped would raise this sum above 20000, and gaps would lower it.
  EXPECT_NEAR(MeshArea(mesh), 200 * 100, 1e-2f);
  // The bottom-left corner cell is exactly the border, in rectangle units at 100 pixels per unit.
  EXPECT_NEAR(mesh.vertices[2].position.x - mesh.vertices[0].position.x, 20, 1e-3f);
  // A rectangle smaller than both borders squeezes them rather than overlapping.
  node.Rect().SetSizeDelta({30, 30});
  // Two borders of 20 need 40, but only 30 is there. Left at 20 they would give a middle of −10,
  // and the unsigned areas would add up to 50 × 50 = 2500 instead of 900.
  const Rect bounds = MeshBounds(Populate());
  EXPECT_NEAR(bounds.width, 30, 1e-3f);
  EXPECT_NEAR(MeshArea(Populate()), 900, 1e-2f);
}

// Each change after a first mesh: the mesh is the one a new image with the same settings makes.
TEST_F(ImageTest, ASlicedImageRedrawsForEveryChangeOfWhatPlacesItsQuads) {
  const auto narrow = Placeholders::RoundedPanel(20, Color::White());
  const auto wide = Placeholders::RoundedPanel(40, Color::White());
  struct Case {
    const char* name;
    std::function<void(Image&)> change;
  };
  // The changes add up, since the image is not restored between rows: from the second row on it
  // stays 300 by 60, and the last row runs with all of them in force.
  const Case cases[] = {
      {"as first made", [](Image&) {}},
      {"resized",
       [](Image& i) {
         i.GetNode().Rect().SetSizeDelta({300, 60});
       }},
      {"recoloured", [](Image& i) { i.SetColor(Color(1, 0, 0, 0.5f)); }},
      {"another sprite's borders", [&wide](Image& i) { i.SetSprite(wide); }},
      {"a sprite shown over it", [&narrow](Image& i) { i.SetOverrideSprite(narrow); }},
      {"denser borders", [](Image& i) { i.pixelsPerUnitMultiplier = 2; }},
  };
  image->SetSprite(narrow);
  image->type = Image::Type::Sliced;
  for (const Case& c : cases) {
    (void)Populate();
    // The mesh made just before is what a missed redraw would leave in place, and it would then
    // differ from the fresh image's mesh.
    c.change(*image);
    // This image has no earlier mesh to fall back on. A row that changes some further setting
    // needs that setting copied here too, or the two differ for the wrong reason.
    Node& fresh = Node::Create("Fresh");
    fresh.Rect().SetSizeDelta(node.Rect().SizeDelta());
    auto& same = fresh.AddComponent<Image>();
    same.SetSprite(image->GetSprite());
    same.SetOverrideSprite(image->OverrideSprite());
    same.SetColor(image->GetColor());
    same.type = Image::Type::Sliced;
    same.pixelsPerUnitMultiplier = image->pixelsPerUnitMultiplier;
    Mesh expected;
    same.PopulateMesh(expected, {});
    const Mesh shown = Populate();
    // Stops the test on a mismatch, because the loop indexes both vertex lists by the expected
    // count.
    ASSERT_EQ(shown.vertices.size(), expected.vertices.size()) << c.name;
    EXPECT_EQ(shown.indices, expected.indices) << c.name;
    for (std::size_t v = 0; v < expected.vertices.size(); ++v) {
      EXPECT_EQ(shown.vertices[v].position, expected.vertices[v].position) << c.name << " vertex " << v;
      EXPECT_EQ(shown.vertices[v].uv, expected.vertices[v].uv) << c.name << " vertex " << v;
      EXPECT_EQ(shown.vertices[v].color, expected.vertices[v].color) << c.name << " vertex " << v;
    }
  }
}

TEST_F(ImageTest, PreservingTheAspectFitsTheSpriteInsideTheRectangle) {
  auto texture = Texture::Create(50, 100);
  image->SetSprite(Sprite::FromTexture(texture));
  image->preserveAspect = true;
  // The scale is the smaller of 200 / 50 = 4 and 100 / 100 = 1, so the sprite stays 50 by 100,
  // with 75 free on each side.
  const Rect bounds = MeshBounds(Populate());
  EXPECT_NEAR(bounds.width, 50, 1e-3f);
  EXPECT_NEAR(bounds.height, 100, 1e-3f);
  EXPECT_NEAR(bounds.Center().x, 0, 1e-3f);
}

TEST_F(ImageTest, ADestroyedSpriteOrTextureDrawsNothing) {
  auto texture = Texture::Create(4, 4);
  auto sprite = Sprite::FromTexture(texture);
  image->SetSprite(sprite);
  EXPECT_FALSE(Populate().IsEmpty());
  // The test still holds the texture, so this is a destroyed object behind a pointer that is not
  // null.
  texture->Destroy();
  EXPECT_TRUE(Populate().IsEmpty());
  image->SetSprite(nullptr);  // no sprite: a solid colour again
  EXPECT_FALSE(Populate().IsEmpty());
}

TEST_F(ImageTest, ARepeatingRawImageTilesItsTextureRectangle) {
  auto& raw = Node::Create("Raw").AddComponent<RawImage>();
  raw.GetNode().Rect().SetSizeDelta({100, 100});
  auto texture = Texture::Create(8, 8);
  raw.SetTexture(texture);
  raw.uvRect = {0.5f, 0, 2, 1};
  Mesh clamped;
  raw.PopulateMesh(clamped, {});
  EXPECT_EQ(clamped.indices.size(), 6u);
  texture->wrapMode = Texture::WrapMode::Repeat;
  Mesh tiled;
  raw.PopulateMesh(tiled, {});
  EXPECT_EQ(tiled.indices.size(), 3u * 6u);  // 0.5..1, 1..2, 2..2.5
  EXPECT_NEAR(MeshArea(tiled), 100 * 100, 1e-2f);
  // The texture rectangle runs to u = 2.5, yet each piece has to carry coordinates inside a single
  // tile.
  for (const auto& v : tiled.vertices) {
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
  }
}

}  // namespace
}  // namespace Engine
