/*
 * Steps through pages, sliding the old one out and the new one in. Clicks, swipes and the timer in
 * OnUpdate() all end in AdvanceCarousel() or ReverseCarousel(), which share animating_ as a lock:
 * it is set when a step begins and cleared by Slide() or when the new page's tween is killed.
 * swipeActive_ limits a touch to one swipe, and touchActive_ holds back the timer. Init() leaves
 * the timer held; Reset() or BeginDisplay() releases it and starts the initial delay.
 */
#include "ui/widgets/Carousel.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "ui/widgets/CarouselDot.h"

namespace Vevidu::Game {

float Carousel::Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

unsigned Carousel::HandledEvents() const {
  return Engine::PointerEventMask({Engine::PointerEventKind::Down, Engine::PointerEventKind::Up,
                                   Engine::PointerEventKind::BeginDrag, Engine::PointerEventKind::Drag,
                                   Engine::PointerEventKind::EndDrag});
}

// Page 0 counts as seen from the start: with 4 pages unseen_ becomes {1, 2, 3}.
void Carousel::ShowOnlyFirstPage() {
  unseen_.clear();
  activeIndex_ = 0;
  for (int i = 0; i < PageCount(); ++i) {
    if (i > 0) unseen_.insert(i);
    if (Engine::Node* page = Contents[static_cast<std::size_t>(i)].Get()) page->SetActive(i == 0);
  }
}

void Carousel::Init() {
  touchActive_ = true;
  animating_ = false;
  ShowOnlyFirstPage();
  UpdateDots();
  UpdateButtons();
  if (OnActiveIndexChanged) OnActiveIndexChanged(0);
}

void Carousel::Reset() {
  touchActive_ = false;
  initTime_ = Now();
  ShowOnlyFirstPage();
  // An earlier slide may have left page 0 off screen, so its x goes back to the centre; y is kept.
  if (AutoAnimationSpeed > 0 && !Contents.empty() && Contents[0]) {
    Engine::RectTransform& rect = Contents[0]->Rect();
    rect.SetAnchoredPosition({AnchorPositionCenter.x, rect.AnchoredPosition().y});
  }
  UpdateDots();
  if (OnActiveIndexChanged) OnActiveIndexChanged(0);
}

void Carousel::BeginDisplay() {
  touchActive_ = false;
  initTime_ = Now();
}

void Carousel::OnPointerDown() {
  touchActive_ = true;
  swipeActive_ = false;
  lastFingerUp_ = Now();
}

void Carousel::OnPointerUp() {
  touchActive_ = false;
  swipeActive_ = false;
  lastFingerUp_ = Now();
}

void Carousel::OnPointerDown(Engine::PointerEvent& /*event*/) { OnPointerDown(); }
void Carousel::OnPointerUp(Engine::PointerEvent& /*event*/) { OnPointerUp(); }
void Carousel::OnDrag(Engine::PointerEvent& event) { OnSwipeOverlayDrag(event); }

// With a threshold of 50 and a press at x 200, a drag to 260 steps back and one to 140 steps
// forward. While a slide runs swipeActive_ is not set, so a finger still past the threshold steps
// on its first move after the slide ends.
void Carousel::OnSwipeOverlayDrag(const Engine::PointerEvent& event) {
  if (!event.dragging) return;
  const float dx = event.position.x - event.pressPosition.x;
  if (dx > SwipeThreshold && !animating_ && !swipeActive_) {
    swipeActive_ = true;
    ReverseCarousel();
  } else if (-dx > SwipeThreshold && !animating_ && !swipeActive_) {
    swipeActive_ = true;
    AdvanceCarousel(false);
  }
}

void Carousel::HandleSwipeLeft() {
  if (animating_ || swipeActive_) return;
  swipeActive_ = true;
  ReverseCarousel();
}

void Carousel::HandleSwipeRight() {
  if (animating_ || swipeActive_) return;
  swipeActive_ = true;
  AdvanceCarousel(false);
}

void Carousel::OnForwardClicked() {
  lastFingerUp_ = Now();
  AdvanceCarousel(false);
}

void Carousel::OnBackClicked() {
  lastFingerUp_ = Now();
  ReverseCarousel();
}

void Carousel::HandleAutoRotation() { AdvanceCarousel(true); }

void Carousel::AdvanceCarousel(bool automatic) {
  if (animating_ || PageCount() == 0) return;
  animating_ = true;
  const int next = (activeIndex_ + 1) % PageCount();
  if (next == 0) {
    // Reached with or without looping: on the last of 3 pages (2 + 1) % 3 is 0. The lock is
    // already set, so a step asked for inside the callback is dropped.
    if (OnFinalSlideClicked) OnFinalSlideClicked();
    if (!ShouldLoop) {
      animating_ = false;
      return;
    }
  }
  const int old = activeIndex_;
  activeIndex_ = next;
  RestartAnimation(next);
  unseen_.erase(next);
  UpdateButtons();
  if (Engine::Node* page = Contents[static_cast<std::size_t>(next)].Get()) page->SetActive(true);
  UpdateDots();
  Slide(old, next, automatic ? AutoAnimationSpeed : ManualAnimationSpeed, OffScreenAnchorPositionLeft.x,
        OffScreenAnchorPositionRight.x);
  if (OnActiveIndexChanged) OnActiveIndexChanged(activeIndex_);
  // unseen_ stays empty until Init() or Reset() fills it, so later forward steps report this
  // again.
  if (unseen_.empty() && OnAllContentViewed) OnAllContentViewed();
}

void Carousel::ReverseCarousel() {
  if (animating_ || PageCount() == 0) return;
  int previous = activeIndex_ - 1;
  if (previous < 0) {
    // Returns before the lock is taken, as no slide would follow to release it.
    if (!ShouldLoop) return;
    previous = PageCount() - 1;
  }
  animating_ = true;
  const int old = activeIndex_;
  activeIndex_ = previous;
  RestartAnimation(previous);
  UpdateButtons();
  if (Engine::Node* page = Contents[static_cast<std::size_t>(previous)].Get()) page->SetActive(true);
  UpdateDots();
  Slide(old, previous, ManualAnimationSpeed, OffScreenAnchorPositionRight.x, OffScreenAnchorPositionLeft.x);
  if (OnActiveIndexChanged) OnActiveIndexChanged(activeIndex_);
}

void Carousel::Slide(int from, int to, float duration, float outX, float inX) {
  // Without a duration there is no tween to clear the lock, so the pages are switched and the lock
  // is released here.
  if (duration <= std::numeric_limits<float>::denorm_min()) {
    for (int i = 0; i < PageCount(); ++i) {
      if (Engine::Node* page = Contents[static_cast<std::size_t>(i)].Get()) page->SetActive(i == activeIndex_);
    }
    animating_ = false;
    return;
  }
  Engine::Node* oldPage = Contents[static_cast<std::size_t>(from)].Get();
  Engine::Node* newPage = Contents[static_cast<std::size_t>(to)].Get();
  // The old page is moved out but stays active; its position is what hides it.
  if (oldPage) Engine::PropertyTweens::AnchorPosX(*oldPage, outX, duration).SetEase(Engine::Ease::OutQuint);
  if (!newPage) {
    animating_ = false;
    return;
  }
  Engine::RectTransform& rect = newPage->Rect();
  rect.SetAnchoredPosition({inX, rect.AnchoredPosition().y});
  // The tween can outlive the carousel, so the callback holds a checked reference instead of
  // `this`.
  Engine::Ref<Carousel> self(this);
  // Killed with its page, the slide still ends the mark, so the carousel never sticks.
  Engine::PropertyTweens::AnchorPosX(*newPage, AnchorPositionCenter.x, duration)
      .SetEase(Engine::Ease::OutQuint)
      .OnKill([self] {
        if (Carousel* carousel = self.Get()) carousel->animating_ = false;
      });
}

void Carousel::RestartAnimation(int page) {
  // Animations runs parallel to Contents; with differing sizes an index could name the wrong page
  // or none.
  if (Animations.size() != Contents.size()) return;
  Engine::Animator* animator = Animations[static_cast<std::size_t>(page)].Get();
  if (!animator || !animator->controller) return;
  if (const auto* state = animator->controller->DefaultState()) animator->Play(state->name, 0);
}

void Carousel::UpdateDots() {
  for (int i = 0; i < static_cast<int>(Dots.size()); ++i) {
    if (CarouselDot* dot = Dots[static_cast<std::size_t>(i)].Get()) dot->Toggle(i == activeIndex_);
  }
}

void Carousel::UpdateButtons() {
  if (BackButton) BackButton->SetActive(ShouldLoop || activeIndex_ > 0);
  // With LeaveForwardButton the button keeps its state on the last page, where a click can still
  // reach OnFinalSlideClicked.
  if (ForwardButton && !LeaveForwardButton) ForwardButton->SetActive(ShouldLoop || activeIndex_ < PageCount() - 1);
}

void Carousel::OnUpdate() {
  if (animating_ || !DoAutoRotation || touchActive_ || swipeActive_) return;
  const float now = Now();
  // initTime_ starts at the largest float, so this difference stays far below zero until Reset()
  // or BeginDisplay() sets a real time.
  if (now - initTime_ < AutoRotationInitialDelay) return;
  // lastFingerUp_ and lastRotation_ start at the lowest float, so a carousel not yet touched or
  // rotated passes both checks at once.
  if (!(now - lastFingerUp_ > AutoRotationDelay)) return;
  if (now - lastRotation_ > AutoRotationSpeed) {
    lastRotation_ = now;
    AdvanceCarousel(true);
  }
}

}  // namespace Vevidu::Game
