#pragma once

namespace Vevidu::Game {

// The waiting, time's-up, turn-extend and turn-over overlays, drawn in code.
void RegisterSequenceTemplates();

}  // namespace Vevidu::Game
