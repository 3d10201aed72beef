#pragma once

#include "ui/widgets/TextLabel.h"

namespace Engine {
class TextAnimator;
}

namespace Vevidu::Game {

// A text label whose letters the text animator on its node animates. With
// begin-on-start the animator plays by itself whenever the label shows a new
// text; otherwise the label plays it when triggered. A trigger or a skip
// touches the animator only at the end of the frame, and a skip plays and
// jumps to the end in that one step, so no frame of the running animation is
// drawn. Without an animator every call does nothing.
class AnimatedTextLabel : public TextLabel {
  ENGINE_COMPONENT(AnimatedTextLabel)
 public:
  void TriggerAnimIfRelevant() override;
  // Plays from the first letter now.
  void PlayImmediate();
  void SkipAnimation();

 private:
  Engine::TextAnimator* Animator() const;
};

}  // namespace Vevidu::Game
