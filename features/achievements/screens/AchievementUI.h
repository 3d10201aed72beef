#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/achievements/screens/AchievementUICellData.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class AchievementUIRewardItem;
class TextLabel;

// One achievement of the list: its name, description, progress towards the
// current goal, the goal's rewards, its state and, while the goal is open,
// the button to where progress is made.
class AchievementUI : public BaseScrollerCellView<AchievementUICellData> {
  ENGINE_COMPONENT(AchievementUI)
  ENGINE_REFS(BaseScrollerCellView<AchievementUICellData>, iconImage, nameText, descriptionText, progressText,
              progressBar, completeStateObjs, incompleteStateObjs, claimStateObjs, normalStateObjs, rewardItems,
              actionButtonText, actionButton, playActionButton, rvActionButton, rvAmountText, dooberFrom)
 public:
  Engine::Ref<Engine::Image> iconImage;
  Engine::Ref<TextLabel> nameText;
  Engine::Ref<TextLabel> descriptionText;
  Engine::Ref<TextLabel> progressText;
  Engine::Ref<Engine::Image> progressBar;
  std::vector<Engine::Ref<Engine::Node>> completeStateObjs;
  std::vector<Engine::Ref<Engine::Node>> incompleteStateObjs;
  std::vector<Engine::Ref<Engine::Node>> claimStateObjs;
  std::vector<Engine::Ref<Engine::Node>> normalStateObjs;
  std::vector<Engine::Ref<AchievementUIRewardItem>> rewardItems;
  Engine::Ref<TextLabel> actionButtonText;
  Engine::Ref<Engine::Node> actionButton;
  Engine::Ref<Engine::Node> playActionButton;
  Engine::Ref<Engine::Node> rvActionButton;
  Engine::Ref<TextLabel> rvAmountText;
  Engine::Ref<Engine::Node> dooberFrom;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  // Claims the current goal and flies its rewards to `toTransform`.
  virtual Engine::Task<void> BeginClaim(Engine::Node* toTransform);
  void OnClaimClicked();
  void OnActionButtonClicked();
  void SetProgressBarWidth(float fill);
  void ToggleRewardVisibility(bool visible);
  void SetupRewardItems(const std::vector<game::Grant>& rewards);
  void SetupClickActionButton();

  bool Claiming() const { return _claiming; }

 protected:
  bool _claiming = false;
};

}  // namespace Vevidu::Game
