#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/core/Task.h"
#include "engine/device/Prefs.h"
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
  // Presses the first button at or under the first match; false when there is none or it cannot take a click.
  bool Click(std::string_view glob);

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

  // Text entry: types into and closes the screen keyboard that has the focus.
  KeyboardScript Keyboard() const { return {}; }

 private:
  static void ResetEngine();

  HarnessConfig config_;
  std::unique_ptr<FrameLoop> loop_;
  std::chrono::seconds utcOffset_{0};
  std::vector<std::string> openedUrls_;
  std::filesystem::path dataDirectory_;
};

}  // namespace Engine
