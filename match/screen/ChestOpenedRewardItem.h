#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class RewardLineItem;

// One granted reward of the match end: the reward line draws resources,
// timed and loot-table grants; league points show their amount beside a
// league mark. It is a view only: nothing is granted through it.
class ChestOpenedRewardItem : public Engine::Component {
  ENGINE_COMPONENT(ChestOpenedRewardItem)
  ENGINE_REFS(Engine::Component, line, iconRt, leagueIcon)
 public:
  Engine::Ref<RewardLineItem> line;
  // Where a reward's fly-to animation starts.
  Engine::Ref<Engine::Node> iconRt;
  // Shown only for league points.
  Engine::Ref<Engine::Node> leagueIcon;

  // With `includeAmtX` the amount is written with "x" before it; false, and
  // nothing changed, for a grant type this view does not draw.
  bool Render(const game::Grant& grant, bool includeAmtX);
};

}  // namespace Vevidu::Game
