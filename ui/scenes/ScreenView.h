#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/core/BannerSuppression.h"

namespace Engine {
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class BaseScene;

// The base of every full-scene page. The scene sets a screen up and shows
// and hides it; the screen slides by one scene-canvas width (or fades) in
// 0.3 s out-quint with the scene's touches blocked meanwhile, and goes back
// along its one link to the screen it was reached from. Derived screens call
// the base hooks and add their own work. While the ad bar's banner shows
// along the bottom, a screen stands on it, unless it keeps clear of it itself.
class ScreenView : public Engine::Component {
  ENGINE_COMPONENT(ScreenView)
  ENGINE_REFS(Engine::Component, fromView_)
 public:
  enum class TransitionType { Swipe = 0, Fade = 1 };
  static constexpr float TransitionDuration = 0.3F;

  bool IsActive() const;
  float ScreenWidth() const;
  Engine::CanvasGroup& CanvasGroup();
  const std::string& Id() const { return id_; }
  BaseScene* Scene() const { return scene_; }
  ScreenView* FromView() const { return fromView_.Get(); }

  virtual void Init(BaseScene& scene, std::string id);
  virtual void CleanUp();
  // Unsubscribes first, so subscriptions never double up.
  virtual void Subscribe();
  virtual void Unsubscribe() {}
  virtual void ToggleInput(bool on);
  virtual Engine::Task<void> Setup(std::any args);
  virtual void OnShowing(bool back);
  virtual void OnShown(bool back);
  virtual void OnHidding(bool back);
  virtual void OnHidden(bool /*back*/) {}
  // Ignored while the scene's input is off.
  virtual void Back();
  virtual void Back(TransitionType transitionType);
  // Always takes the key, even when the back request is dropped.
  virtual bool OnEscapePressed();

  // Ignored while the scene's input is off.
  void ShowScreen(std::string_view id);
  void ShowScreen(std::string_view id, std::any args, bool immediate, bool back, TransitionType transitionType);

  Engine::Task<void> Show(ScreenView* fromView, bool back, bool immediate, TransitionType transitionType,
                          std::string overrideBackScreenId);
  Engine::Task<void> Hide(bool back, bool immediate, TransitionType transitionType);
  Engine::Task<void> BackAsync(bool immediate, TransitionType transitionType);
  void SetInputEnabled(bool enabled);

 protected:
  void OnDestroy() override;
  // Whether the screen keeps clear of the ad bar's banner by itself (its own rows stand on it, or it holds the
  // bar down); otherwise its whole rectangle stands on the banner while one shows.
  virtual bool KeepsClearOfTheAdBarItself() const { return false; }
  // Whether the ad bar's banner stands down while the screen shows: what it shows does not fit above a banner.
  virtual bool HoldsTheAdBarDown() const { return false; }

 private:
  bool SceneInputEnabled() const;
  void ToggleSceneInput(bool on) const;
  Engine::Task<void> Transition(bool show, bool back, bool immediate, TransitionType transitionType);
  Engine::Task<void> TransitionSwipe(bool show, bool back, bool immediate);
  Engine::Task<void> TransitionFade(bool show, bool immediate);
  void SetFlags(bool on);

  BannerSuppression adBar_;

  BaseScene* scene_ = nullptr;
  std::string id_;
  Engine::Ref<ScreenView> fromView_;
  Engine::CanvasGroup* cg_ = nullptr;
};

}  // namespace Vevidu::Game
