/*
 * Checks the scroller's layout, recycling, jumps, snapping, looping and input on a real node tree.
 * ScrollerFixture builds the list, with Rows as the data source and cloned RowCell templates as
 * views, and the tests then set positions, drag or advance time through the harness. Expected
 * positions follow from the fixture's 600 × 800 view and rows of 100 unless a test sets other
 * sizes. Configuration and row sizes must be in place before Build, which performs the first load.
 */
#include "engine/ui/RecyclingScroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CellView.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollerDelegate.h"

namespace Engine {
namespace {

// A row with a button that counts its clicks.
class RowCell : public CellView {
  ENGINE_COMPONENT(RowCell)
 public:
  int clicks = 0;
  // Written by the data source, while dataIndex is written by the scroller. Comparing the two
  // reveals a reused view that was not filled again.
  int shownData = -1;
  void Clicked() { ++clicks; }
};

// The node is detached from the scene and serves as a pattern to clone. The caller must hold the
// returned pointer for as long as the scroller may need new views.
std::shared_ptr<Node> MakeRowTemplate(std::string identifier) {
  auto node = Node::CreateDetached("Row");
  NodeBuilder row(*node);
  row.Image(Color::White()).Button();
  auto& cell = row.Add<RowCell>();
  cell.cellIdentifier = std::move(identifier);
  row.Get<Button>()->onClick.Bind(cell, &RowCell::Clicked);
  return node;
}

// Rows of one template, or of two by the parity of the data index.
struct Rows : ScrollerDelegate {
  int count = 0;
  std::function<float(int)> size = [](int) { return 100.0f; };
  std::vector<CellView*> templates;
  int GetNumberOfCells(RecyclingScroller&) override { return count; }
  float GetCellViewSize(RecyclingScroller&, int dataIndex) override { return size(dataIndex); }
  CellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int) override {
    // The cast holds because the templates come from MakeRowTemplate, so their clones carry a
    // RowCell. The parity of the index picks between two templates, and with one template the
    // remainder is always 0.
    auto* view =
        static_cast<RowCell*>(scroller.GetCellView(*templates[static_cast<std::size_t>(dataIndex) % templates.size()]));
    view->shownData = dataIndex;
    return view;
  }
};

// A 600 × 800 list at the centre of the screen: x 240..840, y 560..1360.
struct ScrollerFixture {
  // Declared first, so it is built before the other members and destroyed after them.
  Harness harness;
  RecyclingScroller* scroller = nullptr;
  Rows rows;
  std::vector<std::shared_ptr<Node>> templates;

  void Build(int count, std::function<void(RecyclingScroller&)> configure = {}, int templateCount = 1) {
    NodeBuilder ui(Node::Create("UI"));
    ui.Add<Canvas>();
    ui.Add<CanvasScaler>();
    auto list = ui.Child("List").Size(600, 800).Image(Color::FromBytes(30, 30, 30));
    list.Add<RectMask>();
    list.Add<ScrollRect>();
    scroller = &list.Add<RecyclingScroller>();
    // Runs before Init, which reads the direction and the loop flag.
    if (configure) configure(*scroller);
    scroller->Init();
    for (int i = 0; i < templateCount; ++i) {
      templates.push_back(MakeRowTemplate("row" + std::to_string(i)));
      rows.templates.push_back(templates.back()->GetComponent<CellView>());
    }
    rows.count = count;
    // The delegate must be set before the reload, which would otherwise see an empty list.
    scroller->SetDelegate(&rows);
    scroller->ReloadData();
    harness.Frame();
  }

  std::vector<int> ShownData() const {
    std::vector<int> shown;
    for (Node* child : scroller->Container()->Children()) {
      auto* cell = child->GetComponent<RowCell>();
      // Idle views stay in the container as inactive children, so they have to be filtered out.
      // The sort below is needed because child order follows the making of the views, not the
      // data.
      if (child->ActiveSelf() && cell->active) shown.push_back(cell->dataIndex);
    }
    std::sort(shown.begin(), shown.end());
    return shown;
  }
  // The screen y of a shown view's top edge.
  float TopOf(int dataIndex) const {
    CellView* view = scroller->GetCellViewAtDataIndex(dataIndex);
    // Corner 1 is the top left. A row that is not shown gives NaN, which fails a nearness check
    // instead of passing for a position.
    return view ? view->GetNode().Rect().GetWorldCorners()[1].y : std::numeric_limits<float>::quiet_NaN();
  }
};

TEST(RecyclingScrollerTest, TenThousandRowsKeepOnlyTheRowsInSightAlive) {
  ScrollerFixture list;
  list.Build(10000, [](RecyclingScroller& s) { s.spacing = 10; });
  EXPECT_EQ(list.ShownData(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // 8 × 110 covers 800
  EXPECT_NEAR(list.TopOf(0), 1360, 1e-3f);
  EXPECT_NEAR(list.TopOf(3), 1360 - 330, 1e-3f);
  // Steps of 3777 are longer than the view, so the rows of one stop are replaced completely at the
  // next.
  for (float position = 0; position < 400000; position += 3777) {
    list.scroller->SetScrollPosition(position);
    list.harness.Frame();
    // Nine is the most that can show: at position 99 the last unit of row 0 is still in sight, and
    // row 8, starting at 880, is above the lower edge at 899.
    EXPECT_LE(list.scroller->ActiveCellCount(), 9);
  }
  // Recycled, not remade: at most one view a slot plus the one moving in.
  EXPECT_LE(list.scroller->CreatedCellCount(), 10);
  // Views made so far, idle or shown, are all still children of the container, so none was lost or
  // made outside it.
  EXPECT_EQ(list.scroller->Container()->ChildCount(), list.scroller->CreatedCellCount());
}

TEST(RecyclingScrollerTest, ALookAheadKeepsRowsBeyondEitherEndAlive) {
  struct Case {
    float lookAhead;
    std::vector<int> alive;  // at scroll position 1000, rows of 100
  };
  // The view spans 1000 to 1800. A look-ahead of 150 widens that to 850 to 1950, which row 8 (800
  // to 900) and row 19 (from 1900) just reach.
  const Case cases[] = {
      {0, {10, 11, 12, 13, 14, 15, 16, 17}},
      {150, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
  };
  for (const Case& c : cases) {
    ScrollerFixture list;
    list.Build(100, [&](RecyclingScroller& s) { s.lookAhead = c.lookAhead; });
    // No frame is needed before the check, since setting the position refreshes the rows at once.
    list.scroller->SetScrollPosition(1000);
    EXPECT_EQ(list.ShownData(), c.alive) << c.lookAhead;
  }
}

TEST(RecyclingScrollerTest, MovesOfTheContentAreReportedWithTheScrollPosition) {
  ScrollerFixture list;
  list.Build(100);
  std::vector<float> positions;
  // The returned subscription is kept in a variable so that it lasts through the drag.
  auto heard = list.scroller->scrolled.Subscribe([&](RecyclingScroller& scroller, Vec2, float position) {
    EXPECT_EQ(&scroller, list.scroller);
    positions.push_back(position);
  });
  list.harness.Drag({540, 800}, {540, 1100}, 0.3, 10);
  ASSERT_FALSE(positions.empty());
  list.harness.Frame();
  EXPECT_NEAR(positions.back(), list.scroller->ScrollPosition(), 1e-3f);
  // The pointer travels 300; asking for just over 200 leaves room for movement the scroll view
  // does not turn into scrolling.
  EXPECT_GT(positions.back(), 200);
}

TEST(RecyclingScrollerTest, JumpsToARowWithScrollerAndCellOffsets) {
  struct Case {
    float scrollerOffset, cellOffset;
    bool useSpacing;
    float position;  // row 5000 starts at 5000 × 110 = 550000
  };
  const Case cases[] = {
      {0, 0, false, 550000},
      {0, 0, true, 549995},              // half the spacing above belongs to the row
      {0.5f, 0.5f, true, 550050 - 400},  // the row's centre at the view's centre
      {1, 1, false, 550100 - 800},       // its bottom at the view's bottom
  };
  for (const Case& c : cases) {
    ScrollerFixture list;
    list.Build(10000, [](RecyclingScroller& s) { s.spacing = 10; });
    int done = 0;
    list.scroller->JumpToDataIndex(5000, c.scrollerOffset, c.cellOffset, c.useSpacing, Ease::Linear, 0,
                                   [&] { ++done; });
    EXPECT_EQ(done, 1);  // placed at once
    // Floats near 550000 lie 0.0625 apart, so this tolerance in effect asks for the exact value.
    EXPECT_NEAR(list.scroller->ScrollPosition(), c.position, 0.05f);
    ASSERT_NE(list.scroller->GetCellViewAtDataIndex(5000), nullptr);
    EXPECT_EQ(list.scroller->GetCellViewAtDataIndex(10), nullptr);
    // A few more frames show that the scroll view leaves the jumped-to position alone.
    list.harness.Frame(3);
    EXPECT_NEAR(list.scroller->ScrollPosition(), c.position, 0.05f);  // within bounds it stays
  }
}

// A row near an end cannot reach the point asked for: the list stops at that end, at once and after a
// tween alike, and stays there; it does not stand past the end and then spring back.
TEST(RecyclingScrollerTest, AJumpStopsAtTheEndsOfTheList) {
  struct Case {
    const char* name;
    int row;
    float tweenTime;
    float position;  // 100 rows of 100 in a view of 800: the end stands at 9200
  };
  // Unclamped, centring row 99 would need 9900 + 50 - 400 = 9550, and row 1 would need 100 + 50 -
  // 400 = -250. Both lie outside 0 to 9200.
  const Case cases[] = {
      {"the first row centred", 0, 0, 0},
      {"the last row centred", 99, 0, 9200},
      {"the last row centred, tweened", 99, 0.5f, 9200},
      {"the second row centred, tweened", 1, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollerFixture list;
    list.Build(100);
    // Jumps to the first rows start from 3000, so that ending at 0 proves a move and not merely a
    // list that stayed put.
    if (c.row < 50) list.scroller->SetScrollPosition(3000);
    int done = 0;
    list.scroller->JumpToDataIndex(c.row, 0.5f, 0.5f, false, Ease::Linear, c.tweenTime, [&] { ++done; });
    // The extra 0.05 seconds carries the clock past the end of the tween.
    list.harness.Advance(c.tweenTime + 0.05);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(list.scroller->ScrollPosition(), c.position, 0.05f);
    // A second is given for any spring-back to show itself.
    list.harness.Advance(1);
    EXPECT_NEAR(list.scroller->ScrollPosition(), c.position, 0.05f) << "it sprang back";
  }
}

TEST(RecyclingScrollerTest, ATweenedJumpCompletesWhenItArrives) {
  ScrollerFixture list;
  list.Build(100);
  int done = 0;
  list.scroller->JumpToDataIndex(50, 0, 0, false, Ease::Linear, 0.5f, [&] { ++done; });
  list.harness.Advance(0.25);
  EXPECT_EQ(done, 0);
  // Half the time gives half the way on a linear ease. The move covers 10000 units a second, so
  // the tolerance of 150 allows for 15 milliseconds of frame timing.
  EXPECT_NEAR(list.scroller->ScrollPosition(), 2500, 150);
  // Brings the total to 0.55 seconds, just past the tween's 0.5.
  list.harness.Advance(0.3);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(list.scroller->ScrollPosition(), 5000, 1e-3f);
  EXPECT_NEAR(list.TopOf(50), 1360, 1e-3f);
}

TEST(RecyclingScrollerTest, CellsTakeTheSizesTheDataSourceGives) {
  ScrollerFixture list;
  // Set before Build, because the load in there asks for the sizes.
  list.rows.size = [](int i) { return i % 2 == 0 ? 100.0f : 300.0f; };
  list.Build(20, [](RecyclingScroller& s) {
    s.paddingStart = 50;
    s.paddingEnd = 70;
    s.spacing = 20;
  });
  // Starts 50, 170, 490, 610, 930: four rows reach into 800.
  EXPECT_EQ(list.ShownData(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_NEAR(list.TopOf(2), 1360 - 490, 1e-3f);
  EXPECT_NEAR(list.scroller->GetCellViewAtDataIndex(1)->GetNode().Rect().Size().y, 300, 1e-3f);
  // 10 × 100 + 10 × 300 + 19 × 20 + 50 + 70 = 4500 long.
  EXPECT_NEAR(list.scroller->ScrollSize(), 4500 - 800, 1e-3f);
}

TEST(RecyclingScrollerTest, NormalizedPositionOfFullAndDegenerateLists) {
  struct Case {
    int rows;
    float position;
    float normalized;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {10, 0, 0}, {10, 100, 0.5f}, {10, 200, 1},    // 1000 long in an 800 view: 200 to scroll
      {3, 0, 0},  {3, 50, inf},    {3, -50, -inf},  // nothing to scroll
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    ScrollerFixture list;
    list.Build(c.rows);
    // No frame runs between setting and reading, so the scroll view has no chance to pull an
    // out-of-range position back.
    list.scroller->SetScrollPosition(c.position);
    // Compared exactly because the difference of two infinities is NaN, which a tolerance check
    // cannot use.
    EXPECT_EQ(list.scroller->NormalizedScrollPosition(), c.normalized) << c.rows << " rows at " << c.position;
  }
}

TEST(RecyclingScrollerTest, ReloadingAtAFactorShowsThatShareOfTheList) {
  ScrollerFixture list;
  list.Build(30);
  // Thirty rows are 3000 long, so factor 1 stands at 3000 - 800 = 2200, with row 22 at the top.
  list.scroller->ReloadData(1);
  EXPECT_NEAR(list.scroller->ScrollPosition(), 2200, 1e-3f);
  EXPECT_EQ(list.ShownData(), (std::vector<int>{22, 23, 24, 25, 26, 27, 28, 29}));
  // The new count takes effect with the reload. Five rows fill just 500 of the 800, so they all
  // show.
  list.rows.count = 5;
  list.scroller->ReloadData(0);
  EXPECT_EQ(list.ShownData(), (std::vector<int>{0, 1, 2, 3, 4}));
  list.rows.count = 0;
  list.scroller->ReloadData(0);
  EXPECT_TRUE(list.ShownData().empty());
}

TEST(RecyclingScrollerTest, SnapsAfterASlowDragButCoastsAfterAFastOne) {
  auto snapped = [](RecyclingScroller& s) {
    s.snapping = true;
    // With the three offsets at 0, the row under the view's top edge is chosen and its top is
    // brought to that edge.
    s.snapWatchOffset = 0;
    s.snapJumpToOffset = 0;
    s.snapCellCenterOffset = 0;
    s.snapTweenTime = 0.2f;
  };
  {
    ScrollerFixture list;
    list.Build(100, snapped);
    // 140 units in two seconds is 70 a second, under the default threshold of 100, so the snap
    // starts right after release.
    list.harness.Drag({540, 900}, {540, 1040}, 2, 20);  // 140 up over two seconds
    list.harness.Frame();
    EXPECT_TRUE(list.scroller->IsTweening());
    list.harness.Advance(0.5);
    EXPECT_NEAR(std::fmod(list.scroller->ScrollPosition(), 100), 0, 1e-3f);
    // The drag ends between 100 and 200, inside row 1, so the list glides back to that row's start
    // at 100.
    EXPECT_NEAR(list.scroller->ScrollPosition(), 100, 1e-3f);  // the row under the top edge
  }
  {
    ScrollerFixture list;
    list.Build(100, snapped);
    // 600 units in 0.2 seconds is about 3000 a second, far above the threshold, so the list must
    // coast first.
    list.harness.Drag({540, 700}, {540, 1300}, 0.2, 6);
    list.harness.Frame();
    EXPECT_FALSE(list.scroller->IsTweening());
    EXPECT_GT(list.scroller->Velocity().y, 100);
    const float released = list.scroller->ScrollPosition();
    list.harness.Frame(5);
    EXPECT_GT(list.scroller->ScrollPosition(), released);  // it coasts on
    // Once slow enough it snaps as well, and rests on a row's edge.
    EXPECT_TRUE(list.harness.AdvanceUntil([&] { return list.scroller->IsTweening(); }, 10));
    list.harness.Advance(0.5);
    // remainder gives the signed distance to the nearest multiple, so 299.999 reads as -0.001.
    // fmod would give 99.999 and fail.
    EXPECT_NEAR(std::remainder(list.scroller->ScrollPosition(), 100.0f), 0, 1e-2f);
  }
}

TEST(RecyclingScrollerTest, ALoopingListWrapsPastEitherEnd) {
  ScrollerFixture list;
  list.rows.size = [](int) { return 200.0f; };
  // One set is 5 × 200 = 1000 long, and the list opens at position 1000, the start of the middle
  // copy.
  list.Build(5, [](RecyclingScroller& s) { s.loop = true; });
  EXPECT_EQ(list.ShownData(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_NEAR(list.TopOf(0), 1360, 1e-3f);
  // Three rows further down: 3, 4, then 0 and 1 again.
  list.harness.Drag({540, 700}, {540, 1300}, 0.5, 10);
  list.harness.Frame();
  // Stops the coasting; setting the position to itself then wraps and refreshes the list where it
  // stands.
  list.scroller->GetScrollRect().StopMovement();
  list.scroller->SetScrollPosition(list.scroller->ScrollPosition());
  const float position = list.scroller->ScrollPosition();
  // The band from half a set to one and a half sets is where WrapLoop keeps a resting position.
  EXPECT_GE(position, 500);
  EXPECT_LE(position, 1500);
  // Finds the data row under the top edge: position 1400 leaves 400 after whole sets, and 400 /
  // 200 is row 2.
  const int top = static_cast<int>(std::floor(std::fmod(position, 1000.0f) / 200)) % 5;
  EXPECT_NE(list.scroller->GetCellViewAtDataIndex(top), nullptr);
  // Upwards past the first row: the last rows come before it.
  list.scroller->ReloadData(0);
  // Dragging down from position 1000 uncovers the end of the copy before, where rows 3 and 4 lead
  // directly into row 0 of the next copy.
  list.harness.Drag({540, 1300}, {540, 900}, 0.5, 10);
  list.harness.Frame();
  EXPECT_NE(list.scroller->GetCellViewAtDataIndex(4), nullptr);
  EXPECT_NE(list.scroller->GetCellViewAtDataIndex(3), nullptr);
  EXPECT_NEAR(list.TopOf(3) - list.TopOf(4), 200, 1e-3f);
  EXPECT_NEAR(list.TopOf(4) - list.TopOf(0), 200, 1e-3f);
  // A jump goes to the nearest copy and moves at most half a loop.
  const float before = list.scroller->ScrollPosition();
  // The defaults put the row's top at the view's top at once, on the closest copy.
  list.scroller->JumpToDataIndex(4);
  EXPECT_LE(std::fabs(list.scroller->ScrollPosition() - before), 500);
  EXPECT_NEAR(list.TopOf(4), 1360, 1e-3f);
}

TEST(RecyclingScrollerTest, TwoTemplatesKeepTheirOwnPools) {
  ScrollerFixture list;
  list.Build(200, {}, 2);
  // Steps of 450 are shorter than the view, so some rows stay while others are recycled, and both
  // cases are checked.
  for (float position = 0; position < 15000; position += 450) {
    list.scroller->SetScrollPosition(position);
    for (Node* child : list.scroller->Container()->Children()) {
      auto* cell = child->GetComponent<RowCell>();
      // Idle views keep the indices of their last use, which say nothing about what is shown now.
      if (!cell->active) continue;
      EXPECT_EQ(cell->cellIdentifier, "row" + std::to_string(cell->dataIndex % 2));
      // A view taken from a pool must have been filled for its new row, not left with its former
      // data.
      EXPECT_EQ(cell->shownData, cell->dataIndex);
    }
  }
}

TEST(RecyclingScrollerTest, ARowButtonClicksOnATapButNotAfterADrag) {
  ScrollerFixture list;
  list.Build(50);
  auto* row2 = static_cast<RowCell*>(list.scroller->GetCellViewAtDataIndex(2));
  // Row 2 spans 200 to 300 below the top edge at 1360, so 250 hits its middle.
  list.harness.PointerDown({540, 1360 - 250});
  list.harness.PointerUp({540, 1360 - 250});
  EXPECT_EQ(row2->clicks, 1);
  // The content follows the pointer, so the release still happens over row 2. It is the drag that
  // keeps the click from counting.
  list.harness.Drag({540, 1360 - 250}, {540, 1360 - 50}, 0.3, 10);
  EXPECT_EQ(row2->clicks, 1);
  EXPECT_GT(list.scroller->ScrollPosition(), 150);
}

TEST(RecyclingScrollerTest, PulledPastTheStartItSpringsBack) {
  ScrollerFixture list;
  list.Build(50);
  list.harness.PointerDown({540, 1000});
  // Pulls down in ten steps of 30, 300 in all, while the list is already at its start.
  for (int i = 1; i <= 10; ++i) list.harness.PointerMove({540, 1000.0f - 30.0f * static_cast<float>(i)});
  EXPECT_LT(list.scroller->ScrollPosition(), -50);  // over-scrolled, rubber-banded
  EXPECT_GT(list.scroller->ScrollPosition(), -300);
  // A negative position means that the content hangs below the view's top edge by that amount.
  EXPECT_NEAR(list.TopOf(0), 1360 + list.scroller->ScrollPosition(), 1e-3f);
  list.harness.PointerUp({540, 700});
  list.harness.Advance(1.5);
  EXPECT_NEAR(list.scroller->ScrollPosition(), 0, 0.5f);
}

TEST(RecyclingScrollerTest, AHorizontalListLaysCellsAlongX) {
  ScrollerFixture list;
  list.Build(40, [](RecyclingScroller& s) {
    s.scrollDirection = RecyclingScroller::ScrollDirection::Horizontal;
    s.spacing = 50;
  });
  // The fifth cell would start at 600, exactly at the view's far edge, and so does not count as in
  // sight.
  EXPECT_EQ(list.ShownData(), (std::vector<int>{0, 1, 2, 3}));  // 600 wide: starts 0, 150, 300, 450
  list.scroller->SetScrollPosition(300);
  EXPECT_EQ(list.ShownData(), (std::vector<int>{2, 3, 4, 5}));
  const auto corners = list.scroller->GetCellViewAtDataIndex(3)->GetNode().Rect().GetWorldCorners();
  // Cell 3 starts at 450, so at position 300 it stands 150 to the right of the view's left edge at
  // 240.
  EXPECT_NEAR(corners[0].x, 240 + 150, 1e-3f);
  EXPECT_NEAR(corners[2].x - corners[0].x, 100, 1e-3f);
  // Across the scroll axis a cell takes the view's full height.
  EXPECT_NEAR(corners[2].y - corners[0].y, 800, 1e-3f);
}

}  // namespace
}  // namespace Engine
