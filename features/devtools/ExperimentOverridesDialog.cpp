/*
 * Gathers the player's stored override, two remote values and a device restriction for each known
 * experiment key, and shows one row per key. The rows point back to the dialog and edit Overrides
 * and DidChange directly. Closing unchanged completes the task that Display handed out; closing
 * after a change sends the whole override map as one command and then restarts the app shell.
 */
#include "features/devtools/ExperimentOverridesDialog.h"

#include <algorithm>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "features/devtools/DevToolsReach.h"
#include "features/devtools/ExperimentOverrideItem.h"
#include "player/Player.h"
#include "player/commands/SetExperimentOverridesCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IMainGame.h"
#include "player/rules/ExperimentManager.h"
#include "ui/core/UIManager.h"
#include "ui/loading/IAppShell.h"
#include "ui/widgets/ScrollingListView.h"

namespace Vevidu::Game {

Engine::Task<bool> ExperimentOverridesDialog::Display() {
  auto parameters = std::make_shared<ExperimentOverridesDialogParams>();
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return answer;
}

void ExperimentOverridesDialog::Show() {
  DidChange = false;
  std::vector<std::string> keys = ExperimentManager::GetAllExperimentNames();
  // Sorting through reverse iterators leaves the keys in descending order: a, c, b becomes c, b,
  // a.
  std::sort(keys.rbegin(), keys.rend());
  Player* player = GameState::Player();
  // Null without a player or with another manager type; each key then counts as unrestricted.
  auto* experiments = player != nullptr ? dynamic_cast<ExperimentManager*>(player->Experiments()) : nullptr;
  const DevToolsReach& reach = DevToolsReach::Get();
  std::vector<std::shared_ptr<ListCellData>> cells;
  for (const std::string& key : keys) {
    if (player != nullptr) {
      const auto& overrides = player->Record().experiment_overrides();
      if (const auto found = overrides.find(key); found != overrides.end()) Overrides[key] = found->second;
    }
    KestrowState[key] = reach.KestrowInt ? reach.KestrowInt(key, 0) : 0;
    FirebaseState[key] = reach.FirebaseInt ? reach.FirebaseInt(key, 0) : 0;
    DeviceRestricted[key] = experiments != nullptr && experiments->IsExperimentDisabledByDeviceRestriction(key);
    auto cell = std::make_shared<ExperimentOverrideItemData>();
    cell->ExperimentName = key;
    // A plain pointer that owns nothing, so the dialog must outlive the use of its cells.
    cell->ContainingDialog = this;
    cells.push_back(cell);
  }
  if (!View) return;
  View->Init();
  View->Populate(cells);
}

void ExperimentOverridesDialog::OnClearClick() {
  // Saving the emptied map removes the overrides at once, without waiting for the dialog to be
  // closed.
  Overrides.clear();
  DidChange = true;
  Common::TaskExtensions::WrapErrors(Save());
}

void ExperimentOverridesDialog::OnCloseCLicked() {
  if (DidChange) {
    Common::TaskExtensions::WrapErrors(Save());
    return;
  }
  Close();
}

Engine::Task<void> ExperimentOverridesDialog::Save() {
  // The restart must stay behind this await, so that it begins only after the enqueued command's
  // task has completed.
  co_await game::Enqueue(SetExperimentOverridesCommand::Create(Overrides));
  if (auto* shell = dynamic_cast<IAppShell*>(ServiceLocator::MainGame())) shell->Restart();
}

void ExperimentOverridesDialog::Close() {
  // Taken before the base class closes, so the promise stays alive until it is completed below.
  auto parameters = std::dynamic_pointer_cast<ExperimentOverridesDialogParams>(BaseParameters());
  BaseDialog::Close();
  if (parameters != nullptr) parameters->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
