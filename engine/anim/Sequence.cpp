/*
 * Builds a sequence's timeline by placing child tweens on its core at chosen times. The methods
 * that add a tween or callback settle a start time and go through Place, which claims the child
 * for this sequence, while AppendInterval just moves the end on.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>

#include "engine/core/Logger.h"

namespace Engine {

void Sequence::Place(float at, const Tween& tween) {
  const auto& child = tween.Core();
  if (!core_ || !child || child == core_) return;
  if (child->parent || child->finished) {
    Logger::Get("Engine.Tween").Warn("A tween already in a sequence, or ended, cannot join another");
    return;
  }
  child->parent = core_.get();
  at = std::max(0.0f, at);
  core_->children.push_back({at, child});
  core_->lastInsertAt = at;
  // A child that ends early leaves the length alone: 0.5 s joined at 0 to a 1 s tween keeps it at
  // 1.
  core_->duration = std::max(core_->duration, at + child->SpanInSequence());
}

Sequence& Sequence::Append(const Tween& tween) {
  if (core_) Place(core_->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core_) Place(core_->lastInsertAt, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  Place(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) core_->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(core_ ? core_->duration : 0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  // A core of zero length ends as soon as the timeline reaches it, which fires the callback.
  auto call = std::make_shared<Detail::TweenCore>();
  call->onComplete = std::move(callback);
  Place(at, Tween(call));
  return *this;
}

}  // namespace Engine
