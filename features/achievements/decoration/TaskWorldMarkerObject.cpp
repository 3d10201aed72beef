/*
 * Ties a marker to its task id and sets its indicator from the installed TaskManager's answer;
 * with no manager installed the indicator is hidden.
 */
#include "features/achievements/decoration/TaskWorldMarkerObject.h"

#include "engine/scene/Node.h"
#include "features/achievements/decoration/TaskManager.h"

namespace Vevidu::Game {

void TaskWorldMarkerObject::Setup(std::int32_t taskEtid) {
  taskEtid_ = taskEtid;
  UpdateUI();
}

void TaskWorldMarkerObject::UpdateUI() {
  const TaskManager* tasks = TaskManager::Installed();
  if (canCompleteIndicator) canCompleteIndicator->SetActive(tasks != nullptr && tasks->CanTaskBeCompleted(taskEtid_));
}

}  // namespace Vevidu::Game
