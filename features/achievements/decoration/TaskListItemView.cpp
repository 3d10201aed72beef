/*
 * Fills one task row from the task's template and the TaskManager's view of its progress. Setup
 * can run again on the same row for another task: it clears the old tabs and sets the state anew.
 * A tap is only passed on through OnClicked; the list that owns the row decides what it does.
 */
#include "features/achievements/decoration/TaskListItemView.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/view/AssetAddress.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/achievements/decoration/TaskCost.h"
#include "features/achievements/decoration/TaskManager.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void TaskListItemView::Setup(std::int32_t taskEtid) {
  // Stored before the checks, so TaskEtid() names the requested task even when the rest of the
  // setup stops early.
  taskEtid_ = taskEtid;
  const TaskManager* tasks = TaskManager::Installed();
  Player* player = GameState::Player();
  const game::EntityTemplate* et = tasks != nullptr ? tasks->GetTask(taskEtid) : nullptr;
  // A task found here also proves that the manager exists, which the unguarded calls on tasks
  // below rely on.
  if (et == nullptr || player == nullptr) return;
  const game::TaskComponent& task = et->components().task();
  UIManager* manager = UIManager::Installed();
  if (manager != nullptr && taskIcon) {
    const auto icon = Common::AssetAddress::FromRecord(task.presentation().icon_asset());
    Common::TaskExtensions::WrapErrors(manager->SetImage(*taskIcon, &icon));
  }
  for (const auto& item : task.required_items()) {
    // The row has space for one cost, so the first resource item is shown and the loop ends. Items
    // that are not resources are passed over, as they are not charged either.
    if (!IsResourceItem(*player, item.item_etid())) continue;
    if (costLabel) costLabel->SetText(std::to_string(GetScaledAmount(*player, item)));
    if (manager != nullptr && costIcon)
      Common::TaskExtensions::WrapErrors(manager->SetIcon(*costIcon, item.item_etid()));
    break;
  }
  if (tabContainer) {
    for (Engine::Node* child : tabContainer->Children()) {
      // The template may sit in the container itself and must survive, since the new tabs are
      // cloned from it.
      if (!tabTemplate || child != &tabTemplate->GetNode()) Engine::Object::Destroy(child);
    }
  }
  if (tabTemplate) tabTemplate->GetNode().SetActive(false);
  const std::int32_t prev = tasks->CountPrevChainDepth(taskEtid);
  const std::int32_t next = tasks->CountNextChainDepth(taskEtid);
  const bool completed = tasks->IsTaskComplete(taskEtid);
  // The last task of a finished chain stops here, after the old tabs are gone, so such a row shows
  // none.
  if (next == 0 && completed) {
    if (stateSwitch) stateSwitch->SetState("completed");
    return;
  }
  // An active task that CompleteTaskCommand would refuse, for example for lack of items, also
  // shows as locked.
  const bool completable = tasks->CanTaskBeCompleted(taskEtid);
  if (stateSwitch) stateSwitch->SetState(completable ? "active" : "locked");
  if (costButton) costButton->SetInteractable(completable);
  if (!tabTemplate || !tabContainer) return;
  // One tab for each step of the longest path through this task. With one task before it and one
  // after, an open task gets three tabs: the first complete, the other two empty.
  for (std::int32_t j = 0; j < prev + next + 1; ++j) {
    Engine::Node& tab = Engine::Node::Clone(tabTemplate->GetNode(), tabContainer.Get());
    tab.SetName("Tab" + std::to_string(j));
    tab.SetActive(true);
    if (auto* look = tab.GetComponent<StateSwitch>()) look->SetState(j < prev || completed ? "complete" : "empty");
  }
}

void TaskListItemView::OnClick() {
  if (OnClicked) OnClicked(*this);
}

}  // namespace Vevidu::Game
