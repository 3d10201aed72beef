#pragma once

namespace Vevidu::Game {

// The start-turn splash drawn in code: a dimmed layer with the turn's banner,
// the clock with its seconds (or the player's card without a timer) and the
// plain and video start buttons.
void RegisterRoundSequenceTemplates();

}  // namespace Vevidu::Game
