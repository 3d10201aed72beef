#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/text/Fonts.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {
namespace {

// A 400 × 300 screen whose canvas units are screen pixels, with one label over all of it.
class LabelTest : public ::testing::Test {
 protected:
  LabelTest() : harness_({.width = 400, .height = 300}) {
    NodeBuilder canvas(Node::Create("Canvas"));
    canvas.Add<Canvas>();
    canvas_ = &canvas.GetNode();
  }

  Label& Make(std::string text, float size = 36, Label::Alignment alignment = Label::Alignment::UpperLeft) {
    NodeBuilder canvas(*canvas_);
    auto node = canvas.Child("Label" + std::to_string(++count_)).Stretch();
    node.Label(std::move(text), size, Color::White(), alignment);
    return *node.Get<Label>();
  }

  // Glyph bounds in screen pixels (y up) over all drawn pieces of a label.
  Rect DrawnBounds(const std::string& path) const {
    const auto items = harness_.Shown().ForPath(path);
    if (items.empty()) return {};
    Vec2 lo{items.front()->bounds.XMin(), items.front()->bounds.YMin()};
    Vec2 hi{items.front()->bounds.XMax(), items.front()->bounds.YMax()};
    for (const auto* item : items) {
      lo = {std::min(lo.x, item->bounds.XMin()), std::min(lo.y, item->bounds.YMin())};
      hi = {std::max(hi.x, item->bounds.XMax()), std::max(hi.y, item->bounds.YMax())};
    }
    return Rect::FromMinMax(lo, hi);
  }

  Harness harness_;
  Node* canvas_ = nullptr;
  int count_ = 0;
};

TEST_F(LabelTest, TheLabelColourTimesTheTagColourTimesTheGroupsAlphaTintsEachGlyph) {
  NodeBuilder canvas(*canvas_);
  auto faded = canvas.Child("Faded").Stretch().Group(0.5f);
  faded.Child("Text").Stretch().Label("<color=#FF0000>R</color>G", 60, Color(1, 0.5f, 1, 1));
  harness_.Frame();
  const auto items = harness_.Shown().ForPath("Canvas/Faded/Text");
  ASSERT_EQ(items.size(), 1u);  // both glyphs on one atlas page
  const auto& v = items.front()->mesh.vertices;
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(v[4].color, Color(1, 0.5f, 1, 0.5f));
}

TEST_F(LabelTest, RichTextTagsShapeTheLayout) {
  // Nested tags, an unclosed colour prefix, a size tag and line breaks.
  Label& label = Make("<color=#FFFFFF><b>x<color=#00FF00>x<size=72>x</size></color></b>x<br>x\nx");
  harness_.Frame();
  const TextLayout& layout = label.Layout();
  ASSERT_EQ(layout.glyphs.size(), 6u);
  EXPECT_EQ(layout.lineCount, 3);
  const auto& g = layout.glyphs;
  EXPECT_EQ(g[0].color, Color::White());
  EXPECT_EQ(g[1].color, Color(0, 1, 0));
  EXPECT_EQ(g[2].color, Color(0, 1, 0));
  EXPECT_EQ(g[3].color, Color::White());  // the unclosed white prefix still holds
  // The sized letter is twice as tall and stands on the same baseline.
  EXPECT_NEAR(g[2].quad.height, 2 * g[0].quad.height, 2);
  EXPECT_NEAR(g[2].quad.YMax(), g[0].quad.YMax(), 1);
  // Bold letters are wider than the plain one after them.
  EXPECT_GT(g[0].quad.width, g[3].quad.width);
  EXPECT_EQ(g[4].line, 1);
  EXPECT_EQ(g[5].line, 2);
  EXPECT_GT(g[4].quad.y, g[3].quad.y + 30);
  EXPECT_EQ(TextLayoutBuilder::LetterCount(RichText::Parse(label.Text(), 36)), 6);
}

TEST_F(LabelTest, NineAlignmentsPlaceTheTextInItsRectangle) {
  struct Case {
    Label::Alignment alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
  };
  const std::vector<Case> cases{
      {Label::Alignment::UpperLeft, 0, 0},    {Label::Alignment::UpperCenter, 1, 0},
      {Label::Alignment::UpperRight, 2, 0},   {Label::Alignment::MiddleLeft, 0, 1},
      {Label::Alignment::MiddleCenter, 1, 1}, {Label::Alignment::MiddleRight, 2, 1},
      {Label::Alignment::LowerLeft, 0, 2},    {Label::Alignment::LowerCenter, 1, 2},
      {Label::Alignment::LowerRight, 2, 2},
  };
  for (const auto& c : cases) {
    Label& label = Make("HHHH", 40, c.alignment);
    harness_.Frame();
    const Rect b = DrawnBounds(label.GetNode().Path());
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const float expectedX = c.column == 0 ? 0 : c.column == 1 ? 200 - b.width / 2 : 400 - b.width;
    EXPECT_NEAR(b.XMin(), expectedX, 6);
    // Capitals stand between the line's top and its baseline, some pixels in from either.
    const float expectedY = c.row == 0 ? 300 - b.height : c.row == 1 ? 150 - b.height / 2 : 0;
    EXPECT_NEAR(b.YMin(), expectedY, 14);
    label.GetNode().SetActive(false);
  }
}

TEST_F(LabelTest, ThePreferredHeightOfAParagraphFollowsTheLinesItNeedsAtAWidth) {
  Label& label = Make("");
  label.SetText("word");
  const Vec2 word = label.PreferredSize();
  label.SetText("word word");
  const float space = label.PreferredSize().x - 2 * word.x;
  label.SetText("word word word word word word");
  ASSERT_GT(space, 0);
  struct Case {
    float width;
    int lines;
  };
  const std::vector<Case> cases{
      {word.x + 1, 6},                  // one word a line
      {2 * word.x + space + 1, 3},      // two
      {3 * word.x + 2 * space + 1, 2},  // three
      {5 * word.x + 4 * space + 1, 2},  // five, then one
      {6 * word.x + 5 * space + 1, 1},  // all of them
      {std::numeric_limits<float>::infinity(), 1},
  };
  for (const auto& c : cases) {
    const Vec2 size = label.PreferredSize(c.width);
    EXPECT_NEAR(size.y, static_cast<float>(c.lines) * word.y, 0.01f) << c.width;
    EXPECT_LE(size.x, c.width);
  }
  label.lineSpacing = 10;
  EXPECT_NEAR(label.PreferredSize(word.x + 1).y, 6 * word.y + 5 * 10, 0.01f);
  label.SetText("");
  EXPECT_NEAR(label.PreferredSize(100).y, word.y, 0.01f);  // an empty text still takes one line
  // Another text measures as this label would lay it out, and its own text stays.
  EXPECT_NEAR(label.PreferredSizeOf("word word word word word word", word.x + 1).y, 6 * word.y + 5 * 10, 0.01f);
  EXPECT_EQ(label.Text(), "");
}

TEST_F(LabelTest, BestFitShrinksALongTextIntoItsBoxAndNeverBelowTheMinimum) {
  NodeBuilder canvas(*canvas_);
  auto box = canvas.Child("Box").Anchor(AnchorPreset::Center).Size(300, 100);
  box.Label("A long sentence that cannot fit into this small box at its largest size", 72);
  Label& label = *box.Get<Label>();
  label.bestFit = true;
  label.minSize = 12;
  label.maxSize = 72;
  harness_.Frame();
  EXPECT_LT(label.Layout().fontSize, 72);
  EXPECT_GE(label.Layout().fontSize, 12);
  EXPECT_TRUE(label.Layout().fits);
  EXPECT_LE(label.Layout().size.y, 100);
  // One size more would not fit.
  label.bestFit = false;
  label.fontSize = label.Layout().fontSize + 2;
  harness_.Frame();
  EXPECT_FALSE(label.Layout().fits);

  label.bestFit = true;
  label.SetText(std::string(2000, 'x'));
  harness_.Frame();
  EXPECT_EQ(label.Layout().fontSize, 12);
  EXPECT_FALSE(label.Layout().fits);

  label.SetText("Hi");
  harness_.Frame();
  EXPECT_EQ(label.Layout().fontSize, 72);  // a short text takes the largest size
}

TEST_F(LabelTest, OverflowEndsWithAnEllipsisOrACutInsideTheBox) {
  struct Case {
    TextOverflow overflow;
    bool wrap;
    bool ellipsis;
    bool insideBox;
  };
  const std::vector<Case> cases{
      {TextOverflow::Ellipsis, true, true, true},   {TextOverflow::Truncate, true, false, true},
      {TextOverflow::Ellipsis, false, true, true},  {TextOverflow::Truncate, false, false, true},
      {TextOverflow::Overflow, true, false, false}, {TextOverflow::Overflow, false, false, false},
  };
  NodeBuilder canvas(*canvas_);
  for (const auto& c : cases) {
    auto box = canvas.Child("Box").Anchor(AnchorPreset::Center).Size(200, 90);
    box.Label("many words that run on far past the end of this box", 36);
    Label& label = *box.Get<Label>();
    label.overflow = c.overflow;
    label.wrap = c.wrap;
    harness_.Frame();
    SCOPED_TRACE(static_cast<int>(c.overflow) * 10 + (c.wrap ? 1 : 0));
    const auto& glyphs = label.Layout().glyphs;
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.back().codepoint == 0x2026, c.ellipsis);
    bool inside = true;
    for (const auto& g : glyphs) inside = inside && g.quad.XMax() <= 201 && g.quad.YMax() <= 91;
    EXPECT_EQ(inside, c.insideBox);
    Object::Destroy(&box.GetNode());
    harness_.Frame();
  }
}

TEST_F(LabelTest, ALinkAnswersItsIdUnderAScreenPointAndNoneBesideIt) {
  Label& label = Make("Read the <link=terms>terms</link> and the <link=\"privacy\">policy</link>", 36);
  harness_.Frame();
  const auto& glyphs = label.Layout().glyphs;
  auto centreOf = [&](char32_t cp, int link) {
    for (const auto& g : glyphs) {
      if (g.codepoint == cp && g.link == link) return Vec2{g.hitBox.Center().x, 300 - g.hitBox.Center().y};
    }
    ADD_FAILURE() << "no such glyph";
    return Vec2{};
  };
  EXPECT_EQ(label.LinkAt(centreOf('t', 0), nullptr), "terms");
  EXPECT_EQ(label.LinkAt(centreOf('y', 1), nullptr), "privacy");
  EXPECT_EQ(label.LinkAt(centreOf('R', -1), nullptr), std::nullopt);
  EXPECT_EQ(label.LinkAt({200, 20}, nullptr), std::nullopt);  // below the only line
}

// Opens the link a tap lands on, as a game's link opener does.
class LinkProbe : public Component, public PointerHandler {
  ENGINE_COMPONENT(LinkProbe)
 public:
  std::vector<std::optional<std::string>> opened;
  unsigned HandledEvents() const override { return PointerEventMask({PointerEventKind::Click}); }
  void OnPointerClick(PointerEvent& event) override {
    opened.push_back(GetComponent<Label>()->LinkAt(event.position, nullptr));
  }
};

TEST_F(LabelTest, ALinkTappedThroughTheEventSystemAnswersItsIdAndATapBesideItNone) {
  Label& label = Make("Read the <link=terms>terms</link> now", 36);
  auto& probe = label.GetNode().AddComponent<LinkProbe>();
  harness_.Frame();
  Vec2 onLink, beside;
  for (const auto& g : label.Layout().glyphs) {
    const Vec2 centre{g.hitBox.Center().x, 300 - g.hitBox.Center().y};
    if (g.codepoint == U'e' && g.link == 0) onLink = centre;
    if (g.codepoint == U'R') beside = centre;
  }
  for (const Vec2 at : {onLink, beside}) {
    harness_.PointerDown(at);
    harness_.PointerUp(at);
  }
  EXPECT_EQ(probe.opened, (std::vector<std::optional<std::string>>{"terms", std::nullopt}));
}

TEST_F(LabelTest, ALinkIsFoundThroughTheCameraThatDrawsItsCanvas) {
  auto& camera = Node::Create("Camera").AddComponent<Camera>();
  camera.orthographicSize = 1.5f;  // 100 screen pixels a world unit
  auto& canvas = canvas_->GetComponent<Canvas>()->RootCanvas();
  canvas.renderMode = RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &camera;
  canvas.planeDistance = 10;
  Label& label = Make("<link=shop>Shop</link> now", 40);
  harness_.Frame();
  const TextGlyph& shopS = label.Layout().glyphs.front();
  ASSERT_EQ(shopS.codepoint, U'S');
  // The canvas fills the screen, so its units stay screen pixels seen through the camera.
  const Vec2 screen{shopS.hitBox.Center().x, 300 - shopS.hitBox.Center().y};
  EXPECT_EQ(label.LinkAt(screen, &camera), "shop");
  EXPECT_EQ(label.LinkAt({screen.x, screen.y - 60}, &camera), std::nullopt);
}

TEST_F(LabelTest, ATimerRewrittenEveryFrameAddsNoAtlasPageAfterItsFirstFrames) {
  Label& timer = Make("", 48);
  std::uint64_t afterWarmUp = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const int tenths = frame * 10 / 6;  // minutes:seconds.tenths at 60 frames a second
    timer.SetText(std::to_string(tenths / 600) + ":" + std::to_string(tenths / 10 % 60) + "." +
                  std::to_string(tenths % 10));
    harness_.Frame();
    // Laid out as a drawn frame would, so the glyphs reach the atlas whatever ran before.
    ASSERT_FALSE(timer.Layout().glyphs.empty());
    if (frame == 12) afterWarmUp = GlyphAtlas::PagesCreated();  // every digit has been shown by now
  }
  EXPECT_GT(afterWarmUp, 0u);
  EXPECT_EQ(GlyphAtlas::PagesCreated(), afterWarmUp);
  EXPECT_EQ(timer.Text(), "1:39.8");
}

}  // namespace
}  // namespace Engine
