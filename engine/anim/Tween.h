#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Curve.h"
#include "engine/anim/TweenCore.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"

namespace Engine {

// A handle to a running tween (see Tweens for making one). Its setters
// chain and take effect from the next update; a null handle ignores them.
// A tween that names no ease uses kDefaultEase.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<Detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& Delay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetEase(const Curve& curve);
  // `count` loops in all (-1: without end).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetTimeBase(TimeBase base);
  // The key of kill by target, and the object whose destruction ends the
  // tween silently (property tweens set theirs).
  Tween& SetTarget(const Object& object);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // Runs whenever the tween ends, completed or killed (not when its target is destroyed).
  Tween& OnKill(std::function<void()> callback);

  // Ends the tween where it stands, or first jumps to its end with `complete`
  // (the end of its first loop when endless). A tween inside a sequence
  // belongs to the sequence and ignores this.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  bool IsNull() const { return !core_; }
  bool IsActive() const { return core_ && !core_->finished; }
  bool IsComplete() const { return core_ && core_->completed; }
  // One loop, in seconds.
  float Duration() const { return core_ ? core_->duration : 0; }
  // Seconds since it was started, its delay included.
  float Elapsed() const { return core_ ? core_->position : 0; }
  // True once it completes; false when it is killed first, its target is destroyed, or the handle is null.
  Task<bool> Completion() const;

  const std::shared_ptr<Detail::TweenCore>& Core() const { return core_; }

 protected:
  std::shared_ptr<Detail::TweenCore> core_;
};

}  // namespace Engine
