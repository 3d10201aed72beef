#pragma once

#include "engine/anim/Curve.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// One stop of a carousel's path: the anchored position and scale of the
// marker's rectangle and the alpha of its group are an item's there; the
// curves shape the stretch from this marker to the next.
struct PlacementMarker {
  Engine::Ref<Engine::Node> marker;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::Curve positionCurve;
  Engine::Curve scaleCurve;
  Engine::Curve alphaCurve;
};

}  // namespace Vevidu::Game
