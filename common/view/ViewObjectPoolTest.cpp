/*
 * Exercises the view object pool first, then the helpers for children, image sizing, grids,
 * canvases, files and digests. Each test runs in its own Engine::Harness, so nodes, clock and
 * screen size start fresh. The pool tests share a template and an inactive resting node through a
 * fixture and follow members as they are taken, moved and returned. Where destruction waits for
 * the end of the frame, a test calls harness.Frame() before it counts what is left.
 */
#include "common/view/ViewObjectPool.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Utilities.h"
#include "common/view/TextureImageExtensions.h"
#include "common/view/ViewObjectExtensions.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Files.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Vevidu::Common {
namespace {

using Engine::Node;

// Supplies what a pool needs: a template named Card with an Image on it, so a copy can be told by
// its component, and a container where free members rest. Each test builds its own pool, a local
// that is destroyed before the fixture's harness.
class ViewObjectPoolTest : public ::testing::Test {
 protected:
  ViewObjectPoolTest() : templ(Node::Create("Card")), rest(ViewObjectPool::CreatePoolContainer(nullptr)) {
    templ.AddComponent<Engine::Image>();
  }
  // Declared first because members are built in declaration order: the harness has to exist before
  // the constructor creates the two nodes below.
  Engine::Harness harness;
  Node& templ;
  Node& rest;
};

// A pool of size 0 has to copy the template on the first request. The flag is written on both
// takes: true for the new copy, then back to false when the returned member is reused, and the
// pool still holds one member.
TEST_F(ViewObjectPoolTest, AnEmptyPoolMakesItsFirstMemberOnDemandAndReusesIt) {
  ViewObjectPool pool(templ, 0, &rest);
  bool instantiated = false;
  Node* first = pool.GetObject(instantiated);
  EXPECT_TRUE(instantiated);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_NE(first, &templ);
  EXPECT_TRUE(first->GetComponent<Engine::Image>());
  ViewObjectPool::ReturnObjectToPool(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), &rest);
  EXPECT_EQ(pool.GetObject(instantiated), first);
  EXPECT_FALSE(instantiated);
  EXPECT_EQ(pool.PoolItems().size(), 1u);
}

// Members are searched in creation order, not in order of return. With a, b and c all taken, c is
// freed before b, yet the next request gives b because it was made earlier.
TEST_F(ViewObjectPoolTest, TheFirstFreeMemberInCreationOrderIsTaken) {
  ViewObjectPool pool(templ, 3, &rest);
  ASSERT_EQ(pool.PoolItems().size(), 3u);
  for (const auto& item : pool.PoolItems()) {
    EXPECT_TRUE(item->isInPool);
    EXPECT_FALSE(item->GetNode().ActiveSelf());
  }
  Node* a = pool.GetObject();
  Node* b = pool.GetObject();
  Node* c = pool.GetObject();
  pool.ReturnObjectToPool(*c->GetComponent<ViewObjectPoolItem>());
  pool.ReturnObjectToPool(*b->GetComponent<ViewObjectPoolItem>());
  EXPECT_EQ(pool.GetObject(), b);
  EXPECT_NE(a, b);
}

// The row's scale of 3 shows which placement survives the move: keeping the world placement would
// change the member's local scale, while keeping the local one leaves it at 1.
TEST_F(ViewObjectPoolTest, MembersMoveUnderTheCallersParentAndBackKeepingLocalPlacement) {
  Node& row = Node::Create("Row");
  row.Rect().SetLocalScale({3, 3, 1});
  ViewObjectPool pool(templ, 0, &rest);
  // The pool is still empty here, so the copy made by the next request picks up this position.
  templ.Rect().SetAnchoredPosition({10, 20});
  auto* image = pool.GetObject<Engine::Image>(&row);
  ASSERT_TRUE(image);
  Node& member = image->GetNode();
  EXPECT_EQ(member.Parent(), &row);
  EXPECT_EQ(member.Rect().AnchoredPosition(), Engine::Vec2(10, 20));
  EXPECT_EQ(member.Rect().LocalScale(), Engine::Vec3(1, 1, 1));
  // The children's own pool items lead back to the pool, so the caller needs only the parent node.
  ViewObjectPool::ReturnChildObjectsToPool(&row);
  EXPECT_EQ(row.ChildCount(), 0);
  EXPECT_EQ(member.Parent(), &rest);
}

// Each returned child leaves the board while the loop is still running over its children, which is
// why the order of the walk matters; all three must be gone afterwards.
TEST_F(ViewObjectPoolTest, ReturningEveryChildOfAParent) {
  Node& board = Node::Create("Board");
  ViewObjectPool pool(templ, 0, &rest);
  for (int i = 0; i < 3; ++i) pool.GetObject(&board);
  ViewObjectPool::ReturnChildObjectsToPool(&board);
  EXPECT_EQ(board.ChildCount(), 0);
  for (const auto& item : pool.PoolItems()) EXPECT_TRUE(item->isInPool);
}

// Under AlphaGroup the node stays active throughout, and only the three CanvasGroup values switch
// between hidden and shown. Code that looks at ActiveSelf can't tell a free member from a taken
// one here.
TEST_F(ViewObjectPoolTest, TheAlphaGroupBehaviourFadesInsteadOfDeactivating) {
  ViewObjectPool pool(templ, 1, nullptr, PoolBehaviour::AlphaGroup);
  const auto& item = pool.PoolItems().front();
  auto* group = item->alphaGroup.Get();
  ASSERT_TRUE(group);
  EXPECT_TRUE(item->GetNode().ActiveSelf());
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  Node* member = pool.GetObject();
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
  pool.ReturnAllObjectsToPool();
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(member->Parent(), nullptr);  // no resting place: a root
}

// A node without a pool item has no pool to go to, so the call logs one warning with the node's
// name and leaves it active. The sink is created first in order to catch that message.
TEST_F(ViewObjectPoolTest, AnObjectNoPoolMadeIsReportedAndLeftAlone) {
  Engine::TestLogSink log;
  Node& stray = Node::Create("Stray");
  ViewObjectPool::ReturnObjectToPool(&stray);
  EXPECT_EQ(log.Matching("[ObjectPool] ReturnToPool: The gameObject Stray does not belong to any pool.").size(), 1u);
  EXPECT_TRUE(stray.ActiveSelf());
}

// Destroy only marks the member until the frame ends, so its component can still be read and
// returned on the next line. Once the frame has run, the pool must skip the dead entry even though
// it was freed.
TEST_F(ViewObjectPoolTest, DestroyingEveryMemberAndMembersDestroyedFromOutside) {
  ViewObjectPool pool(templ, 2, &rest);
  Node* taken = pool.GetObject();
  Engine::Object::Destroy(taken);
  pool.ReturnObjectToPool(*taken->GetComponent<ViewObjectPoolItem>());  // freed again: harmless
  harness.Frame();
  // The destroyed member is passed over; the free one is handed out.
  Node* next = pool.GetObject();
  EXPECT_FALSE(next->IsDestroyed());
  // The list is emptied at once, but the nodes go at the end of the frame, so the resting place is
  // counted only after another Frame call.
  pool.DestroyAllObjects();
  EXPECT_TRUE(pool.PoolItems().empty());
  harness.Frame();
  EXPECT_EQ(rest.ChildCount(), 0);
}

TEST_F(ViewObjectPoolTest, APoolContainerIsInactiveAndEmpty) {
  Node& screen = Node::Create("Screen");
  Node& container = ViewObjectPool::CreatePoolContainer(&screen, "cards");
  EXPECT_EQ(container.Name(), "cards");
  EXPECT_EQ(container.Parent(), &screen);
  EXPECT_FALSE(container.ActiveSelf());
  EXPECT_EQ(ViewObjectPool::CreatePoolContainer(&screen).Name(), "pool_container");
}

// Covers deferred and immediate destruction side by side. The deferred form spares the nodes in
// its list, here C; the immediate form empties the parent before it returns and accepts null.
TEST(ViewObjectExtensionsTest, ChildrenAreMovedAndDestroyed) {
  Engine::Harness harness;
  Node& parent = Node::Create("Parent");
  for (const char* name : {"A", "B", "C", "D"}) Node::Create(name, &parent);
  Node* keep = parent.Child(2);
  ViewObjectExtensions::DestroyAllChildren(parent, {keep});
  EXPECT_EQ(parent.ChildCount(), 4);  // at the end of the frame
  harness.Frame();
  ASSERT_EQ(parent.ChildCount(), 1);
  EXPECT_EQ(parent.Child(0), keep);

  Node& other = Node::Create("Other");
  for (const char* name : {"A", "B", "C", "D"}) Node::Create(name, &other);
  ViewObjectExtensions::DestroyImmediateAllChildren(&other);
  EXPECT_EQ(other.ChildCount(), 0);
  ViewObjectExtensions::DestroyImmediateAllChildren(nullptr);

  Node& moved = Node::Create("Moved");
  moved.Rect().SetAnchoredPosition({5, 6});
  // With the parent scaled by 2, an unchanged anchored position of (5, 6) shows that AddChild
  // keeps the local placement rather than the world one.
  parent.Rect().SetLocalScale({2, 2, 1});
  ViewObjectExtensions::AddChild(parent, moved);
  EXPECT_EQ(moved.Parent(), &parent);
  EXPECT_EQ(moved.Rect().AnchoredPosition(), Engine::Vec2(5, 6));

  Utilities::DestroyAllChildren(parent);
  harness.Frame();
  EXPECT_EQ(parent.ChildCount(), 0);
}

// The image takes the largest size of its texture's shape that fits the parent, after padding and
// rotation are taken into account.
TEST(TextureImageExtensionsTest, SizeToParentKeepsTheTexturesAspect) {
  struct Case {
    Engine::Vec2 parent;
    float padding;
    float rotation;
    Engine::Vec2 expected;
  };
  // The texture is 200x100, so its aspect is 2. A 100x100 parent limits the width and gives
  // 100x50; padding 0.2 leaves 80 of 100 and gives 80x40. A 400x100 parent limits the height and
  // gives 200x100. At 90 or 270 degrees the parent's sides swap, so 100x200 counts as 200x100; at
  // 180 they don't.
  const Case cases[] = {
      {{100, 100}, 0, 0, {100, 50}},    {{100, 100}, 0.2f, 0, {80, 40}}, {{100, 200}, 0, 90, {200, 100}},
      {{100, 200}, 0, 270, {200, 100}}, {{400, 100}, 0, 0, {200, 100}},  {{100, 200}, 0, 180, {100, 50}},
  };
  Engine::Harness harness;
  for (const auto& c : cases) {
    Node& parent = Node::Create("Frame");
    parent.Rect().SetSizeDelta(c.parent);
    Node& node = Node::Create("Photo", &parent);
    auto& raw = node.AddComponent<Engine::RawImage>();
    raw.SetTexture(Engine::Texture::Create(200, 100));
    // The rotation must be set before SizeToParent, which reads it to decide whether the sides
    // swap.
    node.Rect().SetLocalEulerAngles({0, 0, c.rotation});
    const Engine::Vec2 size = TextureImageExtensions::SizeToParent(raw, c.padding);
    EXPECT_NEAR(size.x, c.expected.x, 1e-3f) << c.parent.x << "x" << c.parent.y << " " << c.padding;
    EXPECT_NEAR(size.y, c.expected.y, 1e-3f);
  }
  // Without a texture there is no aspect to keep, and the result is zero.
  Node& parent = Node::Create("Frame");
  auto& empty = Node::Create("Empty", &parent).AddComponent<Engine::RawImage>();
  EXPECT_EQ(TextureImageExtensions::SizeToParent(empty), Engine::Vec2(0, 0));
  auto& root = Node::Create("Root").AddComponent<Engine::RawImage>();
  root.SetTexture(Engine::Texture::Create(4, 4));
  EXPECT_EQ(TextureImageExtensions::SizeToParent(root), Engine::Vec2(100, 100));  // no parent: unchanged
}

// Cells are square, sized along the constrained axis. For three columns: 330 wide, less 30 padding
// and two gaps of 10, leaves 280, or 93.333 per cell. For two rows: 500 high, less 10 padding and
// one gap of 15, leaves 475, or 237.5.
TEST(UtilitiesViewTest, GridCellsFillTheFixedAxis) {
  Engine::Harness harness;
  auto& grid = Node::Create("Grid").AddComponent<Engine::GridLayoutGroup>();
  grid.GetNode().Rect().SetSizeDelta({330, 500});
  grid.padding = {10, 20, 5, 5};
  grid.spacing = {10, 15};
  grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  Utilities::SetGridCellSize(grid);
  EXPECT_NEAR(grid.cellSize.x, 93.333f, 1e-3f);
  EXPECT_NEAR(grid.cellSize.y, 93.333f, 1e-3f);
  grid.constraint = Engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 2;
  Utilities::SetGridCellSize(grid);
  EXPECT_NEAR(grid.cellSize.x, (500 - 10 - 15) / 2.0f, 1e-3f);
  // The grid then lays its children out in those cells.
  grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  Utilities::SetGridCellSize(grid);
  for (int i = 0; i < 4; ++i) Node::Create("Cell" + std::to_string(i), &grid.GetNode());
  grid.ApplyLayout();
  // Corner 1 is the top left. The grid is centred on the origin, so its left edge is at -165 and
  // its top at 250; the fourth cell starts one padding in from the left, and one padding, one cell
  // and one gap down.
  const auto corners = grid.GetNode().Child(3)->Rect().GetWorldCorners();  // second row, first column
  EXPECT_NEAR(corners[1].x, -165 + 10, 1e-3f);
  EXPECT_NEAR(corners[1].y, 250 - 5 - 93.333f - 15, 1e-2f);
}

// The eases are cubic: 0.5 cubed is 0.125, and easing out mirrors it as 1 - 0.125. Screen scales
// are relative to 1080x1920.
TEST(UtilitiesViewTest, CanvasLayersEasesAndScreenScales) {
  Engine::Harness harness({.width = 720, .height = 1280});
  EXPECT_FLOAT_EQ(Utilities::EaseIn(0.5f), 0.125f);
  EXPECT_FLOAT_EQ(Utilities::EaseOut(0.5f), 0.875f);
  EXPECT_FLOAT_EQ(Utilities::XScale(), 720.0f / 1080);
  EXPECT_FLOAT_EQ(Utilities::YScale(), 1280.0f / 1920);
  EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 0);  // no camera yet
  auto& camera = Node::Create("Main Camera").AddComponent<Engine::Camera>();
  // The orthographic size is half the visible height, so 6.4 gives 12.8, and the screen's aspect
  // turns that into a width of 7.2.
  camera.orthographicSize = 6.4f;
  EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 12.8f);
  EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 12.8f * 720 / 1280);

  Node& root = Node::Create("Root");
  auto& canvas = root.AddComponent<Engine::Canvas>();
  // Leaf sits three levels below the canvas, so GetCanvas has to climb past parents that have
  // none.
  Node& child = Node::Create("Child", &Node::Create("Middle", &root));
  Node& leaf = Node::Create("Leaf", &child);
  EXPECT_EQ(Utilities::GetCanvas(&leaf), &canvas);
  EXPECT_EQ(Utilities::GetCanvas(&camera.GetNode()), nullptr);
  EXPECT_EQ(Utilities::GetCanvasCamera(&leaf), nullptr);  // an overlay has no camera
  canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = camera;
  EXPECT_EQ(Utilities::GetCanvasCamera(&leaf), &camera);

  // Without the third argument only the named node changes; with true the layer reaches all the
  // way down to Leaf.
  Utilities::SetLayer(child, 5);
  EXPECT_EQ(child.Layer(), 5);
  EXPECT_EQ(leaf.Layer(), 0);
  Utilities::SetLayer(root, 7, true);
  EXPECT_EQ(leaf.Layer(), 7);
}

// The offset between the two is (100, -200) - (-50, 50) = (150, -250). The target's scale of 2
// halves it in the target's own units, giving (75, -125).
TEST(UtilitiesViewTest, SwitchToRectSpaceGivesThePivotInTheOtherRectangle) {
  Engine::Harness harness;
  Node& canvas = Node::Create("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  harness.Frame();
  Node& from = Node::Create("From", &canvas);
  from.Rect().SetAnchoredPosition({100, -200});
  Node& to = Node::Create("To", &canvas);
  to.Rect().SetAnchoredPosition({-50, 50});
  to.Rect().SetLocalScale({2, 2, 1});
  const Engine::Vec2 local = Utilities::SwitchToRectSpace(from, to);
  EXPECT_NEAR(local.x, 75, 1e-3f);
  EXPECT_NEAR(local.y, -125, 1e-3f);
}

// FindFile matches a file's name without its extension. The directory target.bak must not count as
// a match, and a missing name gives nullopt.
TEST(UtilitiesViewTest, FilesByNameAndByPattern) {
  Engine::Harness harness;
  const auto root = Engine::Files::DataPath("search");
  for (const char* file :
       {"a/x.json", "b/y.json", "b/c/target.txt", "target.bak/inner.txt", "top.json", "b/c/z.json"}) {
    Engine::Files::WriteAllText(root / file, "x");
  }
  EXPECT_EQ(Utilities::FindFile("target", root), root / "b/c/target.txt");
  EXPECT_EQ(Utilities::FindFile("top", root), root / "top.json");
  EXPECT_EQ(Utilities::FindFile("missing", root), std::nullopt);
  const auto found = Utilities::GetFilesRecursively(root, "*.json");
  // The order is part of the check: a directory's own files come before those of its
  // subdirectories, so b/y.json precedes b/c/z.json.
  EXPECT_EQ(found, (std::vector<std::filesystem::path>{root / "top.json", root / "a/x.json", root / "b/y.json",
                                                       root / "b/c/z.json"}));
  EXPECT_TRUE(Utilities::GetFilesRecursively(root / "nowhere", "*").empty());
}

// The harness starts the clock at a fixed UTC moment, which makes the millisecond count exact.
TEST(UtilitiesViewTest, DigestsClocksAndTheXorCode) {
  Engine::Harness harness({.utcStart = std::chrono::sys_days{std::chrono::year{2025} / 1 / 1}});
  EXPECT_EQ(Utilities::CalculateMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utilities::CalculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // Characters outside ASCII are hashed as a question mark, so texts that differ only in such
  // characters share a digest.
  EXPECT_EQ(Utilities::CalculateMD5Hash("é"), Utilities::CalculateMD5Hash("?"));
  EXPECT_DOUBLE_EQ(Utilities::SystemTimeInMilliseconds(), 1735689600000.0);
  const std::u16string text = u"Hé 🙂!";
  const auto coded = Utilities::EncryptDecrypt(text, 0x12345);
  EXPECT_NE(coded, text);
  // Only the low 16 bits of the key take part, since each UTF-16 unit is combined on its own:
  // 0x12345 acts as 0x2345. Applying the same key twice restores the text, surrogate pairs
  // included.
  EXPECT_EQ(coded[0], static_cast<char16_t>(u'H' ^ 0x2345));
  EXPECT_EQ(Utilities::EncryptDecrypt(coded, 0x12345), text);
}

}  // namespace
}  // namespace Vevidu::Common
