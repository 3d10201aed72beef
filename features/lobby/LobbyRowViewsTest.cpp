#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "common/time/DateTime.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "features/ladders/dueljourney/testing/DuelJourneyTestBed.h"
#include "features/lobby/LobbyDuelJourneyView.h"
#include "features/lobby/LobbyMatchCellView.h"
#include "features/lobby/LobbyScreenTemplates.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/LobbySuggestedMatchCellView.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::DuelJourneyTestBed;

// A live copy of one of the lobby list's row templates under the UI root.
template <class View>
View& LiveRow(UiTestBed& ui, Engine::CellView* (*pick)(LobbyScrollerView&)) {
  Engine::Node& lobby = Engine::Node::Clone(
      *Engine::TemplateRegistry::Main().Build(MainScene::ScreenAssetPath(LobbyScreenView::Id)), nullptr);
  auto* list = lobby.GetComponentInChildren<LobbyScrollerView>(true);
  EXPECT_NE(list, nullptr);
  Engine::CellView* row = pick(*list);
  EXPECT_NE(row, nullptr) << "the list has a template for the row";
  Engine::Node& copy = Engine::Node::Clone(row->GetNode(), ui.Bindings.UI.Root);
  Engine::Object::Destroy(&lobby);
  copy.SetActive(true);
  return *copy.GetComponent<View>();
}

std::string State(const Engine::Ref<StateSwitch>& states) { return states ? states->State().value_or("") : ""; }

struct RowBed {
  RowBed() {
    RegisterLobbyScreenTemplates();
    ServiceLocator::SetDuelJourney(&journey.manager);
  }
  ~RowBed() { ServiceLocator::SetDuelJourney(nullptr); }

  DuelJourneyTestBed journey;
  UiTestBed ui;
};

TEST(LobbyRowViewsTest, TheSuggestedRowShowsItsBackgroundAndStatistic) {
  RowBed bed;
  auto& row = LiveRow<LobbySuggestedMatchCellView>(
      bed.ui, [](LobbyScrollerView& list) { return list.suggestedMatchTemplate.Get(); });
  EXPECT_GT(row.GetSize(), 0) << "the row takes room in the list";
  struct Case {
    game::SuggestedMatchStat stat;
    std::int32_t background;
    const char* statState;
  };
  for (const Case& c : {Case{game::SuggestedMatchStat_AverageScore, 1, "AverageScore"},
                        Case{game::SuggestedMatchStat_HighestWinStreak, 3, "HighestWinStreak"},
                        Case{game::SuggestedMatchStat_AverageWordScore, 4, "AverageWordScore"}}) {
    row.Setup(std::make_shared<LobbySuggestedMatchCellData>(SuggestedMatch(9001, c.stat, c.background)));
    EXPECT_EQ(State(row.stateSwitch), c.statState);
    EXPECT_EQ(State(row.bgStateSwitch), std::to_string(c.background));
  }
}

TEST(LobbyRowViewsTest, TheDuelJourneyRowEndsWithinASecondOfItsEventsEnd) {
  RowBed bed;
  auto& row =
      LiveRow<LobbyDuelJourneyView>(bed.ui, [](LobbyScrollerView& list) { return list.duelJourneyTemplate.Get(); });
  EXPECT_GT(row.GetSize(), 0) << "the row takes room in the list";

  // The event's own clock is the wall clock here; the game clock runs half a second before its end.
  const Common::DateTime end = Common::DateTime::UtcNow().AddHours(1);
  auto& event = bed.journey.AddEvent(77);
  event.EndsOn = end;
  bed.journey.Stored().set_event_id(77);
  bed.journey.Stored().set_progress(3);
  bed.journey.bed.Time.Set(end.AddSeconds(-0.5));
  row.Setup(std::make_shared<LobbyDuelJourneyData>());
  ASSERT_EQ(State(row.StateSwitch), "active");

  // The service ends it; the row notices at its next tick.
  bed.journey.bed.Time.Set(end.AddSeconds(0.5));
  bed.journey.Move(77, DuelJourneyTestBed::List::Ended);
  bed.ui.Harness.Advance(1.5);
  EXPECT_EQ(State(row.StateSwitch), "ended");
}

// A reload or a restart frees the event instances the row was rendered from.
TEST(LobbyRowViewsTest, TheDuelJourneyRowKeepsItsTimeWhenTheEventsAreMadeAnew) {
  RowBed bed;
  auto& row =
      LiveRow<LobbyDuelJourneyView>(bed.ui, [](LobbyScrollerView& list) { return list.duelJourneyTemplate.Get(); });
  const Common::DateTime end = Common::DateTime::UtcNow().AddHours(5);
  bed.journey.AddEvent(77).EndsOn = end;
  bed.journey.Stored().set_event_id(77);
  bed.journey.bed.Time.Set(end.AddHours(-3));
  row.Setup(std::make_shared<LobbyDuelJourneyData>());
  ASSERT_EQ(State(row.StateSwitch), "active");

  // Each tick writes the time left from what the row kept.
  bed.journey.ReloadEvents();
  bed.journey.bed.Time.Set(end.AddHours(-2));
  bed.ui.Harness.Advance(1.5);
  EXPECT_EQ(State(row.StateSwitch), "active");
  bed.journey.bed.Time.Set(end.AddSeconds(1));
  bed.journey.Move(77, DuelJourneyTestBed::List::Ended);
  bed.ui.Harness.Advance(1.5);
  EXPECT_EQ(State(row.StateSwitch), "ended");
}

// What the last frame drew of the node at `path` (its rows of text, its panels), in screen pixels, within the masks
// that clip it.
std::optional<Engine::Rect> DrawnExtent(const UiTestBed& ui, const std::string& path) {
  std::optional<Engine::Rect> extent;
  for (const Engine::DrawItem& item : ui.Harness.Shown().items) {
    if (item.alpha <= 0 || (item.nodePath != path && !item.nodePath.starts_with(path + "/"))) continue;
    Engine::Rect drawn = item.bounds;
    if (item.clip) {
      drawn = Engine::Rect::FromMinMax(
          {std::max(drawn.XMin(), item.clip->XMin()), std::max(drawn.YMin(), item.clip->YMin())},
          {std::min(drawn.XMax(), item.clip->XMax()), std::min(drawn.YMax(), item.clip->YMax())});
      if (drawn.XMin() >= drawn.XMax() || drawn.YMin() >= drawn.YMax()) continue;
    }
    extent = extent ? Engine::Rect::FromMinMax(
                          {std::min(extent->XMin(), drawn.XMin()), std::min(extent->YMin(), drawn.YMin())},
                          {std::max(extent->XMax(), drawn.XMax()), std::max(extent->YMax(), drawn.YMax())})
                    : drawn;
  }
  return extent;
}

TEST(LobbyRowViewsTest, TheDuelJourneyRowsTextsStayClearOfItsGoButton) {
  Common::FakeLocalizer texts;
  texts.SetPhrase(Common::Loc::GeneralSheet, "lobby_duel_journey", "Duel journey");
  RowBed bed;
  auto& row =
      LiveRow<LobbyDuelJourneyView>(bed.ui, [](LobbyScrollerView& list) { return list.duelJourneyTemplate.Get(); });
  auto& event = bed.journey.AddEvent(77);
  event.EndsOn = Common::DateTime::UtcNow().AddDays(4);
  bed.journey.Stored().set_event_id(77);
  row.Setup(std::make_shared<LobbyDuelJourneyData>());
  ASSERT_EQ(State(row.StateSwitch), "active");
  // The longest line a boss of our content says.
  row.bodyText->SetText("Captain Quill is waiting at the top of your ladder. Keep climbing!");
  bed.ui.Harness.Advance(0.1);

  const std::string card = row.GetNode().Path() + "/Card";
  const std::optional<Engine::Rect> go = DrawnExtent(bed.ui, card + "/Active/GoButton");
  ASSERT_TRUE(go.has_value());
  for (const char* text : {"/Caption", "/Body", "/Active/TimeLeft"}) {
    const std::optional<Engine::Rect> drawn = DrawnExtent(bed.ui, card + text);
    ASSERT_TRUE(drawn.has_value()) << text;
    EXPECT_LE(drawn->XMax(), go->XMin()) << text << " runs under the button";
  }
}

// Whether the two rectangles share any pixels.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

// The player card of a row drawn whole inside its row and clear of the row's texts and buttons.
template <class View>
void ExpectThePlayerCardClear(RowBed& bed, Engine::CellView* (*pick)(LobbyScrollerView&),
                              const std::vector<std::string>& others) {
  const View& row = LiveRow<View>(bed.ui, pick);
  bed.ui.Harness.Advance(0.1);
  const std::string card = row.GetNode().Path() + "/Card";
  const std::optional<Engine::Rect> player = DrawnExtent(bed.ui, card + "/Profile");
  ASSERT_TRUE(player.has_value());
  const Engine::Rect inside = bed.ui.Harness.Find(card).ScreenRect();
  EXPECT_TRUE(inside.XMin() <= player->XMin() && player->XMax() <= inside.XMax() && inside.YMin() <= player->YMin() &&
              player->YMax() <= inside.YMax())
      << card << ": the player card runs out of its row";
  for (const std::string& other : others) {
    EXPECT_FALSE(Overlap(*player, bed.ui.Harness.Find(card + other).ScreenRect())) << card << other;
  }
}

TEST(LobbyRowViewsTest, TheMatchAndSuggestedRowsKeepThePlayerCardClearOfTheirTextsAndButtons) {
  RowBed bed;
  ExpectThePlayerCardClear<LobbyMatchCellView>(bed, [](LobbyScrollerView& list) { return list.matchTemplate.Get(); },
                                               {"/Description", "/TimeLeft", "/PlayButton", "/ConcedeButton"});
  ExpectThePlayerCardClear<LobbySuggestedMatchCellView>(
      bed, [](LobbyScrollerView& list) { return list.suggestedMatchTemplate.Get(); },
      {"/Caption", "/Stat", "/PlayButton"});
}

// A challenge not yet opened wears the "New" badge and an opponent online the dot: both are the picture's own
// marks, within its box, so they hide no part of another control and leave the picture its taps.
TEST(LobbyRowViewsTest, AMatchRowsMarksLieOnItsPictureAsItsOwn) {
  RowBed bed;
  auto& row = LiveRow<LobbyMatchCellView>(bed.ui, [](LobbyScrollerView& list) { return list.matchTemplate.Get(); });
  row.challengedContainer->SetActive(true);
  row.onlineState->SetActive(true);
  bed.ui.Harness.Advance(0.1);
  const std::string card = row.GetNode().Path() + "/Card";
  const Engine::Rect box = bed.ui.Harness.Find(card + "/Profile").ScreenRect();
  for (const Engine::Node* mark : {row.challengedContainer.Get(), row.onlineState.Get()}) {
    ASSERT_TRUE(mark->IsChildOf(*row.GetNode().Find("Card")->Find("Profile"))) << mark->Path();
    const std::optional<Engine::Rect> drawn = DrawnExtent(bed.ui, mark->Path());
    ASSERT_TRUE(drawn.has_value()) << mark->Path();
    EXPECT_TRUE(box.XMin() - 1 <= drawn->XMin() && drawn->XMax() <= box.XMax() + 1 && box.YMin() - 1 <= drawn->YMin() &&
                drawn->YMax() <= box.YMax() + 1)
        << mark->Path() << " leaves the picture's box";
  }
  EXPECT_THAT(ScreenFindings(bed.ui.Harness, Engine::ScreenScan::Check::Covered),
              ::testing::Each(::testing::Not(::testing::HasSubstr("/Profile"))));
  EXPECT_TRUE(bed.ui.Harness.Screenshot("test-out/match-row-marks.png"));
}

TEST(LobbyRowViewsTest, AReloadOfAListThatWentMeanwhileNeverResumesIntoIt) {
  // A restart tears the lobby down while its list waits out the reload's
  // minimum time, which always ends after the restart.
  RowBed bed;
  Engine::Node& lobby =
      Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(MainScene::ScreenAssetPath(LobbyScreenView::Id)),
                          bed.ui.Bindings.UI.Root);
  auto* list = lobby.GetComponentInChildren<LobbyScrollerView>(true);
  ASSERT_NE(list, nullptr);
  list->MakeSources = [] { return LobbyListSources{}; };
  Engine::Task<void> reload = list->ReloadData(false);
  ASSERT_FALSE(reload.IsCompleted()) << "it waits out the minimum time";
  // The list's memory goes with it: under the sanitizer a resume would touch it.
  Engine::Object::DestroyImmediate(&lobby);
  bed.ui.Harness.Advance(2 * LobbyScrollerView::MinimumReloadMilliseconds / 1000.0);
  EXPECT_TRUE(reload.IsCompleted()) << "whoever awaits the reload hears it ended";
}

}  // namespace
}  // namespace Vevidu::Game
