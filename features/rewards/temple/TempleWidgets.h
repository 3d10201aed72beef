#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/rewards/temple/TempleGemLayout.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;
class StateSwitch;

// One board cell: its breakable cover and where it lies. A tap reports the
// tile to `OnSelected` when set.
class TempleTile : public Engine::Component {
  ENGINE_COMPONENT(TempleTile)
  ENGINE_REFS(Engine::Component, tile)
 public:
  void OnCicked();

  Engine::Ref<Engine::Node> tile;
  std::int32_t Door = 0;
  TempleCell BoardPos;
  std::function<void(TempleTile&)> OnSelected;
};

// A door's art. Its three animations ("in", "open", "out") are drawn in code;
// the open one raises door-finished, chest-start and chest-finished in that
// order, the out one out-finished, and each completes the matching promise.
class TempleDoorUI : public Engine::Component {
  ENGINE_COMPONENT(TempleDoorUI)
  ENGINE_REFS(Engine::Component, leaf, chest)
 public:
  static constexpr int OpenStepMs = 250;

  void PlayInAnim();
  void PlayOpenAnim();
  void PlayOutAnim();
  Engine::Task<bool> WaitForDoorFinished();
  Engine::Task<bool> WaitForChestStart();
  Engine::Task<bool> WaitForChestFinished();
  Engine::Task<bool> WaitForOutFinished();
  void AnimEvent_DoorFinished();
  void AnimEvent_ChestStart();
  void AnimEvent_ChestFinished();
  void AnimEvent_OutFinished();

  // The door leaf that swings open; the chest layer shown while the chest plays.
  Engine::Ref<Engine::Node> leaf;
  Engine::Ref<Engine::Node> chest;

 private:
  Engine::Task<void> RunOpen();
  Engine::Task<void> RunOut();

  std::shared_ptr<Engine::Promise<bool>> doorFinishedPromise_;
  std::shared_ptr<Engine::Promise<bool>> chestStartPromise_;
  std::shared_ptr<Engine::Promise<bool>> chestFinishedPromise_;
  std::shared_ptr<Engine::Promise<bool>> outFinishedPromise_;
};

// A door's chest in the progress row; opening it spreads the door's rewards
// around it for two seconds.
class TempleChestUI : public Engine::Component {
  ENGINE_COMPONENT(TempleChestUI)
  ENGINE_REFS(Engine::Component, stateSwitch, rewardItemTemplate)
 public:
  static constexpr int ItemStepMs = 150;
  static constexpr int ShowMs = 2000;

  void SetOpened();
  void SetClosed();
  void SetCurrent();
  Engine::Task<void> PlayOpenAnim(std::vector<game::Grant> grants);
  // Where reward i of n sits around the chest.
  static std::pair<float, float> RewardOffset(std::size_t i, std::size_t n, float x, float y);

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<ShopBundleSingleItem> rewardItemTemplate;
  float rewardXOffset = 110;
  float rewardYOffset = 70;
  // The rewards on show while the chest opens (empty otherwise).
  std::vector<Engine::Ref<ShopBundleSingleItem>> ShownItems;
};

// The pickaxe that swings at a broken tile; its task completes at the impact.
class TemplePickaxe : public Engine::Component {
  ENGINE_COMPONENT(TemplePickaxe)
 public:
  static constexpr float SwingSeconds = 0.2F;

  Engine::Task<void> PlayAnim();
  void AnimEvent_PickaxeHit();

 private:
  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
