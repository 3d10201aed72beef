#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/SoundClip.h"

namespace Engine {

// Sounds made in code where the game has no recordings: a short tone for a
// sound effect and a slow four-note phrase for a music track, each pitched by
// its name so that different names sound different. A file at the variation's
// asset path replaces them.
class PlaceholderSounds {
 public:
  static std::shared_ptr<SoundClip> Tone(std::string_view name);
  static std::shared_ptr<SoundClip> Theme(std::string_view name);
};

}  // namespace Engine
