/*
 * Passes a handle's calls on to the core it shares with its copies, so a setting made through one
 * handle holds for all of them. Setters return the handle for chaining, and Kill settles the end
 * value before the core runs its final callbacks.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/core/Logger.h"

namespace Engine {

Tween& Tween::Delay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) { return SetEase(Curve::Of(ease)); }

Tween& Tween::SetEase(const Curve& curve) {
  if (core_) core_->ease = curve;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (!core_) return *this;
  // A negative count means endless, and 0 becomes 1: a tween runs at least one loop.
  core_->loops = count < 0 ? -1 : std::max(1, count);
  core_->loopType = type;
  return *this;
}

Tween& Tween::SetTimeBase(TimeBase base) {
  if (core_) core_->timeBase = base;
  return *this;
}

Tween& Tween::SetTarget(const Object& object) {
  if (!core_) return *this;
  core_->target = object.Id();
  core_->guard.Reset(&object);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->finished) return;
  if (core_->parent) {
    Logger::Get("Engine.Tween").Debug("A tween inside a sequence is ended by its sequence only");
    return;
  }
  auto keep = core_;  // a callback may drop this handle
  // The end value is written first, so onComplete already sees it; Finish returns at once if an
  // onUpdate callback has ended the tween meanwhile.
  if (complete) keep->GoToEnd();
  keep->Finish(complete);
}

Task<bool> Tween::Completion() const { return core_ ? core_->Completion() : Task<bool>::FromResult(false); }

}  // namespace Engine
