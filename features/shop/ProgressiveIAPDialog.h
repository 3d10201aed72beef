#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/shop/tuning_offers.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ProgressiveIAPListItem;
class ProgressiveIAPRewardItem;
class TextLabel;

class ProgressiveIAPDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/ProgressiveIAPDialog";

  explicit ProgressiveIAPDialogParams(Engine::Promise<bool> promise) : promise(std::move(promise)) {
    AssetName = Asset;
  }

  Engine::Promise<bool> promise;
};

// The progressive offer's ladder: the current step and the two after it,
// the claim button on the current one, and the time left of the window. A
// claim runs the step's unlock (free, a video or a store purchase), moves
// the player up one step and slides the rows up. Taps on the claim button
// while a claim runs are ignored, so one tap claims one step. It closes at
// the window's end and after the last step, and always answers true.
class ProgressiveIAPDialog : public BaseDialog {
  ENGINE_COMPONENT(ProgressiveIAPDialog)
  ENGINE_REFS(BaseDialog, itemTemplate, listItemContainers, claimedRewardItems, claimedRewardItemContainers, timerText,
              listItems)
 public:
  static constexpr const char* AutoPromptTimerKey = "progressive_iap_prompt";
  static constexpr const char* Location = "progressive_iap";
  static constexpr double AutoPromptHours = 12;
  static constexpr int RowCount = 3;

  static Engine::Task<bool> Display(bool automatic);
  static bool ShouldAutoShow();
  // The store product's goods for a paid step, else the step's own rewards.
  static std::vector<game::Grant> GetRewards(const game::ProgressiveIapItem& itemConfig);

  void Show() override;
  void Close() override;
  void Setup();
  void SetupItem(const game::ProgressiveIapItem& itemConfig, ProgressiveIAPListItem& listItem,
                 Engine::Node& itemContainer, int listIndex);
  void OnButtonClicked();
  Engine::Task<void> BeginClaimNextRewards();
  Engine::Task<void> PlayClaimAnimation(std::vector<game::Grant> rewards, int claimedIndex);
  Engine::Task<void> PlayRewardAnimation(ProgressiveIAPRewardItem& rewardItem, int delayMs);
  void OnTestClicked();
  Engine::Task<void> TestClaimAniamtion();
  bool IsClaiming() const { return isClaiming_; }

  Engine::Ref<ProgressiveIAPListItem> itemTemplate;
  std::vector<Engine::Ref<Engine::Node>> listItemContainers;
  std::vector<Engine::Ref<ProgressiveIAPRewardItem>> claimedRewardItems;
  std::vector<Engine::Ref<Engine::Node>> claimedRewardItemContainers;
  std::vector<Engine::Ref<TextLabel>> timerText;
  std::vector<Engine::Ref<ProgressiveIAPListItem>> listItems;

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Engine::Task<bool> Unlock(const game::ProgressiveIapItem& step, const std::string& type);

  std::shared_ptr<ProgressiveIAPDialogParams> parameters_;
  Common::DateTime endsAt_;
  bool initialized_ = false;
  bool isClaiming_ = false;
  // A claim's video, command and animation outlast a dialog the player closes meanwhile.
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
