#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/screen/SequenceBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

// The banner that tells the player the turn's time is up; the screen awaits
// it before the timed-out turn is submitted.
class TimesUpSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(TimesUpSequence)
  ENGINE_REFS(SequenceBehaviour, container)
 public:
  static constexpr const char* Asset = "UI/Match/TimesUpSequence";
  static constexpr float FadeSeconds = 0.35F;
  static constexpr int ShownMilliseconds = 2000;

  Engine::Ref<Engine::CanvasGroup> container;

  // Fades in, stays, fades out; completes when the banner is gone. It makes no show promise.
  Engine::Task<void> ShowAsync() override;
  void ResetUI() override;
};

}  // namespace Vevidu::Game
