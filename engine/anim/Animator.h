#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/AnimationDriver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayhead.h"

namespace Engine {

// Plays the states of a controller on its node. It enters the default state
// the first time it advances; each frame its state's clip moves on by the
// frame time × `speed` × the state's speed, then the first transition that
// holds is taken (a trigger it uses is consumed; others stay set until
// used or reset). Switching it off stops it where it stands; it then keeps
// its state and triggers for when it is switched on again, or, without
// `keepStateOnDisable`, starts over from the default state.
class Animator : public AnimationDriver {
  ENGINE_COMPONENT(Animator)
 public:
  struct StateInfo {
    std::string state;         // empty before the first state was entered
    float normalizedTime = 0;  // goes past 1 as a state's clip plays on
    float length = 0;          // the clip's, in seconds
  };

  std::shared_ptr<const AnimatorController> controller;
  bool keepStateOnDisable = true;
  float speed = 1;

  // Enters `state` at once at a fraction of its clip; an unknown state is logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0);
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;
  StateInfo CurrentState() const;

  void Advance(float seconds) override;

 protected:
  void OnDisable() override;

 private:
  void Enter(const AnimatorController::State& state, float normalizedTime);
  const AnimatorController::Transition* DueTransition() const;

  std::string state_;
  ClipPlayhead playhead_;
  std::set<std::string, std::less<>> triggers_;
};

}  // namespace Engine
