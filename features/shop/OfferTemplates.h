#pragma once

namespace Vevidu::Game {

// Registers the offer dialogs' and the home-screen offer widgets' templates.
void RegisterOfferTemplates();

}  // namespace Vevidu::Game
