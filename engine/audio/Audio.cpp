/*
 * Turns sound and track names into calls on a replaceable audio backend and logs what was asked
 * for. Configure supplies the groups and playlist; Play picks a variation, makes room within the
 * group's voice limit and starts a voice, while Update drops finished voices and moves the
 * playlist on. Volume and mute state live here rather than in the backend, so they can be set
 * before one is open. Play, PlayTrack and Configure open a recording backend if there is none yet.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/PlaceholderSounds.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/scene/Assets.h"

namespace Engine {

namespace {

Logger& Log() { return Logger::Get("Engine.Audio"); }

// Falls back from the real device to SDL's dummy driver, then to the recording backend, which
// needs no mixer. A Silent request skips the first attempt and a Recording request skips both. The
// result is never null.
std::unique_ptr<AudioBackend> MakeBackend(AudioOutput output) {
  if (output == AudioOutput::Device) {
    if (auto device = SdlMixerAudioBackend::Open(false)) return device;
    Log().Info("No audio device; sound is mixed on SDL's dummy driver");
  }
  if (output != AudioOutput::Recording) {
    if (auto silent = SdlMixerAudioBackend::Open(true)) return silent;
  }
  return std::make_unique<RecordingAudioBackend>();
}

}  // namespace

std::string_view AudioEvent::KindName(Kind kind) {
  switch (kind) {
    case Kind::Play: return "Play";
    case Kind::Stop: return "Stop";
    case Kind::Track: return "Track";
    case Kind::MasterVolume: return "MasterVolume";
    case Kind::Mute: return "Mute";
    case Kind::Unmute: return "Unmute";
    case Kind::Unknown: return "Unknown";
  }
  // Reached only by a value outside the enum.
  return "?";
}

Audio& Audio::Main() {
  static Audio audio;
  return audio;
}

void Audio::Open(AudioOutput output) {
  // Voice ids mean something only to the backend that gave them out, so they are forgotten with
  // it. The track is dropped too: music does not resume on the new backend until a track is
  // started again.
  track_.reset();
  voices_.clear();
  backend_.reset();  // one mixer at a time
  backend_ = MakeBackend(output);
  // A new backend knows nothing of earlier settings, so both are handed to it again.
  backend_->SetMusicVolume(masterVolume_);
  backend_->SetMuted(muted_);
}

void Audio::Configure(AudioConfig config) {
  if (!backend_) Open(AudioOutput::Recording);
  // Stopped while the ids are still known; clearing the map first would leave the old voices
  // playing with no way to reach them. These stops are not logged.
  for (auto& [name, voices] : voices_) {
    for (const Voice& voice : voices) backend_->StopVoice(voice.id);
  }
  voices_.clear();
  nextInTurn_.clear();
  backend_->StopMusic();
  // The index refers to the old playlist and has to go before the config is replaced.
  track_.reset();
  config_ = std::move(config);
  // Reseeding makes the random picks repeatable: the same seed and the same calls choose the same
  // variations.
  generator_.Seed(config_.seed);
  if (config_.playlist.empty()) return;
  const auto& playlist = config_.playlist;
  const auto start = std::find_if(playlist.begin(), playlist.end(),
                                  [this](const MusicTrack& t) { return t.name == config_.startTrack; });
  // A start track that is not in the playlist falls back to the first one.
  StartTrack(start == playlist.end() ? 0 : static_cast<std::size_t>(start - playlist.begin()));
}

// If two groups share a name, the first wins. The pointer refers into config_, so it lasts only
// until the next Configure or Reset.
const SoundGroup* Audio::FindGroup(std::string_view sound) const {
  const auto it = std::find_if(config_.groups.begin(), config_.groups.end(),
                               [sound](const SoundGroup& g) { return g.name == sound; });
  return it == config_.groups.end() ? nullptr : &*it;
}

const SoundVariation* Audio::PickVariation(const SoundGroup& group) {
  const auto count = static_cast<std::uint32_t>(group.variations.size());
  // Also keeps the modulo below from dividing by zero.
  if (count == 0) return nullptr;
  if (group.pick == SoundGroup::Pick::Sequential) {
    // A group not played yet gets a fresh entry of 0, so it begins with its first variation. With
    // three variations the picks run 0, 1, 2, 0.
    std::size_t& next = nextInTurn_[group.name];
    const SoundVariation& chosen = group.variations[next % count];
    next = (next + 1) % count;
    return &chosen;
  }
  return &group.variations[Random::UniformBelow(count, [this] { return generator_.Next(); })];
}

std::shared_ptr<const SoundClip> Audio::ClipFor(const std::string& file, const std::string& placeholderName,
                                                bool music) {
  const std::string key = file.empty() ? "#" + placeholderName : file;
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  std::shared_ptr<const SoundClip> clip = file.empty() ? nullptr : Assets::Main().LoadSound(file);
  // A file that does not load gets a placeholder as well. It is cached under the file's key, so
  // the load is not tried again until Reset empties the cache.
  if (!clip) clip = music ? PlaceholderSounds::Theme(placeholderName) : PlaceholderSounds::Tone(placeholderName);
  clips_[key] = clip;
  return clip;
}

void Audio::PruneVoices(std::deque<Voice>& voices) {
  // The backend is the one that knows when a voice ends. Voices that ran out by themselves leave
  // no Stop event.
  std::erase_if(voices, [this](const Voice& voice) { return !backend_->IsVoicePlaying(voice.id); });
}

int Audio::Play(std::string_view sound, float volume, std::optional<std::string_view> variation) {
  if (!backend_) Open(AudioOutput::Recording);
  const SoundGroup* group = FindGroup(sound);
  if (!group) {
    ReportUnknown(std::string(sound));
    return 0;
  }
  const SoundVariation* chosen = nullptr;
  // Asking for a variation by name leaves the group's turn and the random generator untouched.
  if (variation) {
    const auto it = std::find_if(group->variations.begin(), group->variations.end(),
                                 [&](const SoundVariation& v) { return v.name == *variation; });
    if (it == group->variations.end()) {
      ReportUnknown(std::string(sound), std::string(*variation));
      return 0;
    }
    chosen = &*it;
  } else {
    chosen = PickVariation(*group);
  }
  // The group exists but has no variations: nothing plays and nothing is logged.
  if (!chosen) return 0;
  auto& voices = voices_[group->name];
  // Finished voices are dropped before counting, or they would use up the limit and get a playing
  // voice stopped for nothing.
  PruneVoices(voices);
  // Stops the oldest voices until one more fits: with a limit of 2 and two playing, one is stopped
  // and the new one makes two again. A limit of 0 or less means no limit.
  while (group->maxVoices > 0 && static_cast<int>(voices.size()) >= group->maxVoices) {
    backend_->StopVoice(voices.front().id);
    Record(AudioEvent::Kind::Stop, group->name, voices.front().variation);
    voices.pop_front();
  }
  // The product is clamped, not the factors: 0.8 × 0.5 × 0.5 gives 0.2, while 1 × 1.5 × 1 is cut
  // to 1.
  const float level = std::clamp(volume * group->volume * chosen->volume, 0.0f, 1.0f);
  const int voice = backend_->PlayVoice(ClipFor(chosen->file, chosen->name, false), level);
  // Logged before the result is looked at, so the request shows up even when the backend could not
  // play it.
  Record(AudioEvent::Kind::Play, group->name, chosen->name, level);
  // Id 0 means no voice was started, so there is nothing to track or stop later.
  if (voice != 0) voices.push_back({voice, chosen->name});
  return voice;
}

void Audio::StopAll(std::string_view sound) {
  if (!backend_) return;
  if (!FindGroup(sound)) return ReportUnknown(std::string(sound));
  const auto it = voices_.find(sound);
  if (it == voices_.end()) return;
  // Leaves only voices still playing, so the log gets no Stop for one that had already ended.
  PruneVoices(it->second);
  for (const Voice& voice : it->second) {
    backend_->StopVoice(voice.id);
    Record(AudioEvent::Kind::Stop, it->first, voice.variation);
  }
  it->second.clear();
}

int Audio::PlayingVoices(std::string_view sound) {
  const auto it = voices_.find(sound);
  if (it == voices_.end()) return 0;
  // No check for a backend is needed: only Play adds voices, and it opens one first.
  PruneVoices(it->second);
  return static_cast<int>(it->second.size());
}

void Audio::SetPlaylistMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // Without a backend the value is just kept, and Open applies it later.
  if (backend_) backend_->SetMusicVolume(masterVolume_);
  Record(AudioEvent::Kind::MasterVolume, {}, {}, masterVolume_);
}

bool Audio::PlayTrack(std::string_view name) {
  if (!backend_) Open(AudioOutput::Recording);
  const auto& playlist = config_.playlist;
  const auto it =
      std::find_if(playlist.begin(), playlist.end(), [name](const MusicTrack& t) { return t.name == name; });
  if (it == playlist.end()) {
    ReportUnknown(std::string(name));
    return false;
  }
  StartTrack(static_cast<std::size_t>(it - playlist.begin()));
  // True says that the name is in the playlist. If the backend could not play it, CurrentTrack is
  // empty.
  return true;
}

std::string Audio::CurrentTrack() const { return track_ ? config_.playlist[*track_].name : std::string(); }

// Expects an open backend and an index inside the playlist; the callers see to both.
void Audio::StartTrack(std::size_t index) {
  const MusicTrack& track = config_.playlist[index];
  Record(AudioEvent::Kind::Track, track.name);
  if (backend_->PlayMusic(ClipFor(track.file, track.name, true))) {
    track_ = index;
  } else {
    // A track that cannot play stops the playlist rather than being retried every frame.
    track_.reset();
  }
}

void Audio::MuteAll() {
  muted_ = true;
  if (backend_) backend_->SetMuted(true);
  Record(AudioEvent::Kind::Mute, {});
}

void Audio::UnmuteAll() {
  muted_ = false;
  if (backend_) backend_->SetMuted(false);
  Record(AudioEvent::Kind::Unmute, {});
}

void Audio::Update() {
  if (!backend_) return;
  for (auto& [name, voices] : voices_) PruneVoices(voices);
  // Goes on only when a track was started and has since ended. With no current track the playlist
  // stays silent.
  if (!track_ || backend_->IsMusicPlaying()) return;
  // In a playlist of three, track 1 is followed by 2. After 2 the next index is 3, which is past
  // the end, so it starts over at 0 when looping and otherwise stops.
  const std::size_t next = *track_ + 1;
  if (next < config_.playlist.size()) return StartTrack(next);
  if (config_.loopPlaylist) return StartTrack(0);
  track_.reset();
}

void Audio::Reset() {
  voices_.clear();
  track_.reset();
  backend_ = std::make_unique<RecordingAudioBackend>();
  config_ = {};
  nextInTurn_.clear();
  clips_.clear();
  reportedUnknown_.clear();
  // The same seed the generator is declared with, so picks after a reset match those of a fresh
  // instance.
  generator_.Seed(1);
  masterVolume_ = 1;
  muted_ = false;
  deviceMuted_ = false;
  events_.clear();
}

void Audio::Record(AudioEvent::Kind kind, std::string name, std::string variation, float volume) {
  // Stamped with real time. The log keeps growing until ClearEvents or Reset.
  events_.push_back({kind, std::move(name), std::move(variation), volume, Clock::Main().RealtimeSinceStartupPrecise()});
}

void Audio::ReportUnknown(std::string name, std::string variation) {
  const std::string key = variation.empty() ? name : name + "/" + variation;
  // Insertion succeeds only the first time a key is seen, so a name asked for every frame warns
  // once, while the event below is recorded every time. The set outlives Configure.
  if (reportedUnknown_.insert(key).second) {
    Log().Warn(variation.empty() ? "No sound or track is configured as \"" + name + "\""
                                 : "The sound \"" + name + "\" has no variation \"" + variation + "\"");
  }
  // The strings are moved only here, after the key and the message have used them.
  Record(AudioEvent::Kind::Unknown, std::move(name), std::move(variation));
}

}  // namespace Engine
