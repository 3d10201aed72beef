/*
 * Fills the match end's daily goals in one pass, pairing goal group i with view i and using only
 * the first active achievement of each group. The container is hidden up front and comes back only
 * if a view was filled, so an early return leaves it hidden.
 */
#include "match/screen/MatchEndDailyGoalsPanel.h"

#include <array>
#include <cstdint>

#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/IDailyGoals.h"
#include "match/screen/MatchEndDailyGoalView.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

void MatchEndDailyGoalsPanel::Setup(Engine::CanvasGroup* dailyGoalsContainer) {
  if (dailyGoalsContainer != nullptr) dailyGoalsContainer->GetNode().SetActive(false);
  Player* player = GameState::Player();
  IDailyGoals* goals = dailyGoals != nullptr ? dailyGoals : IDailyGoals::Installed();
  if (goals == nullptr || player == nullptr || !Feature::IsUnlocked(KnownETs::FeatureDailyGoals)) return;
  constexpr std::array<std::int32_t, 2> groups = {KnownETs::AchievementGroupDaily, KnownETs::AchievementGroupDaily2};
  bool shown = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::vector<std::int32_t> active = goals->ActiveAchievementEtids(groups[i]);
    // Fewer views than groups is allowed: with one view, index 1 gives null and the second group
    // is skipped.
    MatchEndDailyGoalView* view = i < dailyGoalViews.size() ? dailyGoalViews[i].Get() : nullptr;
    if (active.empty() || view == nullptr) continue;
    const game::EntityTemplate* achievement = player->GetEntityTemplateById(active.front());
    // An unknown template or a completed goal hides just this view; the other group is still
    // tried.
    if (achievement == nullptr || goals->IsAchievementComplete(*achievement)) {
      view->GetNode().SetActive(false);
      continue;
    }
    view->GetNode().SetActive(true);
    view->SetAchievement(*achievement);
    shown = true;
  }
  if (shown && dailyGoalsContainer != nullptr) {
    dailyGoalsContainer->alpha = 0;
    dailyGoalsContainer->GetNode().SetActive(true);
  }
}

}  // namespace Vevidu::Game
