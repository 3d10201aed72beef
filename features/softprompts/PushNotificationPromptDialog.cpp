#include "features/softprompts/PushNotificationPromptDialog.h"

namespace Vevidu::Game {

Engine::Task<bool> PushNotificationPromptDialog::Display() { co_return false; }

}  // namespace Vevidu::Game
