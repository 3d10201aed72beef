#include "ui/UiTemplates.h"

namespace Vevidu::Game {

void RegisterUiTemplates() {}

}  // namespace Vevidu::Game
