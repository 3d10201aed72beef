/*
 * Asks the installed UI manager to show the tutorial dialog by its asset name, and does nothing
 * when no manager is installed.
 */
#include "features/ladders/dueljourney/DuelJourneyTutorialDialog.h"

#include <memory>
#include <utility>

#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

void DuelJourneyTutorialDialog::Display() {
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = Asset;
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
}

}  // namespace Vevidu::Game
