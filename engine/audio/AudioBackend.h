#pragma once

#include <memory>

namespace Engine {

class SoundClip;

// Where sound goes: the SDL mixer on the system's device, the SDL mixer on
// SDL's dummy driver (headless runs: decoded and mixed, never heard), or a
// recording backend that only keeps track of voices (tests).
enum class AudioOutput { Device, Silent, Recording };

// Plays decoded clips on numbered voices and one music track. A voice id is
// never reused, so a stale id simply reads as not playing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // A new voice playing `clip` once at `volume` (0 to 1); 0 when it cannot play.
  virtual int PlayVoice(const std::shared_ptr<const SoundClip>& clip, float volume) = 0;
  virtual void StopVoice(int voice) = 0;
  virtual bool IsVoicePlaying(int voice) const = 0;

  // Plays `clip` once as the music; false when it cannot.
  virtual bool PlayMusic(const std::shared_ptr<const SoundClip>& clip) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  // 0 to 1.
  virtual void SetMusicVolume(float volume) = 0;

  // Silences voices and music without forgetting their volumes.
  virtual void SetMuted(bool muted) = 0;
};

}  // namespace Engine
