/*
 * Fills the gallery by cloning one row per entry of the tuned world sequence. A row's state comes
 * from the player's record of completed worlds, and its progress from the TaskManager's count of
 * finished tasks in the world's group. The current world gets a live preview and the others a
 * still picture. Both load without being awaited, so Setup returns before they are in place.
 */
#include "features/achievements/decoration/DecorationWorldListView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/view/AssetAddress.h"
#include "engine/fx/GrayscaleEffect.h"
#include "engine/scene/Node.h"
#include "features/achievements/decoration/DecorationWorldListItemView.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/achievements/decoration/TaskWorldView.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Once the picture is placed, greyed while the world is locked.
Engine::Task<void> PlaceGalleryImage(Engine::Ref<Engine::Node> holder, Common::AssetAddress address, bool locked) {
  // The address is taken by value because it then lives in the coroutine's frame, so the pointer
  // handed to SetImage stays valid across the await.
  UIManager* manager = UIManager::Installed();
  if (manager == nullptr || !holder) co_return;
  Engine::Node* placed = co_await manager->SetImage(*holder, &address);
  if (placed == nullptr) co_return;
  // Locking shows only on a picture that has a GrayscaleEffect; one without it keeps its colours.
  if (auto* grey = placed->GetComponent<Engine::GrayscaleEffect>()) grey->SetEnabled(locked);
}

}  // namespace

void DecorationWorldListView::Setup() {
  Player* player = GameState::Player();
  const TaskManager* tasks = TaskManager::Installed();
  // Needs the player, an installed TaskManager and the row template; without one of them the list
  // stays untouched. Each call adds a full set of rows and removes none, so call it once per list.
  if (player == nullptr || tasks == nullptr || !listItemViewTemplate) return;
  Engine::Node& templateNode = listItemViewTemplate->GetNode();
  const auto& completedWorlds = player->Record().completed_decoration_worlds();
  const auto& sequence = player->Tuning().decoration_world_sequence();
  for (int i = 0; i < sequence.size(); ++i) {
    const auto& entry = sequence.Get(i);
    const game::EntityTemplate* world = player->GetEntityTemplateById(entry.task_world_etid());
    const std::string group = world != nullptr ? world->components().task_world().task_group_id() : "";
    const std::vector<std::int32_t> all = tasks->GetAllTasksInGroup(group);
    const auto done = std::count_if(all.begin(), all.end(), [&](std::int32_t id) { return tasks->IsTaskComplete(id); });

    Engine::Node& rowNode = Engine::Node::Clone(templateNode, templateNode.Parent());
    rowNode.SetActive(true);
    auto* row = rowNode.GetComponent<DecorationWorldListItemView>();
    const bool isCompleted =
        std::find(completedWorlds.begin(), completedWorlds.end(), entry.task_world_etid()) != completedWorlds.end();
    // Worlds are expected to be finished in sequence order, so the number completed is also the
    // index of the next one. With two completed, rows 0 and 1 are completed, row 2 is current and
    // row 3 onwards is locked.
    const bool isCurrent = !isCompleted && completedWorlds.size() == i;
    if (isCurrent) {
      if (row->stateSwitch) row->stateSwitch->SetState("active");
      if (row->taskWorldPreview) {
        Common::TaskExtensions::WrapErrors(row->taskWorldPreview->SetupPreview(entry.task_world_etid(), false));
      }
    } else {
      if (row->stateSwitch) row->stateSwitch->SetState(isCompleted ? "completed" : "locked");
      Common::TaskExtensions::WrapErrors(PlaceGalleryImage(
          row->completedImage, Common::AssetAddress::FromRecord(entry.completed_gallery_image()), !isCompleted));
    }
    if (row->progressBar && row->progressBar->Parent() != nullptr) {
      auto& bar = row->progressBar->Rect();
      const float width = row->progressBar->Parent()->Rect().GetRect().width;
      // The bar takes its share of the parent's width: 3 of 4 tasks done under a parent 200 wide
      // gives 150. A world with no tasks gets 0 instead of a division by zero.
      const float share = all.empty() ? 0.0f : static_cast<float>(done) / static_cast<float>(all.size());
      bar.SetSizeDelta({width * share, bar.SizeDelta().y});
    }
    if (row->progressLabel) row->progressLabel->SetText(std::to_string(done) + "/" + std::to_string(all.size()));
  }
  templateNode.SetActive(false);
}

}  // namespace Vevidu::Game
