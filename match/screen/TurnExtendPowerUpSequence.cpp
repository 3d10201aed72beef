/*
 * Runs the banner as one routine that Show starts: fade in, clock, label, fade out, hide. A
 * missing element is skipped while both waits still run, so the defaults take about 2.7 seconds
 * (0.35 + 1 + 1 + 0.35).
 */
#include "match/screen/TurnExtendPowerUpSequence.h"

#include <utility>

#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/ClockAnimation.h"
#include "ui/widgets/AnimatedTextLabel.h"

namespace Vevidu::Game {

void TurnExtendPowerUpSequence::Show(int /*seconds*/, Callback onFinished) {
  SequenceBehaviour::Show(std::move(onFinished));
  playing_ = true;
  StartRoutine(Play());
}

void TurnExtendPowerUpSequence::CleanUp() {
  playing_ = false;
  SequenceBehaviour::CleanUp();
}

Engine::Routine TurnExtendPowerUpSequence::Play() {
  if (Engine::CanvasGroup* group = content.Get()) {
    group->GetNode().SetActive(true);
    co_await Engine::PropertyTweens::Fade(*group, 1, FadeSeconds).Completion();
  }
  if (ClockAnimation* clock = clockAnimation.Get()) clock->Play();
  co_await Engine::Wait::Seconds(waitDuration1);
  if (AnimatedTextLabel* label = secondsLabel.Get()) {
    label->GetNode().SetActive(true);
    label->PlayImmediate();
  }
  co_await Engine::Wait::Seconds(waitDuration2);
  if (Engine::CanvasGroup* group = content.Get()) {
    co_await Engine::PropertyTweens::Fade(*group, 0, FadeSeconds).Completion();
  }
  if (Engine::CanvasGroup* group = content.Get()) group->GetNode().SetActive(false);
  // Cleared before Hide, so the callback already finds IsPlaying false, and a Show made from it
  // keeps the flag it sets.
  playing_ = false;
  Hide();
}

}  // namespace Vevidu::Game
