#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioConfig.h"
#include "engine/audio/AudioEvent.h"
#include "engine/core/Xorshift128.h"

namespace Engine {

class SoundClip;

// The game's audio: named sounds played from their groups, the music
// playlist and its master volume, muting, and the device's report that its
// output is muted. Every request is kept in the event log, whatever the
// backend. A name without configuration is logged once and otherwise
// ignored. Main thread only.
class Audio {
 public:
  static Audio& Main();

  // Replaces the backend; the mute state and the music volume carry over.
  void Open(AudioOutput output);
  // New groups and playlist; voices of the old ones stop, the start track plays.
  void Configure(AudioConfig config);
  const AudioConfig& Config() const { return config_; }

  // A voice of `sound` at `volume` (0 to 1, × the group's and the variation's
  // volumes), of the named variation or one the group picks; no pitch change.
  // 0 when nothing plays.
  int Play(std::string_view sound, float volume, std::optional<std::string_view> variation = std::nullopt);
  // Stops every voice of `sound` that is playing.
  void StopAll(std::string_view sound);
  // Voices of `sound` still playing.
  int PlayingVoices(std::string_view sound);

  float PlaylistMasterVolume() const { return masterVolume_; }
  void SetPlaylistMasterVolume(float volume);
  // Plays the named track of the playlist now; false when there is none.
  bool PlayTrack(std::string_view track);
  // The track playing, empty when none.
  std::string CurrentTrack() const;

  void MuteAll();
  void UnmuteAll();
  bool IsMutedAll() const { return muted_; }

  // Whether the device reports its audio output muted: false on a desktop.
  bool DeviceOutputMuted() const { return deviceMuted_; }
  void SetDeviceOutputMuted(bool muted) { deviceMuted_ = muted; }

  const std::vector<AudioEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

  // Once a frame: forgets finished voices, moves the playlist on when a track ends.
  void Update();
  // No configuration, the recording backend, nothing muted, an empty log.
  void Reset();

 private:
  struct Voice {
    int id;
    std::string variation;
  };

  const SoundGroup* FindGroup(std::string_view sound) const;
  const SoundVariation* PickVariation(const SoundGroup& group);
  std::shared_ptr<const SoundClip> ClipFor(const std::string& file, const std::string& placeholderName, bool music);
  void PruneVoices(std::deque<Voice>& voices);
  void StartTrack(std::size_t index);
  void Record(AudioEvent::Kind kind, std::string name, std::string variation = {}, float volume = 0);
  void ReportUnknown(std::string name, std::string variation = {});

  AudioConfig config_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::deque<Voice>, std::less<>> voices_;  // oldest first
  std::map<std::string, std::size_t, std::less<>> nextInTurn_;
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> reportedUnknown_;
  Xorshift128 generator_{1};
  std::optional<std::size_t> track_;
  float masterVolume_ = 1;
  bool muted_ = false;
  bool deviceMuted_ = false;
  std::vector<AudioEvent> events_;
};

}  // namespace Engine
