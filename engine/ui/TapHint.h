#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Node;

// Marks a picture that shows the player where to tap (a tutorial's hand): the control its step waits a tap on.
// The node it sits on is the hint's tip, which stands on that control, so a tap where the hint points reaches it;
// the screen checks and the walks hold a hint to its own target, never to whatever happens to lie under its tip.
class TapHint : public Component {
  ENGINE_COMPONENT(TapHint)
 public:
  Ref<Node> target;
};

}  // namespace Engine
