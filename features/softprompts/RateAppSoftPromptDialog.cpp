#include "features/softprompts/RateAppSoftPromptDialog.h"

namespace Vevidu::Game {

Engine::Task<bool> RateAppSoftPromptDialog::Display() { co_return false; }

}  // namespace Vevidu::Game
