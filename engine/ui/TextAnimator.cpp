/*
 * Works out each letter's progress from one shared clock and writes it to the label as letter
 * effects. While enabled, Step runs in the Animation step and ApplyPending at the end of the
 * frame; Play, SkipToEnd and Reset change the state and write at once.
 */
#include "engine/ui/TextAnimator.h"

#include <algorithm>

#include "engine/app/FrameLoop.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace Engine {

Label* TextAnimator::TargetLabel() const { return GetNode().GetComponent<Label>(); }

void TextAnimator::OnEnable() {
  FrameLoop* loop = FrameLoop::Current();
  if (!loop) return;
  hooks_.animation = loop->Hooks(FrameStep::Animation).Subscribe([this] { Step(Clock::Main().DeltaTime()); });
  hooks_.endOfFrame = loop->Hooks(FrameStep::EndOfFrame).Subscribe([this] { ApplyPending(); });
}

void TextAnimator::OnDisable() {
  hooks_.animation.Reset();
  hooks_.endOfFrame.Reset();
}

void TextAnimator::OnStart() {
  if (beginOnStart) Play();
}

void TextAnimator::Play() {
  // Marks the current text as seen; otherwise the next Step would take it for a new one and start
  // over.
  if (Label* label = TargetLabel()) seenVersion_ = label->TextVersion();
  state_ = State::Playing;
  time_ = 0;
  Write();
}

void TextAnimator::SkipToEnd() {
  if (Label* label = TargetLabel()) seenVersion_ = label->TextVersion();
  state_ = State::End;
  Write();
}

void TextAnimator::Reset() {
  if (Label* label = TargetLabel()) seenVersion_ = label->TextVersion();
  state_ = State::Start;
  time_ = 0;
  Write();
}

void TextAnimator::ApplyPending() {
  // Taken and cleared together, so one request is applied once, and a later request in the same
  // frame replaces an earlier one.
  const Pending pending = std::exchange(pending_, Pending::None);
  if (pending == Pending::None) return;
  Play();
  if (pending == Pending::Skip) SkipToEnd();
}

void TextAnimator::Step(double delta) {
  Label* label = TargetLabel();
  if (!label) return;
  if (label->TextVersion() != seenVersion_) {
    if (beginOnStart) {
      Play();
    } else {
      Reset();
    }
    return;
  }
  if (state_ != State::Playing) {
    Write();  // keeps a new letter count covered
    return;
  }
  time_ += delta;
  const int letters = label->LetterCount();
  // The last letter starts after letters - 1 delays: ten letters with the default timings take 9 *
  // 0.03 + 0.25 = 0.52 s.
  const double total = std::max(0, letters - 1) * static_cast<double>(delayPerLetter) + letterDuration;
  if (time_ >= total) state_ = State::End;
  Write();
}

float TextAnimator::Progress(int letter) const {
  if (state_ == State::End) return 1;
  if (state_ == State::Start) return 0;
  // Without a duration each letter switches straight from 0 to 1 when its delay is over, which
  // also avoids dividing by zero.
  if (letterDuration <= 0) return time_ >= letter * static_cast<double>(delayPerLetter) ? 1.0f : 0.0f;
  // At 0.2 s, with a delay of 0.05 and a duration of 0.2, letter 2 is at (0.2 - 0.1) / 0.2 = 0.5.
  const double p = (time_ - letter * static_cast<double>(delayPerLetter)) / letterDuration;
  return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

void TextAnimator::Write() {
  Label* label = TargetLabel();
  if (!label) return;
  auto effects = label->LetterEffects();
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const float p = Progress(static_cast<int>(i));
    const float e = ease ? ease(p) : 1 - (1 - p) * (1 - p);
    // Starts from the defaults for each letter, so nothing remains of a preset used before.
    LetterEffect fx;
    switch (preset) {
      case Preset::Pop: fx.scale = e; break;
      case Preset::Fade: fx.color.a = e; break;
      case Preset::Rise:
        fx.offset.y = -(1 - e) * riseDistance;
        fx.color.a = e;
        break;
    }
    effects[i] = fx;
  }
}

}  // namespace Engine
