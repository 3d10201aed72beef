#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/achievements/screens/AchievementUICellData.h"

namespace Engine {
class CellView;
class Node;
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Game {

class AchievementHeader;
class AchievementUI;
class AchievementUIDailyContainer;
class AchievementUIDailyTaskContainer;
class SeasonalAchievementListItem;
class SeasonalAchievementUI;

// The scrolling list of the active achievements, best first: each row shows
// its progress, the rewards of its goal and its state, claims a reached goal
// and leads to where progress is made. Above them, when they exist, the
// seasonal track, the daily goals and the daily tasks, then a header. One
// claim sequence and one action at a time. The achievements tab and the
// achievements dialog host it.
class AchievementsUI : public Engine::Component, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(AchievementsUI)
  ENGINE_REFS(Engine::Component, Scroller, AchievementUITemplate, AchievementDailyUITemplate, AchievementsHeader,
              SeasonalAchievementListItem, AchievementDailyTaskUITemplate, DooberXpTo)
 public:
  using AchievementClaimed = std::function<Engine::Task<void>()>;

  Engine::Ref<Engine::RecyclingScroller> Scroller;
  Engine::Ref<AchievementUI> AchievementUITemplate;
  Engine::Ref<AchievementUIDailyContainer> AchievementDailyUITemplate;
  Engine::Ref<AchievementHeader> AchievementsHeader;
  Engine::Ref<Game::SeasonalAchievementListItem> SeasonalAchievementListItem;
  Engine::Ref<AchievementUIDailyTaskContainer> AchievementDailyTaskUITemplate;
  // Where the rewards of a claim fly to.
  Engine::Ref<Engine::Node> DooberXpTo;
  // Awaited at the end of every claim sequence when set.
  AchievementClaimed OnAchievementClaimed;

  virtual void Setup();
  virtual void UpdateUI();
  void ScrollToTop();

  void OnAchievementClaim(AchievementUI& row);
  void OnSeasonalAchievementClaim(SeasonalAchievementUI& track);
  void OnAchievementAction(const std::string& actionKey);
  Engine::Task<void> PlayClaimSequence(Engine::Ref<AchievementUI> row);
  Engine::Task<void> BeginSeasonalAchievementClaim();
  Engine::Task<void> OnAchievementActionAsync(std::string actionKey);
  Engine::Task<void> BeginWatchRv();
  Engine::Task<void> PlayMatch();
  Engine::Task<void> PlayDaily();
  Engine::Task<void> HandleActionLexora();
  void GoToTilesTab();
  void GoToEventsTab();

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  const std::vector<std::shared_ptr<AchievementUICellData>>& CellData() const { return _cellData; }
  bool PlayingSequence() const { return playingSequence; }

  // Claimable first; then open before complete; then the least left to do; then the content's order.
  static bool ComesBefore(const game::EntityTemplate& a, const game::EntityTemplate& b);

 private:
  Engine::CellView* TemplateFor(const AchievementUICellData& row) const;

  bool playingSequence = false;
  bool doingAction = false;
  std::vector<std::shared_ptr<AchievementUICellData>> _cellData;
};

}  // namespace Vevidu::Game
