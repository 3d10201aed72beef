/*
 * Shows one emblem in a grid cell and hands its click to the containing dialog, which holds the
 * choice and calls Select or Deselect back.
 */
#include "features/teams/TeamEmblemOptionCell.h"

#include <vector>

#include "common/TaskExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/teams/TeamEmblemSelectionDialog.h"

namespace Vevidu::Game {

void TeamEmblemOptionCell::OnNewDataReceived() {
  const TeamEmblemOptionCellData* option = Option();
  if (option == nullptr) return;
  // IsSelected also records this cell as the dialog's active one, so the question has a side
  // effect.
  if (option->ContainingDialog != nullptr && option->ContainingDialog->IsSelected(*this)) {
    Select();
  } else {
    // Needed when a cell that looked selected receives another emblem's data.
    Deselect();
  }
  Engine::Image* holder = ImageContainer.Get();
  if (holder == nullptr) return;
  // The emblem is loaded as a child of the holder, so the holder's own image is switched off and
  // earlier children are destroyed first.
  holder->SetEnabled(false);
  const std::vector<Engine::Node*> shown = holder->GetNode().Children();
  for (Engine::Node* child : shown) Engine::Object::Destroy(child);
  Common::TaskExtensions::WrapErrors(Common::UIUtils::LoadEmblem(option->Option, &holder->GetNode()));
}

void TeamEmblemOptionCell::OnClick() {
  const TeamEmblemOptionCellData* option = Option();
  if (option != nullptr && option->ContainingDialog != nullptr) option->ContainingDialog->OnOptionClicked(*this);
}

void TeamEmblemOptionCell::Select() {
  if (SelectedState) SelectedState->SetActive(true);
}

void TeamEmblemOptionCell::Deselect() {
  if (SelectedState) SelectedState->SetActive(false);
}

}  // namespace Vevidu::Game
