/*
 * Stands in for a mixer by storing the time at which each voice and the music will end. Starting a
 * clip computes that time, and the queries compare it with the clock, so nothing has to be updated
 * as time passes.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <limits>

#include "engine/audio/SoundClip.h"
#include "engine/core/Clock.h"

namespace Engine {

double RecordingAudioBackend::EndOf(const SoundClip& clip) {
  // Infinity keeps the clip playing until it is stopped.
  if (clip.DurationSeconds() <= 0) return std::numeric_limits<double>::infinity();
  return Clock::Main().RealtimeSinceStartupPrecise() + clip.DurationSeconds();
}

int RecordingAudioBackend::PlayVoice(const std::shared_ptr<const SoundClip>& clip, float /*volume*/) {
  if (!clip) return 0;
  const int voice = nextVoice_++;
  voices_[voice] = EndOf(*clip);
  return voice;
}

bool RecordingAudioBackend::IsVoicePlaying(int voice) const {
  const auto it = voices_.find(voice);
  // An ended voice stays in the map until StopVoice erases it.
  return it != voices_.end() && Clock::Main().RealtimeSinceStartupPrecise() < it->second;
}

bool RecordingAudioBackend::PlayMusic(const std::shared_ptr<const SoundClip>& clip) {
  if (!clip) return false;
  musicEnds_ = EndOf(*clip);
  return true;
}

bool RecordingAudioBackend::IsMusicPlaying() const {
  return musicEnds_ && Clock::Main().RealtimeSinceStartupPrecise() < *musicEnds_;
}

}  // namespace Engine
