#include "ui/UiTemplates.h"

#include "ui/dialogs/DialogTemplates.h"

namespace Vevidu::Game {

void RegisterUiTemplates() { RegisterDialogTemplates(); }

}  // namespace Vevidu::Game
