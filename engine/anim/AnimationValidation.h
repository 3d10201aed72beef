#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;
struct AnimatorController;

// Checks for the clips that flows wait on: a flow that waits for a clip's
// length or for its events hangs for ever when the clip has no length or
// never raises them. Each returns one line per fault; empty when sound.
class AnimationValidation {
 public:
  // `clip` (named `label` in the lines; null: missing) has a positive length
  // and raises each of `events` within it.
  static std::vector<std::string> CheckClip(const AnimationClip* clip, std::string_view label,
                                            const std::vector<std::string>& events);
  // The same for the clip of `state` in `controller`.
  static std::vector<std::string> CheckState(const AnimatorController* controller, std::string_view state,
                                             const std::vector<std::string>& events);
  // The same for the clip at an asset path.
  static std::vector<std::string> CheckClipAsset(std::string_view path, const std::vector<std::string>& events);
};

}  // namespace Engine
