/*
 * Checks layout sizes at two levels: what LayoutUtility reads from a single node, and what rows,
 * columns and fitters make of those sizes once frames have run. Each test builds its nodes under
 * one canvas on an 800 x 600 screen. Rectangles are read after Harness::Frame, since the groups
 * and fitters write them during a frame, while LayoutUtility::Sizes can be asked at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

using Axis = RectTransform::Axis;

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() : harness_({.width = 800, .height = 600}) {
    NodeBuilder canvas(Node::Create("Canvas"));
    canvas.Add<Canvas>();
    canvas_ = &canvas.GetNode();
  }

  Harness harness_;
  Node* canvas_ = nullptr;
};

TEST_F(LayoutTest, LabelsAndImagesAskForTheSizeOfTheirContent) {
  NodeBuilder canvas(*canvas_);
  // The box is wide enough for the text to stay on one line. The vertical size is measured at this
  // width, so a narrow box would wrap the text and no longer match the unbounded PreferredSize.
  auto text = canvas.Child("Text").Size(500, 40);
  text.Label("one two three four", 36);
  auto picture = canvas.Child("Picture").Size(10, 10);
  picture.Image(Sprite::Create(Texture::Create(64, 32), Rect(0, 0, 64, 32), {0.5f, 0.5f}, 50));
  auto plain = canvas.Child("Plain").Size(70, 30);
  const Vec2 textSize = text.Get<Label>()->PreferredSize();
  EXPECT_EQ(LayoutUtility::Sizes(text, Axis::Horizontal).preferred, textSize.x);
  EXPECT_EQ(LayoutUtility::Sizes(text, Axis::Vertical).preferred, textSize.y);
  EXPECT_EQ(LayoutUtility::Sizes(picture, Axis::Horizontal).preferred, 128);  // 64 pixels at 50 a unit of 100
  EXPECT_EQ(LayoutUtility::Sizes(picture, Axis::Vertical).preferred, 64);
  // With no group, label or image to ask, the node's current size is the answer.
  EXPECT_EQ(LayoutUtility::Sizes(plain, Axis::Horizontal).preferred, 70);
  // A layout element wins where it is set, and the preferred size is never below the minimum.
  auto& element = plain.Add<LayoutElement>();
  element.minWidth = 90;
  element.flexibleWidth = 2;
  element.preferredHeight = 12;
  // The current width of 70 is still the preferred width at first, then the minimum of 90 lifts
  // it.
  const LayoutSizes w = LayoutUtility::Sizes(plain, Axis::Horizontal);
  EXPECT_EQ(w.min, 90);
  EXPECT_EQ(w.preferred, 90);
  EXPECT_EQ(w.flexible, 2);
  // No minimum height is set, so the preferred height of 12 stands although the node is 30 high.
  EXPECT_EQ(LayoutUtility::Sizes(plain, Axis::Vertical).preferred, 12);
}

TEST_F(LayoutTest, AControllingRowGivesMinimumsThenPreferredsThenSharesTheRestByWeight) {
  struct Case {
    float rowWidth;
    std::vector<float> widths;
  };
  // Children: min 50 / preferred 100 / flexible 1, and min 100 / preferred 200 / flexible 3.
  const std::vector<Case> cases{
      {100, {50, 100}},   // less than the minimums: the minimums, overflowing
      {225, {75, 150}},   // half-way from minimums to preferreds
      {300, {100, 200}},  // exactly the preferreds
      {700, {200, 500}},  // 400 more, shared 1 : 3
  };
  for (const auto& c : cases) {
    NodeBuilder canvas(*canvas_);
    auto row = canvas.Child("Row").Anchor(AnchorPreset::TopLeft).Size(c.rowWidth, 100);
    auto& group = row.Add<HorizontalLayoutGroup>();
    group.childControlWidth = true;
    // Weights of 1 and 3 come out the same with or without forced expansion, which only lifts a
    // weight to at least 1.
    for (const auto& [min, preferred, flexible] : {LayoutSizes{50, 100, 1}, LayoutSizes{100, 200, 3}}) {
      auto& element = row.Child("Cell").Add<LayoutElement>();
      element.minWidth = min;
      element.preferredWidth = preferred;
      element.flexibleWidth = flexible;
    }
    harness_.Frame();
    const auto children = row.GetNode().Children();
    SCOPED_TRACE(c.rowWidth);
    EXPECT_NEAR(children[0]->Rect().Size().x, c.widths[0], 0.01f);
    EXPECT_NEAR(children[1]->Rect().Size().x, c.widths[1], 0.01f);
    // Each case makes its own row, so the last one is removed before the next is built.
    Object::Destroy(&row.GetNode());
    harness_.Frame();
  }
}

TEST_F(LayoutTest, AColumnOfLabelsWithAFitterGrowsWithItsText) {
  NodeBuilder canvas(*canvas_);
  auto column = canvas.Child("Column").Anchor(AnchorPreset::TopLeft).Size(300, 10);
  auto& group = column.Add<VerticalLayoutGroup>();
  group.childControlHeight = true;
  group.childControlWidth = true;
  group.childForceExpandWidth = true;
  group.spacing = 10;
  group.padding = {5, 5, 20, 20};
  auto& fitter = column.Add<ContentSizeFitter>();
  // Once the column is as tall as its content asks, the room inside it equals the sum of the
  // labels' preferred heights, and each label gets just that.
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  column.Child("Title").Label("Title", 36);
  column.Child("Body").Label("A body text long enough to wrap over a few lines in this column", 30);
  harness_.Frame(2);  // the labels' widths come first, then the heights that follow from them
  const auto children = column.GetNode().Children();
  // 290 is the column's 300 less 5 of padding on the left and right, the width at which the labels
  // wrap.
  const float title = children[0]->GetComponent<Label>()->PreferredSize(290).y;
  const float body = children[1]->GetComponent<Label>()->PreferredSize(290).y;
  // Without wrapping, the height checks below could pass even if the width were ignored.
  EXPECT_GT(body, 2 * title);  // the body wraps
  EXPECT_NEAR(children[0]->Rect().Size().x, 290, 0.01f);
  EXPECT_NEAR(children[1]->Rect().Size().y, body, 0.01f);
  EXPECT_NEAR(column.GetNode().Rect().Size().y, 20 + title + 10 + body + 20, 0.01f);

  // A label with its own fitter takes its text's width.
  auto tag = canvas.Child("Tag").Anchor(AnchorPreset::Center).Size(10, 10);
  tag.Label("New!", 30);
  auto& own = tag.Add<ContentSizeFitter>();
  own.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  own.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // One frame is enough here because the tag's width comes from its own text and not from a parent
  // group.
  harness_.Frame();
  EXPECT_EQ(tag.GetNode().Rect().Size(), tag.Get<Label>()->PreferredSize());
}

}  // namespace
}  // namespace Engine
