#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

// The states of an animator, each playing one clip, and the transitions
// between them. A transition leaves one state (or any state, with an empty
// `from`) when its trigger is set, once the state's normalised time has
// reached its exit time, or both; transitions are tried in order, and the
// first that holds is taken.
struct AnimatorController {
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
  };
  struct Transition {
    std::string from;     // empty: any state
    std::string trigger;  // empty: none needed
    std::optional<float> exitTime;
    std::string to;
  };

  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;  // empty: the first state

  const State* FindState(std::string_view name) const;
  const State* DefaultState() const;

  using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;
  // {"defaultState", "states": [{"name", "clip" (a clip's asset path, or a
  // clip object), "speed"}], "transitions": [{"from" ("" or "*": any),
  // "trigger", "exitTime", "to"}]}. A clip path is looked up through `clips`.
  // Nothing, with `error` set, when malformed or a clip or state is unknown.
  static std::shared_ptr<AnimatorController> FromJson(std::string_view text, const ClipSource& clips,
                                                      std::string* error = nullptr);
};

}  // namespace Engine
