/*
 * Reduces a world's tasks to one row per chain and passes taps on to the TaskManager. Setup picks
 * each chain's task, sorts the picks and fills the row views by position, cloning the template
 * only when there are too few. A row's click handler leads back to OnItemClicked, which starts the
 * completion without waiting for it.
 */
#include "features/achievements/decoration/TaskListView.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "engine/scene/Node.h"
#include "features/achievements/decoration/TaskListItemView.h"
#include "features/achievements/decoration/TaskManager.h"

namespace Vevidu::Game {

void TaskListView::Setup(const std::string& taskGroupId) {
  const TaskManager* tasks = TaskManager::Installed();
  if (tasks == nullptr || !itemViewTemplate) return;
  std::vector<std::int32_t> remaining = tasks->GetAllTasksInGroup(taskGroupId);
  std::vector<std::int32_t> rows;
  while (!remaining.empty()) {
    const std::int32_t first = remaining.front();
    const std::vector<std::int32_t> chain = tasks->GetTaskChain(first);
    // The task itself is removed even if its chain does not contain it, so each pass shrinks the
    // list and the loop ends.
    std::erase_if(remaining, [&](std::int32_t id) {
      return id == first || std::find(chain.begin(), chain.end(), id) != chain.end();
    });
    const auto open =
        std::find_if(chain.begin(), chain.end(), [&](std::int32_t id) { return !tasks->IsTaskComplete(id); });
    // With tasks 1, 2 and 3 in a chain and only 1 done, the row shows 2; once all are done it
    // shows 3. A chain holds at least one id, so back() is valid.
    rows.push_back(open != chain.end() ? *open : chain.back());
  }
  const auto order = [&](std::int32_t id) {
    return tasks->GetTask(id)->components().task().presentation().display_order();
  };
  // The stable sort keeps tasks with equal display order in the order their chains were found.
  std::stable_sort(rows.begin(), rows.end(), [&](std::int32_t a, std::int32_t b) { return order(a) < order(b); });
  Engine::Node& templateNode = itemViewTemplate->GetNode();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Instances grow by one at a time, so after this step index k exists.
    if (k == itemViewInstances_.size()) {
      Engine::Node& row = Engine::Node::Clone(templateNode, templateNode.Parent());
      row.SetName("Task" + std::to_string(k));
      itemViewInstances_.push_back(*row.GetComponent<TaskListItemView>());
    }
    auto& row = itemViewInstances_[k];
    if (!row) continue;
    row->Setup(rows[k]);
    row->GetNode().SetActive(true);
    // The handler holds a Ref and tests it, so a tap does not rely on a bare pointer to the list.
    row->OnClicked = [self = Engine::Ref<TaskListView>(*this)](TaskListItemView& item) {
      if (self) self->OnItemClicked(item);
    };
  }
  templateNode.SetActive(false);
}

void TaskListView::OnItemClicked(TaskListItemView& item) {
  TaskManager* tasks = TaskManager::Installed();
  // Asked again at the tap, because the row's look dates from the last Setup and the player's
  // items may have changed since.
  if (DisableCompletingTasks || tasks == nullptr || !tasks->CanTaskBeCompleted(item.TaskEtid())) return;
  Common::TaskExtensions::WrapErrors(tasks->CompleteTask(item.TaskEtid(), false));
}

}  // namespace Vevidu::Game
