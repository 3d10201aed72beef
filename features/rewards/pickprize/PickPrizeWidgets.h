#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CellView.h"
#include "engine/ui/Image.h"
#include "game/minigames/tuning_pick_prize.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Vevidu::Game {

class ShopBundleSingleItem;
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
  ENGINE_REFS(Engine::Component, icon, tileIcon, rewardAmount, marker, content)
 public:
  void Setup(const game::Grant& reward);
  void AddAmount(std::int32_t amount);
  const game::Grant& Reward() const { return grant_; }

  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> tileIcon;
  Engine::Ref<TextLabel> rewardAmount;
  // Where a reward flying into the list lands.
  Engine::Ref<Engine::Node> marker;
  // Hidden while a new entry waits for its first reward to land.
  Engine::Ref<Engine::CanvasGroup> content;

 private:
  game::Grant grant_;
};

// A stage's pick button: its look for normal and jackpot stages, pressed or
// not, and an idle pulse that the screen runs in alternate directions.
class PickPrizeButtonItem : public Engine::Component {
  ENGINE_COMPONENT(PickPrizeButtonItem)
  ENGINE_REFS(Engine::Component, stateSwitch)
 public:
  void Setup(const game::PickPrizeStage& stage);
  void SetState(const game::PickPrizeStage& stage, bool pressed);
  void OnClicked();
  void StartIdleAnim(bool dir);
  void StopIdleAnim();
  Engine::Task<void> PlayResetAnim();
  bool IsIdling() const { return idleAnimSeq_.IsActive(); }

  Engine::Ref<StateSwitch> stateSwitch;
  float idleDuration = 1;
  float idleScale1 = 1.06F;
  float idleScale2 = 0.96F;
  int Index = 0;
  std::function<void(int)> OnSelected;

 private:
  Engine::Sequence idleAnimSeq_;
};

// A cell of the stage ladder: its place against the run's stage and, from
// the current stage on, the jackpot reward shown ahead.
class PickPrizeStageItem : public Engine::CellView {
  ENGINE_COMPONENT(PickPrizeStageItem)
  ENGINE_REFS(Engine::CellView, stateSwitch, numberText, jackpotRewardContainer, jackpotRewardCurParent, jackpotRewards)
 public:
  void RefreshCellView() override;

  Engine::Ref<StateSwitch> stateSwitch;
  std::vector<Engine::Ref<TextLabel>> numberText;
  Engine::Ref<Engine::Node> jackpotRewardContainer;
  Engine::Ref<Engine::Node> jackpotRewardCurParent;
  std::vector<Engine::Ref<PickPrizeRewardPathItem>> jackpotRewards;
};

// A card to pick: face down with an idle pulse, then turned to show its
// prize or the loss, the picked one with a flash.
class PickPrizeCardItem : public Engine::Component {
  ENGINE_COMPONENT(PickPrizeCardItem)
  ENGINE_REFS(Engine::Component, button, rewardItem, pickContainer, revealFlash, revealContainer, lostState,
              rewardState, stateSwitch)
 public:
  void Setup(const game::PickPrizeStage& stage);
  // Null: the card that lost the run.
  void SetGrant(const game::Grant* grant);
  void OnClicked();
  void StartIdleAnim(bool dir);
  void StopIdleAnim();
  Engine::Task<void> PlayPickedAnim(bool wasPicked);
  Engine::Task<void> PlayRevealAnim();
  Engine::Task<void> PlayResetAnim();

  Engine::Ref<Engine::Button> button;
  Engine::Ref<ShopBundleSingleItem> rewardItem;
  Engine::Ref<Engine::CanvasGroup> pickContainer;
  Engine::Ref<Engine::CanvasGroup> revealFlash;
  Engine::Ref<Engine::Node> revealContainer;
  Engine::Ref<Engine::Node> lostState;
  Engine::Ref<Engine::Node> rewardState;
  Engine::Ref<StateSwitch> stateSwitch;
  float idleDuration = 1;
  float idleScale1 = 1.04F;
  float idleScale2 = 0.97F;
  float revealPulseScale = 1.25F;
  float revealPickDuration = 0.4F;
  float revealOtherDuration = 0.3F;
  float resetDuration = 0.3F;
  int Index = 0;
  std::function<void(int)> OnSelected;

 private:
  Engine::Sequence idleAnimSeq_;
};

}  // namespace Vevidu::Game
