/*
 * Runs a controller's states over one playhead. Each Advance enters the default state if there is
 * none yet, moves the clip on, and then takes at most one transition. Triggers stay set until a
 * transition uses them, they are reset, or the animator is disabled without keeping its state.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Logger.h"
#include "engine/scene/Node.h"

namespace Engine {

void Animator::Play(std::string_view state, float normalizedTime) {
  if (IsDestroyed()) return NoteZombieCall("Play");
  const auto* found = controller ? controller->FindState(state) : nullptr;
  if (!found) {
    Logger::Get("Engine.Animator").Warn("No animator state \"" + std::string(state) + "\" on " + GetNode().Path());
    return;
  }
  Enter(*found, normalizedTime);
}

void Animator::SetTrigger(std::string_view trigger) { triggers_.emplace(trigger); }

void Animator::ResetTrigger(std::string_view trigger) {
  if (auto it = triggers_.find(trigger); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view trigger) const { return triggers_.contains(trigger); }

Animator::StateInfo Animator::CurrentState() const {
  const float length = playhead_.Length();
  return {state_, length > 0 ? playhead_.Time() / length : 0, length};
}

void Animator::Enter(const AnimatorController::State& state, float normalizedTime) {
  state_ = state.name;
  // A state without a clip has length 0, so it starts at 0 whatever time was asked for.
  const float length = state.clip ? state.clip->length : 0;
  playhead_.Start(state.clip, GetNode(), normalizedTime * length);
}

const AnimatorController::Transition* Animator::DueTransition() const {
  const float normalized = CurrentState().normalizedTime;
  // The first match in list order wins. An exit time of 1.0 holds back a clip at 0.75 of its
  // length.
  for (const auto& transition : controller->transitions) {
    if (!transition.from.empty() && transition.from != state_) continue;
    if (!transition.trigger.empty() && !IsTriggerSet(transition.trigger)) continue;
    if (transition.exitTime && normalized < *transition.exitTime) continue;
    return &transition;
  }
  return nullptr;
}

void Animator::Advance(float seconds) {
  if (!controller) return;
  if (state_.empty()) {
    if (const auto* first = controller->DefaultState()) Enter(*first, 0);
  }
  const auto* state = controller->FindState(state_);
  if (!state) return;
  // A copy, because an event handler can change state_ during the advance, and the transitions
  // must be judged for the state that was advanced.
  const std::string entered = state_;
  if (playhead_.Clip() && !playhead_.Advance(GetNode(), seconds * speed * state->speed)) return;
  // An event handler may have played another state or switched the animator off.
  if (state_ != entered || !IsActiveAndEnabled()) return;
  const auto* transition = DueTransition();
  if (!transition) return;
  // Only the trigger of the transition taken is used up; others that are set wait for later
  // frames.
  if (!transition->trigger.empty()) ResetTrigger(transition->trigger);
  if (const auto* next = controller->FindState(transition->to)) Enter(*next, 0);
}

void Animator::OnDisable() {
  AnimationDriver::OnDisable();
  if (keepStateOnDisable) return;
  state_.clear();
  playhead_.Clear();
  triggers_.clear();
}

}  // namespace Engine
