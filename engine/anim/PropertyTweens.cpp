/*
 * Builds tweens for node and UI properties out of two callbacks: `capture` records the start and
 * `apply` writes the value for a progress. Most go through PropertyTween; the path and the shake
 * fill their own shared data in `capture`. The callbacks hold references that they test before
 * use, so they leave an owner that is gone alone.
 */
#include "engine/anim/PropertyTweens.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {

// A negative duration becomes 0. The target's id and guard are set here, so each tween built on
// this core carries them.
std::shared_ptr<Detail::TweenCore> NewCore(const Object& target, float duration) {
  auto core = std::make_shared<Detail::TweenCore>();
  core->duration = std::max(0.0f, duration);
  core->target = target.Id();
  core->guard.Reset(&target);
  return core;
}

// A value of `owner` read by `get` at the start and written by `set`.
template <class Owner, class T, class Get, class Set>
Tween PropertyTween(Owner& owner, float duration, T end, Get get, Set set) {
  auto core = NewCore(owner, duration);
  const Ref<Owner> ref(owner);
  // Shared, because `capture` writes the start that `apply` reads later, and each callback has its
  // own copy of what it holds.
  auto from = std::make_shared<T>();
  core->capture = [ref, from, get] {
    if (auto* o = ref.Get()) *from = get(*o);
  };
  core->apply = [ref, from, end, set](float progress, int loopsDone) {
    // Finished loops are added to the progress, so a value can go on from loop to loop: halfway
    // through the second loop, with `loopsDone` 1, the fraction is 1.5.
    if (auto* o = ref.Get()) set(*o, Detail::Interpolate(*from, end, progress + static_cast<float>(loopsDone)));
  };
  return Tweens::Start(std::move(core));
}

// The same angle as `degrees`, in (-180, 180].
float WrapDegrees(float degrees) {
  // `fmod` keeps the sign, so both sides need correcting: 350 becomes -10, -190 becomes 170, and
  // -180 becomes 180.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped > 180) wrapped -= 360;
  if (wrapped <= -180) wrapped += 360;
  return wrapped;
}

// The start of a shortest turn to `end`: an angle equal to `start`, within 180° of `end`.
Vec3 ShortestStart(Vec3 start, Vec3 end) {
  // From 350 to 10 the difference is -340, which wraps to 20, so the start becomes -10 and the
  // turn covers 20° instead of 340°. Each axis is handled on its own.
  return {end.x - WrapDegrees(end.x - start.x), end.y - WrapDegrees(end.y - start.y),
          end.z - WrapDegrees(end.z - start.z)};
}

}  // namespace

Tween PropertyTweens::AnchorPos(Node& node, Vec2 end, float duration) {
  return PropertyTween(
      node, duration, end, [](Node& n) { return n.Rect().AnchoredPosition(); },
      [](Node& n, Vec2 v) { n.Rect().SetAnchoredPosition(v); });
}

// Writes x and reads y afresh at each step, so a tween of y can run on the same node at the same
// time.
Tween PropertyTweens::AnchorPosX(Node& node, float end, float duration) {
  return PropertyTween(
      node, duration, end, [](Node& n) { return n.Rect().AnchoredPosition().x; },
      [](Node& n, float x) {
        n.Rect().SetAnchoredPosition({x, n.Rect().AnchoredPosition().y});
      });
}

Tween PropertyTweens::AnchorPosY(Node& node, float end, float duration) {
  return PropertyTween(
      node, duration, end, [](Node& n) { return n.Rect().AnchoredPosition().y; },
      [](Node& n, float y) {
        n.Rect().SetAnchoredPosition({n.Rect().AnchoredPosition().x, y});
      });
}

Tween PropertyTweens::SizeDelta(Node& node, Vec2 end, float duration) {
  return PropertyTween(
      node, duration, end, [](Node& n) { return n.Rect().SizeDelta(); },
      [](Node& n, Vec2 v) { n.Rect().SetSizeDelta(v); });
}

Tween PropertyTweens::Scale(Node& node, Vec3 end, float duration) {
  return PropertyTween(
      node, duration, end, [](Node& n) { return n.Rect().LocalScale(); },
      [](Node& n, Vec3 v) { n.Rect().SetLocalScale(v); });
}

Tween PropertyTweens::Rotate(Node& node, Vec3 end, float duration, RotateMode mode) {
  return PropertyTween(
      node, duration, end,
      [end, mode](Node& n) {
        // The start is shifted and the end is kept, so the tween finishes on the angles as given.
        // From 0 to 360, Shortest starts at 360 and does not move; otherwise the node makes a full
        // turn.
        const Vec3 start = n.Rect().LocalEulerAngles();
        return mode == RotateMode::Shortest ? ShortestStart(start, end) : start;
      },
      [](Node& n, Vec3 v) { n.Rect().SetLocalEulerAngles(v); });
}

Tween PropertyTweens::Move(Node& node, Vec3 worldEnd, float duration) {
  return PropertyTween(
      node, duration, worldEnd, [](Node& n) { return n.Rect().WorldPosition(); },
      [](Node& n, Vec3 v) { n.Rect().SetWorldPosition(v); });
}

// The path starts where the node is when `capture` runs, so the curve can't be built before then;
// until that moment the holder is empty and `apply` does nothing. Without waypoints the node's own
// position is the one point, and it stays there.
Tween PropertyTweens::Path(Node& node, std::vector<Vec3> waypoints, float duration, int resolution) {
  auto core = NewCore(node, duration);
  const Ref<Node> ref(node);
  auto path = std::make_shared<std::unique_ptr<CatmullRomPath>>();
  core->capture = [ref, path, waypoints = std::move(waypoints), resolution] {
    auto* n = ref.Get();
    if (!n) return;
    std::vector<Vec3> points{n->Rect().WorldPosition()};
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    *path = std::make_unique<CatmullRomPath>(std::move(points), resolution);
  };
  // The loop count is ignored, so a further loop walks the same path. PointAt stops at both ends,
  // so an ease that overshoots does not carry the node past them.
  core->apply = [ref, path](float progress, int) {
    if (auto* n = ref.Get(); n && *path) n->Rect().SetWorldPosition((*path)->PointAt(progress));
  };
  return Tweens::Start(std::move(core));
}

Tween PropertyTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return PropertyTween(
      group, duration, alpha, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween PropertyTweens::Fade(Graphic& graphic, float alpha, float duration) {
  return PropertyTween(
      graphic, duration, alpha, [](Graphic& g) { return g.GetColor().a; }, [](Graphic& g, float a) { g.SetAlpha(a); });
}

// The colour includes its alpha, so this and a Fade on the same graphic both write it.
Tween PropertyTweens::ToColor(Graphic& graphic, Color end, float duration) {
  return PropertyTween(
      graphic, duration, end, [](Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); });
}

Tween PropertyTweens::Fill(Image& image, float end, float duration) {
  return PropertyTween(
      image, duration, end, [](Image& i) { return i.FillAmount(); }, [](Image& i, float f) { i.SetFillAmount(f); });
}

Tween PropertyTweens::ShakePosition(Node& node, float duration, float strength, int vibrato, float randomness,
                                    bool fadeOut, bool snapping) {
  auto core = NewCore(node, duration);
  // Linear, so that each swing takes the same time.
  core->ease = Curve::Of(Ease::Linear);
  const Ref<Node> ref(node);
  struct Shake {
    Vec3 origin;
    std::vector<Vec2> offsets;  // from the origin; the first and last are zero
  };
  auto shake = std::make_shared<Shake>();
  // `vibrato` counts swings per second: 10 over 0.5 seconds makes 5. A swing is a move between
  // neighbouring offsets, so a single one goes from zero to zero and the node stays still.
  const int swings = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  core->capture = [ref, shake, swings, strength, randomness, fadeOut] {
    if (auto* n = ref.Get()) shake->origin = n->Rect().LocalPosition();
    // Replaces the old list, so a repeated capture does not add to an earlier shake.
    shake->offsets.assign(1, Vec2());
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < swings - 1; ++i) {
      // Each offset lies on the opposite side from the last, give or take `randomness` degrees.
      if (i > 0) angle += 180 + Random::Range(-randomness, randomness);
      // With 5 swings, strength 10 and fading, the four offsets reach 10, 8, 6 and 4 before the
      // return to zero.
      const float reach = fadeOut ? strength * (1 - static_cast<float>(i) / static_cast<float>(swings)) : strength;
      const float radians = angle * std::numbers::pi_v<float> / 180;
      shake->offsets.emplace_back(std::cos(radians) * reach, std::sin(radians) * reach);
    }
    shake->offsets.emplace_back();
  };
  core->apply = [ref, shake, snapping](float progress, int) {
    auto* n = ref.Get();
    // Fewer than two offsets means that `capture` has not run yet.
    if (!n || shake->offsets.size() < 2) return;
    const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(shake->offsets.size() - 1);
    // With 6 offsets, progress 0.5 gives 2.5: halfway from offset 2 to 3. At progress 1 the limit
    // keeps the index at 4, so `index + 1` is still in the list and the full weight falls on the
    // last offset, which is zero.
    const auto index = std::min(static_cast<std::size_t>(along), shake->offsets.size() - 2);
    Vec2 offset = Vec2::Lerp(shake->offsets[index], shake->offsets[index + 1], along - static_cast<float>(index));
    Vec3 position = shake->origin + Vec3(offset);
    if (snapping) position = {std::round(position.x), std::round(position.y), position.z};
    n->Rect().SetLocalPosition(position);
  };
  return Tweens::Start(std::move(core));
}

}  // namespace Engine
