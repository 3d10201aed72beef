#pragma once

namespace Engine {

// Counts the bound flows resumed from a wait and those let go instead because
// their owner went while they waited, so that a flow that answers another
// learns whether its answer was heard: settling a task on the main thread
// resumes (or lets go) its waiters before it returns.
class FlowResumptions {
 public:
  static long long Resumed();
  static long long LetGo();
  static void NoteResumed();
  static void NoteLetGo();
};

}  // namespace Engine
