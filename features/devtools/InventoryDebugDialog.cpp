/*
 * Lists the content's resource templates, one row each, and leaves amounts and edits to the rows.
 * Display hands out a task that Close completes with true, after the base class has closed.
 */
#include "features/devtools/InventoryDebugDialog.h"

#include <vector>

#include "common/hub/GameState.h"
#include "features/devtools/InventoryDebugItem.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/ScrollingListView.h"

namespace Vevidu::Game {

Engine::Task<bool> InventoryDebugDialog::Display() {
  auto parameters = std::make_shared<InventoryDebugDialogParams>();
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return answer;
}

void InventoryDebugDialog::Show() {
  std::vector<std::shared_ptr<ListCellData>> cells;
  // Without a player the list is still populated, with no cells, which replaces whatever it was
  // given before.
  if (Player* player = GameState::Player()) {
    for (const game::EntityTemplate* et : player->GetEntityTemplatesByTag(game::Resource, false)) {
      auto cell = std::make_shared<InventoryDebugItemData>();
      cell->ResourceEtid = et->entity_template_id();
      // The cell borrows the template and does not own it, so the template must outlive the cell.
      cell->ResourceEt = et;
      cells.push_back(cell);
    }
  }
  if (!ScrollView) return;
  ScrollView->Init();
  ScrollView->Populate(cells);
}

void InventoryDebugDialog::Close() {
  auto parameters = std::dynamic_pointer_cast<InventoryDebugDialogParams>(BaseParameters());
  BaseDialog::Close();
  if (parameters != nullptr) parameters->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
