#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/view/IUIManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "ui/core/SceneBindings.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/SceneTransition.h"

namespace game {
class AssetComponent;
}  // namespace game

namespace Vevidu::Game {

class BaseDialog;
class IAdBanner;
class IAchievementsNotification;
class IPackageOffer;
class BaseScene;
class BaseSceneArguments;
class SceneTransition;
class UIReferenceManager;
class UXHighlightableElement;

// The process-wide UI service: the dialog layers with one live dialog and one
// queue per layer, the back-key chain, the boot scene's canvases, the
// background blur, the icon and image loaders, placements on the canvases
// and the registry of highlightable elements. Layers are numbered from 0,
// only ever added (each one above the highest), and DialogSortOrder lists
// them highest first.
class UIManager final : public Common::IUIManager {
 public:
  static constexpr int TOP_LAYER = BaseDialogParams::TOP_LAYER;
  static constexpr float MinScaleBackground = 0.0037183789536356926F;
  static constexpr float MaxScaleBackground = 0.006038648076355457F;
  static constexpr std::string_view MainScene = "MainScene";

  UIManager();
  ~UIManager() override;
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  // The manager in the service locator's UI slot, when it is this one's kind.
  static UIManager* Installed();

  // Takes the canvases and blur objects, starts the reference sweep and builds layer 0.
  void Init(const SceneBindings& bindings);
  // Stops the reference sweep.
  void OnDestroy();

  // Dialogs
  // Opens the dialog now, or queues it behind a live dialog on its layer or
  // anything live or queued above it. An explicit layer that does not exist
  // is refused with an error.
  void ShowDialog(std::shared_ptr<BaseDialogParams> parameters);
  // Shows a dialog whatever its layer holds; finishes before it returns unless it fails.
  Engine::Task<BaseDialog*> DisplayDialogNow(std::shared_ptr<BaseDialogParams> parameters);
  void OnDialogClosed(BaseDialog& baseDialog);
  bool IsDialogOpen() const;
  int GetNextEmptyLayerOnTop();
  bool HasHigherDialogThanLayer(int layer) const;
  void BuildDialogCanvases();
  void BuildDialogCanvas(int name);
  // The back key: ignored while a tutorial script runs; else the top live
  // dialog, else the active scene, else the quit prompt.
  void OnEscapePressed();
  Engine::Task<void> BeginPromptQuit();

  // The live dialog of a layer, or null (also when its object was destroyed).
  BaseDialog* CurrentlyDisplayedDialog(int layer) const;
  const std::vector<int>& DialogSortOrder() const { return dialogSortOrder_; }
  std::size_t QueuedCount(int layer) const;
  Engine::Node* DialogLayerCanvas(int layer) const;

  // Scenes
  // Replaces the active scene by a new one from "SceneElements/<name>/<name>",
  // one load at a time in the whole process; with a scene already active and
  // `doFade`, behind a 1.0 s black cross-fade. A load that fails after the
  // cover went up clears it again, so the player is not left on black.
  Engine::Task<BaseScene*> LoadScene(std::string sceneName, std::shared_ptr<BaseSceneArguments> args, bool doFade);
  // Frees the scene-load gate for a restart, even when a load is stuck.
  void CancelSceneLoads();
  bool IsSceneActive(std::string_view sceneName) const;
  BaseScene* ActiveScene() const { return activeScene_.Get(); }
  void SetActiveScene(BaseScene* scene) { activeScene_ = scene; }
  // Called during a load when the old scene is about to be replaced.
  std::function<void()> OnCrossFadeHalfComplete;
  Engine::Node* SceneCanvas() const { return bindings_.UI.SceneCanvas; }
  // The canvas that holds the dialog layers; reward flights are placed on it.
  Engine::Node* DialogCanvas() const { return bindings_.UI.DialogCanvas; }
  void SetMainAdBanner(IAdBanner* banner) { adBanner_ = banner; }
  // The ad bar, or null before the advertising start-up made it.
  IAdBanner* MainAdBanner() const { return adBanner_; }
  // The shop's package offer of the out-of-premium flow; null until the shop hands it over.
  IPackageOffer* PackageOffer() const { return packageOffer_; }
  void SetPackageOffer(IPackageOffer* offer) { packageOffer_ = offer; }
  // The achievements' in-match toast; null until the achievements screens hand it over.
  IAchievementsNotification* AchievementsNotification() const { return achievementsNotification_; }
  void SetAchievementsNotification(IAchievementsNotification* notification) {
    achievementsNotification_ = notification;
  }
  Engine::Node* BackgroundCanvas() const { return bindings_.UI.BackgroundCanvas; }
  Engine::Node* FeatureBarCanvas() const { return bindings_.UI.FeatureBarCanvas; }
  // The first-time layer: the tutorial underlay, highlight stage and spotlight.
  const FTUEUIBindings& FTUE() const { return bindings_.UI.FTUE; }

  void DisableUI();
  void EnableUI();
  // While the ad bar shows a banner, not merely while it is asked for: an unfilled bar leaves the screen whole.
  bool MainAdBarVisible() const;
  float BackgroundScaleFactor() const;

  // Blur
  void ToggleBlurBackground(bool on, bool shouldAnimate);
  void BlurAll();
  void UnBlurAll();
  float MaxBlurStrength() const { return maxBlurStrength_; }

  // Content images
  Engine::Task<Engine::Node*> SetIcon(Engine::Image& image, std::int32_t etid) override;
  Engine::Task<Engine::Node*> SetIcon(Engine::Image& image, const Common::AssetAddress* asset) override;
  Engine::Task<Engine::Node*> SetImage(Engine::Node& parent, const Common::AssetAddress* asset) override;
  Engine::Task<Engine::Node*> SetIcon(Engine::Node& rectangle, std::int32_t etid);
  Engine::Task<Engine::Node*> SetHeroIcon(Engine::Image& image, std::int32_t etid);
  Engine::Task<Engine::Node*> SetHeroIcon(Engine::Node& rectangle, std::int32_t etid);

  // Card tiles. The card widget belongs to the match screens, above this
  // framework: they install how to recognise one and how to show a tile
  // level on it. Without them SetTile only logs an error.
  struct TileCards {
    std::function<bool(const Engine::Node&)> IsCard;
    std::function<void(Engine::Node& card, std::int32_t tileLevel)> SetupCosmetically;
  };
  void SetTileCards(TileCards tileCards) { tileCards_ = std::move(tileCards); }
  // Shows the tile style of template `tileEtid` at that level in the slot
  // (the parent) of the default card `defaultTile`; below 1 the default card
  // itself. The slot keeps one tile object, named after the id, and re-uses it.
  void SetTile(std::int32_t tileEtid, std::int32_t tileLevel, Engine::Node& defaultTile);

  // Placements; each gives the created object, or null.
  Engine::Task<Engine::Node*> SetBackground(std::string_view backgroundAsset);
  void ClearBackground();
  Engine::Task<Engine::Node*> AddHUDElement(std::string_view path);
  // Under the dialog canvas itself when `dialogCanvasId` is -1, else under that layer's canvas.
  Engine::Task<Engine::Node*> AddRawToDialogCanvas(std::string_view path, int dialogCanvasId);
  Engine::Task<Engine::Node*> AddRawToSystemCanvas(std::string_view path);
  Engine::Node* ActiveBackground() const { return activeBackground_.Get(); }
  // Flies `objToAnimate` onto `toObj` (x in-sine, y out-sine); it stays under the scene canvas.
  Engine::Task<void> AnimateObject(Engine::Node& objToAnimate, Engine::Node& toObj, float duration);

  // Highlightable elements
  void RegisterHighlightableElement(UXHighlightableElement& element);
  void UnregisterHighlightableElement(UXHighlightableElement& element);
  std::vector<UXHighlightableElement*> GetHighlightableElements(std::string_view key, bool errorOnMissing) const;

  UIReferenceManager* UiReferenceManager() const { return referenceManager_.get(); }

 private:
  bool IsLive(int layer) const;
  void PlayClip(std::string_view clipName) const;
  Engine::Node* PlaceUnder(std::string_view path, Engine::Node* parent) const;
  Engine::Node* CreateTile(std::int32_t tileEtid, Engine::Node& slot);
  Engine::Task<Engine::Node*> SetHeroIcon(Engine::Node& rectangle, const game::AssetComponent& asset);
  void RampBlurUp();
  void RampBlurDown();
  void SetRampStrengthNow(float strength);
  void RememberBlurredCanvases();

  SceneBindings bindings_;
  Engine::Node* backgroundParentCanvas_ = nullptr;
  struct BlurredCanvas {
    Engine::Node* canvas;
    Engine::Node* parent;
    int siblingIndex;
  };
  // The HUD, feature-bar, dialog and scene canvases in their draw order.
  std::vector<BlurredCanvas> blurredCanvases_;

  std::map<int, Engine::Node*> dialogCanvases_;
  std::map<int, Engine::Ref<BaseDialog>> currentlyDisplayedDialogs_;
  std::map<int, std::deque<std::shared_ptr<BaseDialogParams>>> queuedDialogs_;
  std::vector<int> dialogSortOrder_;

  Engine::Task<BaseScene*> ReplaceScene(const std::string& sceneName, std::shared_ptr<BaseSceneArguments> args,
                                        bool doFade, Engine::Ref<SceneTransition>& transition);

  Engine::Ref<BaseScene> activeScene_;
  IAdBanner* adBanner_ = nullptr;
  IPackageOffer* packageOffer_ = nullptr;
  IAchievementsNotification* achievementsNotification_ = nullptr;
  Engine::Ref<Engine::Node> activeBackground_;

  float maxBlurStrength_ = 15;
  Engine::Tween blurDisableTweener_;
  Engine::Tween blurRampTweener_;

  // Key, then unique id, in key order.
  std::map<std::string, std::map<std::string, UXHighlightableElement*>, std::less<>> highlightableElements_;
  std::unique_ptr<UIReferenceManager> referenceManager_;
  TileCards tileCards_;
  // A scene load outlives a manager freed by a restart while one of its steps is out.
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
