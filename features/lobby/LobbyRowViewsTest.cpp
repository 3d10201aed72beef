#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "features/ladders/dueljourney/testing/DuelJourneyTestBed.h"
#include "features/lobby/LobbyDuelJourneyView.h"
#include "features/lobby/LobbyScreenTemplates.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/LobbySuggestedMatchCellView.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"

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

}  // namespace
}  // namespace Vevidu::Game
