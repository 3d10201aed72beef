#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace Engine {

class Label;

// Animates the letters of the label on its node: each letter runs the
// preset's motion for `letterDuration` seconds, `delayPerLetter` after the
// one before it. It advances in the frame's Animation step. A new text
// starts over: it plays by itself when the animator begins on start, else
// it waits at the start state until it is played or skipped. A play or a
// skip asked for "at the end of the frame" is applied in that frame's last
// step, so the next frame drawn already shows its result.
class TextAnimator : public Component {
  ENGINE_COMPONENT(TextAnimator)
 public:
  enum class Preset {
    Pop,   // each letter grows from nothing to its size
    Fade,  // each letter fades in
    Rise,  // each letter rises into place while it fades in
  };

  Preset preset = Preset::Pop;
  float delayPerLetter = 0.03f;      // seconds
  float letterDuration = 0.25f;      // seconds
  float riseDistance = 30;           // units, for Rise
  std::function<float(float)> ease;  // 0..1 to 0..1; empty: an ease-out quad
  bool beginOnStart = false;

  // From the first letter's first step, at once.
  void Play();
  // Every letter at its end state at once.
  void SkipToEnd();
  // Every letter back at its start state; nothing plays.
  void Reset();
  bool IsPlaying() const { return state_ == State::Playing; }

  void PlayAtEndOfFrame() { pending_ = Pending::Play; }
  // Plays and jumps to the end in one step at the end of the frame.
  void SkipAtEndOfFrame() { pending_ = Pending::Skip; }

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  enum class State { Start, Playing, End };
  enum class Pending { None, Play, Skip };

  void Step(double delta);
  void ApplyPending();
  void Write();
  float Progress(int letter) const;
  Label* TargetLabel() const;

  // Subscriptions are not copied with the component: a clone subscribes when it is enabled.
  struct Hooks {
    Subscription animation, endOfFrame;
    Hooks() = default;
    Hooks(const Hooks&) {}
    Hooks& operator=(const Hooks&) { return *this; }
  };

  State state_ = State::Start;
  Pending pending_ = Pending::None;
  double time_ = 0;
  std::uint64_t seenVersion_ = ~0ULL;
  Hooks hooks_;
};

}  // namespace Engine
