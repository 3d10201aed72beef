/*
 * Compares real time with the moment last noted and, once Delay is exceeded, starts the tweens of
 * both lists together, staggering their steps with tween delays instead of keeping state between
 * frames.
 */
#include "ui/widgets/Jiggler.h"

#include "engine/anim/PropertyTweens.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

namespace {

double Now() { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }

}  // namespace

void Jiggler::OnCreate() { notedAt_ = Now(); }

// Restarts the wait, so time spent disabled does not count towards the next jiggle.
void Jiggler::OnEnable() { notedAt_ = Now(); }

void Jiggler::OnUpdate() {
  if (Now() - notedAt_ <= Delay) return;
  notedAt_ = Now();
  Jiggle();
}

void Jiggler::Jiggle() {
  for (const auto& node : BackAndForth) {
    if (node) Wobble(*node);
  }
  for (const auto& node : Scale) {
    if (node) Pulse(*node);
  }
}

void Jiggler::Wobble(Engine::Node& node) const {
  const float step = JiggleDuration / 4;
  const Engine::Vec3 euler = node.Rect().LocalEulerAngles();
  const auto about = [&](float z) { return Engine::Vec3(euler.x, euler.y, z); };
  using Engine::PropertyTweens;
  PropertyTweens::Rotate(node, about(-RotateAmount), step).SetEase(Engine::Ease::OutBack);
  // With the default duration of 0.5 s a step is 0.125 s: this turn runs from 0.125 to 0.375 s and
  // the last one from there to 0.5 s.
  PropertyTweens::Rotate(node, about(RotateAmount), 2 * step).Delay(step).SetEase(Engine::Ease::OutBack);
  PropertyTweens::Rotate(node, about(0), step).Delay(3 * step).SetEase(Engine::Ease::OutBack);
}

void Jiggler::Pulse(Engine::Node& node) const {
  const float step = JiggleDuration / 4;
  Engine::PropertyTweens::Scale(node, PunchAmount, step);
  Engine::PropertyTweens::Scale(node, 1.0f, step).Delay(2 * step);
}

}  // namespace Vevidu::Game
