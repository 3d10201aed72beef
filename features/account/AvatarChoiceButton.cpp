/*
 * Turns a click on one picker entry into a selection on its screen, finding the option by position
 * and ignoring a click whose screen or position is not valid.
 */
#include "features/account/AvatarChoiceButton.h"

#include <cstddef>

#include "engine/scene/Node.h"
#include "features/account/CreateAccountScreenView.h"

namespace Vevidu::Game {

void AvatarChoiceButton::SetSelected(bool selected) {
  if (SelectedFrame) SelectedFrame->SetActive(selected);
}

void AvatarChoiceButton::OnClicked() {
  if (!Screen) return;
  const auto& options = Screen->AvatarOptions();
  if (Index < 0 || static_cast<std::size_t>(Index) >= options.size()) return;
  Screen->OnPlayerProfileSelected(options[static_cast<std::size_t>(Index)]);
}

}  // namespace Vevidu::Game
