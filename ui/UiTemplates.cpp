#include "ui/UiTemplates.h"

#include "ui/dialogs/DialogTemplates.h"
#include "ui/scenes/SceneTemplates.h"
#include "ui/widgets/ListTemplates.h"

namespace Vevidu::Game {

void RegisterUiTemplates() {
  RegisterDialogTemplates();
  RegisterListTemplates();
  RegisterSceneTemplates();
}

}  // namespace Vevidu::Game
