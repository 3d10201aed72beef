/*
 * Opens the developer dialog on an exact touch count and keeps a shared flag raised until that
 * dialog reports it has closed.
 */
#include "features/devtools/DevPopupGesture.h"

#include "features/devtools/DeveloperSettingsDialog.h"

namespace Vevidu::Game {

bool DevPopupGesture::TryOpenDevPopup(int touchCount, bool isReleaseBuild) {
  if (touchCount != TouchesToOpen || isReleaseBuild || *open_) return false;
  *open_ = true;
  std::shared_ptr<DeveloperDialogParams> parameters = DeveloperSettingsDialog::Display();
  parameters->OnClosed = [open = open_] { *open = false; };
  return true;
}

}  // namespace Vevidu::Game
