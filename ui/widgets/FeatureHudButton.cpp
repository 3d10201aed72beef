/*
 * Runs OnSelected alone when it is set; otherwise starts the placeholder dialog inside the error
 * wrapper.
 */
#include "ui/widgets/FeatureHudButton.h"

#include "common/TaskExtensions.h"
#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {

void FeatureHudButton::OnClicked() {
  if (OnSelected) {
    OnSelected();
    return;
  }
  Common::TaskExtensions::WrapErrors(AlertDialog::ComingSoon(PlaceholderName));
}

}  // namespace Vevidu::Game
