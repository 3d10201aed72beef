#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One jackpot reward shown ahead: as an icon with its amount, or as the state
// named after the reward's template ("tile" for a tile style).
class PickPrizeRewardPathItem : public Engine::Component {
  ENGINE_COMPONENT(PickPrizeRewardPathItem)
  ENGINE_REFS(Engine::Component, stateSwitch, amtLabel, icon, tileIcon)
 public:
  void Setup(const game::Grant& grant, bool asIcon);

  // The jackpot stage it stands for, counted from 1.
  std::int32_t stage = 0;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> amtLabel;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> tileIcon;
};

// The road to the jackpots: one item per jackpot stage and, with
// `showProgress`, a marker at the run's stage. Reads the run, changes nothing.
class PickPrizeRewardPath : public Engine::Component {
  ENGINE_COMPONENT(PickPrizeRewardPath)
  ENGINE_REFS(Engine::Component, jackpotInfos, progress, progressLabel, progressMarkers)
 public:
  // The current run's jackpots, or the next run's when `next`.
  void Setup(bool next);

  // Each item's `stage` is the jackpot stage it shows.
  std::vector<Engine::Ref<PickPrizeRewardPathItem>> jackpotInfos;
  bool showProgress = false;
  Engine::Ref<Engine::Node> progress;
  Engine::Ref<TextLabel> progressLabel;
  // One per stage index.
  std::vector<Engine::Ref<Engine::Node>> progressMarkers;
};

// An entry of the run's reward list. It owns its grant, so callers hand it a
// copy and add to it as the run pays.
class PickPrizeRewardItem : public Engine::Component {
  ENGINE_COMPONENT(PickPrizeRewardItem)
  ENGINE_REFS(Engine::Component, icon, tileIcon, rewardAmount)
 public:
  void Setup(const game::Grant& reward);
  void AddAmount(std::int32_t amount);
  const game::Grant& Reward() const { return grant_; }

  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> tileIcon;
  Engine::Ref<TextLabel> rewardAmount;

 private:
  game::Grant grant_;
};

}  // namespace Vevidu::Game
