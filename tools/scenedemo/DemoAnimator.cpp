/*
 * Sets each part from the main clock, skipping those whose reference is empty.
 */
#include "tools/scenedemo/DemoAnimator.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Vevidu::Tools {

void DemoAnimator::OnUpdate() {
  const auto time = static_cast<float>(Engine::Clock::Main().Time());
  // One turn in four seconds, in step with the timer's fill below.
  if (auto* node = card.Get()) node->Rect().SetLocalEulerAngles({0, std::fmod(time * 90.0f, 360.0f), 0});
  if (auto* image = timer.Get()) image->SetFillAmount(std::fmod(time / 4.0f, 1.0f));
  if (auto* node = spinner.Get()) {
    const auto euler = node->Rect().LocalEulerAngles();
    // Steps from the current angle, so the spinner keeps whatever angle it started with.
    node->Rect().SetLocalEulerAngles({0, 0, euler.z - 180.0f * static_cast<float>(Engine::Clock::Main().DeltaTime())});
  }
  if (auto* group = fading.Get()) group->alpha = 0.5f + 0.5f * std::sin(time * 2.0f);
}

}  // namespace Vevidu::Tools
