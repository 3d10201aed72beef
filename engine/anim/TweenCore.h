#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"

namespace Engine {

enum class LoopType {
  Restart,      // each loop starts again from the start values
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop goes on from where the last one ended, by the same difference
};

// Scaled time follows the game's time scale; unscaled time is real time.
enum class TimeBase { Scaled, Unscaled };

namespace Detail {

// The state of one tween or sequence, shared by its handles and the runner.
// A tween waits out its delay, reads its start values as it starts, then
// writes eased values for its loops. A tween inside a sequence belongs to the
// sequence: the sequence moves its time, the runner never does.
class TweenCore {
 public:
  struct Child {
    float at = 0;
    std::shared_ptr<TweenCore> tween;
  };

  // Seconds from the start to the end of the last loop, the delay included; endless loops: infinity.
  float Span() const;
  // One loop's span inside a sequence (a sequence runs an endless child once).
  float SpanInSequence() const;
  bool IsEndless() const { return loops < 0; }
  // The object it is tied to was destroyed.
  bool LostTarget() const { return guard.IsSet() && !guard.GetObject(); }

  // Writes the state at `time` seconds since the start (callbacks of
  // children passed on the way included).
  void GoTo(double time);
  // Its time is at (or a rounding error short of) the end of its last loop.
  bool ReachedEnd() const;
  // Writes the state at the end of the last loop (of the first, for endless loops).
  void GoToEnd();
  // Writes the start values back, children last to first.
  void Rewind();
  // Ends the tween: callbacks, then its awaiters resume with `completed`.
  void Finish(bool completed);
  // Ends it without a callback (its target is gone); awaiters get false.
  void FinishSilently();
  Task<bool> Completion();
  // Drops it without an end: the frames awaiting it (and its children) are
  // destroyed unresumed, which frees a tween held only by a frame waiting on it.
  void Abandon();

  float delay = 0;
  float duration = 0;  // one loop; a sequence's is the end of its last child
  int loops = 1;       // -1: endless
  LoopType loopType = LoopType::Restart;
  TimeBase timeBase = TimeBase::Scaled;
  Curve ease = Curve::Of(kDefaultEase);
  ObjectId target = 0;  // what kill by target matches (0: nothing)
  RefBase guard;        // destroyed: the tween ends silently

  // Read the start values; write the value at an eased progress (plus whole loops, when incremental).
  std::function<void()> capture;
  std::function<void(float progress, int loopsDone)> apply;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  bool isSequence = false;
  std::vector<Child> children;
  float lastInsertAt = 0;  // where a joined child starts
  TweenCore* parent = nullptr;

  double position = 0;  // seconds since the start, delay included (double: frame times add up exactly enough)
  bool started = false;
  bool finished = false;
  bool completed = false;
  bool completedThisLoop = false;  // inside a sequence: its end was passed in the sequence's current loop

 private:
  void ApplyAt(int loop, float progress);
  void GoToChildren(float time, int loop, bool backwards);
  void ResolveAwaiters(bool completed);

  int appliedLoop_ = -1;
  std::optional<Promise<bool>> promise_;
};

}  // namespace Detail
}  // namespace Engine
