#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class CarouselDot;

// Pages shown one at a time with a dot each, step buttons, a swipe (one a
// touch) and an optional automatic advance on real time. A step slides the
// old page out to one side and the new one in from the other; while a slide
// runs, further steps are dropped. Without looping the last page stays and
// the forward step only reports that it was asked for. It takes the touches
// of its own node, the page area.
class Carousel : public Engine::Component, public Engine::PointerHandler {
  ENGINE_COMPONENT(Carousel)
  ENGINE_REFS(Component, Contents, Dots, Animations, BackButton, ForwardButton)
 public:
  std::vector<Engine::Ref<Engine::Node>> Contents;
  std::vector<Engine::Ref<CarouselDot>> Dots;
  std::vector<Engine::Ref<Engine::Animator>> Animations;
  float SwipeThreshold = 0;  // pixels from the press point
  bool DoAutoRotation = false;
  float AutoRotationSpeed = 0;  // seconds between automatic steps
  float AutoRotationDelay = 0;  // seconds of quiet after the last touch
  float AutoRotationInitialDelay = 0;
  float AutoAnimationSpeed = 0;    // seconds of an automatic slide; 0 switches at once
  float ManualAnimationSpeed = 0;  // seconds of a user's slide; 0 switches at once
  bool ShouldLoop = true;
  Engine::Ref<Engine::Node> BackButton;
  Engine::Ref<Engine::Node> ForwardButton;
  bool LeaveForwardButton = false;
  Engine::Vec2 OffScreenAnchorPositionRight;
  Engine::Vec2 OffScreenAnchorPositionLeft;
  Engine::Vec2 AnchorPositionCenter;

  std::function<void(int)> OnActiveIndexChanged;
  std::function<void()> OnAllContentViewed;
  std::function<void()> OnFinalSlideClicked;

  void Init();
  void Reset();
  void BeginDisplay();
  void OnPointerDown();
  void OnPointerUp();
  void OnSwipeOverlayDrag(const Engine::PointerEvent& event);
  void HandleSwipeLeft();
  void HandleSwipeRight();
  void OnForwardClicked();
  void OnBackClicked();
  void HandleAutoRotation();

  std::int32_t ActiveIndex() const { return activeIndex_; }
  bool IsAnimatingTransition() const { return animating_; }
  bool SwipeActive() const { return swipeActive_; }

  unsigned HandledEvents() const override;
  void OnPointerDown(Engine::PointerEvent& event) override;
  void OnPointerUp(Engine::PointerEvent& event) override;
  void OnDrag(Engine::PointerEvent& event) override;

 protected:
  void OnUpdate() override;

 private:
  int PageCount() const { return static_cast<int>(Contents.size()); }
  static float Now();
  void ShowOnlyFirstPage();
  void AdvanceCarousel(bool automatic);
  void ReverseCarousel();
  void Slide(int from, int to, float duration, float outX, float inX);
  void RestartAnimation(int page);
  void UpdateDots();
  void UpdateButtons();

  std::int32_t activeIndex_ = 0;
  std::set<int> unseen_;
  bool animating_ = false;
  bool swipeActive_ = false;
  bool touchActive_ = false;
  float lastFingerUp_ = std::numeric_limits<float>::lowest();
  float lastRotation_ = std::numeric_limits<float>::lowest();
  float initTime_ = std::numeric_limits<float>::max();
};

}  // namespace Vevidu::Game
