#pragma once

#include "features/achievements/screens/AchievementUICellData.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Vevidu::Game {

// The section header above the achievement rows.
class AchievementHeader : public BaseScrollerCellView<AchievementUICellData> {
  ENGINE_COMPONENT(AchievementHeader)
};

}  // namespace Vevidu::Game
