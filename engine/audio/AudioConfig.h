#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// One recording of a sound: an asset path ("Sounds/ButtonClick", no
// extension) and its own volume, 0 to 1.
struct SoundVariation {
  std::string name;
  std::string file;
  float volume = 1;
};

// What a sound name plays: one of its variations, at most `maxVoices` at once
// (a further play stops the oldest), chosen at random or in turn when the
// caller names none.
struct SoundGroup {
  enum class Pick { Random, Sequential };

  std::string name;
  float volume = 1;
  int maxVoices = 4;
  Pick pick = Pick::Random;
  std::vector<SoundVariation> variations;
};

struct MusicTrack {
  std::string name;
  std::string file;
};

// The sound groups and the one music playlist of the game. The playlist
// starts at `startTrack` (the first track when empty or unknown), moves to the
// next track when one ends and, with `loopPlaylist`, starts over after the last.
struct AudioConfig {
  std::vector<SoundGroup> groups;
  std::vector<MusicTrack> playlist;
  std::string startTrack;
  bool loopPlaylist = true;
  std::uint32_t seed = 1;  // of the random variation choice
};

}  // namespace Engine
