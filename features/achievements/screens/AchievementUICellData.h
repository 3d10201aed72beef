#pragma once

#include <functional>
#include <string>

#include "game/templates/content.pb.h"
#include "ui/widgets/BaseScrollerCellData.h"

namespace Vevidu::Game {

class AchievementUI;
class SeasonalAchievementUI;

// One row of the achievements list: its kind, its achievement and the list's handlers.
struct AchievementUICellData : BaseScrollerCellData {
  enum class CellType {
    Achievement = 0,
    DailyContainer = 1,
    AchievementsHeader = 2,
    SeasonalAchievement = 3,
    DailyTasks = 4
  };

  const game::EntityTemplate* EntityTemplate = nullptr;
  std::function<void(AchievementUI&)> OnClaim;
  // The seasonal row's claim.
  std::function<void(SeasonalAchievementUI&)> OnSeasonalClaim;
  std::function<void(const std::string& actionKey)> OnClickAction;
  CellType Type = CellType::Achievement;
};

}  // namespace Vevidu::Game
