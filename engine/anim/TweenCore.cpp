/*
 * Turns a time on a tween's clock into a loop number and a progress, then writes the eased value
 * or, for a sequence, moves the children to their local times. GoTo and GoToEnd both lead to
 * ApplyAt, which captures the start values once, on the first write. GoTo does not finish a tween
 * that reaches its end; that takes Finish or FinishSilently, which act only once.
 */
#include "engine/anim/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Detail {

float TweenCore::Span() const {
  if (IsEndless()) return std::numeric_limits<float>::infinity();
  return delay + duration * static_cast<float>(loops);
}

float TweenCore::SpanInSequence() const { return IsEndless() ? delay + duration : Span(); }

namespace {
// Frame times summed up fall a rounding error short of a round end.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool TweenCore::ReachedEnd() const { return !IsEndless() && position >= static_cast<double>(Span()) - kTimeEpsilon; }

void TweenCore::GoTo(double time) {
  position = time;
  if (time < static_cast<double>(delay) - kTimeEpsilon || finished) return;
  if (duration <= 0) {
    // With no length there is nothing to divide by below, so it goes straight to the end.
    ApplyAt(IsEndless() ? 0 : loops - 1, 1);
    return;
  }
  if (ReachedEnd()) {
    ApplyAt(loops - 1, 1);
    return;
  }
  const double t = std::max(0.0, time - delay);
  // The tolerance puts 1.9999995 s of 1 s loops into loop 2, and the slightly negative remainder
  // becomes progress 0.
  const double whole = std::floor((t + kTimeEpsilon) / duration);
  const auto loop = static_cast<int>(whole);
  ApplyAt(loop, static_cast<float>(std::max(0.0, t - duration * whole) / duration));
}

void TweenCore::GoToEnd() {
  if (finished) return;
  position = IsEndless() ? delay + duration : Span();
  ApplyAt(IsEndless() ? 0 : loops - 1, 1);
}

void TweenCore::ApplyAt(int loop, float progress) {
  if (LostTarget()) return;
  if (!started) {
    started = true;
    if (capture) capture();
  }
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  if (backwards) progress = 1 - progress;
  if (isSequence) {
    GoToChildren(progress * duration, loop, backwards);
  } else if (apply) {
    apply(ease.Evaluate(progress), loopType == LoopType::Incremental ? loop : 0);
  }
  if (onUpdate && !finished) onUpdate();
}

void TweenCore::GoToChildren(float time, int loop, bool backwards) {
  if (loop != appliedLoop_) {
    // A restarted loop puts every child back to its start values first.
    if (appliedLoop_ >= 0 && loopType == LoopType::Restart) Rewind();
    appliedLoop_ = loop;
    for (auto& child : children) child.tween->completedThisLoop = false;
  }
  // Indexed: a callback may add to the sequence or end it.
  for (std::size_t i = 0; i < children.size() && !finished; ++i) {
    auto child = children[i].tween;  // survives the sequence being dropped meanwhile
    const float local = time - children[i].at;
    if (local < -kTimeEpsilon || child->finished) continue;
    const float span = child->SpanInSequence();
    // A child past its end has its end value written again on each pass, so where two drive one
    // property the later added wins once it has begun.
    child->GoTo(std::min<double>(local, span));
    // An end counts once per loop, and not at all while running backwards.
    if (local < span - kTimeEpsilon || child->completedThisLoop || backwards) continue;
    child->completedThisLoop = true;
    child->completed = true;
    if (child->onComplete) child->onComplete();
    child->ResolveAwaiters(true);
  }
}

void TweenCore::Rewind() {
  // Last to first, so that where two children drive one value, the start value of the first is
  // what remains.
  for (auto it = children.rbegin(); it != children.rend(); ++it) it->tween->Rewind();
  if (started && apply && !LostTarget()) apply(ease.Evaluate(0), 0);
}

void TweenCore::Finish(bool completedNow) {
  if (finished) return;
  // Set before any callback runs, so a callback that kills this tween again changes nothing.
  finished = true;
  completed = completed || completedNow;
  if (completedNow && onComplete) onComplete();
  for (auto& child : children) {
    if (child.tween->LostTarget()) {
      child.tween->FinishSilently();
    } else {
      child.tween->Finish(false);
    }
  }
  if (onKill) onKill();
  ResolveAwaiters(completedNow);
}

void TweenCore::FinishSilently() {
  if (finished) return;
  finished = true;
  for (auto& child : children) child.tween->FinishSilently();
  ResolveAwaiters(false);
}

void TweenCore::ResolveAwaiters(bool completedNow) {
  if (promise_) promise_->TrySetResult(completedNow);
}

void TweenCore::Abandon() {
  // Held in a local until the children are done, because destroying a waiting frame may release
  // the last handle to this tween.
  auto promise = std::move(promise_);
  promise_.reset();
  for (auto& child : children) child.tween->Abandon();
}

Task<bool> TweenCore::Completion() {
  if (completed) return Task<bool>::FromResult(true);
  if (finished) return Task<bool>::FromResult(false);
  if (!promise_) promise_.emplace();
  return promise_->GetTask();
}

}  // namespace Engine::Detail
