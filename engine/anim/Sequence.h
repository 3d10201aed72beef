#pragma once

#include <functional>

#include "engine/anim/Tween.h"

namespace Engine {

// A tween made of tweens on one timeline. A tween added to it belongs to it
// from then on: the sequence moves its time, and killing the tweens of a
// target does not reach it (kill the sequence instead). Its own loops repeat
// the whole timeline; an endless child runs once inside it. Set a tween's
// delay and loops before adding it: its place on the timeline is fixed then.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}

  // At the current end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start of the tween appended, joined or inserted last.
  Sequence& Join(const Tween& tween);
  // At `at` seconds from the sequence's start.
  Sequence& Insert(float at, const Tween& tween);
  // Moves the end of the timeline on by `seconds`.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  void Place(float at, const Tween& tween);
};

}  // namespace Engine
