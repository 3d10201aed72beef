#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

namespace Detail {
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline int Interpolate(int a, int b, float t) {
  return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
}
inline Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Interpolate(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
}  // namespace Detail

// The tween runner: it advances every running tween once a frame, in the
// frame's tween step, on scaled or unscaled time. Tweens started during that
// step (from a callback, or a flow a callback resumed) first move in the next
// frame; tweens killed during it stop at once. Main thread only.
class Tweens {
 public:
  static Tweens& Main();

  // Any float, int, Vec2, Vec3 or Color through a getter and a setter; the
  // start value is read when the tween starts (after its delay).
  template <class T>
  static Tween To(std::function<T()> get, std::function<void(T)> set, T end, float duration);
  // A call after `seconds`, on scaled or real time.
  static Tween DelayedCall(float seconds, std::function<void()> call, TimeBase base = TimeBase::Scaled);
  static Sequence CreateSequence();

  // Kills the running tweens keyed to `target` (not the sequences holding
  // tweens of it); how many.
  static int KillTarget(ObjectId target, bool complete = false);
  static int KillTarget(const Object& target, bool complete = false) { return KillTarget(target.Id(), complete); }
  static int KillAll(bool complete = false);
  static int ActiveCount();

  // Hands a new tween to the runner (the property tweens build theirs).
  static Tween Start(std::shared_ptr<Detail::TweenCore> core);

  // One frame's advance: seconds of scaled and of real time.
  void Update(float scaledDelta, float unscaledDelta);
  // Drops every tween without a callback; its awaiters are destroyed unresumed.
  void Reset();

 private:
  std::vector<std::shared_ptr<Detail::TweenCore>> EndMatching(
      const std::function<bool(const Detail::TweenCore&)>& match, bool complete);
  void Compact();

  std::vector<std::shared_ptr<Detail::TweenCore>> tweens_;
  int updating_ = 0;
};

template <class T>
Tween Tweens::To(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto core = std::make_shared<Detail::TweenCore>();
  core->duration = std::max(0.0f, duration);
  auto from = std::make_shared<T>();
  core->capture = [get = std::move(get), from] { *from = get(); };
  core->apply = [set = std::move(set), from, end](float progress, int loopsDone) {
    set(Detail::Interpolate(*from, end, progress + static_cast<float>(loopsDone)));
  };
  return Start(std::move(core));
}

}  // namespace Engine
