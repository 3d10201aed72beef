#pragma once

namespace Vevidu::Game {

// Registers the duel journey's dialogs, drawn in code, under their asset paths.
void RegisterDuelJourneyTemplates();

}  // namespace Vevidu::Game
