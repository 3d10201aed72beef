#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioConfig.h"

namespace Vevidu::Game {

// The main scene's audio configuration: one sound group for each sound name
// the game's screens play and the music playlist. Until the game has
// recordings, each plays the engine's placeholder tone for its name; a file at
// "Sounds/<name>" or "Music/<track>" replaces it. Whoever builds the main
// scene hands it to the audio (`Engine::Audio::Main().Configure`).
class SoundConfiguration {
 public:
  static const std::vector<std::string>& SoundNames();
  // One group a sound name (one variation at "Sounds/<name>") and the playlist
  // "MainTheme", "GameTheme_01" at "Music/<track>", starting with "MainTheme".
  static Engine::AudioConfig Game();
};

}  // namespace Vevidu::Game
