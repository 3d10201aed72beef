#pragma once

namespace Vevidu::Game {

// Registers the duel journey's dialogs, drawn in code, under their asset paths,
// and gives the match screens their way into the journey.
void RegisterDuelJourneyTemplates();

}  // namespace Vevidu::Game
