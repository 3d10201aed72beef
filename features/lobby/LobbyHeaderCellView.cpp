/*
 * Writes the row's header text to its label, when both exist.
 */
#include "features/lobby/LobbyHeaderCellView.h"

#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void LobbyHeaderCellView::Render() {
  if (data != nullptr && headerLabel) headerLabel->SetText(data->text);
}

}  // namespace Vevidu::Game
