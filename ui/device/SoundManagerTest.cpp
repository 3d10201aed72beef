/*
 * Exercises the sound manager against a test harness that advances time by hand and records audio
 * as events. Each test builds fresh state, drives the manager or the player's preferences, then
 * reads back the recorded events, the global audio object or a captured log. The tests cover
 * delayed and named clips, music volume, muting, track changes and the relay of the device's mute
 * switch. Time moves only through the harness, so a delayed sound can be checked just before and
 * just after it is due.
 */
#include "ui/device/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/MuteSwitchDetector.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "ui/device/MuteSwitchDetectorKestrowWrapper.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/device/SoundConfiguration.h"

namespace Vevidu::Game {
namespace {

using Engine::AudioEvent;

// Copies the matching events in the order they were recorded. The result is a snapshot: sounds
// played later do not appear in it, so tests call this again after each step.
std::vector<AudioEvent> EventsOf(const Engine::Harness& harness, AudioEvent::Kind kind) {
  std::vector<AudioEvent> out;
  for (const auto& event : harness.Sounds()) {
    if (event.kind == kind) out.push_back(event);
  }
  return out;
}

// The game's sounds plus a sound of two variations, on a fresh harness.
struct SoundFixture {
  // Both members are built before this body runs, so the harness is already there when the global
  // audio is configured. Clearing the events last keeps whatever the configuration recorded out of
  // the tests' counts.
  SoundFixture() {
    Engine::AudioConfig config = SoundConfiguration::Game();
    config.groups.push_back({.name = "Chime", .variations = {{.name = "Low"}, {.name = "High"}}});
    Engine::Audio::Main().Configure(config);
    Engine::Audio::Main().ClearEvents();
  }

  Engine::Harness harness;
  PlayerPreferencesManager preferences{harness.GetPrefs()};
};

// With the time scale at 0 scaled time stands still, so a delay counted in it would never end. The
// clip still has to play, which shows that the delay runs on real time.
TEST(SoundManagerTest, ADelayedClipPlaysOnRealTimeAtTheVolumeSetWhenItPlays) {
  SoundFixture f;
  SoundManager sound(f.preferences);
  Engine::Clock::Main().SetTimeScale(0);
  f.preferences.SetSoundVolume(0.5f);
  const double start = Engine::Clock::Main().RealtimeSinceStartupPrecise();

  sound.PlayClip("ButtonClick", 0.2f);
  // Now 0.1 s of the 0.2 s delay has passed, so nothing may have played. The volume then drops
  // from 0.5 to 0.25 while the clip is waiting, and the next advance brings the total to 0.25 s,
  // past the due time.
  f.harness.Advance(0.1);
  EXPECT_TRUE(EventsOf(f.harness, AudioEvent::Kind::Play).empty());
  f.preferences.SetSoundVolume(0.25f);
  f.harness.Advance(0.15);

  const auto plays = EventsOf(f.harness, AudioEvent::Kind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].name, "ButtonClick");
  // A volume captured at the PlayClip call would give 0.5 here; 0.25 proves that it is read when
  // the clip starts.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
  // Playing happens on a frame, not at the exact instant, so the check allows 1.5 / 60 = 0.025 s
  // either way: a start between 0.175 and 0.225 s passes.
  EXPECT_NEAR(plays[0].time - start, 0.2, 1.5 / 60);
}

// Crosses two delays with both variations, so a variation name that is lost on either the
// immediate or the delayed path shows up as a failure.
TEST(SoundManagerTest, TheNamedVariationPlaysAtOnceOrAfterItsDelay) {
  SoundFixture f;
  SoundManager sound(f.preferences);
  struct Case {
    float delay;
    const char* variation;
  };
  for (const Case c : {Case{0, "High"}, {0.5f, "High"}, {0, "Low"}, {0.5f, "Low"}}) {
    // The manager and the audio are shared by all the cases; without this the second case would
    // find two plays instead of one.
    Engine::Audio::Main().ClearEvents();
    sound.PlayClip("Chime", c.delay, c.variation);
    // A case without delay skips this block, so its play must already be recorded when PlayClip
    // returns, with no frame in between. A delayed case must still be silent here, and is then
    // advanced slightly past its due time, for example 0.52 s for a delay of 0.5 s.
    if (c.delay > 0) {
      EXPECT_TRUE(EventsOf(f.harness, AudioEvent::Kind::Play).empty());
      f.harness.Advance(c.delay + 0.02);
    }
    const auto plays = EventsOf(f.harness, AudioEvent::Kind::Play);
    ASSERT_EQ(plays.size(), 1u) << c.delay << " " << c.variation;
    EXPECT_EQ(plays[0].variation, c.variation);
  }
}

TEST(SoundManagerTest, ADelayedClipOfAManagerThatIsGoneNeverPlays) {
  SoundFixture f;
  // Held by pointer so that the test can destroy the manager while its clip is still waiting.
  auto sound = std::make_unique<SoundManager>(f.preferences);
  sound->PlayClip("ButtonClick", 0.2f);
  sound.reset();
  // Runs well past the 0.2 s at which the clip was due. A pending play that outlived its manager
  // would be recorded here.
  f.harness.Advance(0.5);
  EXPECT_TRUE(EventsOf(f.harness, AudioEvent::Kind::Play).empty());
}

TEST(SoundManagerTest, TheMusicVolumeFollowsThePreferenceUntilTearDown) {
  SoundFixture f;
  // Set before the manager exists, so the first check shows that Init applies the current
  // preference and does not wait for a change.
  f.preferences.SetMusicVolume(0.7f);
  SoundManager sound(f.preferences);
  sound.Init();
  EXPECT_FLOAT_EQ(Engine::Audio::Main().PlaylistMasterVolume(), 0.7f);

  f.preferences.SetMusicVolume(0.2f);
  EXPECT_FLOAT_EQ(Engine::Audio::Main().PlaylistMasterVolume(), 0.2f);
  // The count is taken just before the repeated set, because comparing volumes could not tell a
  // second application of 0.2 from none at all.
  const auto before = EventsOf(f.harness, AudioEvent::Kind::MasterVolume).size();
  f.preferences.SetMusicVolume(0.2f);  // the same value is applied again
  EXPECT_EQ(EventsOf(f.harness, AudioEvent::Kind::MasterVolume).size(), before + 1);

  sound.TearDown();
  f.preferences.SetMusicVolume(0.9f);
  // The preference is now 0.9, yet the audio keeps the last value applied before TearDown, which
  // shows that the manager no longer listens.
  EXPECT_FLOAT_EQ(Engine::Audio::Main().PlaylistMasterVolume(), 0.2f);
}

TEST(SoundManagerTest, StopMuteAndTrackCallsReachTheAudio) {
  SoundFixture f;
  SoundManager sound(f.preferences);
  // Two overlapping plays of one name give two voices, so the stop below is shown to end every
  // voice of that name and not just the latest.
  sound.PlayClip("PopupClose");
  sound.PlayClip("PopupClose");
  EXPECT_EQ(Engine::Audio::Main().PlayingVoices("PopupClose"), 2);
  sound.StopSound("PopupClose");
  EXPECT_EQ(Engine::Audio::Main().PlayingVoices("PopupClose"), 0);

  sound.Mute();
  EXPECT_TRUE(Engine::Audio::Main().IsMutedAll());
  sound.Unmute();
  EXPECT_FALSE(Engine::Audio::Main().IsMutedAll());

  // The main theme is current although this test never calls Init, so callers need not start it
  // themselves. The game theme is compared by its literal name, which pins the value behind the
  // constant as well as the switch.
  EXPECT_EQ(Engine::Audio::Main().CurrentTrack(), SoundManager::BGM_Main);
  sound.SwitchBGM(std::string(SoundManager::BGM_Game));
  EXPECT_EQ(Engine::Audio::Main().CurrentTrack(), "GameTheme_01");
}

// The main scene's mute detector with its wrapper, wired as the scene template wires it.
MuteSwitchDetectorKestrowWrapper& AddMuteDetector() {
  // The detector and the wrapper share one node because the wrapper looks for its detector there.
  // The binding passes each change on to the wrapper, from which the manager relays it. The
  // returned reference is to a component on that node.
  Engine::Node& node = Engine::Node::Create("MuteDetector");
  auto& detector = node.AddComponent<Engine::MuteSwitchDetector>();
  auto& wrapper = node.AddComponent<MuteSwitchDetectorKestrowWrapper>();
  detector.onChanged.Bind(wrapper, &MuteSwitchDetectorKestrowWrapper::OnMuteSwitchChanged);
  return wrapper;
}

TEST(SoundManagerTest, MuteSwitchChangesAreRelayedUntilTearDown) {
  SoundFixture f;
  Engine::TestLogSink log;
  MuteSwitchDetectorKestrowWrapper& wrapper = AddMuteDetector();
  // The manager gets the wrapper through a function, which lets the next test pass one that
  // returns null.
  SoundManager sound(f.preferences, [&wrapper] { return &wrapper; });
  sound.Init();
  // Runs one frame before the switch is touched, so that the new components have had a frame to
  // find each other.
  f.harness.Frame();
  // Declared before the subscription, whose callback writes to it by reference, so it is destroyed
  // after the subscription.
  std::vector<bool> changes;
  auto subscription = sound.OnDeviceMuteStateChanged.Subscribe([&](bool muted) { changes.push_back(muted); });

  EXPECT_FALSE(sound.IsDeviceMuted());
  f.harness.SetDeviceMuted(true);
  EXPECT_TRUE(sound.IsDeviceMuted());
  f.harness.SetDeviceMuted(false);
  EXPECT_FALSE(sound.IsDeviceMuted());
  // Exactly two entries: one for each flip of the switch, and none for the starting state or for
  // the queries in between.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  sound.TearDown();
  f.harness.SetDeviceMuted(true);
  // The switch flips once more after TearDown, but the list stays at two entries because the relay
  // has been cut.
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_TRUE(log.LinesAt(Engine::LogLevel::Error).empty());
}

// A missing detector must not stop the manager from working: the rest of Init still runs, and mute
// queries fall back to what the audio engine reports about the device output.
TEST(SoundManagerTest, WithoutAMuteDetectorInitAndEachMuteQueryLogAndAnswerTheEngineReport) {
  SoundFixture f;
  Engine::TestLogSink log;
  SoundManager sound(f.preferences, [] { return nullptr; });
  sound.Init();
  EXPECT_FLOAT_EQ(Engine::Audio::Main().PlaylistMasterVolume(), 1.0f);  // the music volume is still applied
  // An assertion that ends the test, since the next line reads the first message and needs it to
  // exist.
  ASSERT_EQ(log.MessagesAt(Engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.MessagesAt(Engine::LogLevel::Error)[0].find("not configured in the scene bindings"), std::string::npos);

  Engine::Audio::Main().SetDeviceOutputMuted(true);
  EXPECT_TRUE(sound.IsDeviceMuted());
  Engine::Audio::Main().SetDeviceOutputMuted(false);
  EXPECT_FALSE(sound.IsDeviceMuted());
  // One error from Init and one from each of the two queries make three, so the message is
  // repeated and not limited to the first failure.
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error).size(), 3u);
  sound.TearDown();
}

// Compares a wrapper that has a detector on its node with one that stands alone. No manager takes
// part, so a bare harness is enough.
TEST(SoundManagerTest, TheWrapperTakesTheDetectorOnItsNodeOrSaysItIsNotLinked) {
  Engine::Harness harness;
  Engine::TestLogSink log;
  MuteSwitchDetectorKestrowWrapper& linked = AddMuteDetector();
  auto& lone = Engine::Node::Create("Lone").AddComponent<MuteSwitchDetectorKestrowWrapper>();
  harness.Frame();
  EXPECT_NE(linked.detector.Get(), nullptr);
  EXPECT_EQ(lone.detector.Get(), nullptr);
  EXPECT_FALSE(linked.IsMuted());
  // Comparing the whole list shows that the lone wrapper complains once and that the linked one
  // stays silent.
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error),
            (std::vector<std::string>{"Mute switch detector is not linked to the kestrow wrapper - please link it "
                                      "or device mute functionality won't work"}));
}

// Guards the names that the game's code passes as strings: a sound missing from the configuration,
// or spelled differently there, fails here. A name has to match exactly, including the space in
// "Prize Wheel_01".
TEST(SoundManagerTest, TheSoundConfigurationPlaysEveryGameSoundName) {
  SoundFixture f;
  SoundManager sound(f.preferences);
  const std::vector<std::string> expected{"ButtonClick",
                                          "PopupOpenWhoosh",
                                          "PopupClose",
                                          "CashRegister",
                                          "LevelComplete",
                                          "AdminAction",
                                          "DailyPuzzleCollect",
                                          "LTODialogPrompt",
                                          "ChestOpen",
                                          "ChestAppear",
                                          "ConnectPop1",
                                          "TurnStart",
                                          "TurnOver",
                                          "RoundStart",
                                          "MatchStart",
                                          "MatchOver",
                                          "MatchOverLost",
                                          "Shuffle",
                                          "PageTurn",
                                          "StartLevel",
                                          "NewWord",
                                          "InvalidWord",
                                          "TileBuyUpgrade",
                                          "CollectionLevelReward",
                                          "DailyBonusReveal",
                                          "DailyBonusCardShuffle",
                                          "DailyBonusCardFlip",
                                          "DailyBonusCardRestReveal",
                                          "GiftWoosh",
                                          "Prize Wheel_01",
                                          "PiggyBankFill",
                                          "PiggyBankFull",
                                          "MyPlacedScoreLow",
                                          "MyPlacedScoreNormal",
                                          "MyPlacedScoreHigh",
                                          "FeedbackOverlayMedium",
                                          "FeedbackOverlayHigh",
                                          "FeedbackOverlaySuperHigh"};
  for (const auto& name : expected) sound.PlayClip(name);
  EXPECT_EQ(EventsOf(f.harness, AudioEvent::Kind::Play).size(), expected.size());
  // Checked along with the number of plays, so that a name the audio does not recognize is caught
  // as such.
  EXPECT_TRUE(EventsOf(f.harness, AudioEvent::Kind::Unknown).empty());
  EXPECT_TRUE(Engine::Audio::Main().PlayTrack(std::string(SoundManager::BGM_Game)));
  EXPECT_TRUE(Engine::Audio::Main().PlayTrack(std::string(SoundManager::BGM_Main)));
}

}  // namespace
}  // namespace Vevidu::Game
