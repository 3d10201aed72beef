#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Animator;
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class StateSwitch;

// Lists granted resources in one or two rows as a chest opens: the coins
// first, then the rest as given, each flying out of the chest after the one
// before, with an optional button to watch a video for another chest. It
// grants nothing of its own.
class ChestOpenedDialog : public BaseDialog {
  ENGINE_COMPONENT(ChestOpenedDialog)
  ENGINE_REFS(BaseDialog, chestAnimator, rewardItemTemplate, rewardItemContainer, rewardItemContainer2,
              rewardItemAnimFrom, CloseContainer, ButtonLayouts)
 public:
  static constexpr const char* Asset = "UI/Dialogs/ChestOpenedDialog";
  static constexpr const char* OpenSound = "ChestOpen";
  static constexpr int AnimatorDelayMs = 300;
  static constexpr int SoundDelayMs = 500;
  static constexpr float ItemFlySeconds = 0.75F;
  static constexpr float ItemFadeSeconds = 0.5F;
  static constexpr float ItemStaggerSeconds = 0.45F;
  static constexpr int ButtonsDelayMs = 1000;
  static constexpr float ButtonsFadeSeconds = 0.6F;

  class Params : public BaseDialogParams {
   public:
    Params() { AssetName = Asset; }

    std::vector<game::Grant> resourceGrants;
    // Empty: no watch-again button.
    std::function<void()> WatchAgainButtonCallback;
  };

  static std::shared_ptr<Params> Display(std::vector<game::Grant> resourceGrants);
  static std::shared_ptr<Params> DisplayWithWatchAgain(std::vector<game::Grant> resourceGrants,
                                                       std::function<void()> onWatchAgain);
  // Items in the first row for `count` grants; the rest go to the second.
  static std::size_t FirstRowCount(std::size_t count);

  void Show() override;
  void Close() override;
  void OnCloseClicked();
  void OnW2EClicked();

  Engine::Ref<Engine::Animator> chestAnimator;
  Engine::Ref<ChestOpenedRewardItem> rewardItemTemplate;
  Engine::Ref<Engine::Node> rewardItemContainer;
  Engine::Ref<Engine::Node> rewardItemContainer2;
  Engine::Ref<Engine::Node> rewardItemAnimFrom;
  Engine::Ref<Engine::CanvasGroup> CloseContainer;
  // "normal" and "w2e".
  Engine::Ref<StateSwitch> ButtonLayouts;

 protected:
  void OnDestroy() override;

 private:
  // The ad bar stays hidden while the dialog is open.
  BannerSuppression banner_;
  static std::shared_ptr<Params> Show(std::shared_ptr<Params> parameters);
  Params* DialogParams() const;
  void SortGrants();
  ChestOpenedRewardItem* CreateItem(Engine::Node& row);
  Engine::Task<void> BeginAnimationSequence(std::vector<Engine::Ref<ChestOpenedRewardItem>> items);
};

}  // namespace Vevidu::Game
