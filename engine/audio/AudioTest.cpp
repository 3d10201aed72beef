/*
 * Drives the process-wide Audio through a Harness and checks what it leaves behind: the event log,
 * the number of playing voices and the current track. The configurations leave nearly every file
 * path empty or pointing at no file, so the sounds are generated tones with known lengths. Time
 * moves only when a test advances the harness, which is why voice counts and track changes can be
 * checked exactly. The last two tests cover the device's mute report and the haptics log in the
 * same way.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/PlaceholderSounds.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/MuteSwitchDetector.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"

namespace Engine {
namespace {

// Click picks at random by default and allows two voices, so a third play forces a stop. Chime
// takes its variations in turn at the default volume of 1. The playlist starts on its second and
// last track, so the end of one track is enough to test wrapping round.
AudioConfig TestConfig(std::uint32_t seed = 7) {
  AudioConfig config;
  config.groups = {
      {.name = "Click",
       .volume = 0.5f,
       .maxVoices = 2,
       .variations = {{.name = "Soft"}, {.name = "Hard", .volume = 0.8f}, {.name = "Tick"}}},
      {.name = "Chime", .pick = SoundGroup::Pick::Sequential, .variations = {{.name = "Low"}, {.name = "High"}}},
  };
  config.playlist = {{"MainTheme", ""}, {"GameTheme_01", ""}};
  config.startTrack = "GameTheme_01";
  config.seed = seed;
  return config;
}

// One line per event. Empty fields still leave their separating spaces, so a Track event shows two
// spaces before its volume and a MasterVolume event three.
std::vector<std::string> Describe(const std::vector<AudioEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    out.push_back(fmt::format("{} {} {} {:.2f}", AudioEvent::KindName(e.kind), e.name, e.variation, e.volume));
  }
  return out;
}

// Configuring again restarts the random choice from `seed`, so two calls can be compared.
std::vector<std::string> PickedVariations(std::uint32_t seed, int plays) {
  Audio& audio = Audio::Main();
  audio.Configure(TestConfig(seed));
  audio.ClearEvents();
  std::vector<std::string> picked;
  for (int i = 0; i < plays; ++i) {
    audio.Play("Click", 1);
    // From the third play on, a Stop is logged first to free a voice. The Play comes after it, so
    // the last event is the one that holds the pick.
    picked.push_back(audio.Events().back().variation);
  }
  return picked;
}

TEST(AudioTest, AScriptedSequenceLeavesItsEventsInTheLog) {
  Harness harness;
  TestLogSink log;
  Audio& audio = Audio::Main();
  // Configuring starts the playlist, which accounts for the Track event at the head of the
  // expected log.
  audio.Configure(TestConfig());
  audio.Play("Click", 1, "Hard");  // 1 × group 0.5 × variation 0.8
  audio.Play("Click", 1);          // the seeded pick
  // Seed 7 gives Soft again: 0.5 × group 0.5 × variation 1 = 0.25. The voice stopped for it is
  // Hard, the first one started.
  audio.Play("Click", 0.5f);       // a third voice: the oldest stops first
  audio.Play("Chime", 1);
  audio.Play("Chime", 1);
  audio.StopAll("Chime");
  audio.SetPlaylistMasterVolume(0.3f);
  audio.MuteAll();
  // Logged at 1.00, as neither the mute nor the playlist's volume of 0.3 enters a Play event's
  // volume.
  audio.Play("Chime", 1);  // plays on, silenced
  audio.UnmuteAll();
  audio.Play("Boing", 1);
  audio.Play("Boing", 1);
  // The group exists but the variation does not, so the event carries both names and no Click
  // voice is stopped or started.
  audio.Play("Click", 1, "Squeak");
  audio.PlayTrack("MainTheme");

  EXPECT_EQ(Describe(harness.Sounds()), (std::vector<std::string>{
                                            "Track GameTheme_01  0.00",
                                            "Play Click Hard 0.40",
                                            "Play Click Soft 0.50",
                                            "Stop Click Hard 0.00",
                                            "Play Click Soft 0.25",
                                            "Play Chime Low 1.00",
                                            "Play Chime High 1.00",
                                            "Stop Chime Low 0.00",
                                            "Stop Chime High 0.00",
                                            "MasterVolume   0.30",
                                            "Mute   0.00",
                                            "Play Chime Low 1.00",
                                            "Unmute   0.00",
                                            "Unknown Boing  0.00",
                                            "Unknown Boing  0.00",
                                            "Unknown Click Squeak 0.00",
                                            "Track MainTheme  0.00",
                                        }));
  // The clock has not been advanced, so no voice has ended by itself: three plays less the one
  // stopped leave two.
  EXPECT_EQ(audio.PlayingVoices("Click"), 2);
  // Only the Chime started after StopAll is left; being muted did not keep it from counting as
  // playing.
  EXPECT_EQ(audio.PlayingVoices("Chime"), 1);
  EXPECT_EQ(audio.CurrentTrack(), "MainTheme");
  EXPECT_FALSE(audio.IsMutedAll());
  // Each unknown name is reported once, however often it is asked for.
  EXPECT_EQ(log.MessagesAt(LogLevel::Warn), (std::vector<std::string>{
                                                "No sound or track is configured as \"Boing\"",
                                                "The sound \"Click\" has no variation \"Squeak\"",
                                            }));
}

TEST(AudioTest, TheRandomVariationRepeatsUnderTheSameSeed) {
  Harness harness;
  // 24 picks are enough for all three variations to turn up and for seeds 7 and 8 to part ways.
  // The seeds are fixed, so the outcome does not vary from run to run.
  const auto first = PickedVariations(7, 24);
  EXPECT_EQ(PickedVariations(7, 24), first);
  EXPECT_NE(PickedVariations(8, 24), first);
  for (const char* variation : {"Soft", "Hard", "Tick"}) {
    EXPECT_NE(std::find(first.begin(), first.end(), variation), first.end()) << variation;
  }
}

TEST(AudioTest, VoicesEndWithTheirClipAndThePlaylistMovesOnAndLoops) {
  Harness harness;
  Audio& audio = Audio::Main();
  audio.Configure(TestConfig());
  audio.Play("Click", 1);
  harness.Advance(0.2);  // a placeholder tone lasts 0.15 s
  EXPECT_EQ(audio.PlayingVoices("Click"), 0);

  EXPECT_EQ(audio.CurrentTrack(), "GameTheme_01");
  // Four notes of 0.5 s make 2 s. With the 0.2 s already advanced, 2.3 s have passed: GameTheme_01
  // is over, and MainTheme, just as long, is still in its first second.
  const double theme = PlaceholderSounds::Theme("GameTheme_01")->DurationSeconds();
  harness.Advance(theme + 0.1);
  EXPECT_EQ(audio.CurrentTrack(), "MainTheme");  // past the last track, the first again

  AudioConfig once = TestConfig();
  once.loopPlaylist = false;
  // Starts GameTheme_01 afresh. It is the last track, so without looping its end leaves no current
  // track.
  audio.Configure(once);
  harness.Advance(theme + 0.1);
  EXPECT_EQ(audio.CurrentTrack(), "");
}

TEST(AudioTest, ASoundFileUnderTheAssetRootsReplacesThePlaceholder) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("vevidu-audio-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Sounds");
  const auto clip = SoundClip::FromSamples("Long", std::vector<std::int16_t>(22050, 0), 22050);  // one second
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the harness starts.
  std::ofstream(root / "Sounds/Long.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(clip->Bytes().data()), static_cast<std::streamsize>(clip->Bytes().size()));
  {
    // Scoped so that the harness is gone before its asset directory is removed.
    Harness harness({.assets = root});
    AudioConfig config;
    config.groups = {{.name = "Long", .variations = {{.name = "Long", .file = "Sounds/Long"}}},
                     {.name = "Short", .variations = {{.name = "Short", .file = "Sounds/Short"}}}};
    Audio::Main().Configure(config);
    EXPECT_EQ(Assets::Main().KindAt("Sounds/Long"), Assets::Kind::Sound);
    Audio::Main().Play("Long", 1);
    Audio::Main().Play("Short", 1);
    // Half a second lies between the 0.15 s of a placeholder tone and the 1 s of the file, so the
    // voice still playing shows which source was used.
    harness.Advance(0.5);
    EXPECT_EQ(Audio::Main().PlayingVoices("Long"), 1);   // the file: one second
    EXPECT_EQ(Audio::Main().PlayingVoices("Short"), 0);  // no file: the placeholder tone
  }
  std::filesystem::remove_all(root);
}

TEST(AudioTest, PlaceholderTonesAndThemesAreMadeByName) {
  Harness harness;
  AudioConfig config;
  config.groups = {{.name = "Click", .variations = {{.name = "Click", .file = "Sounds/Click"}}}};
  config.playlist = {{"Theme", "Music/Theme"}};
  Audio::Main().Configure(config);
  EXPECT_EQ(Audio::Main().CurrentTrack(), "Theme");
  EXPECT_NE(Audio::Main().Play("Click", 1), 0);
  // Different names sound different.
  EXPECT_NE(PlaceholderSounds::Tone("ButtonClick")->Bytes(), PlaceholderSounds::Tone("PopupClose")->Bytes());
  // The name is not written into the WAV bytes and both phrases have the same length, so only the
  // pitches can make them differ.
  EXPECT_NE(PlaceholderSounds::Theme("MainTheme")->Bytes(), PlaceholderSounds::Theme("GameTheme_01")->Bytes());
}

TEST(AudioTest, TheDeviceMuteReportAndTheMuteSwitchFollowTheTest) {
  Harness harness;
  auto& detector = Node::Create("Misc").AddComponent<MuteSwitchDetector>();
  std::vector<bool> changes;
  auto subscription = detector.onChanged.Subscribe([&](bool muted) { changes.push_back(muted); });
  harness.Frame();
  EXPECT_FALSE(Audio::Main().DeviceOutputMuted());  // a desktop never is
  EXPECT_FALSE(detector.IsMuted());

  harness.SetDeviceMuted(true);
  // Repeats the same state on purpose: it must not raise a second change.
  harness.SetDeviceMuted(true);
  EXPECT_TRUE(Audio::Main().DeviceOutputMuted());
  EXPECT_TRUE(detector.IsMuted());
  harness.SetDeviceMuted(false);
  // The initial unmuted state is not reported either, or the list would begin with false.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));  // only real changes
}

TEST(AudioTest, HapticPresetsAreRecordedInOrder) {
  Harness harness;
  // Selection appears twice, so a log that dropped repeats would fail.
  const std::vector<HapticPreset> played{HapticPreset::Selection, HapticPreset::HeavyImpact, HapticPreset::Success,
                                         HapticPreset::Selection, HapticPreset::Failure};
  for (const auto preset : played) Haptics::Play(preset);
  EXPECT_EQ(harness.Haptics(), played);
}

}  // namespace
}  // namespace Engine
