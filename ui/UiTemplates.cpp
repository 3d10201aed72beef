#include "ui/UiTemplates.h"

#include "ui/widgets/ListTemplates.h"

namespace Vevidu::Game {

void RegisterUiTemplates() { RegisterListTemplates(); }

}  // namespace Vevidu::Game
