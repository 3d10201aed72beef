/*
 * Records one highlight with its node, former place, clone and the canvases and nodes changed for
 * it, so that it can be undone.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "ui/core/UXHighlightableElement.h"

namespace Vevidu::Game {

// One highlighted element and everything needed to put it back exactly.
struct UXScriptHighlightedItem {
  Engine::Ref<Engine::Node> HighlightedGO;
  Engine::Ref<UXHighlightableElement> HighlightedElement;
  Engine::Ref<Engine::Node> OriginalParent;
  // Has a meaning only together with OriginalParent, as it counts places among that node's
  // children.
  int OriginalSiblingIndex = 0;
  Engine::Ref<Engine::Node> ClonedGO;
  std::vector<std::pair<Engine::Ref<Engine::Canvas>, std::string>> PromotedCanvases;
  std::vector<std::pair<Engine::Ref<Engine::Node>, bool>> ToggledGameObjects;
};

}  // namespace Vevidu::Game
