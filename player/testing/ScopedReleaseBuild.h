#pragma once

namespace Vevidu::Game::Testing {

// Points a release-build seam (a `bool (*)()` that answers whether this is a
// release build) at one answer for the scope, then back to what it was.
class ScopedReleaseBuild {
 public:
  ScopedReleaseBuild(bool (*&seam)(), bool release) : seam_(seam), previous_(seam) {
    seam = release ? &Release : &Debug;
  }
  ~ScopedReleaseBuild() { seam_ = previous_; }
  ScopedReleaseBuild(const ScopedReleaseBuild&) = delete;
  ScopedReleaseBuild& operator=(const ScopedReleaseBuild&) = delete;

 private:
  static bool Release() { return true; }
  static bool Debug() { return false; }

  bool (*&seam_)();
  bool (*previous_)();
};

}  // namespace Vevidu::Game::Testing
