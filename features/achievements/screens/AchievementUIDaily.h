#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/achievements/screens/AchievementUI.h"

namespace Vevidu::Game {

// One daily goal or daily task: an achievement row with a "new" marker on
// its first showing, a cool-down look while its group offers nothing, and a
// claim that opens a chest unless the view asks for flying rewards instead.
// (The match end's smaller daily goal view in match/screen/ holds the name
// MatchEndDailyGoalView, and one program cannot have two classes of one name.)
class AchievementUIDaily : public AchievementUI {
  ENGINE_COMPONENT(AchievementUIDaily)
  ENGINE_REFS(AchievementUI, cooldownStateObjs, newStateObjs)
 public:
  std::vector<Engine::Ref<Engine::Node>> cooldownStateObjs;
  std::vector<Engine::Ref<Engine::Node>> newStateObjs;
  // Set: a claim flies its rewards as an achievement row does; clear: it shows a wooden chest.
  bool skipChestReward = false;

  void SetAchievement(std::shared_ptr<AchievementUICellData> cellData);
  void SetCooldown();
  void OnMatchEndClaimClicked();
  Engine::Task<void> BeginClaim(Engine::Node* toTransform) override;
};

}  // namespace Vevidu::Game
