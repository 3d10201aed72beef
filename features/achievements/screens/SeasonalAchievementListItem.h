#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "features/achievements/screens/AchievementUICellData.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class SeasonalAchievementUI;

// The seasonal row of the achievements list: the season's own track, made
// once from its list asset and redrawn on every later set-up; its claim is
// the list's.
class SeasonalAchievementListItem : public BaseScrollerCellView<AchievementUICellData> {
  ENGINE_COMPONENT(SeasonalAchievementListItem)
  ENGINE_REFS(BaseScrollerCellView<AchievementUICellData>, instance)
 public:
  Engine::Ref<SeasonalAchievementUI> instance;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void CreateAsset(const game::EntityTemplate& et);
  Engine::Node* ClaimDooberFrom() const;
};

}  // namespace Vevidu::Game
