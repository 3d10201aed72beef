/*
 * Runs an endless two-step move on the bouncee, to the target and back to a remembered origin.
 * Origin() reads that position on its first call and keeps it, and playing_ holds off a second
 * Play() until Stop() or Reset() clears it.
 */
#include "ui/widgets/Bouncer.h"

#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

// Read before a move can start; first taken mid-bounce, the origin would be a point on the way.
void Bouncer::OnCreate() { Origin(); }

void Bouncer::OnStart() {
  if (AutoPlay) Play();
}

Engine::Node& Bouncer::BounceeNode() { return Bouncee ? *Bouncee : GetNode(); }

Engine::Vec3 Bouncer::Origin() {
  if (!origin_) origin_ = BounceeNode().Rect().WorldPosition();
  return *origin_;
}

void Bouncer::Play() {
  if (playing_) return;
  if (!Target) {
    Engine::Logger::Get("Engine").Error("bouncer had no target to bounce to");
    return;
  }
  Engine::Node& bouncee = BounceeNode();
  sequence_ = Engine::Tweens::CreateSequence();
  sequence_.Append(Engine::PropertyTweens::Move(bouncee, Target->Rect().WorldPosition(), Duration).SetEase(ToEase));
  sequence_.Append(Engine::PropertyTweens::Move(bouncee, Origin(), Duration).SetEase(BackEase));
  sequence_.SetLoops(-1);
  sequence_.SetTarget(bouncee);
  playing_ = true;
}

void Bouncer::Stop() {
  // Killed first, so that no tween moves the object off the origin again.
  sequence_.Kill();
  ReturnToOrigin();
}

void Bouncer::Reset() { ReturnToOrigin(); }

void Bouncer::ReturnToOrigin() {
  BounceeNode().Rect().SetWorldPosition(Origin());
  playing_ = false;
}

}  // namespace Vevidu::Game
