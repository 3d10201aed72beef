#include "ui/UiTemplates.h"

#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/KeyboardTemplates.h"
#include "ui/widgets/ListTemplates.h"

namespace Vevidu::Game {

void RegisterUiTemplates() {
  RegisterDialogTemplates();
  RegisterListTemplates();
  RegisterKeyboardTemplates();
}

}  // namespace Vevidu::Game
