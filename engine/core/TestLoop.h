#pragma once

#include <chrono>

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
    lastFrame_ = std::chrono::steady_clock::now();
    Clock::Main().BeginFrame(seconds);
    Dispatcher::Main().PumpTasks();
    Dispatcher::Main().RunEndOfFrame();
    Clock::Main().EndFrame();
  }
  // A frame that lasts the wall time since the last one: for waits on a real
  // exchange, whose time-outs on the engine clock must not pass before a slow
  // reply can, while a retry's back-off still ends.
  void FrameInRealTime() {
    Frame(std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrame_).count());
  }
  // Frames of `step` seconds until `seconds` have passed.
  void Advance(double seconds, double step = 1.0 / 60) {
    for (double passed = 0; passed + 1e-9 < seconds; passed += step) Frame(step);
  }
  void Pump() { Dispatcher::Main().PumpTasks(); }

 private:
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();

  static void ResetAll() {
    Dispatcher::Main().Reset();
    Dispatcher::Main().SetMainThread(std::this_thread::get_id());
    Clock::Main().Reset();
    Console::Reset();
  }
};

}  // namespace Engine
