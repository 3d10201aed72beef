#pragma once

#include "ui/core/SceneBindings.h"

namespace Vevidu::Game {

// Makes the boot scene's objects in the world until the shell's main game
// object owns them: one UI root canvas scaled to a 1080×1920 reference, whose
// children draw in the order UIBindings lists, the cameras, the blur source
// with its overlay (disabled until a dialog blurs the background), the
// tutorial overlay (inactive) and the mute detector.
class SceneBindingsBuilder {
 public:
  static SceneBindings Build();
};

}  // namespace Vevidu::Game
