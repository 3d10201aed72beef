#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/lobby/BaseHomeTabContent.h"
#include "features/lobby/EventsTabCellData.h"
#include "features/lobby/EventsTabSources.h"

namespace Engine {
class CellView;
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Game {

class EventsTabHeaderItem;
class LobbyDuelJourneyView;
class RankingChallengeEventTabItem;
class ResourceWidget;
class ScoreEventTabItem;

// The events tab: the duel journey, the ranking challenge and the score
// events in one list, in the order they are gathered, under an "active"
// header and, before the first row that no longer runs, a "complete" one.
class EventsTabContent : public BaseHomeTabContent, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(EventsTabContent)
  ENGINE_REFS(BaseHomeTabContent, TicketsWidget, Scroller, HighScoreEventItemTemplate, TotalScoreEventItemTemplate,
              DuelJourneyEventItemTemplate, RankingChallengeEventItemTemplate, HeaderItemTemplate)
 public:
  static constexpr const char* EventsTabBadgeTimerFlag = "event_tab_badge";
  static constexpr const char* Asset = "UI/Lobby/EventsTab";

  // Sets the game's sources unless a test gave its own.
  void Init(TabButton& button) override;
  void Display() override;
  // Rebuilds the list, nobody waiting.
  void NeedsRebuild();
  // A rebuild started while an earlier one still fetches leaderboards wins:
  // the earlier one's rows are dropped.
  Engine::Task<void> Render();

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  const std::vector<std::shared_ptr<EventsTabCellData>>& CellData() const { return cellData_; }

  EventsTabSources sources;
  Engine::Ref<ResourceWidget> TicketsWidget;
  Engine::Ref<Engine::RecyclingScroller> Scroller;
  Engine::Ref<ScoreEventTabItem> HighScoreEventItemTemplate;
  Engine::Ref<ScoreEventTabItem> TotalScoreEventItemTemplate;
  Engine::Ref<LobbyDuelJourneyView> DuelJourneyEventItemTemplate;
  Engine::Ref<RankingChallengeEventTabItem> RankingChallengeEventItemTemplate;
  Engine::Ref<EventsTabHeaderItem> HeaderItemTemplate;

 private:
  Engine::CellView* TemplateFor(const EventsTabCellData& row) const;
  void AddDuelJourneyRow(std::vector<std::shared_ptr<EventsTabCellData>>& rows);
  static void AddHeaders(std::vector<std::shared_ptr<EventsTabCellData>>& rows, bool anyActive);
  void ReloadList();

  std::vector<std::shared_ptr<EventsTabCellData>> cellData_;
  std::uint64_t renderGeneration_ = 0;
};

}  // namespace Vevidu::Game
