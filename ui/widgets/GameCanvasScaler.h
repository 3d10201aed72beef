#pragma once

#include "engine/ui/CanvasScaler.h"

namespace Vevidu::Game {

// The engine's canvas scaler under the game's own name; it adds nothing.
class GameCanvasScaler : public Engine::CanvasScaler {
  ENGINE_COMPONENT(GameCanvasScaler)
};

}  // namespace Vevidu::Game
