#pragma once

namespace Engine {

// SDL's video subsystem, started once. Without a display (no DISPLAY or
// WAYLAND_DISPLAY) it uses the offscreen driver, so headless runs and tests
// never need one.
class SdlSystem {
 public:
  static bool EnsureVideo();
  static bool HasDisplay();
};

}  // namespace Engine
