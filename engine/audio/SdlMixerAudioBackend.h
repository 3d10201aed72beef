#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine {

// Plays through SDL2_mixer: sound effects on mixer channels, the music as
// its one music stream. Decoded clips are kept by clip identity. One open at
// a time per process (the mixer is process-wide).
class SdlMixerAudioBackend final : public AudioBackend {
 public:
  // On the system's device (`dummy` false) or on SDL's dummy driver, which
  // mixes without a sound card. Null when the mixer cannot open.
  static std::unique_ptr<SdlMixerAudioBackend> Open(bool dummy);
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  int PlayVoice(const std::shared_ptr<const SoundClip>& clip, float volume) override;
  void StopVoice(int voice) override;
  bool IsVoicePlaying(int voice) const override;

  bool PlayMusic(const std::shared_ptr<const SoundClip>& clip) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void SetMusicVolume(float volume) override;
  void SetMuted(bool muted) override;

 private:
  SdlMixerAudioBackend() = default;
  Mix_Chunk* Decode(const SoundClip& clip);
  void ApplyMusicVolume() const;
  int ChannelOf(int voice) const;

  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;
  std::vector<int> channelVoice_;  // the voice each channel last started
  int nextVoice_ = 1;
  Mix_Music* music_ = nullptr;
  std::shared_ptr<const SoundClip> musicClip_;  // its bytes feed the stream
  float musicVolume_ = 1;
  bool muted_ = false;
};

}  // namespace Engine
