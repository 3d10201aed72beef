#pragma once

namespace Vevidu::Game {

// Registers the subscription information and subscriber reward dialogs drawn in code.
void RegisterSubscriptionTemplates();

}  // namespace Vevidu::Game
