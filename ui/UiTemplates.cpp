#include "ui/UiTemplates.h"

#include "ui/dialogs/DialogTemplates.h"
#include "ui/loading/BootTemplates.h"
#include "ui/widgets/ListTemplates.h"

namespace Vevidu::Game {

void RegisterUiTemplates() {
  RegisterDialogTemplates();
  RegisterListTemplates();
  RegisterBootTemplates();
}

}  // namespace Vevidu::Game
