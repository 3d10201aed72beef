/*
 * Moves a clip's time on, samples the clip on the node and then sends the events passed on the
 * way. Handlers may start another clip or destroy the node, so Advance holds on to the clip and
 * checks both before it sends each event.
 */
#include "engine/anim/ClipPlayhead.h"

#include <cmath>

#include "engine/core/Dispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Engine {

void ClipPlayhead::Start(std::shared_ptr<const AnimationClip> clip, Node& node, float seconds) {
  clip_ = std::move(clip);
  time_ = std::max(0.0f, seconds);
  fresh_ = true;
  if (clip_) clip_->Sample(node, time_);
}

// A clip set to Hold also stops at its end but does not count as finished.
bool ClipPlayhead::Finished() const {
  return clip_ && clip_->wrap == AnimationClip::Wrap::Once && time_ >= clip_->length;
}

// The range leaves out `from` and takes in `to`, so an event on the border of two moves goes out
// with the earlier one. `fromIncluded` adds the start moment for the first move.
std::vector<const AnimationEvent*> ClipPlayhead::Passed(float from, float to, bool fromIncluded) const {
  std::vector<const AnimationEvent*> passed;
  const float length = clip_->length;
  auto inRange = [&](float at) { return (at > from || (fromIncluded && at == from)) && at <= to; };
  // A clip without length is handled here too, whatever its wrap: a round of 0 would divide by
  // zero below.
  if (length <= 0 || clip_->wrap == AnimationClip::Wrap::Once || clip_->wrap == AnimationClip::Wrap::Hold) {
    for (const auto& event : clip_->events) {
      if (inRange(std::min(event.time, length))) passed.push_back(&event);
    }
    return passed;
  }
  // Repeating clips: the moments of every round the move crossed, in order.
  const bool pingPong = clip_->wrap == AnimationClip::Wrap::PingPong;
  const float round = pingPong ? 2 * length : length;
  // For a loop of length 2 moving from 1.5 to 4.5, rounds start at 0, 2 and 4; an event at 1 is
  // due at 1, 3 and 5, so the one at 3 is sent.
  for (float start = std::floor(from / round) * round; start <= to; start += round) {
    for (const auto& event : clip_->events) {
      if (inRange(start + event.time)) passed.push_back(&event);
    }
    if (!pingPong) continue;
    // On the way back an event at 0.5 of a clip of length 2 is due at 3.5. One at the turn is left
    // out, as the way forward has it already.
    for (auto it = clip_->events.rbegin(); it != clip_->events.rend(); ++it) {
      if (it->time < length && inRange(start + 2 * length - it->time)) passed.push_back(&*it);
    }
  }
  return passed;
}

bool ClipPlayhead::Advance(Node& node, float seconds) {
  if (!clip_) return false;
  auto clip = clip_;  // an event handler may start another clip
  const float from = time_;
  const bool fromIncluded = std::exchange(fresh_, false);
  time_ += std::max(0.0f, seconds);
  if (clip->wrap == AnimationClip::Wrap::Once || clip->wrap == AnimationClip::Wrap::Hold) {
    // A clip started beyond its end stays there instead of jumping back: length 2, started at 3,
    // stays at 3.
    time_ = std::min(time_, std::max(clip->length, from));
  }
  clip->Sample(node, time_);
  const Ref<Node> alive(node);
  for (const auto* event : Passed(from, time_, fromIncluded)) {
    if (!alive || clip_ != clip) return false;
    Deliver(node, *event);
  }
  // The node is asked first, so `clip_` is not read once the node is gone.
  return alive && clip_ == clip;
}

// Works from a list of references taken beforehand, since a handler may add or remove components.
// Each call has its own catch, so one that throws does not keep the event from the rest.
void ClipPlayhead::Deliver(Node& node, const AnimationEvent& event) {
  std::vector<Ref<Component>> receivers;
  for (auto* component : node.Components()) receivers.emplace_back(component);
  for (const auto& receiver : receivers) {
    auto* component = receiver.Get();
    if (!component) continue;
    try {
      component->ReceiveAnimationEvent(event);
    } catch (...) {
      Dispatcher::Main().RaiseUncaught(std::current_exception());
    }
  }
}

}  // namespace Engine
