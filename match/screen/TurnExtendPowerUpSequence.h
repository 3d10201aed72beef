#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/screen/SequenceBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class AnimatedTextLabel;
class ClockAnimation;

// The banner of the turn-extend power-up: it fades in, plays the clock,
// shows the extra seconds (the amount is the layout's), fades out and calls
// back, while the screen keeps the turn's clock paused. A clean-up while it
// runs stops it without a call back.
class TurnExtendPowerUpSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(TurnExtendPowerUpSequence)
  ENGINE_REFS(SequenceBehaviour, content, clockAnimation, secondsLabel)
 public:
  static constexpr const char* Asset = "UI/Match/TurnExtendPowerUpSequence";
  static constexpr float FadeSeconds = 0.35F;

  Engine::Ref<Engine::CanvasGroup> content;
  Engine::Ref<ClockAnimation> clockAnimation;
  Engine::Ref<AnimatedTextLabel> secondsLabel;
  float waitDuration1 = 1;  // seconds, after the clock starts
  float waitDuration2 = 1;  // seconds, after the seconds show

  using SequenceBehaviour::Show;
  // `seconds` is not shown: the layout's banner names the amount.
  void Show(int seconds, Callback onFinished);
  // Restores nothing: the seconds stay shown and the banner transparent between showings.
  void ResetUI() override {}
  void CleanUp() override;
  // From Show until the banner has hidden itself or been cleaned up.
  bool IsPlaying() const { return playing_; }

 private:
  Engine::Routine Play();

  bool playing_ = false;
};

}  // namespace Vevidu::Game
