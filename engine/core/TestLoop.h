#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/Dispatcher.h"

namespace Engine {

// Drives the main clock and the task pump by hand for a test, so time passes
// without sleeping. Starts from a fresh clock, dispatcher and console and
// leaves them fresh, dropping whatever still waits.
class TestLoop {
 public:
  TestLoop() { ResetAll(); }
  ~TestLoop() { ResetAll(); }
  TestLoop(const TestLoop&) = delete;
  TestLoop& operator=(const TestLoop&) = delete;

  // One frame that lasts `seconds` of real time, with its task pump and its end.
  void Frame(double seconds = 1.0 / 60) {
    Clock::Main().BeginFrame(seconds);
    Dispatcher::Main().PumpTasks();
    Dispatcher::Main().RunEndOfFrame();
    Clock::Main().EndFrame();
  }
  // Frames of `step` seconds until `seconds` have passed.
  void Advance(double seconds, double step = 1.0 / 60) {
    for (double passed = 0; passed + 1e-9 < seconds; passed += step) Frame(step);
  }
  void Pump() { Dispatcher::Main().PumpTasks(); }

 private:
  static void ResetAll() {
    Dispatcher::Main().Reset();
    Dispatcher::Main().SetMainThread(std::this_thread::get_id());
    Clock::Main().Reset();
    Console::Reset();
  }
};

}  // namespace Engine
