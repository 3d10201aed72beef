/*
 * Runs the carousel in a test harness with a delegate that labels its pages with their numbers,
 * and checks where each data index stands. The fixture builds the screen, wires the delegate and
 * calls Init; the tests then feed it drags or scroll requests and advance the harness's time to
 * let an animation finish. Expected places are read from the markers themselves. At a whole
 * position p, marker k shows item p + k − 1 wrapped by the count, so marker 1 holds p and the
 * middle marker holds p + 1.
 */
#include "ui/widgets/CarouselScroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/test/Harness.h"
#include "ui/widgets/CarouselScrollerItem.h"
#include "ui/widgets/ICarouselScrollerDelegate.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

// The owner: numbered pages from the template's one kind.
struct Pages : ICarouselScrollerDelegate {
  // A test may change this later, but has to call Reload for the carousel to follow.
  int count = 0;
  const CarouselScrollerItem* itemTemplate = nullptr;
  std::int32_t GetItemCount() override { return count; }
  CarouselScrollerItem* GetItem(CarouselScroller& scroller, int index) override {
    CarouselScrollerItem* item = scroller.RecycleOrCreateItem(*itemTemplate);
    // A recycled view still bears the number of the page it showed before, so the text is set on
    // every call.
    if (auto* label = item->GetNode().Find("Label")->GetComponent<Engine::Label>()) {
      label->SetText(std::to_string(index));
    }
    return item;
  }
};

// The template's five markers, at x −700, −370, 0, 370 and 700, with linear curves between.
struct CarouselFixture {
  // Declared first, so it exists before the constructor body builds the screen.
  Engine::Harness harness;
  Pages pages;
  CarouselScroller* carousel = nullptr;

  explicit CarouselFixture(int count) {
    Node& screen = Testing::MakeScreen();
    Node& root = Testing::Instantiate("UI/Widgets/CarouselScroller", screen);
    carousel = root.Find("Items")->GetComponent<CarouselScroller>();
    pages.itemTemplate = root.Find("ItemTemplate")->GetComponent<CarouselScrollerItem>();
    // Count, template and delegate have to be in place before Init, which fills the slots through
    // the delegate.
    pages.count = count;
    carousel->Delegate = &pages;
    carousel->Init();
  }
  // Read from the live marker, with k counted from 0, so the expectations follow the template if
  // its layout moves.
  float MarkerX(int k) const {
    return carousel->itemPlacementMarkers[static_cast<std::size_t>(k)].marker->Rect().AnchoredPosition().x;
  }
  // One x per shown view, in slot order: empty for an index that is not shown, two entries when
  // the wrap shows it twice.
  std::vector<float> XsOf(int dataIndex) const {
    std::vector<float> xs;
    for (auto* item : carousel->ActiveItems(dataIndex)) xs.push_back(item->RectT().AnchoredPosition().x);
    return xs;
  }
  // Begins a drag and makes one step, leaving it open: at 400 pixels an item, −40 adds 0.1 to the
  // position. Repeated calls need no EndDrag between them.
  void DragBy(float dx) const {
    Engine::PointerEvent event;
    event.delta = {dx, 0};
    event.dragging = true;
    carousel->OnBeginDrag(event);
    carousel->OnDrag(event);
  }
  // The fling is sized by lastDx, the last step alone, not by the length of the whole drag.
  void EndDrag(float lastDx) const {
    Engine::PointerEvent event;
    event.delta = {lastDx, 0};
    carousel->OnEndDrag(event);
  }
  float Position() const { return static_cast<float>(carousel->RawItemIndex()) + carousel->ItemIndexOffset(); }
};

// Init sets p to 2, the last of three items, so that p + 1 wraps to item 0 in the middle. Four
// slots over three items must show one index twice, here item 2.
TEST(CarouselScrollerTest, InitPutsItemZeroInTheMiddleOnTopWithTheWrapAroundIt) {
  CarouselFixture fixture(3);
  // Markers 1 to 4 show 2, 0, 1, 2.
  EXPECT_EQ(fixture.XsOf(2), (std::vector<float>{fixture.MarkerX(1), fixture.MarkerX(4)}));
  EXPECT_EQ(fixture.XsOf(0), (std::vector<float>{fixture.MarkerX(2)}));
  EXPECT_EQ(fixture.XsOf(1), (std::vector<float>{fixture.MarkerX(3)}));
  Node& items = fixture.carousel->GetNode();
  EXPECT_EQ(items.ChildCount(), 4);
  // Later siblings are drawn over earlier ones, so the middle view has to be the last child.
  EXPECT_EQ(fixture.carousel->ActiveItems(0)[0]->GetNode().SiblingIndex(), items.ChildCount() - 1);
  EXPECT_EQ(fixture.carousel->MiddleIndex(), 0);
  EXPECT_EQ(fixture.carousel->ItemIndex(), 2);
  // The alpha and scale of the markers they stand at.
  auto* atMarker4 = fixture.carousel->ActiveItems(2)[1];
  // Alpha 0 at the outermost marker lets a view come and go there unseen.
  EXPECT_FLOAT_EQ(atMarker4->CanvasGroup().alpha, 0);
  EXPECT_FLOAT_EQ(atMarker4->RectT().LocalScale().x, 0.45f);
  EXPECT_FLOAT_EQ(fixture.carousel->ActiveItems(0)[0]->CanvasGroup().alpha, 1);
}

TEST(CarouselScrollerTest, ADragToTheRightMovesTheItemsHalfwayTowardsTheHigherMarkers) {
  CarouselFixture fixture(5);
  const int index = fixture.carousel->RawItemIndex();
  EXPECT_EQ(fixture.carousel->ItemIndexOffset(), 0);
  // 200 / 400 = 0.5 is subtracted from p: 4 becomes 3.5, held as index 4 with offset −0.5.
  fixture.DragBy(200);
  EXPECT_FLOAT_EQ(fixture.carousel->ItemIndexOffset(), -0.5f);
  EXPECT_EQ(fixture.carousel->RawItemIndex(), index);
  // Item 0 stood at marker 2, item 1 at marker 3: each is now halfway to the next.
  EXPECT_FLOAT_EQ(fixture.XsOf(0)[0], (fixture.MarkerX(2) + fixture.MarkerX(3)) / 2);
  EXPECT_FLOAT_EQ(fixture.XsOf(1)[0], (fixture.MarkerX(3) + fixture.MarkerX(4)) / 2);
  EXPECT_FLOAT_EQ(fixture.XsOf(index)[0], (fixture.MarkerX(1) + fixture.MarkerX(2)) / 2);
}

TEST(CarouselScrollerTest, ReleasingADragFlingsAndSettlesOnAWholeIndex) {
  CarouselFixture fixture(6);
  // Init leaves p at 5 (item 0 in the middle); one step of −40 makes it 5.1.
  fixture.DragBy(-40);
  EXPECT_NEAR(fixture.Position(), 5.1f, 1e-5f);
  int ended = 0;
  fixture.carousel->OnDragEnd = [&] { ++ended; };
  fixture.EndDrag(-40);  // −40 / 400 × 20 = −2, subtracted: round(7.1) = 7
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(fixture.carousel->IsAnimating());
  EXPECT_FALSE(fixture.carousel->IsDragging());
  // Half of the 0.5-second animation; the next 0.3 seconds carry it past its end.
  fixture.harness.Advance(0.25);
  EXPECT_TRUE(fixture.carousel->IsAnimating());
  fixture.harness.Advance(0.3);
  EXPECT_FALSE(fixture.carousel->IsAnimating());
  EXPECT_EQ(fixture.carousel->RawItemIndex(), 1);  // 7 wrapped into six items
  EXPECT_EQ(fixture.carousel->ItemIndexOffset(), 0);
  // Marker 1 holds item 1 now, so the middle marker holds the next one.
  EXPECT_EQ(fixture.carousel->MiddleIndex(), 2);
}

TEST(CarouselScrollerTest, ARealDragFollowsTheFingerThenFlings) {
  CarouselFixture fixture(6);
  int began = 0;
  fixture.carousel->OnDragBegin = [&] { ++began; };
  // Ten steps of −40 pixels: one item along, then the fling of two.
  fixture.harness.Drag({740, 960}, {340, 960}, 0.3, 10);
  EXPECT_EQ(began, 1);
  fixture.harness.Advance(0.6);
  EXPECT_FALSE(fixture.carousel->IsAnimating());
  EXPECT_EQ(fixture.carousel->RawItemIndex(), 2);  // 5 + 1 + 2 = 8, wrapped
  EXPECT_EQ(fixture.carousel->ItemIndexOffset(), 0);
}

TEST(CarouselScrollerTest, ScrollToItemCentresItAtOnceOrAnimated) {
  {
    CarouselFixture fixture(6);
    // Centring puts p one below the target: p = 3 shows item 4 at marker 2.
    fixture.carousel->ScrollToItem(4, true, true);
    EXPECT_EQ(fixture.carousel->MiddleIndex(), 4);
    EXPECT_EQ(fixture.XsOf(4), (std::vector<float>{fixture.MarkerX(2)}));
    fixture.carousel->ScrollToItem(4, false, true);  // to marker 1
    EXPECT_EQ(fixture.carousel->ItemIndex(), 4);
    EXPECT_EQ(fixture.XsOf(4), (std::vector<float>{fixture.MarkerX(1)}));
  }
  {
    CarouselFixture fixture(6);
    fixture.carousel->ScrollToItem(4, true, false);
    EXPECT_TRUE(fixture.carousel->IsAnimating());
    fixture.harness.Advance(0.6);
    EXPECT_FALSE(fixture.carousel->IsAnimating());
    EXPECT_EQ(fixture.carousel->MiddleIndex(), 4);
    EXPECT_EQ(fixture.XsOf(4), (std::vector<float>{fixture.MarkerX(2)}));
  }
}

// A tie goes to the even neighbour. Both starts are needed: rounding halves up would turn 2.5 into
// 3, and cutting off the fraction would turn 3.5 into 3.
TEST(CarouselScrollerTest, HalfwayPositionsRoundToTheEvenIndex) {
  struct Case {
    // The item placed at marker 1 before the drag, which makes it the whole position too.
    int start;
    // The index expected once the half item is added.
    int itemIndex;
  };
  // A drag of −200 adds half an item: 2.5 and 3.5.
  for (const Case c : {Case{2, 2}, Case{3, 4}}) {
    CarouselFixture fixture(6);
    fixture.carousel->ScrollToItem(c.start, false, true);
    fixture.DragBy(-200);
    EXPECT_NEAR(fixture.Position(), static_cast<float>(c.start) + 0.5f, 1e-5f);
    EXPECT_EQ(fixture.carousel->ItemIndex(), c.itemIndex) << c.start;
  }
}

TEST(CarouselScrollerTest, WithNoItemsItShowsNothingAndNeverFails) {
  CarouselFixture fixture(0);
  EXPECT_EQ(fixture.carousel->GetNode().ChildCount(), 0);
  fixture.DragBy(-300);
  fixture.EndDrag(-60);
  // With a count of 0 no index is in range and there is nothing to wrap by; the immediate and the
  // animated way must both cope.
  fixture.carousel->ScrollToItem(3, true, true);
  fixture.carousel->ScrollToItem(1, true, false);
  fixture.harness.Advance(1);
  EXPECT_EQ(fixture.carousel->ItemIndex(), 0);
  EXPECT_EQ(fixture.carousel->MiddleIndex(), 0);
  EXPECT_EQ(fixture.carousel->GetNode().ChildCount(), 0);
  // Items arrive: the owner reloads.
  fixture.pages.count = 3;
  fixture.carousel->Reload();
  EXPECT_EQ(fixture.carousel->MiddleIndex(), 0);
  // One view for each of the four slots, though there are only three items.
  EXPECT_EQ(fixture.carousel->GetNode().ChildCount(), 4);
  // And go again: the shown views are parked, invisible and untouchable.
  fixture.pages.count = 0;
  fixture.carousel->Reload();
  for (Node* child : fixture.carousel->GetNode().Children()) {
    auto* item = child->GetComponent<CarouselScrollerItem>();
    EXPECT_EQ(item->CanvasGroup().alpha, 0);
    EXPECT_FALSE(item->CanvasGroup().blocksRaycasts);
    // Parking hides a view through its canvas group alone; the node stays an active child of the
    // carousel.
    EXPECT_TRUE(child->ActiveSelf());
  }
}

TEST(CarouselScrollerTest, ScrollingRoundAndRoundMakesNoNewViews) {
  CarouselFixture fixture(5);
  // Twelve quarter steps, three whole items, let the carousel create as many views as it will ever
  // need.
  for (int i = 0; i < 12; ++i) fixture.DragBy(-100);
  const int views = fixture.carousel->GetNode().ChildCount();
  EXPECT_LE(views, 5);  // one a slot, and one entering while another leaves
  // Ten steps of −130 go 3.25 items forward and ten of 170 go 4.25 back, so each round of twenty
  // ends one item lower and slots are crossed both ways.
  for (int i = 0; i < 60; ++i) fixture.DragBy(i % 20 < 10 ? -130 : 170);
  EXPECT_EQ(fixture.carousel->GetNode().ChildCount(), views);
}

TEST(CarouselScrollerTest, DebugInfoGoesToTheConsole) {
  CarouselFixture fixture(3);
  std::vector<std::string> lines;
  // The message arrives as a view, so a string copy is kept for the comparison after the call.
  auto heard = Engine::Console::MessageReceived().Subscribe(
      [&](std::string_view message, std::string_view, Engine::Console::Type) { lines.emplace_back(message); });
  fixture.carousel->PrintDebugInfo();
  // With three items Init leaves p at 2, so the printed index is that of marker 1, not of the
  // middle.
  EXPECT_EQ(lines, (std::vector<std::string>{"dataIndex: 2\ndataIndexOffset: 0\n"}));
}

}  // namespace
}  // namespace Vevidu::Game
