/*
 * Checks a chat list with cells that count their draws: which template a row kind gets, when a
 * bound cell redraws, and where the list scrolls as rows are appended. The fixture builds the list
 * by hand, fills its template slots and calls Init before a test adds rows. Since the templates
 * differ in height, a height tells which one was picked.
 */
#include "features/teams/ChatListView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "features/teams/TeamsTestContent.h"
#include "player/testing/PlayerTestBed.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;
using Engine::NodeBuilder;

// Counts what each cell was asked to draw.
class CountingChatCell : public BaseChatMessage {
  ENGINE_COMPONENT(CountingChatCell)
 public:
  // Keyed by the cell's address, so cells sharing one map are counted apart. Must be set before
  // the first draw, which dereferences it.
  std::map<const void*, int>* draws = nullptr;
  void OnNewDataReceived() override { ++(*draws)[this]; }
};

std::shared_ptr<ChatItemData> Row(ChatItemType type, std::int64_t author = 42) {
  auto row = std::make_shared<ChatItemData>(nullptr);
  row->ItemType = type;
  row->Author = author;
  return row;
}

// An 800-high list whose eight templates are told apart by their heights.
class ChatListViewTest : public ::testing::Test {
 protected:
  ChatListViewTest() {
    Node& screen = Testing::MakeScreen();
    NodeBuilder root(Node::Create("Chat", &screen));
    root.Anchor(Engine::AnchorPreset::Top).Pivot(0.5f, 1).Size(600, 800);
    list = &root.Add<ChatListView>();
    auto viewport = root.Child("Viewport").Stretch();
    viewport.Add<Engine::RectMask>();
    viewport.Add<Engine::ScrollRect>();
    list->Scroller = viewport.Add<Engine::RecyclingScroller>();
    const struct {
      Engine::Ref<BaseChatMessage> ChatListView::*slot;
      float height;
    } templates[] = {{&ChatListView::MyMessageTemplate, 101},     {&ChatListView::OtherMessageTemplate, 102},
                     {&ChatListView::TeamUpdateTemplate, 103},    {&ChatListView::SystemMessageTemplate, 104},
                     {&ChatListView::MyGiftRequestTemplate, 105}, {&ChatListView::OtherGiftRequestTemplate, 106},
                     {&ChatListView::ClickRequestTemplate, 107},  {&ChatListView::EmptyMessageTemplate, 108}};
    for (const auto& t : templates) {
      auto item = root.Child("Template" + std::to_string(static_cast<int>(t.height))).Image(Engine::Color::White());
      auto& cell = item.Add<CountingChatCell>();
      cell.CellHeight = t.height;
      cell.draws = &draws;
      cell.cellIdentifier = "Authored" + std::to_string(static_cast<int>(t.height));
      list->*t.slot = cell;
    }
    list->Init();
  }
  float Height(int index) { return list->GetCellViewSize(*list->Scroller, index); }

  // Members are constructed in this order before the constructor body runs, so the harness and the
  // player are in place when the screen is made.
  Engine::Harness harness;
  PlayerTestBed bed{Testing::TeamsTestContent::Pack()};
  std::map<const void*, int> draws;
  ChatListView* list = nullptr;
};

// Types 0 to 6 each have a template of their own, while 7, 8 and -1 share the empty one. Type 2,
// for example, must give 105, the height set for MyGiftRequestTemplate: the types do not follow
// the order of the template table above.
TEST_F(ChatListViewTest, EachKindHasItsTemplateAndAnythingElseTheEmptyOne) {
  const struct {
    std::int32_t type;
    float height;
  } cases[] = {{0, 101}, {1, 102}, {2, 105}, {3, 106}, {4, 103}, {5, 104}, {6, 107}, {7, 108}, {8, 108}, {-1, 108}};
  std::vector<std::shared_ptr<ChatItemData>> rows;
  for (const auto& c : cases) rows.push_back(Row(static_cast<ChatItemType>(c.type)));
  list->Populate(rows);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].type);
    EXPECT_EQ(Height(static_cast<int>(i)), cases[i].height);
    EXPECT_EQ(rows[i]->CellIndex, static_cast<std::int32_t>(i));
  }
  // Index -1 lies outside the list: it has no height, but still yields the empty template.
  EXPECT_EQ(Height(-1), 0);
  EXPECT_EQ(list->GetCellTemplate(-1), list->EmptyMessageTemplate.Get());
  // Six templates got fresh identifiers; the clicker and empty ones kept theirs.
  EXPECT_NE(list->MyMessageTemplate->cellIdentifier, "Authored101");
  EXPECT_EQ(list->ClickRequestTemplate->cellIdentifier, "Authored107");
  EXPECT_EQ(list->EmptyMessageTemplate->cellIdentifier, "Authored108");
  EXPECT_FALSE(list->MyMessageTemplate->GetNode().ActiveSelf());
}

// A repeat is told by the row object, not its contents: the same pointer again adds no draw, while
// a new row with equal fields brings the count to 2.
TEST_F(ChatListViewTest, BindingTheSameRowAgainDrawsItOnce) {
  auto row = Row(ChatItemType::OtherMessage);
  CountingChatCell cell;
  cell.draws = &draws;
  cell.SetData(row, list);
  cell.SetData(row, list);
  EXPECT_EQ(draws[&cell], 1);
  cell.SetData(Row(ChatItemType::OtherMessage), list);
  EXPECT_EQ(draws[&cell], 2);
}

TEST_F(ChatListViewTest, ScrollRules) {
  std::vector<std::shared_ptr<ChatItemData>> rows;
  // Thirty rows of 102 come to 3060, far above the 800-high viewport, so there is room to scroll.
  for (int i = 0; i < 30; ++i) rows.push_back(Row(ChatItemType::OtherMessage));
  list->Populate(rows);
  harness.Frame(2);
  const auto scrollHalfway = [&] {
    list->Scroller->SetScrollPosition(0.5F * (list->Scroller->ScrollSize() - list->Scroller->ViewportSize()));
    harness.Frame(1);
    const float normalized = list->Scroller->NormalizedScrollPosition();
    // Clear of the top, so that a jump to 0 shows, and below FollowThreshold, so the list is not
    // yet following its end.
    ASSERT_GT(normalized, 0.2F);
    ASSERT_LT(normalized, ChatListView::FollowThreshold);
  };
  scrollHalfway();

  // A mate's row while scrolled up reloads at the top and does not scroll.
  list->Append(Row(ChatItemType::OtherMessage), true);
  // Half a second gives a scroll time to run, so a position still at 0 shows that none was
  // started.
  harness.Advance(0.5);
  EXPECT_EQ(list->Scroller->NormalizedScrollPosition(), 0);
  // Without scrolling asked for, even an own row stays put.
  list->Append(Row(ChatItemType::MyMessage, PlayerTestBed::PlayerId), false);
  harness.Advance(0.5);
  EXPECT_EQ(list->Scroller->NormalizedScrollPosition(), 0);
  // An own row always scrolls to the end, also from halfway up.
  scrollHalfway();
  list->Append(Row(ChatItemType::MyMessage, PlayerTestBed::PlayerId), true);
  harness.Advance(0.5);
  EXPECT_NEAR(list->Scroller->NormalizedScrollPosition(), 1, 0.01);
  // 30 populated rows and 3 appended ones make 33, with indexes running on to 32.
  EXPECT_EQ(list->Rows().size(), 33U);
  EXPECT_EQ(list->Rows().back()->CellIndex, 32);
}

}  // namespace
}  // namespace Vevidu::Game
