#pragma once

#include "engine/math/Vec2.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TurnProgressChestOverlay;
class TurnProgressChestView;

// The turn-progress chest drawn in code: a chest per type ("wood", "silver",
// "gold") as a coloured box with a lid, its points of the goal over a fill
// bar, and the countdown shown in place of both once the day is done; and the
// chest's opening overlay, whose animator reveals the rewards.
class TurnProgressChestTemplates {
 public:
  // The widget under `parent`, placed from the parent's bottom-left corner,
  // hidden until the screen shows it.
  static TurnProgressChestView& AddWidget(Engine::Node& parent, Engine::Vec2 fromBottomLeft);
  // The opening overlay over the whole of `parent`, hidden: the chest, its
  // rewards, three tile-part slots and the tile-set panel with three tiles.
  static TurnProgressChestOverlay& AddOverlay(Engine::Node& parent);
};

}  // namespace Vevidu::Game
