/*
 * Drives scroll views through the harness's pointer and wheel, and checks the content's anchored
 * position, velocity and events. Most tests share one list, in which y = 0 shows the top and y =
 * 1200 the bottom, so the normalized position is 1 - y / 1200. Build must run before the fixture's
 * other members are used, since it sets the pointers they rely on. The horizontal test builds its
 * own strip.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

// A scroll view that says what the base handling left when its drags begin and end.
class ExtendedScrollRect : public ScrollRect {
  ENGINE_COMPONENT(ExtendedScrollRect)
 public:
  std::vector<std::string> log;
  void OnBeginDrag(PointerEvent& event) override {
    // The base runs first, so IsDragging() already tells the state it left.
    ScrollRect::OnBeginDrag(event);
    log.push_back(IsDragging() ? "began, dragging" : "began, idle");
  }
  void OnEndDrag(PointerEvent& event) override {
    ScrollRect::OnEndDrag(event);
    log.push_back(IsDragging() ? "ended, dragging" : "ended, idle");
  }
};

// A 600 × 800 vertical list at the centre of the screen (x 240..840,
// y 560..1360) whose 2000-high content rests with its top at the view's top:
// 1200 of it hidden, a row button every 200.
struct ListFixture {
  Harness harness;
  ScrollRect* scroll = nullptr;
  Node* content = nullptr;
  int clicks = 0;
  // Holds the click subscriptions for as long as the fixture lives.
  std::vector<Subscription> keep;

  template <class TScroll = ScrollRect>
  TScroll& Build(ScrollRect::MovementType movement = ScrollRect::MovementType::Elastic) {
    NodeBuilder ui(Node::Create("UI"));
    ui.Add<Canvas>();
    ui.Add<CanvasScaler>();
    auto list = ui.Child("List").Size(600, 800).Image(Color::White());
    list.Add<RectMask>();
    auto& typed = list.Add<TScroll>();
    scroll = &typed;
    scroll->movementType = movement;
    // Anchor and pivot both at the top make the anchored y equal to the distance scrolled down.
    auto rows = list.Child("Content").Anchor(AnchorPreset::Top).Pivot(0.5f, 1).Size(600, 2000);
    content = &rows.GetNode();
    scroll->content = rows.GetNode();
    for (int i = 0; i < 10; ++i) {
      auto row = rows.Child("Row" + std::to_string(i))
                     .Anchor(AnchorPreset::Top, {0, -200.0f * i})
                     .Pivot(0.5f, 1)
                     .Size(600, 200)
                     .Image(Color::White())
                     .Button();
      keep.push_back(row.Get<Button>()->onClick.Subscribe([this] { ++clicks; }));
    }
    // One frame lays the list out and enables the scroll view before a test touches it.
    harness.Frame();
    return typed;
  }
  float Y() const { return content->Rect().AnchoredPosition().y; }
};

TEST(ScrollRectTest, TheNormalizedPositionIsZeroAtTheBottomAndOneAtTheTop) {
  ListFixture list;
  list.Build();
  EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 1, 1e-5f);
  list.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(list.Y(), 1200, 1e-3f);
  EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0, 1e-5f);
  // A quarter up from the bottom leaves three quarters of the 1200 above: y = 900.
  list.scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(list.Y(), 900, 1e-3f);
  list.harness.Advance(0.5);
  EXPECT_NEAR(list.Y(), 900, 1e-3f);  // inside its bounds it stays
}

TEST(ScrollRectTest, ADragOverARowScrollsAndDoesNotClick) {
  ListFixture list;
  list.Build();
  list.scroll->SetVerticalNormalizedPosition(0.5f);
  // The drag starts on a row's button and goes 250 up from y = 600; the list must take it over
  // from the button.
  list.harness.Drag({540, 900}, {540, 1150}, 0.5, 10);
  EXPECT_EQ(list.clicks, 0);
  // It follows the finger from where the drag began, past the threshold (plus a little inertia).
  EXPECT_GT(list.Y(), 600 + 220);
  // A glide still running would move the row away from the tap below.
  EXPECT_TRUE(list.harness.AdvanceUntil([&] { return list.scroll->Velocity().y == 0; }));
  list.scroll->SetVerticalNormalizedPosition(0.5f);
  // At y = 600 the view shows content from 600 to 1400 below its top, and Row5 lies at 1000 to
  // 1200, fully visible.
  ASSERT_TRUE(list.harness.Tap("UI/List/Content/Row5"));
  EXPECT_EQ(list.clicks, 1);
}

TEST(ScrollRectTest, ElasticContentPulledPastItsEdgeSpringsBack) {
  ListFixture list;
  list.Build();
  // The list rests at its top, so the whole pull is past the edge; 300 would show as about 137, a
  // little less by the drag threshold.
  list.harness.Drag({540, 960}, {540, 660}, 0.2, 10);
  // Pulled 300 down past the top, it shows less: the rubber band.
  EXPECT_LT(list.Y(), -100);
  EXPECT_GT(list.Y(), -300);
  // Twice the elasticity of 0.1 seconds: mostly back, and never beyond the edge.
  list.harness.Advance(0.2);
  const float halfway = list.Y();
  EXPECT_GT(halfway, -100);
  EXPECT_LE(halfway, 0);
  list.harness.Advance(1);
  EXPECT_NEAR(list.Y(), 0, 0.5f);
  EXPECT_EQ(list.scroll->Velocity().y, 0);
}

TEST(ScrollRectTest, InertiaCarriesAReleasedDragAndDecays) {
  ListFixture list;
  list.Build();
  list.scroll->SetVerticalNormalizedPosition(0.5f);
  list.harness.Drag({540, 800}, {540, 900}, 0.25, 15);
  const float y1 = list.Y();
  const float v1 = list.scroll->Velocity().y;
  // The finger moves at 100 / 0.25 = 400 a second; the smoothed velocity trails it, hence the
  // loose limit.
  EXPECT_GT(v1, 200);
  list.harness.Frame(12);
  const float v2 = list.scroll->Velocity().y;
  EXPECT_GT(list.Y(), y1);
  // Twelve frames are 0.2 seconds at 60 a second, which leaves 0.135^0.2, about 0.67 of the
  // velocity.
  EXPECT_NEAR(v2, v1 * std::pow(0.135f, 12.0f / 60), 1.0f);
  EXPECT_TRUE(list.harness.AdvanceUntil([&] { return list.scroll->Velocity().y == 0; }, 10));
  const float rest = list.Y();
  list.harness.Frame(5);
  EXPECT_EQ(list.Y(), rest);
  // A glide from 400 a second covers about 200 units, so it ends by its own slowing, well before
  // the bottom.
  EXPECT_LT(rest, 1200);
}

TEST(ScrollRectTest, ClampedContentStopsAtItsLimits) {
  ListFixture list;
  list.Build(ScrollRect::MovementType::Clamped);
  list.harness.Drag({540, 960}, {540, 660}, 0.2, 10);
  // Exact, since clamping cancels the pull completely and no rubber band is added.
  EXPECT_EQ(list.Y(), 0);
  // Each drag goes 1300 up, more than the 1200 hidden, so the end is reached and pushed against.
  list.harness.Drag({540, 600}, {540, 1900}, 0.1, 5);
  list.harness.Drag({540, 600}, {540, 1900}, 0.1, 5);
  list.harness.Advance(2);
  EXPECT_NEAR(list.Y(), 1200, 1e-3f);
  EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0, 1e-5f);
}

TEST(ScrollRectTest, TheWheelScrollsFromARowAndReportsThePosition) {
  ListFixture list;
  list.Build();
  std::vector<float> reported;
  auto subscription = list.scroll->onValueChanged.Subscribe([&](Vec2 at) { reported.push_back(at.y); });
  list.harness.Scroll({540, 960}, {0, -2});  // two notches towards the player: further down the list
  // Two notches of 60 units each move the content up 120, and 1 - 120 / 1200 = 0.9.
  EXPECT_NEAR(list.Y(), 120, 1e-3f);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 0.9f, 1e-5f);
}

TEST(ScrollRectTest, AHorizontalViewScrollsAlongXOnly) {
  Harness harness;
  NodeBuilder ui(Node::Create("UI"));
  ui.Add<Canvas>();
  ui.Add<CanvasScaler>();
  auto view = ui.Child("Strip").Size(600, 300).Image(Color::White());
  auto& scroll = view.Add<ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  auto content = view.Child("Content").Anchor(AnchorPreset::Left).Pivot(0, 0.5f).Size(2000, 300);
  scroll.content = content.GetNode();
  harness.Frame();
  EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0, 1e-5f);  // the left end shows
  // A slanted drag, 300 left and 140 up: the upward part must have no effect.
  harness.Drag({700, 960}, {400, 1100}, 0.2, 10);
  harness.Advance(3);
  const Vec2 at = content.GetNode().Rect().AnchoredPosition();
  EXPECT_LT(at.x, -250);
  EXPECT_EQ(at.y, 0);
  EXPECT_GT(scroll.HorizontalNormalizedPosition(), 0.15f);
  scroll.SetHorizontalNormalizedPosition(1);
  // The right end shows when the content stands at 600 - 2000 = -1400.
  EXPECT_NEAR(content.GetNode().Rect().AnchoredPosition().x, -1400, 1e-3f);
}

TEST(ScrollRectTest, AnExtendedViewRunsItsOwnDragHandlingAfterTheBase) {
  ListFixture list;
  auto& extended = list.Build<ExtendedScrollRect>();
  list.harness.Drag({540, 900}, {540, 1000}, 0.1, 5);
  // If the override ran before the base, the log would read idle at the start and dragging at the
  // end.
  EXPECT_EQ(extended.log, (std::vector<std::string>{"began, dragging", "ended, idle"}));
}

}  // namespace
}  // namespace Engine
