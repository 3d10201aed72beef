#include <gtest/gtest.h>

#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Haptics.h"
#include "engine/fx/BlurSource.h"
#include "engine/fx/BlurredImage.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeBuilder.h"

// The video drivers (offscreen EGL, X11) keep allocations past SDL_Quit that
// the leak checker would report; they are not ours, as in the demo's window check.
// The sanitizer looks this reserved name up, so it cannot be named otherwise.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace Engine {
namespace {

// A window run (offscreen without a display) with the device's sound, which
// falls back to the dummy driver without a sound card, and haptics without a
// haptic device: it plays, stops and rumbles without a warning, and its
// backend reads back the frame for a blur.
TEST(WindowRunTest, AWindowRunPlaysSoundAndHapticsWithoutAWarning) {
  TestLogSink log;
  {
    FrameLoopConfig config;
    config.backend = FrameLoopConfig::Backend::Window;
    config.width = 90;
    config.height = 160;
    config.softwareWindow = true;
    config.virtualClock = true;
    config.persistentPrefs = false;
    FrameLoop loop(config);
    AudioConfig sounds;
    for (const char* name : {"ButtonClick", "PopupClose"}) {
      sounds.groups.push_back({.name = name, .variations = {{.name = name, .file = std::string("Sounds/") + name}}});
    }
    sounds.playlist = {{"MainTheme", "Music/MainTheme"}};
    Audio::Main().Configure(sounds);
    EXPECT_NE(Audio::Main().Play("ButtonClick", 1), 0);
    EXPECT_NE(Audio::Main().Play("PopupClose", 0.5f), 0);
    Audio::Main().StopAll("ButtonClick");
    EXPECT_EQ(Audio::Main().PlayingVoices("ButtonClick"), 0);
    EXPECT_EQ(Audio::Main().CurrentTrack(), "MainTheme");
    for (auto preset : {HapticPreset::Selection, HapticPreset::MediumImpact, HapticPreset::Warning}) {
      Haptics::Play(preset);
    }
    NodeBuilder canvas(Node::Create("Canvas"));
    canvas.Add<Canvas>();
    canvas.Child("Panel").Stretch(0, 0, 45, 0).Image(Color::White());
    NodeBuilder overlay = canvas.Child("Blur").Stretch();
    auto& source = overlay.Add<BlurSource>();
    source.strength = 4;
    overlay.Add<BlurredImage>().source = &source;
    for (int i = 0; i < 5; ++i) loop.Step();
    EXPECT_GT(source.Picture()->Width(), 1);
    World::Main().Reset();
  }
  EXPECT_EQ(Haptics::Log().size(), 3u);
  EXPECT_TRUE(log.LinesAt(LogLevel::Warn).empty());
  EXPECT_TRUE(log.LinesAt(LogLevel::Error).empty());
  Audio::Main().Reset();
  Haptics::Reset();
}

}  // namespace
}  // namespace Engine
