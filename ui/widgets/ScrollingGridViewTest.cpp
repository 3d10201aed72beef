/*
 * Runs the grid on its real template, which has three columns, and inspects both the packed rows
 * and the live row views. Each test builds its own GridFixture, whose constructor calls Init
 * before a test can call Populate. The cell payloads are numbered texts, so a label shows which
 * item a cell received. The last test covers the colour helper of the test cells on its own.
 */
#include "ui/widgets/ScrollingGridView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "ui/widgets/TestCellColors.h"
#include "ui/widgets/TestCellData.h"
#include "ui/widgets/TestGridCellItem.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

std::vector<std::shared_ptr<GridCellData>> Items(int count) {
  std::vector<std::shared_ptr<GridCellData>> items;
  for (int i = 0; i < count; ++i) {
    // The payload repeats the item's position, so a label can be checked against the cell's index.
    auto item = std::make_shared<TestGridCellData>();
    item->TestPayload = "Cell " + std::to_string(i);
    items.push_back(item);
  }
  return items;
}

struct GridFixture {
  Engine::Harness harness;
  ScrollingGridView* grid = nullptr;

  GridFixture() {
    Node& screen = Testing::MakeScreen();
    grid = Testing::Instantiate("UI/Widgets/ScrollingGridView", screen).GetComponent<ScrollingGridView>();
    grid->Init();
  }
  // Null when the row has no live view, for example after it has been scrolled out of reach.
  GridRowItem* Row(int index) const {
    return dynamic_cast<GridRowItem*>(grid->Scroller->GetCellViewAtDataIndex(index));
  }
};

TEST(ScrollingGridViewTest, InitBuildsAHiddenRowTemplateWithOneCellAColumn) {
  GridFixture fixture;
  GridRowItem* generated = fixture.grid->GeneratedPrefab.Get();
  ASSERT_NE(generated, nullptr);
  // The copy hangs below the original row, so hiding the original hides the copy with it; both are
  // also inactive themselves.
  EXPECT_EQ(generated->GetNode().Parent(), &fixture.grid->RowPrefab->GetNode());
  EXPECT_FALSE(fixture.grid->RowPrefab->GetNode().ActiveSelf());
  EXPECT_FALSE(generated->GetNode().ActiveSelf());
  EXPECT_FALSE(generated->CanonicalItem->GetNode().ActiveSelf());
  ASSERT_EQ(generated->SpawnedItems.size(), 3U);
  for (const auto& cell : generated->SpawnedItems) EXPECT_EQ(cell->GetNode().Parent(), &generated->GetNode());
  // A GUID in its usual text form has 36 characters: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(generated->cellIdentifier.size(), 36U);
  EXPECT_NE(generated->cellIdentifier, fixture.grid->RowPrefab->cellIdentifier);
}

TEST(ScrollingGridViewTest, SevenItemsPackIntoRowsOfThreeThreeAndOne) {
  GridFixture fixture;
  fixture.grid->Populate(Items(7));
  fixture.harness.Frame();
  const auto& rows = fixture.grid->Rows();
  ASSERT_EQ(rows.size(), 3U);
  const std::size_t sizes[] = {3, 3, 1};
  std::vector<int> cellIndices;
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(rows[static_cast<std::size_t>(r)].RowIndex, r);
    EXPECT_EQ(rows[static_cast<std::size_t>(r)].CellData.size(), sizes[r]);
    GridRowItem* row = fixture.Row(r);
    ASSERT_NE(row, nullptr) << r;
    for (const auto& ref : row->SpawnedItems) {
      auto* cell = dynamic_cast<TestGridCellItem*>(ref.Get());
      // The short last row keeps three spawned cells and hides two, so hidden ones are left out of
      // the collected indices.
      if (!cell->GetNode().ActiveSelf()) continue;
      cellIndices.push_back(cell->CellIndex);
      EXPECT_EQ(cell->RowIndex, r);
      EXPECT_EQ(cell->ContainingRow.Get(), row);
      EXPECT_EQ(cell->Label->Text(), "Cell " + std::to_string(cell->CellIndex));
      EXPECT_EQ(cell->BackgroundColor->GetColor().a, 140.0f / 255);
    }
  }
  // Cell indices run on across rows instead of restarting: row 1 holds 3 to 5 and the last row
  // holds 6.
  EXPECT_EQ(cellIndices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  GridRowItem* last = fixture.Row(2);
  EXPECT_TRUE(last->SpawnedItems[0]->GetNode().ActiveSelf());
  EXPECT_FALSE(last->SpawnedItems[1]->GetNode().ActiveSelf());
  EXPECT_FALSE(last->SpawnedItems[2]->GetNode().ActiveSelf());
}

TEST(ScrollingGridViewTest, ARecycledRowShowsItsHiddenColumnsAgainForAFullRow) {
  GridFixture fixture;
  fixture.grid->Populate(Items(1));
  GridRowItem* shortRow = fixture.Row(0);
  EXPECT_FALSE(shortRow->SpawnedItems[2]->GetNode().ActiveSelf());
  fixture.grid->Populate(Items(3));  // the short row's view comes back for a full one
  // The pointer must be the same, or the test would be looking at a fresh view and not at one
  // whose columns had been hidden.
  ASSERT_EQ(fixture.Row(0), shortRow);
  for (const auto& cell : shortRow->SpawnedItems) EXPECT_TRUE(cell->GetNode().ActiveSelf());
}

TEST(ScrollingGridViewTest, EmptyDataShowsNoRowsAndAnExactMultipleLeavesNoEmptyRow) {
  struct Case {
    int items;
    std::size_t rows;
  };
  // The row count is the item count divided by 3 and rounded up: 10 items give 4 rows, while 6
  // give exactly 2 with no empty third.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{6, 2}, Case{10, 4}}) {
    GridFixture fixture;
    fixture.grid->Populate(Items(c.items));
    EXPECT_EQ(fixture.grid->Rows().size(), c.rows) << c.items;
    EXPECT_EQ(fixture.grid->Scroller->ActiveCellCount(), static_cast<int>(c.rows)) << c.items;
    for (const auto& row : fixture.grid->Rows()) EXPECT_FALSE(row.CellData.empty());
  }
}

TEST(ScrollingGridViewTest, GridCellsRedrawOnEveryPopulate) {
  GridFixture fixture;
  auto items = Items(3);
  fixture.grid->Populate(items);
  auto* cell = dynamic_cast<TestGridCellItem*>(fixture.Row(0)->SpawnedItems[1].Get());
  // Changes the label behind the grid's back, so that only a real redraw can restore it.
  cell->Label->SetText("scribbled");
  // Passing identical pointers shows that the cells do not skip a redraw when their data object is
  // unchanged.
  fixture.grid->Populate(items);  // the same item objects
  EXPECT_EQ(cell->Label->Text(), "Cell 1");
}

TEST(ScrollingGridViewTest, SnapToCellJumpsToARow) {
  GridFixture fixture;
  // 90 items make 30 rows, which leaves room to jump to row 12, the row with cells 36 to 38.
  fixture.grid->Populate(Items(90));
  int called = 0;
  fixture.grid->SnapToCell(12, [&] { ++called; });
  // The jump takes zero time, so the callback has already run once when SnapToCell returns,
  // without a frame in between.
  EXPECT_EQ(called, 1);
  ASSERT_NE(fixture.Row(12), nullptr);
  // Row 0 has lost its view, which shows that the grid really moved and did not merely create row
  // 12 as well.
  EXPECT_EQ(fixture.Row(0), nullptr);
}

TEST(ScrollingGridViewTest, TestCellColoursDependOnlyOnTheIndex) {
  // A negative index is included to show that the channels stay within 0 to 1 for it too.
  for (int index : {0, 1, 7, 12345, -3}) {
    const TestCellColors a = TestCellColors::ForIndex(index);
    const TestCellColors b = TestCellColors::ForIndex(index);
    EXPECT_EQ(a.background.r, b.background.r);
    EXPECT_EQ(a.background.a, 140.0f / 255);
    // Each label channel is the complement of the background's: a background of 0.2 goes with a
    // label of 0.8.
    EXPECT_FLOAT_EQ(a.label.r, 1 - a.background.r);
    EXPECT_FLOAT_EQ(a.label.g, 1 - a.background.g);
    EXPECT_FLOAT_EQ(a.label.b, 1 - a.background.b);
    EXPECT_EQ(a.label.a, 1);
    for (float channel : {a.background.r, a.background.g, a.background.b}) {
      EXPECT_GE(channel, 0);
      EXPECT_LE(channel, 1);
    }
  }
  // Guards against a helper that returns one constant colour, which would pass all the checks
  // above.
  EXPECT_NE(TestCellColors::ForIndex(1).background.r, TestCellColors::ForIndex(2).background.r);
}

}  // namespace
}  // namespace Vevidu::Game
