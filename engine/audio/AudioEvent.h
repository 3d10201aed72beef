#pragma once

#include <string>
#include <string_view>

namespace Engine {

// One thing the audio was asked to do, as the event log keeps it. `volume` is
// what the voice plays at (the caller's volume × group × variation) for Play,
// the new level for MasterVolume, else 0. Stop is one voice ended on request
// or to free a voice; Unknown a sound or track name without configuration.
struct AudioEvent {
  enum class Kind { Play, Stop, Track, MasterVolume, Mute, Unmute, Unknown };

  Kind kind = Kind::Play;
  std::string name;
  std::string variation;
  float volume = 0;
  double time = 0;  // real time since start-up

  static std::string_view KindName(Kind kind);
};

}  // namespace Engine
