#pragma once

#include <map>
#include <optional>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// Plays nothing and keeps what would be playing: a voice lasts its clip's
// duration of real time (until stopped when the duration is unknown), and so
// does the music. The harness's backend.
class RecordingAudioBackend final : public AudioBackend {
 public:
  int PlayVoice(const std::shared_ptr<const SoundClip>& clip, float volume) override;
  void StopVoice(int voice) override { voices_.erase(voice); }
  bool IsVoicePlaying(int voice) const override;

  bool PlayMusic(const std::shared_ptr<const SoundClip>& clip) override;
  void StopMusic() override { musicEnds_.reset(); }
  bool IsMusicPlaying() const override;
  void SetMusicVolume(float volume) override { musicVolume_ = volume; }
  void SetMuted(bool muted) override { muted_ = muted; }

  float MusicVolume() const { return musicVolume_; }
  bool Muted() const { return muted_; }

 private:
  static double EndOf(const SoundClip& clip);

  std::map<int, double> voices_;  // voice → real time it ends at
  int nextVoice_ = 1;
  std::optional<double> musicEnds_;
  float musicVolume_ = 1;
  bool muted_ = false;
};

}  // namespace Engine
