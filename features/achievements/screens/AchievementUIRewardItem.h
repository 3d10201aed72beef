#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Image;
}

namespace Vevidu::Game {

class TextLabel;

// One reward of an achievement's goal: the resource's icon and its amount.
class AchievementUIRewardItem : public Engine::Component {
  ENGINE_COMPONENT(AchievementUIRewardItem)
  ENGINE_REFS(Engine::Component, rewardIcon, rewardAmount)
 public:
  Engine::Ref<Engine::Image> rewardIcon;
  Engine::Ref<TextLabel> rewardAmount;
  // The amount reads "x5" instead of "5".
  bool includeX = false;

  // False for a grant that is not a resource grant, which an item cannot show.
  bool Setup(const game::Grant& grant);
  void SetupResourceGrant(const game::Grant& grant);
};

}  // namespace Vevidu::Game
