#pragma once

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Vevidu::Tools::Explorer {

// Ends a walk whose step runs far past any wait the game makes. A step takes
// a second or two of real time, even on a loaded machine, so one that runs
// for minutes is a hang: the watchdog prints where the walk was and the
// walking thread's stack, then ends the process, so a hang seen only on
// another machine can be read from the test's output instead of its time-out.
class StepWatchdog {
 public:
  explicit StepWatchdog(std::chrono::seconds limit);
  ~StepWatchdog();
  StepWatchdog(const StepWatchdog&) = delete;
  StepWatchdog& operator=(const StepWatchdog&) = delete;

  // The walking thread starts a step (or a boot, as step -1).
  void Begin(int step, std::string what);
  // What the step is doing now: its action, a recovery.
  void Note(std::string what);

 private:
  void Watch();
  [[noreturn]] void Bite(int step, const std::string& what);

  const std::chrono::seconds limit_;
  const pthread_t walker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  int step_ = -1;
  std::string what_;
  std::chrono::steady_clock::time_point since_;
  std::thread thread_;
};

}  // namespace Vevidu::Tools::Explorer
