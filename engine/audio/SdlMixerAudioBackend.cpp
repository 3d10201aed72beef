/*
 * Maps the backend's voices and music onto SDL_mixer's process-wide channels and single music
 * stream. Open starts SDL audio, then the mixer, and the destructor takes them down in reverse. A
 * sound is decoded once into a cached chunk and played on a free channel, and `channelVoice_`
 * records which voice that channel belongs to. Music is streamed from its clip's bytes instead, so
 * the clip is held while it is loaded.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/core/Logger.h"

namespace Engine {

namespace {

constexpr int kChannels = 32;

Logger& Log() { return Logger::Get("Engine.SdlMixerAudioBackend"); }

// With SDL_mixer's maximum of 128, 0.4 gives 51.2, rounded to 51.
int ToMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool StartAudio(bool dummy) {
  if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
  // SDL reads the driver from the environment when the subsystem starts.
  if (dummy) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log().Info(std::string("SDL audio did not start: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(bool dummy) {
  if (!StartAudio(dummy)) return nullptr;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log().Info(std::string("The mixer did not open: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
  // Sized by what the mixer granted. 0 marks a channel without a voice, as ids start at 1.
  backend->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
  return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  // Channels must stop before their chunks are freed, and chunks must be freed before the mixer
  // closes. -1 means every channel.
  Mix_HaltChannel(-1);
  StopMusic();
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::Decode(const SoundClip& clip) {
  if (auto it = chunks_.find(clip.Id()); it != chunks_.end()) return it->second;
  SDL_RWops* bytes = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
  // The 1 hands `bytes` to the mixer, which closes it even when decoding fails.
  Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
  if (!chunk) Log().Info("Cannot decode the sound \"" + clip.Name() + "\": " + Mix_GetError());
  chunks_[clip.Id()] = chunk;  // a clip that fails once is not decoded again
  return chunk;
}

int SdlMixerAudioBackend::ChannelOf(int voice) const {
  const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

int SdlMixerAudioBackend::PlayVoice(const std::shared_ptr<const SoundClip>& clip, float volume) {
  Mix_Chunk* chunk = clip ? Decode(*clip) : nullptr;
  if (!chunk) return 0;
  // -1 takes the first free channel and fails when all are busy; 0 means no repeats.
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
  Mix_Volume(channel, ToMixVolume(volume));
  const int voice = nextVoice_++;
  // Overwrites the id of the channel's previous voice, which from then on is found on no channel.
  channelVoice_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

void SdlMixerAudioBackend::StopVoice(int voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

bool SdlMixerAudioBackend::IsVoicePlaying(int voice) const {
  const int channel = ChannelOf(voice);
  // A channel keeps its voice's id after the sound runs out, so the mixer has to be asked too.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlMixerAudioBackend::PlayMusic(const std::shared_ptr<const SoundClip>& clip) {
  StopMusic();
  if (!clip) return false;
  SDL_RWops* bytes = SDL_RWFromConstMem(clip->Bytes().data(), static_cast<int>(clip->Bytes().size()));
  music_ = bytes ? Mix_LoadMUS_RW(bytes, 1) : nullptr;
  if (!music_) {
    Log().Info("Cannot decode the track \"" + clip->Name() + "\": " + Mix_GetError());
    return false;
  }
  // The stream reads these bytes while it plays, so the clip may be released only after
  // Mix_FreeMusic, as StopMusic does.
  musicClip_ = clip;
  ApplyMusicVolume();
  return Mix_PlayMusic(music_, 1) == 0;
}

void SdlMixerAudioBackend::StopMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicClip_.reset();
}

bool SdlMixerAudioBackend::IsMusicPlaying() const { return music_ && Mix_PlayingMusic() != 0; }

void SdlMixerAudioBackend::ApplyMusicVolume() const { Mix_VolumeMusic(muted_ ? 0 : ToMixVolume(musicVolume_)); }

void SdlMixerAudioBackend::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  ApplyMusicVolume();
}

void SdlMixerAudioBackend::SetMuted(bool muted) {
  muted_ = muted;
  // The master volume covers the channels but not the music, which is silenced separately.
  Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
  ApplyMusicVolume();
}

}  // namespace Engine
