#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/view/ViewObjectPool.h"
#include "engine/core/Task.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "game/minigames/player_minigames.pb.h"
#include "game/minigames/tuning_pick_prize.pb.h"
#include "game/templates/content_grants.pb.h"
#include "ui/scenes/ScreenView.h"

namespace Engine {
class CanvasGroup;
class Node;
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Common {
class SeededRandom;
}

namespace Vevidu::Game {

class PickPrizeButtonItem;
class PickPrizeRewardItem;
class PickPrizeStageItem;
class StateSwitch;
class TextLabel;

// The screen of a pick-a-prize run: the stage ladder centred on the current
// stage, the jackpot header, a face-down card per card of the stage, the
// rewards won so far and a background that moves with the run. It reads the
// run from the manager and changes it only through the manager; while a pick
// plays `inputDisabled` holds every press and the back key, so picks never
// overlap.
class PickPrizeView : public ScreenView, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(PickPrizeView)
  ENGINE_REFS(ScreenView, stageItemScroller, stageItemTemplate, jackpotStateSwitch, nextJackpotLabel,
              buttonItemTemplate, rewardItemTemplate, collectButton, backButton, introText, rewardItem, asteroid,
              brokenGlass, asteroidMarkerFrom, asteroidMarkerTo1, asteroidMarkerTo2, fromMarkers, toMarkers,
              rewardAnimContainer, handleRect, spaceRect, shakeForgroundObjs, shakeBackgroundObjs, moon, moonFromMarker,
              moonToMarker)
 public:
  static constexpr const char* Asset = "UI/Screens/PickPrize";

  using ScreenView::Setup;
  void Init(BaseScene& scene, std::string id) override;
  void OnShowing(bool back) override;
  void OnShown(bool back) override;
  bool OnEscapePressed() override;

  void OnExitClicked();
  void OnCollectClicked();
  void OnHelpClicked();
  void OnCardSelected(int index);

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  // True when the player paid to continue.
  Engine::Task<bool> BeginLost();
  Engine::Task<void> BeginExit();
  Engine::Task<void> Exit();
  Engine::Task<void> BeginPick(int selectedCardIndex);

  // 0 while the record is in its cooldown, else the record's stage.
  std::int32_t DisplayedStage() const;
  // The first jackpot stage at or after the displayed one, counted from 1; 0 for none.
  std::int32_t GetNextJackpotStage() const;
  bool InputDisabled() const { return inputDisabled_; }
  const std::vector<PickPrizeButtonItem*>& ActiveButtonsItems() const { return activeButtonsItems_; }
  const std::vector<PickPrizeRewardItem*>& ActiveRewardItems() const { return activeRewardItems_; }

  Engine::Ref<Engine::RecyclingScroller> stageItemScroller;
  Engine::Ref<PickPrizeStageItem> stageItemTemplate;
  float stageItemSize = 170;
  Engine::Ref<StateSwitch> jackpotStateSwitch;
  Engine::Ref<TextLabel> nextJackpotLabel;
  Engine::Ref<PickPrizeButtonItem> buttonItemTemplate;
  Engine::Ref<PickPrizeRewardItem> rewardItemTemplate;
  Engine::Ref<Engine::Node> collectButton;
  Engine::Ref<Engine::Node> backButton;
  Engine::Ref<Engine::CanvasGroup> introText;
  Engine::Ref<PickPrizeRewardItem> rewardItem;
  Engine::Ref<Engine::Node> asteroid;
  Engine::Ref<Engine::Node> brokenGlass;
  Engine::Ref<Engine::Node> asteroidMarkerFrom;
  Engine::Ref<Engine::Node> asteroidMarkerTo1;
  Engine::Ref<Engine::Node> asteroidMarkerTo2;
  // One pair per card; index 0 is the picked card's.
  std::vector<Engine::Ref<Engine::Node>> fromMarkers;
  std::vector<Engine::Ref<Engine::Node>> toMarkers;
  Engine::Ref<Engine::Node> rewardAnimContainer;
  // Seconds of a pick's main animations.
  float moveDuration = 0.8F;
  Engine::Ref<Engine::Node> handleRect;
  // Anchored y of the handle at rest (x) and pulled (y).
  Engine::Vec2 handleFromTo{0, -120};
  Engine::Ref<Engine::Node> spaceRect;
  // Anchored y of the space panel at stage 0 (x) and at the end of the ladder (y).
  Engine::Vec2 spaceRectFromTo{0, 900};
  // Seconds between two steps of a shake.
  float shakeFrequency = 0.05F;
  std::vector<Engine::Ref<Engine::Node>> shakeForgroundObjs;
  float shakeForgroundForce = 14;
  std::vector<Engine::Ref<Engine::Node>> shakeBackgroundObjs;
  float shakeBackgroundForce = 6;
  Engine::Ref<Engine::Node> moon;
  Engine::Ref<Engine::Node> moonFromMarker;
  Engine::Ref<Engine::Node> moonToMarker;

 private:
  using Cards = std::vector<std::optional<game::Grant>>;

  void Setup();
  void ResetUI();
  void SetupJackpotHeader();
  void SetupCards();
  void SetupRewardList();
  void SetupLeaveButtons();
  void SetupBackground();
  void SetMoonPosition(float t);
  void ScrollTo(std::int32_t stage, bool animated);
  PickPrizeRewardItem* GetRewardItem(const game::Grant& grant);
  std::vector<game::Grant> ShownRewards() const;
  std::int32_t StageCount() const;
  game::PickPrizeState Record() const;

  Engine::Task<void> MoveHandle(float duration);
  Engine::Task<void> MoveSpace(float duration, float fraction);
  Engine::Task<void> MoveMoon(float duration, std::int32_t stage);
  Engine::Task<void> Shake(std::vector<Engine::Ref<Engine::Node>> objects, float force, float duration,
                           std::shared_ptr<Common::SeededRandom> random);
  Engine::Task<void> Fly(Engine::Node& item, Engine::Node& from, Engine::Node& to, float duration, bool destroy);
  Engine::Task<void> FlyAsteroid(float duration);
  Engine::Task<void> FlyIntoList(float duration);
  Engine::Task<void> FadeIntro();
  Engine::Task<void> StartLost();

  // A copy of the screen starts without pools; Init makes them.
  struct Pool {
    std::unique_ptr<Common::ViewObjectPool> pool;
    Pool() = default;
    Pool(const Pool& /*other*/) {}
    Pool& operator=(const Pool& /*other*/) { return *this; }
  };

  Pool buttonItemPool_;
  Pool rewardItemPool_;
  std::vector<PickPrizeButtonItem*> activeButtonsItems_;
  std::vector<PickPrizeRewardItem*> activeRewardItems_;
  bool inputDisabled_ = false;
};

}  // namespace Vevidu::Game
