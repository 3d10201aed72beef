/*
 * Compares a clip's length and events with what a waiting flow needs and words each fault as a
 * line. CheckState and CheckClipAsset only find the clip and hand it to CheckClip, which also
 * deals with a missing one.
 */
#include "engine/anim/AnimationValidation.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Assets.h"

namespace Engine {

std::vector<std::string> AnimationValidation::CheckClip(const AnimationClip* clip, std::string_view label,
                                                        const std::vector<std::string>& events) {
  const std::string name(label);
  if (!clip) return {"clip " + name + " is missing"};
  std::vector<std::string> faults;
  // Written as a negation so that a length that is not a number is reported as well.
  if (!(clip->length > 0)) faults.push_back("clip " + name + " has no positive length");
  for (const auto& wanted : events) {
    // Only the first event of that name is looked at, the earliest in a time-ordered clip. One
    // exactly at the end still counts as within it.
    const auto it = std::find_if(clip->events.begin(), clip->events.end(),
                                 [&](const AnimationEvent& e) { return e.function == wanted; });
    if (it == clip->events.end()) {
      faults.push_back("clip " + name + " never raises " + wanted);
    } else if (it->time > clip->length) {
      faults.push_back("clip " + name + " raises " + wanted + " after its end");
    }
  }
  return faults;
}

std::vector<std::string> AnimationValidation::CheckState(const AnimatorController* controller, std::string_view state,
                                                         const std::vector<std::string>& events) {
  const auto* found = controller ? controller->FindState(state) : nullptr;
  if (!found) return {"state " + std::string(state) + " is missing"};
  // The label makes a line read "clip of state Open is missing".
  return CheckClip(found->clip.get(), "of state " + std::string(state), events);
}

std::vector<std::string> AnimationValidation::CheckClipAsset(std::string_view path,
                                                             const std::vector<std::string>& events) {
  return CheckClip(Assets::Main().LoadAnimationClip(path).get(), path, events);
}

}  // namespace Engine
