/*
 * Changes one thing at a time in a small UI scene and checks that the draw list the harness then
 * shows equals the one a new builder makes of the same world. Each case has its own harness and
 * scene, draws two frames to prove that the list stands still, applies its change and compares
 * twice: on the frame of the change and on the one after. SameList only tells whether two lists
 * differ, while ExpectSameList reports the item and the field.
 */
#include "engine/render/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

// Vertices are compared byte by byte, so there is no tolerance and 0.0 differs from -0.0. Sizes
// are checked first, which keeps memcmp within both buffers, and empty lists never reach it
// because their data pointer may be null.
bool SameVertices(const Mesh& a, const Mesh& b) {
  return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
         (a.vertices.empty() ||
          std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(MeshVertex)) == 0);
}

// Everything an item carries, so that a reused item that went stale shows.
void ExpectSameList(const DrawList& shown, const DrawList& fresh, const std::string& change) {
  // A failed ASSERT leaves only this function. That is enough to keep the loop from indexing past
  // the shorter list, and the calling test goes on.
  ASSERT_EQ(shown.items.size(), fresh.items.size()) << change;
  for (std::size_t i = 0; i < shown.items.size(); ++i) {
    const DrawItem& a = shown.items[i];
    const DrawItem& b = fresh.items[i];
    // The path comes from the fresh item, because the shown one may be the stale one.
    const std::string where = change + ", item " + std::to_string(i) + " (" + b.nodePath + ")";
    EXPECT_EQ(a.nodePath, b.nodePath) << where;
    // Compares identity, so a node replaced by another with the same path still counts as
    // different.
    EXPECT_EQ(a.node.Get(), b.node.Get()) << where;
    EXPECT_EQ(a.graphicType, b.graphicType) << where;
    EXPECT_EQ(a.texture, b.texture) << where;
    EXPECT_TRUE(SameVertices(a.mesh, b.mesh)) << where;
    EXPECT_EQ(a.clip, b.clip) << where;
    EXPECT_EQ(a.bounds, b.bounds) << where;
    EXPECT_EQ(a.alpha, b.alpha) << where;
    EXPECT_EQ(a.greyed, b.greyed) << where;
    EXPECT_EQ(a.looseQuads, b.looseQuads) << where;
  }
}

// What a builder with no last list makes of the world as it is.
DrawList FreshList(int width, int height) {
  DrawListBuilder builder;
  return builder.Build(width, height);
}

// Looks at fewer fields than ExpectSameList: graphicType, bounds, greyed and looseQuads are left
// out, so a change that touches only those reads as no change here.
bool SameList(const DrawList& a, const DrawList& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const DrawItem& x = a.items[i];
    const DrawItem& y = b.items[i];
    if (x.nodePath != y.nodePath || x.node.Get() != y.node.Get() || x.texture != y.texture || x.alpha != y.alpha ||
        x.clip != y.clip || !SameVertices(x.mesh, y.mesh))
      return false;
  }
  return true;
}

// Two panels, a label and a masked list of three rows under a faded group.
struct Scene {
  Node& canvas = Node::Create("Canvas");
  Node* panel = nullptr;
  Node* title = nullptr;
  Node* list = nullptr;

  Scene() {
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    const NodeBuilder root(canvas);
    panel = &root.Child("Panel").Size(600, 400).Position(0, 300).Panel(Color(0.2f, 0.3f, 0.8f, 1)).GetNode();
    title = &NodeBuilder(*panel).Child("Title").Size(500, 80).Label("Round 1", 48).GetNode();
    NodeBuilder(*panel).Child("Badge").Size(60, 60).Position(250, 150).Image(Color(1, 0.5f, 0, 1));
    // The group sits on the list's own node, so its 0.8 applies to the list's image as well as to
    // the rows.
    list = &root.Child("List").Size(500, 300).Position(0, -300).Image(Color::White()).Group(0.8f).GetNode();
    // The walk visits a node's own graphics before it narrows the clip, so this mask clips the
    // rows but not the list's image.
    list->AddComponent<RectMask>();
    // Rows sit at y 100, -10 and -120. They are 120 tall and 110 apart, so neighbours overlap by
    // 10, and together they span 340, more than the list's 300.
    for (int row = 0; row < 3; ++row) {
      NodeBuilder(*list)
          .Child("Row" + std::to_string(row))
          .Size(480, 120)
          .Position(0, 100 - 110.0f * static_cast<float>(row))
          .Image(Color(0.1f * static_cast<float>(row), 0.6f, 0.3f, 1));
    }
  }
  // Counts by sibling position, not by name: once rows are reordered or removed, the same index
  // gives another row.
  Node& Row(int index) const { return *list->Child(index); }
  Image& Badge() const { return *panel->Find("Badge")->GetComponent<Image>(); }
};

TEST(DrawListBuilderTest, AListBuiltFromTheLastFollowsEveryKindOfChange) {
  struct Case {
    std::string change;
    std::function<void(Scene&)> apply;
    std::function<void(Scene&)> before = [](Scene&) {};  // a frame ahead of the change
  };
  const std::vector<Case> cases = {
      {"a panel moved, with what it holds",
       [](Scene& s) {
         s.panel->Rect().SetAnchoredPosition({40, 320});
       }},
      {"a row resized",
       [](Scene& s) {
         s.Row(1).Rect().SetSizeDelta({300, 90});
       }},
      {"a row turned",
       [](Scene& s) {
         s.Row(2).Rect().SetLocalEulerAngles({0, 0, 15});
       }},
      {"a badge recoloured",
       [](Scene& s) { s.panel->Find("Badge")->GetComponent<Image>()->SetColor(Color(1, 0, 0, 1)); }},
      {"a row tinted", [](Scene& s) { s.Row(0).GetComponent<Image>()->SetTint(Color(0.5f, 0.5f, 0.5f, 1)); }},
      {"a group faded", [](Scene& s) { s.list->GetComponent<CanvasGroup>()->alpha = 0.3f; }},
      {"a title's text changed", [](Scene& s) { s.title->GetComponent<Label>()->SetText("Round 2"); }},
      {"a title recoloured", [](Scene& s) { s.title->GetComponent<Label>()->SetColor(Color::Black()); }},
      {"a row hidden", [](Scene& s) { s.Row(1).SetActive(false); }},
      {"a hidden row shown again", [](Scene& s) { s.Row(1).SetActive(true); },
       [](Scene& s) { s.Row(1).SetActive(false); }},
      {"an image turned off", [](Scene& s) { s.Row(2).GetComponent<Image>()->SetEnabled(false); }},
      {"rows reordered", [](Scene& s) { s.Row(0).SetAsLastSibling(); }},
      {"a row renamed", [](Scene& s) { s.Row(0).SetName("First"); }},
      {"a row added", [](Scene& s) { NodeBuilder(*s.list).Child("Row3").Size(480, 120).Image(Color(0, 1, 0, 1)); }},
      {"a row removed", [](Scene& s) { Object::DestroyImmediate(&s.Row(1)); }},
      {"a row removed and another made in its place",
       [](Scene& s) {
         // The new row repeats the old one in name, size, colour and place (100 - 110 * 1 = -10).
         // Once it is moved back to index 1, only the node's identity tells the two lists apart.
         Object::DestroyImmediate(&s.Row(1));
         NodeBuilder(*s.list).Child("Row1").Size(480, 120).Position(0, -10).Image(Color(0.1f, 0.6f, 0.3f, 1));
         s.list->Child(2)->SetSiblingIndex(1);
       }},
      {"a badge given a sprite",
       [](Scene& s) { s.Badge().SetSprite(Sprite::FromTexture(Texture::Create(8, 4, "Dot"))); }},
      {"a badge's sprite destroyed", [](Scene& s) { s.Badge().GetSprite()->Destroy(); },
       [](Scene& s) { s.Badge().SetSprite(Sprite::FromTexture(Texture::Create(8, 4, "Dot"))); }},
      {"a badge's texture made again at another size",
       [](Scene& s) { s.Badge().GetSprite()->GetTexture()->Reinitialize(16, 16); },
       [](Scene& s) { s.Badge().SetSprite(Sprite::Create(Texture::Create(8, 8, "Dot"), Rect(0, 0, 4, 4))); }},
      {"a badge filled to a third", [](Scene& s) { s.Badge().SetFillAmount(0.3f); },
       [](Scene& s) { s.Badge().type = Image::Type::Filled; }},
      {"a badge's fill turned the other way", [](Scene& s) { s.Badge().fillClockwise = false; },
       [](Scene& s) {
         // Type and amount are set a frame early, so that the direction is the only thing that
         // changes.
         s.Badge().type = Image::Type::Filled;
         s.Badge().SetFillAmount(0.3f);
       }},
      {"the mask moved",
       [](Scene& s) {
         // The mask takes its rectangle from the list's, so going from 300 to 200 high changes the
         // clip of rows that were not touched themselves.
         s.list->Rect().SetSizeDelta({500, 200});
       }},
  };
  for (const Case& c : cases) {
    Harness harness;
    Scene scene;
    c.before(scene);
    harness.Frame();
    // A copy, not a reference, so it keeps this frame's items while later frames are drawn.
    const DrawList before = harness.Shown();
    harness.Frame();
    // Stops the whole test, later cases included: if the list moves by itself, a difference after
    // the change proves nothing.
    ASSERT_TRUE(SameList(harness.Shown(), before)) << "nothing changed yet";
    c.apply(scene);
    harness.Frame();
    const DrawList& shown = harness.Shown();
    // Without this, a case whose change has no effect would pass the comparison below unnoticed.
    EXPECT_FALSE(SameList(shown, before)) << c.change << " shows in the list";
    ExpectSameList(shown, FreshList(shown.width, shown.height), c.change);
    // Once more with nothing new: what the change made is what is reused.
    harness.Frame();
    ExpectSameList(harness.Shown(), FreshList(shown.width, shown.height), c.change + ", a frame later");
  }
}

}  // namespace
}  // namespace Engine
