#include "match/screen/MatchControlBarTemplates.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/MatchControlBar.h"

namespace Vevidu::Game {

MatchControlBarParts BuildMatchControlBar(Engine::Node& parent, const std::string& name) {
  Engine::NodeBuilder root = Engine::NodeBuilder(parent).Child(name).StretchBottom(260);
  auto& bar = root.Add<MatchControlBar>();
  Engine::NodeBuilder draw = root.Child("DrawButton").Anchor(Engine::AnchorPreset::Center).Size(300, 140);
  draw.Button();
  return {bar, *draw.GetNode().GetComponent<Engine::Button>()};
}

}  // namespace Vevidu::Game
