/*
 * Lets the player pick an emblem and answers through a promise. Display passes the promise in the
 * parameters, Show takes it over and fills the grid, and clicks move the choice between cells. OK
 * or Close then completes it, and whichever comes first empties _Promise, so it is completed once.
 */
#include "features/teams/TeamEmblemSelectionDialog.h"

#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/TeamEmblemOptionCell.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/ScrollingGridView.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<std::string> TeamEmblemSelectionDialog::Display(std::string currentSelection) {
  auto parameters = std::make_shared<TeamEmblemSelectionDialogParams>();
  parameters->CurrentSelection = std::move(currentSelection);
  parameters->Promise = std::make_shared<Engine::Promise<std::string>>();
  // Taken before the parameters are moved into ShowDialog.
  Engine::Task<std::string> chosen = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(std::move(parameters));
  } else {
    // Without a UI manager no dialog can answer, so the caller gets its own selection back at
    // once.
    parameters->Promise->SetResult(parameters->CurrentSelection);
  }
  return chosen;
}

void TeamEmblemSelectionDialog::Show() {
  const auto* parameters = dynamic_cast<const TeamEmblemSelectionDialogParams*>(BaseParameters().get());
  if (parameters == nullptr) return;
  _Promise = parameters->Promise;
  _originalSelection = parameters->CurrentSelection;
  // Set before Populate, because the cells ask IsSelected as they receive their data.
  _currentSelection = parameters->CurrentSelection;
  std::vector<std::shared_ptr<GridCellData>> cells;
  if (const auto* teams = dynamic_cast<GameTeamManager*>(ServiceLocator::Teams())) {
    for (const std::string& option : teams->EmblemOptions()) {
      auto cell = std::make_shared<TeamEmblemOptionCellData>();
      cell->Option = option;
      cell->ContainingDialog = this;
      cells.push_back(std::move(cell));
    }
  }
  if (!EmblemOptions) return;
  EmblemOptions->Init();
  EmblemOptions->Populate(cells);
}

bool TeamEmblemSelectionDialog::IsSelected(TeamEmblemOptionCell& cell) {
  const TeamEmblemOptionCellData* option = cell.Option();
  if (option == nullptr || option->Option != _currentSelection) return false;
  _currentlyActiveCell = cell;
  return true;
}

void TeamEmblemSelectionDialog::OnOptionClicked(TeamEmblemOptionCell& cell) {
  const TeamEmblemOptionCellData* option = cell.Option();
  if (option == nullptr || option->Option == _currentSelection) return;
  // The reference may be empty, for instance when no cell has matched the choice yet.
  if (TeamEmblemOptionCell* active = _currentlyActiveCell.Get()) active->Deselect();
  _currentlyActiveCell = cell;
  _currentSelection = option->Option;
  cell.Select();
}

void TeamEmblemSelectionDialog::OnOkClicked() {
  // The promise is taken before Close, which would otherwise answer the original. Opened with
  // emblem_comet and switched to emblem_anchor, OK answers emblem_anchor and a plain Close
  // emblem_comet.
  if (auto promise = std::exchange(_Promise, nullptr)) promise->SetResult(_currentSelection);
  Close();
}

void TeamEmblemSelectionDialog::Close() {
  BaseDialog::Close();
  if (auto promise = std::exchange(_Promise, nullptr)) promise->SetResult(_originalSelection);
}

}  // namespace Vevidu::Game
