/*
 * Tests the list together with a real scroller run by the engine harness. Some tests instantiate
 * the stored widget and must call Init themselves before Populate. The others use CountingList,
 * which builds its node tree in code, calls Init in its constructor and gives its cells a DrawLog.
 * Its sizes are chosen so that 800 / 100 = 8 rows fill the view, the number many of the expected
 * counts rest on.
 */
#include "ui/widgets/ScrollingListView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/TestCellData.h"
#include "ui/widgets/TestListCellItem.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;
using Engine::NodeBuilder;

// Draws and refreshes, per view.
struct DrawLog {
  // Keyed by the view's address. Each vector keeps the items in the order they were drawn, so
  // neighbouring entries show whether a view was redrawn with the item it already had.
  std::map<const void*, std::vector<const ListCellData*>> draws;
  int refreshes = 0;
  int DrawCount() const {
    int count = 0;
    for (const auto& [view, items] : draws) count += static_cast<int>(items.size());
    return count;
  }
};

// Logs instead of drawing. The log pointer is set on the template and not owned; the views made
// from the template report through it, so the DrawLog gathers the counts of the whole list.
class CountingCell : public ListCellItem {
  ENGINE_COMPONENT(CountingCell)
 public:
  DrawLog* log = nullptr;
  void OnNewDataReceived() override { log->draws[this].push_back(Data.get()); }
  void Refresh() override { ++log->refreshes; }
};

// Makes new item objects on each call, so a second call with the same count still gives a list of
// different items.
std::vector<std::shared_ptr<ListCellData>> Items(int count, const std::string& prefix = "Item ") {
  std::vector<std::shared_ptr<ListCellData>> items;
  for (int i = 0; i < count; ++i) {
    auto item = std::make_shared<TestListCellData>();
    item->TestPayload = prefix + std::to_string(i);
    items.push_back(item);
  }
  return items;
}

// An 800-high list of 100-high counting cells, at the top of the screen.
struct CountingList {
  Engine::Harness harness;
  DrawLog log;
  ScrollingListView* list = nullptr;

  CountingList() {
    Node& screen = Testing::MakeScreen();
    NodeBuilder root(Node::Create("List", &screen));
    root.Anchor(Engine::AnchorPreset::Top).Pivot(0.5f, 1).Size(600, 800);
    list = &root.Add<ScrollingListView>();
    auto viewport = root.Child("Viewport").Stretch();
    viewport.Add<Engine::RectMask>();
    viewport.Add<Engine::ScrollRect>();
    list->Scroller = viewport.Add<Engine::RecyclingScroller>();
    auto item = root.Child("Item").Image(Engine::Color::White());
    auto& cell = item.Add<CountingCell>();
    cell.CellHeight = 100;
    cell.log = &log;
    list->ListItemPrefab = cell;
    list->Init();
  }
  Engine::RecyclingScroller& Scroller() const { return *list->Scroller; }
};

TEST(ScrollingListViewTest, PopulateNumbersTheItemsAndShowsTheStartOfTheList) {
  Engine::Harness harness;
  Node& screen = Testing::MakeScreen();
  Node& node = Testing::Instantiate("UI/Widgets/ScrollingListView", screen);
  auto* list = node.GetComponent<ScrollingListView>();
  list->Init();
  EXPECT_FALSE(list->ListItemPrefab->GetNode().ActiveSelf());
  list->Populate(Items(50));
  harness.Frame();
  ASSERT_EQ(list->Items().size(), 50U);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(list->Items()[static_cast<std::size_t>(i)]->CellIndex, i);
  EXPECT_EQ(list->Scroller->ScrollPosition(), 0);
  auto* first = dynamic_cast<TestListCellItem*>(list->Scroller->GetCellViewAtDataIndex(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Label->Text(), "Item 0");
  EXPECT_EQ(first->CellIndex, 0);
  EXPECT_NE(list->Scroller->GetCellViewAtDataIndex(9), nullptr);
  // The rows not in sight have no view, which is why callers must expect null for a valid index.
  EXPECT_EQ(list->Scroller->GetCellViewAtDataIndex(20), nullptr);

  list->Populate({});
  // Checked without a frame in between: the reload itself has to take the old views away.
  EXPECT_EQ(list->Scroller->ActiveCellCount(), 0);
  EXPECT_TRUE(list->Items().empty());
}

TEST(ScrollingListViewTest, AHeightCallbackAnsweringZeroOrLessFallsBackToTheTemplateForThatItem) {
  CountingList fixture;
  fixture.list->CellHeightCallback = [](const ListCellData& item) {
    if (item.CellIndex == 1) return 0.0f;
    if (item.CellIndex == 2) return -5.0f;
    return 250.0f;
  };
  fixture.list->Populate(Items(6));
  // Row 0 takes the callback's 250, row 1 answers 0 and row 2 answers -5, so both take the
  // template's 100, and row 3 takes 250 again. Together that is 700 of the 800 in sight, so all
  // four rows have a view to measure.
  const float expected[] = {250, 100, 100, 250};
  for (int i = 0; i < 4; ++i) {
    auto* view = fixture.Scroller().GetCellViewAtDataIndex(i);
    ASSERT_NE(view, nullptr) << i;
    EXPECT_EQ(view->GetNode().Rect().Size().y, expected[i]) << i;
  }
}

TEST(ScrollingListViewTest, AViewThatKeepsItsItemIsNotRedrawnButNewItemsAre) {
  CountingList fixture;
  fixture.list->Populate(Items(40));
  // One draw for each of the 8 rows that fit.
  EXPECT_EQ(fixture.log.DrawCount(), 8);
  // Half a row back and forth: the same views keep the same items.
  for (int i = 0; i < 5; ++i) {
    // At 50 the window covers 50 to 850, so rows 0 to 8 are in sight, nine instead of eight. Back
    // at 0, row 8 leaves again, and its view still holds item 8 the next time it is needed. That
    // makes 8 + 1 = 9 draws after five rounds.
    fixture.Scroller().SetScrollPosition(50);
    fixture.harness.Frame();
    fixture.Scroller().SetScrollPosition(0);
    fixture.harness.Frame();
  }
  // Row 8 comes into sight at every step down; only its first view was drawn.
  EXPECT_EQ(fixture.log.DrawCount(), 9);
  // Far down and back: each view is drawn only when given a different item.
  fixture.Scroller().SetScrollPosition(2000);
  fixture.Scroller().SetScrollPosition(0);
  for (const auto& [view, items] : fixture.log.draws) {
    // Starts at 1 because the first draw of a view has no earlier item to compare with.
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_NE(items[i], items[i - 1]);
  }
  // Reloading the same items hands every view its own item again: nothing redrawn.
  const int beforeReload = fixture.log.DrawCount();
  fixture.Scroller().ReloadData(0);
  EXPECT_EQ(fixture.log.DrawCount(), beforeReload);
  // New item objects redraw every shown view.
  fixture.list->Populate(Items(40, "New "));
  // The position is 0 again, so 8 rows are shown, and each of their views gets an item object it
  // did not hold.
  EXPECT_EQ(fixture.log.DrawCount(), beforeReload + 8);
}

TEST(ScrollingListViewTest, RefreshRedrawsOnlyTheShownCells) {
  CountingList fixture;
  // With no items the loop in Refresh has no index to visit, so the call is allowed before the
  // first Populate.
  fixture.list->Refresh();  // nothing shown yet
  EXPECT_EQ(fixture.log.refreshes, 0);
  fixture.list->Populate(Items(100));
  fixture.list->Refresh();
  // Refresh walks all 100 items but finds a view for only 8 of them.
  EXPECT_EQ(fixture.log.refreshes, 8);
  fixture.list->Populate({});
  fixture.list->Refresh();
  // The count stays at 8 because the emptied list leaves nothing to visit.
  EXPECT_EQ(fixture.log.refreshes, 8);
}

TEST(ScrollingListViewTest, SnapToCellJumpsAtOnceAndCallsBack) {
  CountingList fixture;
  fixture.list->Populate(Items(100));
  int called = 0;
  fixture.list->SnapToCell(30, [&] { ++called; });
  // No frame runs between the call and this check, so the jump has to call back before SnapToCell
  // returns.
  EXPECT_EQ(called, 1);
  // Row 30 starts at 30 * 100 = 3000. The content is 10000 high, so the end of the list does not
  // hold the jump back.
  EXPECT_EQ(fixture.Scroller().ScrollPosition(), 3000);
  auto* view = dynamic_cast<CountingCell*>(fixture.Scroller().GetCellViewAtDataIndex(30));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CellIndex, 30);
}

TEST(ScrollingListViewTest, TwoListsFromOneTemplateKeepSeparatePools) {
  Engine::Harness harness;
  Node& screen = Testing::MakeScreen();
  auto* first = Testing::Instantiate("UI/Widgets/ScrollingListView", screen).GetComponent<ScrollingListView>();
  auto* second = Testing::Instantiate("UI/Widgets/ScrollingListView", screen).GetComponent<ScrollingListView>();
  first->Init();
  second->Init();
  // Lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12.
  const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  const std::string a = first->ListItemPrefab->cellIdentifier;
  const std::string b = second->ListItemPrefab->cellIdentifier;
  EXPECT_TRUE(std::regex_match(a, guid)) << a;
  EXPECT_TRUE(std::regex_match(b, guid)) << b;
  EXPECT_NE(a, b);
  first->Populate(Items(30, "A "));
  second->Populate(Items(30, "B "));
  // Moving down and back to the start makes both lists reuse views before their cells are checked.
  for (float position : {500.0f, 1500.0f, 0.0f}) {
    first->Scroller->SetScrollPosition(position);
    second->Scroller->SetScrollPosition(position);
  }
  for (auto* list : {first, second}) {
    const std::string& id = list->ListItemPrefab->cellIdentifier;
    for (Node* child : list->Scroller->Container()->Children()) {
      auto* cell = child->GetComponent<TestListCellItem>();
      // A cell must carry its own list's identifier and point back to that list; one that had
      // strayed from the other list would fail both checks.
      EXPECT_EQ(cell->cellIdentifier, id);
      EXPECT_EQ(cell->ContainingView.Get(), list);
    }
  }
}

TEST(ScrollingListViewTest, TheExtendedScrollViewReportsTheStartAndEndOfADrag) {
  Engine::Harness harness;
  Node& screen = Testing::MakeScreen();
  auto* list = Testing::Instantiate("UI/Widgets/ScrollingListView", screen).GetComponent<ScrollingListView>();
  list->Init();
  list->Populate(Items(30));
  harness.Frame();
  auto* scroll = list->Scroller->GetNode().GetComponent<ScrollRectExtended>();
  ASSERT_NE(scroll, nullptr);
  std::vector<std::string> events;
  // A question mark is added when IsDragging disagrees with the event, so the one comparison below
  // checks the order, the number of events and the flag at each moment.
  auto began = scroll->onBeginDrag.Subscribe([&] { events.push_back(scroll->IsDragging() ? "begin" : "begin?"); });
  auto ended = scroll->onEndDrag.Subscribe([&] { events.push_back(scroll->IsDragging() ? "end?" : "end"); });
  harness.Drag({540, 800}, {540, 1200}, 0.3, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
  // The pointer travels 400 along y; the check asks for more than 300 and not for an exact
  // distance.
  EXPECT_GT(list->Scroller->ScrollPosition(), 300);
}

}  // namespace
}  // namespace Vevidu::Game
