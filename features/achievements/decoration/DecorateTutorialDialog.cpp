/*
 * Opens the tutorial dialog by its asset path with plain base parameters; without an installed UI
 * manager the call does nothing.
 */
#include "features/achievements/decoration/DecorateTutorialDialog.h"

#include <memory>

#include "ui/core/UIManager.h"

namespace Vevidu::Game {

void DecorateTutorialDialog::Display() {
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = AssetPath;
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
}

}  // namespace Vevidu::Game
