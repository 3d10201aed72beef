/*
 * Declares the list cell that shows one CollectionLevelCellData. The dialog, acting as the
 * scroller's delegate, hands the data over through Setup, and GetSize returns the height the
 * dialog already worked out for it. While the dialog counts a gain up, it calls
 * OnCollectionLevelReached on cells that are on screen. The claim flag is static, so it is shared
 * by the cells of every ladder and outlives them; the dialog clears it each time it is shown.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/tiles/CollectionLevelDialog.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Engine {
class AnimationPlayer;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class StateSwitch;
class TextLabel;
class UXHighlightableElement;

// One rung of the ladder: its threshold, its reward (a chest, a resource or
// a tile set), whether it is locked, claimable or collected, and the level
// markers down to the rung below. One claim runs at a time in all ladders.
class CollectionLevelCellView : public BaseScrollerCellView<CollectionLevelCellData> {
  ENGINE_COMPONENT(CollectionLevelCellView)
 public:
  static constexpr const char* kHighlightKeyPrefix = "collection_level_reward_";
  static constexpr const char* kReachedSound = "CollectionLevelReward";
  static constexpr int kRegisterDelayMs = 100;

  // One marker for a level that lies between two rungs. With thresholds 5 and 8 the data asks for
  // 8 - 5 - 1 = 2 markers, for levels 6 and 7.
  struct CollectionLevelStub {
    Engine::Ref<Engine::Node> Container;
    Engine::Ref<TextLabel> Label;
  };

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  float GetSize() const override { return data != nullptr ? data->Size : 0; }
  void Render();
  // The dialog sets Locked to false in the shared data before it calls this, so the cell already
  // finds its rung unlocked.
  void OnCollectionLevelReached();
  void OnClaimClicked();
  void VisitRefs(Engine::RefVisitor& visitor) override;

  static bool IsAnyClaiming() { return isAnyClaiming_; }
  static void ResetAnyClaiming() { isAnyClaiming_ = false; }
  static Engine::Signal<>& OnCollectionRewardClaimed();

  Engine::Ref<CollectionLevelDialog> ParentDialog;
  Engine::Ref<UXHighlightableElement> HighlightableElement;
  std::vector<Engine::Ref<Engine::Node>> Container;
  std::vector<Engine::Ref<Engine::AnimationPlayer>> ClaimAnimation;
  std::vector<Engine::Ref<TextLabel>> LevelLabels;
  Engine::Ref<StateSwitch> AlignmentSwitch;
  std::vector<Engine::Ref<Engine::Node>> ClaimContainers;
  Engine::Ref<StateSwitch> RewardSwitch;
  std::vector<Engine::Ref<ChestOpenedRewardItem>> ResourceReward;
  Engine::Ref<Engine::Node> LeftResourceDooberSpawn;
  Engine::Ref<Engine::Node> RightResourceDooberSpawn;
  Engine::Ref<StateSwitch> ChestSwitch;
  std::vector<Engine::Ref<Engine::Node>> Locks;
  std::vector<Engine::Ref<Engine::Node>> CheckMarks;
  std::vector<Engine::Ref<Engine::Image>> TileSetIcons;
  std::vector<CollectionLevelStub> CollectionLevelStubs;

 private:
  bool IsUncollected() const;
  Engine::Task<void> RegisterUxElement();
  Engine::Task<void> ClaimAsync();
  void PlayClaimAnimations(bool play);

  bool isClaiming_ = false;
  static inline bool isAnyClaiming_ = false;
};

}  // namespace Vevidu::Game
