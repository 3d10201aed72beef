/*
 * Starts a position shake, first killing the running one and resetting the local position so that
 * its leftover offset does not shift the new shake.
 */
#include "ui/widgets/ShakeableUI.h"

#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

void ShakeableUI::BeginShake() {
  shake_.Kill();
  Engine::Node& node = GetNode();
  node.Rect().SetLocalPosition({});
  shake_ = Engine::PropertyTweens::ShakePosition(node, ShakeDur, ShakeStr, ShakeVibrato, ShakeRandomness,
                                                 /*fadeOut=*/true, /*snapping=*/false);
}

}  // namespace Vevidu::Game
