#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "game/progression/tuning_tiles.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/widgets/BaseScrollerCellData.h"

namespace Engine {
class CanvasGroup;
class Node;
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Game {

class CollectionLevelCellView;
class PlayerProfileWidget;
class TextLabel;
class TurnProgressChestOverlay;

class CollectionLevelDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "SceneElements/MainScene/LadderView";

  CollectionLevelDialogParameters() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  // 0 or below: no gain to animate.
  std::int32_t CollectionIncrease = -1;
  std::string Source;
};

// One rung of the ladder as the list shows it.
class CollectionLevelCellData : public BaseScrollerCellData {
 public:
  game::CollectionLevelReward Unlock;
  bool LeftAligned = false;
  float Size = 0;
  // The shown level is below the threshold.
  bool Locked = false;
  // The level markers between this rung and the one below.
  std::int32_t NumStubs = 0;
};

// The collection level ladder, the highest rung at the top, beside a bar that
// grows with the level. Opened on a gain, it starts from the level before
// it, flies the "+N" badge onto the counter and counts up one level each
// 500 ms while the bar grows, unlocking the rungs it passes. Closing one
// ladder closes every other open one.
class CollectionLevelDialog : public BaseDialog, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(CollectionLevelDialog)
  ENGINE_REFS(BaseDialog, MyProfile, Scroller, TemplateContainer, CollectionLevelTemplate, ProgressRt, ProgressCurrency,
              ProgressContainerRt, ProgressContainerCurrency, ContentRt, ChestOverlay, CollectionLevelResource,
              AnimatingCollectionLevelIncrease, AnimatingCollectionLevelIncreaseLabel,
              AnimatingCollectionContinueButton)
 public:
  static constexpr int kStepMs = 500;

  static Engine::Task<bool> Display(std::string source, std::int32_t collectionIncrease);
  static Engine::Signal<>& OnInstanceClosed();

  void Show() override;
  void Close() override;
  void Render();
  void OnHelpClicked();

  float GetProgressHeight() const;
  void SetProgressHeight(float height);
  // 0 at the bottom of the list, 1 at its top.
  float GetScrollPos() const;
  void SetScrollPos(float position);

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  // Where the list starts: 0 the top rung, 1 the end of the list.
  static float StartPosition(std::int32_t shown, std::int32_t increase, std::int32_t top);

  Engine::Ref<PlayerProfileWidget> MyProfile;
  Engine::Ref<Engine::RecyclingScroller> Scroller;
  Engine::Ref<Engine::Node> TemplateContainer;
  Engine::Ref<CollectionLevelCellView> CollectionLevelTemplate;
  float HeightPerCollectionLevel = 60;
  float MinProgressHeight = 120;
  Engine::Ref<Engine::Node> ProgressRt;
  Engine::Ref<Engine::Node> ProgressCurrency;
  Engine::Ref<Engine::Node> ProgressContainerRt;
  Engine::Ref<Engine::Node> ProgressContainerCurrency;
  Engine::Ref<Engine::Node> ContentRt;
  Engine::Ref<TurnProgressChestOverlay> ChestOverlay;
  Engine::Ref<TextLabel> CollectionLevelResource;
  Engine::Ref<Engine::Node> AnimatingCollectionLevelIncrease;
  Engine::Ref<TextLabel> AnimatingCollectionLevelIncreaseLabel;
  Engine::Ref<Engine::CanvasGroup> AnimatingCollectionContinueButton;

  const std::vector<std::shared_ptr<CollectionLevelCellData>>& CellData() const { return cellData_; }
  float TotalSize() const { return totalSize_; }

 private:
  Engine::Task<void> AnimateProgress();
  std::shared_ptr<CollectionLevelCellData> GetOrCreateCellData();
  void LookForScripts();
  void Subscribe();
  void Unsubscribe();
  void HandleOnInstanceClosed();

  std::vector<std::shared_ptr<CollectionLevelCellData>> cellData_;
  std::vector<std::shared_ptr<CollectionLevelCellData>> pooledData_;
  std::map<std::int32_t, std::size_t> cellDataIndicesAnimatedUnlocked_;
  std::shared_ptr<CollectionLevelDialogParameters> parameters_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
  float totalSize_ = 0;
  bool closed_ = false;
  // Copies of the component start without the original's subscription.
  struct HeldSubscription {
    Engine::Subscription subscription;
    HeldSubscription() = default;
    HeldSubscription(const HeldSubscription& /*other*/) {}
    HeldSubscription& operator=(const HeldSubscription& /*other*/) { return *this; }
  };
  HeldSubscription closedSubscription_;
};

}  // namespace Vevidu::Game
