#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace game {
class DailyBonusRvLadder;
class DailyBonusRvLadderPersistentState;
class Grant;
}  // namespace game

namespace Vevidu::Game {

class DailyBonusRvLadderDialogParams;
class DailyBonusRvLadderItem;
class TextLabel;

// The video ladder: the free reward with its cooldown timer, and the steps,
// each claimed by watching one rewarded video, with the time until the run
// starts again. Each claim waits for the command's result before the views
// refresh; the state is read afresh at every refresh, on the game clock.
class DailyBonusRvLadderDialog : public BaseDialog {
  ENGINE_COMPONENT(DailyBonusRvLadderDialog)
  ENGINE_REFS(BaseDialog, freeItem, freeItemTimer, rvLadderTimer, rvLadderTimerContainer, itemTemplate, itemContainer,
              rvLadderItems)
 public:
  static constexpr const char* VideoSource = "daily_bonus_rv_ladder";

  // Completes with true when the dialog closes.
  static Engine::Task<bool> Display(std::int32_t entityTemplateId);

  Engine::Ref<DailyBonusRvLadderItem> freeItem;
  Engine::Ref<TextLabel> freeItemTimer;
  Engine::Ref<TextLabel> rvLadderTimer;
  Engine::Ref<Engine::Node> rvLadderTimerContainer;
  Engine::Ref<DailyBonusRvLadderItem> itemTemplate;
  Engine::Ref<Engine::Node> itemContainer;
  std::vector<Engine::Ref<DailyBonusRvLadderItem>> rvLadderItems;

  bool isFreeItemOnCooldown = false;
  Common::DateTime freeItemAvailableAt;
  bool isRvLadderOnCooldown = false;
  Common::DateTime rvLadderResetsAt;

  void Show() override;
  void Close() override;

 protected:
  void OnUpdate() override;

 private:
  const game::DailyBonusRvLadder* Config() const;
  const game::DailyBonusRvLadderPersistentState* State() const;
  void SetupRvLadderItems();
  void SetupItem(DailyBonusRvLadderItem& item, const game::Grant& reward);
  void UpdateFreeItem();
  void UpdateRvLadderItems();
  void UpdateFreeItemTimer();
  void UpdateRvLadderTimer();
  void OnItemSelected(std::int32_t index);
  Engine::Task<void> BeginClaim(std::int32_t index);
  Engine::Task<void> ResetLadder();

  std::shared_ptr<DailyBonusRvLadderDialogParams> parameters_;
};

}  // namespace Vevidu::Game
