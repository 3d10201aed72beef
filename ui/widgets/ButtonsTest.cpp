/*
 * Tests the click behaviour of GameButton and AnimatedButton, and the touch area that
 * TemplateParts gives a control. The fixture registers sound, haptics and view-event services; the
 * harness records the sounds and haptics, and ClickRecorder the button ids. A test puts a button
 * on the canvas, runs a frame, taps it or calls it directly, and compares those records with what
 * the case expects. Timed tests move the harness clock forward instead of sleeping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/device/SoundConfiguration.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/AnimatedButton.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"

namespace Vevidu::Game {
namespace {

using Engine::AudioEvent;

// Keeps the ids in order of arrival, so comparing the whole list also catches a click that is
// raised twice.
struct ClickRecorder {
  void OnEvent(const game::ViewEvent& event) { ids.push_back(event.button_clicked().button_id()); }
  std::vector<std::string> ids;
};

// A harness with the sound, haptics and view-event services installed, and a canvas to put buttons on.
class ButtonsTest : public ::testing::Test {
 protected:
  ButtonsTest() {
    Engine::Audio::Main().Configure(SoundConfiguration::Game());
    // Played() should count nothing from before the test's own actions.
    Engine::Audio::Main().ClearEvents();
    ServiceLocator::SetPreferences(&preferences_);
    ServiceLocator::SetSound(&sound_);
    ServiceLocator::SetHaptics(&haptics_);
    ServiceLocator::SetViewEvents(&bus_);
    bus_.Subscribe(game::ViewEvent::kButtonClicked, {&clicks_, &ClickRecorder::OnEvent});
    canvas_.Add<Engine::Canvas>();
    canvas_.Add<Engine::CanvasScaler>();
  }

  // Drops sound events of other kinds and keeps the names in order, so a sound played twice
  // appears twice.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& event : harness_.Sounds()) {
      if (event.kind == AudioEvent::Kind::Play) names.push_back(event.name);
    }
    return names;
  }

  // The order matters: members are built from top to bottom, and preferences_ takes the harness's
  // store while sound_ and haptics_ take preferences_.
  Engine::Harness harness_;
  HubScope hub_;
  PlayerPreferencesManager preferences_{harness_.GetPrefs()};
  SoundManager sound_{preferences_};
  HapticsManager haptics_{preferences_};
  ViewEventBus bus_;
  ClickRecorder clicks_;
  Engine::NodeBuilder canvas_{Engine::Node::Create("UI")};
};

// Goes through a click's three effects case by case. An empty id still sounds but raises no event,
// and the silent case shows that a click can have no effect on any of the three records.
TEST_F(ButtonsTest, AGameButtonClickPlaysItsSoundAndHapticAndRaisesItsViewEvent) {
  struct Case {
    const char* name;
    std::string eventId;
    bool playSound;
    std::string clip;
    bool playHaptic;
    std::vector<std::string> sounds;
    std::vector<Engine::HapticPreset> haptics;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases{
      {"defaults", "", true, "ButtonClick", false, {"ButtonClick"}, {}, {}},
      {"with an id", "lobby_play", true, "ButtonClick", false, {"ButtonClick"}, {}, {"lobby_play"}},
      {"own sound and haptic",
       "shop",
       true,
       "CashRegister",
       true,
       {"CashRegister"},
       {Engine::HapticPreset::MediumImpact},
       {"shop"}},
      {"silent", "", false, "ButtonClick", false, {}, {}, {}},
  };
  for (const auto& c : cases) {
    auto node = canvas_.Child(c.name).Size(300, 150).Image(Engine::Color::White());
    auto& button = node.Add<GameButton>();
    button.EventButtonID = c.eventId;
    button.PlayClickSound = c.playSound;
    button.ClickSoundClip = c.clip;
    button.PlayHaptic = c.playHaptic;
    // Set in every case, though one case alone turns PlayHaptic on; the others show that the
    // expression by itself plays nothing.
    button.HapticsExpression = HapticsExpression::ImpactMedium;
    // The new button gets its first frame before the records are cleared, so that nothing from its
    // start-up is counted as the work of the click.
    harness_.Frame();
    Engine::Audio::Main().ClearEvents();
    Engine::Haptics::Reset();
    clicks_.ids.clear();
    // Selected beforehand, so that the null check below proves the click cleared the selection
    // rather than that there never was one.
    Engine::EventSystem::Main().SetSelected(&node.GetNode());

    // A tap that finds no button ends the test here, as the comparisons after it would say nothing
    // about a click.
    ASSERT_TRUE(harness_.Tap(std::string("UI/") + c.name)) << c.name;
    EXPECT_EQ(Played(), c.sounds) << c.name;
    EXPECT_EQ(harness_.Haptics(), c.haptics) << c.name;
    EXPECT_EQ(clicks_.ids, c.events) << c.name;
    EXPECT_EQ(Engine::EventSystem::Main().Selected(), nullptr) << c.name;
    // The next button has the same size and is placed the same way, so this one must be out of the
    // way of its tap.
    node.Active(false);
  }
}

// The preference is read at click time: the same button is silent to the touch while it is off and
// plays again once it is on. No expression is set, so LightImpact is the button's default.
TEST_F(ButtonsTest, AGameButtonsHapticFollowsThePreferenceAndSimulateClickClicks) {
  auto node = canvas_.Child("Play").Size(300, 150).Image(Engine::Color::White());
  auto& button = node.Add<GameButton>();
  button.PlayHaptic = true;
  harness_.Frame();
  preferences_.SetHapticsEnabled(false);
  button.SimulateClick();
  EXPECT_TRUE(harness_.Haptics().empty());
  preferences_.SetHapticsEnabled(true);
  button.SimulateClick();
  EXPECT_EQ(harness_.Haptics(), (std::vector<Engine::HapticPreset>{Engine::HapticPreset::LightImpact}));
  // Two entries: the click made with haptics off sounded too, as the preference does not touch the
  // sound.
  EXPECT_EQ(Played(), (std::vector<std::string>{"ButtonClick", "ButtonClick"}));

  // Before the view-event bus exists a click still sounds and raises nothing.
  ServiceLocator::SetViewEvents(nullptr);
  // The id is set so that the absent bus is what keeps the event from being raised, and not an
  // empty id as in the clicks above.
  button.EventButtonID = "early";
  button.SimulateClick();
  EXPECT_EQ(Played().size(), 3u);
  EXPECT_TRUE(clicks_.ids.empty());
}

TEST_F(ButtonsTest, AGameButtonCloneClicksOnceWithItsOwnSettings) {
  auto node = canvas_.Child("Play").Size(300, 150).Image(Engine::Color::White());
  node.Add<GameButton>().EventButtonID = "original";
  // The original gets a frame before it is copied, so it is cloned as a running button. If the
  // copy then clicked through the original's handler as well as its own, two sounds or the id
  // "original" would show up below.
  harness_.Frame();
  Engine::Node& copy = Engine::Node::Clone(node.GetNode(), &canvas_.GetNode());
  copy.SetName("Copy");
  copy.GetComponent<GameButton>()->EventButtonID = "copy";
  harness_.Frame();
  copy.GetComponent<GameButton>()->SimulateClick();
  EXPECT_EQ(clicks_.ids, (std::vector<std::string>{"copy"}));
  EXPECT_EQ(Played().size(), 1u);
}

// Leaving drops the button's own selected mark under both transitions. The event system's
// selection goes with it for SpriteSwap but stays for ColorTint.
TEST_F(ButtonsTest, LeavingASelectedSpriteSwapButtonClearsTheSelection) {
  struct Case {
    Engine::Selectable::Transition transition;
    bool selectionCleared;
  };
  for (const Case c : {Case{Engine::Selectable::Transition::SpriteSwap, true},
                       Case{Engine::Selectable::Transition::ColorTint, false}}) {
    auto node = canvas_.Child("Button").Size(300, 150).Image(Engine::Color::White());
    auto& button = node.Add<GameButton>();
    button.transition = c.transition;
    harness_.Frame();
    Engine::EventSystem::Main().SetSelected(&node.GetNode());
    EXPECT_TRUE(button.IsMarkedSelected());
    Engine::PointerEvent exit;
    // Called directly, with an event that has nothing filled in, so no pointer has to be moved on
    // and off the button.
    button.OnPointerExit(exit);
    EXPECT_FALSE(button.IsMarkedSelected());
    EXPECT_EQ(Engine::EventSystem::Main().Selected() == nullptr, c.selectionCleared);
    Engine::Object::Destroy(&node.GetNode());
    harness_.Frame();
  }
}

// Taps are timed from the first one, and `clicking` holds the indexes of those that should click.
// In {0, 0.3, 0.6} the tap at 0.3 falls within half a second of the first and is dropped; the one
// at 0.6 counts from the accepted tap at 0, not from the dropped one, and so clicks.
TEST_F(ButtonsTest, AnAnimatedButtonClicksATenthOfASecondAfterATapAndDropsTapsWithinHalfASecond) {
  struct Case {
    std::vector<double> taps;           // seconds from the first
    std::vector<std::size_t> clicking;  // the taps that click
  };
  const Case cases[] = {
      {{0, 0.3}, {0}}, {{0, 0.6}, {0, 1}}, {{0, 0.3, 0.6}, {0, 2}},  // a dropped tap does not block again
  };
  Engine::Clock::Main().SetTimeScale(0);  // real-time timers: a paused game still clicks
  for (const auto& c : cases) {
    auto node = canvas_.Child("Animated").Size(300, 150).Image(Engine::Color::White());
    auto& button = node.Add<AnimatedButton>();
    auto& animator = node.Add<Engine::Animator>();
    animator.SetEnabled(false);  // no controller: only the trigger is looked at
    std::vector<double> clicks;
    auto now = [] { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); };
    auto subscription = button.onClick.Subscribe([&] { clicks.push_back(now()); });
    harness_.Frame();
    Engine::Audio::Main().ClearEvents();

    const double start = now();
    std::vector<double> tapped;
    for (const double at : c.taps) {
      // The small allowance keeps a rounding error in the clock from costing one more frame.
      harness_.AdvanceUntil([&] { return now() - start >= at - 1e-6; });
      ASSERT_TRUE(harness_.Tap("UI/Animated"));
      tapped.push_back(now());  // the release reached the button in the tap's last frame
    }
    // The disabled animator does not use the trigger up, so it can still be seen here after the
    // last tap.
    EXPECT_TRUE(animator.IsTriggerSet("Pressed"));
    // Long enough for the delayed click of the last tap to arrive, and for one too many to show
    // itself.
    harness_.Advance(1.0);
    // Must end the test on a mismatch, since the loop below uses the index of a click to look into
    // c.clicking.
    ASSERT_EQ(clicks.size(), c.clicking.size());
    for (std::size_t i = 0; i < clicks.size(); ++i) {
      // Pairs a click with the tap that caused it: in the third case clicks[1] is measured against
      // tapped[2]. The tolerance of 1.5 / 60 is 0.025 seconds, a frame and a half at 60 frames a
      // second, because a click can land only on a frame.
      EXPECT_NEAR(clicks[i] - tapped[c.clicking[i]], AnimatedButton::ClickDelaySeconds, 1.5 / 60) << i;
    }
    // One sound for a click, not for a tap, so a dropped tap is silent.
    EXPECT_EQ(Played(), std::vector<std::string>(c.clicking.size(), "ButtonClick"));
    Engine::Object::Destroy(&node.GetNode());
    harness_.Frame();
  }
}

// Goes through the refusals in turn, waiting 0.2 seconds after each, twice the click delay, so
// that a late click would be counted.
TEST_F(ButtonsTest, AnAnimatedButtonRefusesWhenNotInteractableAndPressDoesNotBlock) {
  auto node = canvas_.Child("Animated").Size(300, 150).Image(Engine::Color::White());
  auto& button = node.Add<AnimatedButton>();
  int clicks = 0;
  auto subscription = button.onClick.Subscribe([&] { ++clicks; });
  harness_.Frame();

  button.interactable = false;
  ASSERT_TRUE(harness_.Tap("UI/Animated"));
  harness_.Advance(0.2);
  EXPECT_EQ(clicks, 0);

  // Made interactable again, so that the pointer button is the sole reason left for the refusal. A
  // refused press must not start the block either, or the next real tap would be lost.
  button.interactable = true;
  const Engine::Vec2 centre = harness_.Find("UI/Animated").ScreenRect().Center();
  harness_.PointerDown(centre, -2);  // the right mouse button
  harness_.PointerUp(centre, -2);
  harness_.Advance(0.2);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.IsInputBlocked());

  button.interactable = true;
  button.Press();
  // Press() clicks after the same kind of delay as a tap but leaves input open, so this is checked
  // before the delay runs out.
  EXPECT_FALSE(button.IsInputBlocked());
  harness_.Advance(0.2);
  EXPECT_EQ(clicks, 1);

  node.Active(false);
  button.Press();  // inactive: nothing
  harness_.Advance(0.2);
  EXPECT_EQ(clicks, 1);
}

// A finger's touch area grows the graphics that take the control's taps: its
// own, or its children's when it has none (a widget whose picture is a
// child's), never a child control's.
TEST_F(ButtonsTest, AFingersTouchAreaGrowsTheGraphicsThatTakeTheControlsTaps) {
  struct Case {
    const char* name;
    bool ownGraphic;
    bool childIsAControl;
    float childSide;  // the child's touch area's side after the call
  };
  for (const Case& c : {Case{"drawn by its child", false, false, TemplateParts::kFingerSide},
                        Case{"drawn by itself", true, false, 60}, Case{"holding a control", false, true, 60}}) {
    SCOPED_TRACE(c.name);
    Engine::NodeBuilder control = canvas_.Child(c.name).Size(60, 60);
    if (c.ownGraphic) control.Image(Engine::Color::White());
    control.Button<GameButton>();
    // Stretched over its 60 by 60 parent, the child starts with a hit area of that size; an
    // expected side of 60 thus means that the call left it alone.
    Engine::NodeBuilder child = control.Child("Icon").Stretch().Image(Engine::Color::White());
    if (c.childIsAControl) child.Button<GameButton>();
    TemplateParts::FingerTouchArea(control);
    const Engine::Rect area = child.Get<Engine::Image>()->HitRect();
    EXPECT_EQ(area.width, c.childSide);
    EXPECT_EQ(area.height, c.childSide);
  }
}

}  // namespace
}  // namespace Vevidu::Game
