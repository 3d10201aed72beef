#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class DrawListBuilder;

// The steps of a frame, in order. Each runs the engine's own work, then the
// hooks registered for it (the event system, tweens and animators plug in
// at theirs).
enum class FrameStep {
  Events,       // window and application events, pause and resume
  SceneChange,  // a scene load asked for last frame
  Input,        // hit tests and pointer events
  Start,        // components that woke since the last start pass
  Update,
  Tasks,     // due delays, next-frame resumes, work posted from other threads
  Routines,  // frame-stepped routines
  Tweens,
  Animation,
  LateUpdate,
  Layout,  // root canvases over the screen, layout groups, then the draw list
  Render,
  EndOfFrame,  // end-of-frame resumes, then deferred destruction; the frame count moves on
};
inline constexpr int kFrameStepCount = static_cast<int>(FrameStep::EndOfFrame) + 1;

struct FrameLoopConfig {
  enum class Backend { Window, Software, Null };
  Backend backend = Backend::Null;
  int width = 1080;
  int height = 1920;
  float windowScale = 0.5f;
  bool softwareWindow = false;  // the window draws with SDL's software renderer
  std::string title = "Pellmora";
  // Every frame lasts exactly `fixedDelta` seconds of real time (tests); else the clock follows the wall.
  bool virtualClock = false;
  double fixedDelta = 1.0 / 60;
  Color clearColor = Color::Black();
  std::filesystem::path dataDirectory;  // empty: SDL's per-user directory for the game
  // The device preferences live in "prefs.json" under the data directory and the platform's shared
  // ones in "shared_prefs.json" (else both in memory only).
  bool persistentPrefs = true;
  // Empty: the device's sound in a window, SDL's dummy driver otherwise.
  std::optional<AudioOutput> audio;
};

// Runs the frame pipeline: the same steps, in the same order, in a window,
// headless and in tests. One at a time per process.
class FrameLoop {
 public:
  explicit FrameLoop(FrameLoopConfig config);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  static FrameLoop* Current();

  // Exactly one frame.
  void Step();
  // Frames until the application quits, at the target frame rate.
  void Run();

  const FrameLoopConfig& Config() const { return config_; }
  // What the last frame drew. Without a rasterising backend it is built on
  // first asking, from the world as the frame left it.
  const DrawList& LastDrawList() const;
  RenderBackend& Backend() { return *backend_; }
  // The backend's pixels of the last frame; empty for the null backend.
  RgbaImage ReadPixels() { return backend_->ReadPixels(); }
  // Reads the next frame's pixels after drawing and before presenting (a
  // window's buffer may be gone after it is shown).
  void CaptureNextFrame() { captureNext_ = true; }
  const RgbaImage& LastCapture() const { return lastCapture_; }
  void SetScreenSize(int width, int height);
  // Broadcasts an application pause (true) or resume (false) at once.
  void SetPaused(bool paused);
  // Tells every component the application quits, then asks the loop to stop.
  void Quit();

  Signal<>& Hooks(FrameStep step) { return hooks_[static_cast<std::size_t>(step)]; }

 private:
  void PollEvents();
  void RunHooks(FrameStep step);
  double NextDelta();

  FrameLoopConfig config_;
  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<DrawListBuilder> drawListBuilder_;  // holds the last list
  mutable bool drawListStale_ = false;
  std::array<Signal<>, kFrameStepCount> hooks_;
  Subscription audioHook_;
  std::uint64_t lastCounter_ = 0;
  bool paused_ = false;
  bool captureNext_ = false;
  RgbaImage lastCapture_;
};

}  // namespace Engine
