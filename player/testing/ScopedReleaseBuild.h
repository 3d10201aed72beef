#pragma once

#include "player/rules/BuildConstants.h"

namespace Vevidu::Game::Testing {

// Gives the rules one answer to whether this is a release build for the
// scope, then the one before.
class ScopedReleaseBuild {
 public:
  explicit ScopedReleaseBuild(bool release) : previous_(BuildConstants::ActsAsReleaseBuild) {
    BuildConstants::ActsAsReleaseBuild = release ? &Release : &Debug;
  }
  ~ScopedReleaseBuild() { BuildConstants::ActsAsReleaseBuild = previous_; }
  ScopedReleaseBuild(const ScopedReleaseBuild&) = delete;
  ScopedReleaseBuild& operator=(const ScopedReleaseBuild&) = delete;

 private:
  static bool Release() { return true; }
  static bool Debug() { return false; }

  bool (*previous_)();
};

}  // namespace Vevidu::Game::Testing
