#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/audio/AudioEvent.h"
#include "engine/core/Task.h"
#include "engine/device/Haptics.h"
#include "engine/device/Prefs.h"
#include "engine/math/Vec2.h"
#include "engine/render/RgbaImage.h"
#include "engine/test/KeyboardScript.h"
#include "engine/test/NodeQuery.h"

namespace Engine {

struct HarnessConfig {
  int width = 1080;
  int height = 1920;
  bool raster = false;  // the software backend draws every frame (else frames are only listed)
  std::filesystem::path assets;
  double fixedDelta = 1.0 / 60;
  // Device UTC at the start; it moves with the frames.
  std::chrono::system_clock::time_point utcStart = std::chrono::sys_days{std::chrono::year{2025} / 1 / 6};
};

// A test's engine: a fresh world under a virtual clock, frames stepped by
// hand, preferences in memory, device facts fixed, URLs recorded instead of
// opened. Builds screens, steps and advances time, finds nodes by path,
// reads their text and visibility, dumps the tree, saves PNGs.
class Harness {
 public:
  explicit Harness(HarnessConfig config = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // `count` frames at the fixed delta.
  void Frame(int count = 1);
  // Frames until the virtual time has moved on by `seconds`.
  void Advance(double seconds);
  // Steps frames until `task` has finished, at most `timeoutSeconds` of virtual time; its result.
  template <class T>
  T Await(const Task<T>& task, double timeoutSeconds = 30) {
    const int frames = static_cast<int>(timeoutSeconds / config_.fixedDelta) + 1;
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
    if (!task.IsCompleted()) throw std::runtime_error("The task did not finish in time");
    return task.Result();
  }
  // Moves device UTC only (day boundaries, expiries).
  void AdvanceUtc(std::chrono::seconds seconds) { utcOffset_ += seconds; }

  NodeQuery Find(std::string_view glob) const;
  // A simulated click (pointer enter, then submit) on the first button at or
  // under the first match, bypassing hit tests; whether it clicked.
  bool Click(std::string_view glob);

  // The hands: each acts through the input state and then steps one frame,
  // so the event system has seen it. Positions are screen pixels (origin
  // bottom-left); pointer ids are a finger's (0, 1, ...) or the mouse
  // buttons' (-1 left, -2 right, -3 middle).
  // A press and release at the first match's on-screen centre, through the
  // hit test; false, touching nothing, when something else would be hit there.
  bool Tap(std::string_view glob);
  void PointerDown(Vec2 screen, int pointerId = 0);
  void PointerMove(Vec2 screen, int pointerId = 0);
  void PointerUp(Vec2 screen, int pointerId = 0);
  // Down at `from`, `steps` even moves to `to` over `seconds`, up at `to`.
  void Drag(Vec2 from, Vec2 to, double seconds, int steps = 10, int pointerId = 0);
  void Scroll(Vec2 screen, Vec2 notches);
  void BackKey();
  // `count` fingers held down from now on, away from the default pointer (0 lifts them all).
  void HoldTouches(int count);
  // Steps frames until `done` answers true, at most `timeoutSeconds` of virtual time; whether it did.
  bool AdvanceUntil(const std::function<bool()>& done, double timeoutSeconds = 30);

  const DrawList& Shown() const { return loop_->LastDrawList(); }
  // One line a node, indented by depth: name, [inactive], components, screen rectangle.
  std::string DumpTree(bool activeOnly = true) const;
  // The last frame in pixels (rasterised in software when frames are only listed).
  RgbaImage Pixels();
  bool Screenshot(const std::filesystem::path& png);

  Prefs& GetPrefs() { return Prefs::Device(); }
  void SetScreenSize(int width, int height);
  void Pause() { loop_->SetPaused(true); }
  void Resume() { loop_->SetPaused(false); }
  void Quit() { loop_->Quit(); }
  FrameLoop& Loop() { return *loop_; }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  // What the game asked of the audio (recorded, never heard) and of the haptics, in order.
  const std::vector<AudioEvent>& Sounds() const;
  const std::vector<HapticPreset>& Haptics() const;
  // The device's report that its audio output is muted, and every mute switch in the world with it.
  void SetDeviceMuted(bool muted);
  // Text entry: types into and closes the screen keyboard that has the focus.
  KeyboardScript Keyboard() const { return {}; }

 private:
  static void ResetEngine();

  HarnessConfig config_;
  std::unique_ptr<FrameLoop> loop_;
  std::chrono::seconds utcOffset_{0};
  std::vector<std::string> openedUrls_;
  std::filesystem::path dataDirectory_;
  int heldTouches_ = 0;
};

}  // namespace Engine
