/*
 * Opens the temple help page and, when it closes, completes the waiting caller through the shared
 * parameter helpers.
 */
#include "features/rewards/temple/TempleTutorialDialog.h"

#include "features/rewards/temple/TempleDialogParams.h"

namespace Vevidu::Game {

Engine::Task<bool> TempleTutorialDialog::Display() { return TempleDialogParams::Show(Asset); }

void TempleTutorialDialog::Close() {
  // Taken before the base close, so the completion below does not depend on what the dialog still
  // holds afterwards.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  TempleDialogParams::Complete(parameters);
}

}  // namespace Vevidu::Game
