/*
 * Runs the clock's entrance and then its arm sweep as one tween sequence. ResetUI sets the
 * starting pose and Play animates from whatever values are current, so the entrance shows only
 * when a reset came first. Both leave the fade out when no CanvasGroup is on the node.
 */
#include "match/screen/ClockAnimation.h"

#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {

Engine::CanvasGroup* ClockAnimation::CG() const { return GetComponent<Engine::CanvasGroup>(); }

void ClockAnimation::ResetUI() {
  if (Engine::Node* arm = clockArm.Get()) arm->Rect().SetLocalEulerAngles(clockArmStartRotation);
  if (doScale) GetNode().Rect().SetLocalScale({0, 0, 0});
  Engine::CanvasGroup* group = CG();
  if (doFadeIn && group != nullptr) group->alpha = 0;
}

void ClockAnimation::Play() {
  Engine::Sequence sequence = Engine::Tweens::CreateSequence();
  Engine::CanvasGroup* group = CG();
  if (doFadeIn && group != nullptr) sequence.Append(Engine::PropertyTweens::Fade(*group, 1, fadeDuration));
  if (doScale) {
    Engine::Tween pop = Engine::PropertyTweens::Scale(GetNode(), 1, scaleDuration);
    pop.SetEase(Engine::Ease::OutElastic);
    // Placed at 0, the pop runs beside the fade; 0.3 s and 0.5 s delay the arm by 0.5 s.
    sequence.Insert(0, pop);
  }
  if (Engine::Node* arm = clockArm.Get()) {
    Engine::Tween sweep =
        Engine::PropertyTweens::Rotate(*arm, clockArmEndRotation, armDuration, Engine::RotateMode::FullDifference);
    sweep.SetEase(Engine::Ease::OutBack);
    sequence.Append(sweep);
  }
  sequence.SetTarget(*this);
}

}  // namespace Vevidu::Game
