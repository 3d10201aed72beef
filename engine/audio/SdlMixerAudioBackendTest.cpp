#include "engine/audio/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/PlaceholderSounds.h"
#include "engine/core/TestLogSink.h"

namespace Engine {
namespace {

// The real mixer on SDL's dummy driver: it decodes and mixes in its own
// thread as on a device, so sounds start, play for their length and stop.
TEST(SdlMixerAudioBackendTest, PlaysAndStopsSoundsAndMusicOnTheDummyDriver) {
  TestLogSink log;
  auto backend = SdlMixerAudioBackend::Open(true);
  ASSERT_NE(backend, nullptr);
  const auto tone = PlaceholderSounds::Tone("ButtonClick");
  const int first = backend->PlayVoice(tone, 0.5f);
  const int second = backend->PlayVoice(tone, 1);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(backend->IsVoicePlaying(first));
  backend->StopVoice(first);
  EXPECT_FALSE(backend->IsVoicePlaying(first));
  EXPECT_TRUE(backend->IsVoicePlaying(second));

  ASSERT_TRUE(backend->PlayMusic(PlaceholderSounds::Theme("MainTheme")));
  EXPECT_TRUE(backend->IsMusicPlaying());
  backend->SetMusicVolume(0.4f);
  backend->SetMuted(true);
  backend->SetMuted(false);
  backend->StopMusic();
  EXPECT_FALSE(backend->IsMusicPlaying());

  // A voice ends on its own once its clip has been mixed (0.15 s).
  for (int i = 0; i < 100 && backend->IsVoicePlaying(second); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(backend->IsVoicePlaying(second));
  EXPECT_EQ(backend->PlayVoice(nullptr, 1), 0);
  EXPECT_TRUE(log.LinesAt(LogLevel::Warn).empty());
  EXPECT_TRUE(log.LinesAt(LogLevel::Error).empty());
}

}  // namespace
}  // namespace Engine
