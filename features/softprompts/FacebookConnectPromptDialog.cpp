#include "features/softprompts/FacebookConnectPromptDialog.h"

namespace Vevidu::Game {

Engine::Task<bool> FacebookConnectPromptDialog::Display() { co_return false; }

}  // namespace Vevidu::Game
