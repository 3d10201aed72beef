#pragma once

namespace Vevidu::Game {

// Registers every template of the match screens (cards, the card table, the
// score boards, the in-match sequences) in the engine's template registry.
// The shell calls it once at start-up, after the UI framework's templates.
void RegisterMatchScreenTemplates();

}  // namespace Vevidu::Game
