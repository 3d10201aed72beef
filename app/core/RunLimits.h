#pragma once

#include <string>

namespace Vevidu::Game {

// The limits a run of the program ends at when it has not reached what it runs for: a count of frames, and
// seconds of wall time. A headless run's frames are not throttled, so only the seconds bound how long it takes
// on a loaded machine. A limit of 0 is no limit.
class RunLimits {
 public:
  RunLimits(int frames, int wallSeconds) : frames_(frames), wallSeconds_(wallSeconds) {}

  // The limit reached after `frame` frames and `wallSeconds` since the start, named with both counts for the
  // failure line ("The run reached its time limit (...)"); empty while neither is.
  std::string Reached(int frame, double wallSeconds) const;

 private:
  int frames_;
  int wallSeconds_;
};

}  // namespace Vevidu::Game
