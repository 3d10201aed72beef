#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

class Node;

// The time of one clip being played on a node: it moves on, samples the
// clip, and hands every event whose moment was passed to the node's
// components. An event at the moment play started is sent by the first
// move; a clip that stops at its end sends the events at its end.
class ClipPlayhead {
 public:
  // Starts `clip` at `seconds` into it and samples it there (no events yet).
  void Start(std::shared_ptr<const AnimationClip> clip, Node& node, float seconds = 0);
  void Clear() { clip_.reset(); }
  // Moves on by `seconds`, samples, then sends the events passed. False when
  // the node or its clip went away while the events were handled.
  bool Advance(Node& node, float seconds);

  const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }
  // Seconds since the start, not wrapped.
  float Time() const { return time_; }
  float Length() const { return clip_ ? clip_->length : 0; }
  // A clip that stops at its end has reached it.
  bool Finished() const;

  // Sends `event` to every component of `node` that is still there when its turn comes.
  static void Deliver(Node& node, const AnimationEvent& event);

 private:
  std::vector<const AnimationEvent*> Passed(float from, float to, bool fromIncluded) const;

  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0;
  bool fresh_ = false;  // no move since the start: events at the start moment are still due
};

}  // namespace Engine
