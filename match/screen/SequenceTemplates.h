#pragma once

#include "engine/ui/NodeBuilder.h"

namespace Vevidu::Game {

class ClockAnimation;

// A round clock of `size` points with its sweeping arm, drawn in code into `clock`.
ClockAnimation& BuildClock(Engine::NodeBuilder clock, float size);

// The waiting, time's-up, turn-extend and turn-over overlays, drawn in code.
void RegisterSequenceTemplates();

}  // namespace Vevidu::Game
