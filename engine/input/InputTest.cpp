/*
 * Tests the path from SDL events, or the harness's own input, to the Input state that a frame's
 * update sees. SdlEvents pushes made-up events into SDL's queue, and a harness frame takes them
 * in, runs the update and ends the frame. What lasts for one frame must therefore be observed from
 * inside it, by a probe component, a button or a hook, while held state can be checked afterwards.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/SdlInput.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

// SDL's event queue without a display, for events the tests push.
class SdlEvents {
 public:
  SdlEvents() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
  ~SdlEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;

  // Passing SDL_TOUCH_MOUSEID as which imitates the mouse event that SDL makes from a touch.
  static void MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
  // Coordinates are fractions of the window with y down, as SDL reports fingers. Passing
  // SDL_MOUSE_TOUCHID as touch imitates a touch made from the mouse.
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
  }
  static void Key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
  }
};

// Writes what Input says each frame's update sees.
class FrameProbe : public Component {
  ENGINE_COMPONENT(FrameProbe)
 public:
  std::vector<bool>* backKeys = nullptr;

 protected:
  // Adds one entry per update, so a position in the list is the number of the frame.
  void OnUpdate() override { backKeys->push_back(Input::Main().BackKeyDown()); }
};

TEST(InputTest, AMouseClickInTheWindowReachesTheNodeBeneathItOnScreen) {
  Harness harness;
  SdlEvents sdl;
  // The window coordinates below are worked out for this scale, so a changed default should stop
  // the test here.
  ASSERT_EQ(harness.Loop().Config().windowScale, 0.5f);
  NodeBuilder ui(Node::Create("UI"));
  ui.Add<Canvas>();
  ui.Add<CanvasScaler>();
  // Screen (540, 960), (540, 1680) near the top and (200, 300) near the bottom left.
  ui.Child("Centre").Size(200, 200).Image(Color::White()).Button();
  ui.Child("Top").Position(0, 720).Size(200, 200).Image(Color::White()).Button();
  ui.Child("BottomLeft").Position(-340, -660).Size(200, 200).Image(Color::White()).Button();
  harness.Frame();
  struct Case {
    int windowX, windowY;
    const char* clicked;
  };
  // Window (270, 120) is (540, 240) from the top at half scale, and 1920 - 240 puts it at screen y
  // 1680, on the Top button. Likewise (100, 810) becomes (200, 300).
  const Case cases[] = {{270, 480, "Centre"}, {270, 120, "Top"}, {100, 810, "BottomLeft"}};
  for (const auto& c : cases) {
    std::vector<std::string> clicks;
    // Declared after clicks, so it is destroyed before the list its callbacks write to.
    std::vector<Subscription> keep;
    for (const char* name : {"Centre", "Top", "BottomLeft"}) {
      keep.push_back(ui.GetNode().Find(name)->GetComponent<Button>()->onClick.Subscribe(
          [&clicks, name] { clicks.emplace_back(name); }));
    }
    // Press and release go into separate frames, so the button sees the pointer held across a
    // frame boundary.
    SdlEvents::MouseButton(SDL_MOUSEBUTTONDOWN, c.windowX, c.windowY);
    harness.Frame();
    SdlEvents::MouseButton(SDL_MOUSEBUTTONUP, c.windowX, c.windowY);
    harness.Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{c.clicked})) << c.windowX << "," << c.windowY;
  }
  EXPECT_EQ(SdlInput::WindowToScreen({270, 480}, 0.5f, 1920), (Vec2{540, 960}));
  // The window's top left corner is the top of the screen, where y is the full height.
  EXPECT_EQ(SdlInput::WindowToScreen({0, 0}, 0.5f, 1920), (Vec2{0, 1920}));
}

TEST(InputTest, OnePressIsOnePointer) {
  Harness harness;
  SdlEvents sdl;
  // A touch, and the mouse press SDL makes from it: only the touch counts.
  SdlEvents::Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  SdlEvents::MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  // A mouse press, and the touch SDL makes from it: only the mouse counts.
  SdlEvents::MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
  SdlEvents::Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
  harness.Frame();
  const Input& input = Input::Main();
  ASSERT_EQ(input.TouchCount(), 1);
  // The device's finger number 77 is replaced by the lowest free id.
  EXPECT_EQ(input.Touches()[0].fingerId, 0);
  EXPECT_EQ(input.Touches()[0].position, (Vec2{540, 1440}));  // normalized, y down, over the whole screen
  // The left button would read as held had the press made from the touch been taken.
  EXPECT_FALSE(input.MouseButton(0));
  EXPECT_TRUE(input.MouseButton(1));
  EXPECT_TRUE(input.AnyMouseButton());
  const auto& actions = input.PointerActions();
  EXPECT_TRUE(actions.empty());  // consumed and cleared with the frame
}

TEST(InputTest, FingersGetTheLowestFreeIdAndLeaveWhenLifted) {
  Harness harness;
  SdlEvents sdl;
  SdlEvents::Finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f);
  SdlEvents::Finger(SDL_FINGERDOWN, 901, 0.2f, 0.2f);
  harness.Frame();
  ASSERT_EQ(Input::Main().TouchCount(), 2);
  SdlEvents::Finger(SDL_FINGERUP, 900, 0.1f, 0.1f);
  harness.Frame();
  EXPECT_EQ(Input::Main().TouchCount(), 1);  // the lifted finger goes at the end of its frame
  // 902 arrives after 900 was lifted in an earlier frame, so 0 is free again. Its touch is
  // appended behind that of 901, which is why id 1 comes first in the list.
  SdlEvents::Finger(SDL_FINGERDOWN, 902, 0.3f, 0.3f);
  SdlEvents::Finger(SDL_FINGERMOTION, 901, 0.25f, 0.2f);
  harness.Frame();
  ASSERT_EQ(Input::Main().TouchCount(), 2);
  EXPECT_EQ(Input::Main().Touches()[0].fingerId, 1);
  EXPECT_EQ(Input::Main().Touches()[1].fingerId, 0);  // 900's id, free again
}

TEST(InputTest, ABackKeyIsSeenInItsFrameOnly) {
  struct Case {
    const char* name;
    SDL_Keycode code;
  };
  // Each key gets its own harness, so that no held key leaks into the next case.
  for (const Case c : {Case{"Escape", SDLK_ESCAPE}, Case{"Android back", SDLK_AC_BACK}}) {
    Harness harness;
    SdlEvents sdl;
    std::vector<bool> seen;
    Node::Create("Probe").AddComponent<FrameProbe>().backKeys = &seen;
    harness.Frame();
    SdlEvents::Key(SDL_KEYDOWN, c.code);
    harness.Frame();
    SdlEvents::Key(SDL_KEYDOWN, c.code, true);  // held: the repeat is no new press
    harness.Frame();
    SdlEvents::Key(SDL_KEYUP, c.code);
    harness.Frame();
    // The four entries are the idle frame, the press, the repeat and the release.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false})) << c.name;
  }
  Harness harness;
  std::vector<bool> seen;
  Node::Create("Probe").AddComponent<FrameProbe>().backKeys = &seen;
  // BackKey is expected to run a frame itself: the list holds two entries after a single Frame
  // call.
  harness.BackKey();
  harness.Frame();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(InputTest, LeftShiftIsHeldUntilReleasedAndTextIsKeptForTheFrame) {
  Harness harness;
  SdlEvents sdl;
  SdlEvents::Key(SDL_KEYDOWN, SDLK_LSHIFT);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
  SDL_PushEvent(&text);
  std::string typed;
  // Text is cleared when the frame ends, so it is collected during the update. Appending also
  // shows text that wrongly lasts into a second frame.
  auto probe = harness.Loop().Hooks(FrameStep::Update).Subscribe([&] { typed += Input::Main().Text(); });
  harness.Frame();
  EXPECT_TRUE(Input::Main().KeyHeld(Key::LeftShift));
  EXPECT_EQ(typed, "é");
  SdlEvents::Key(SDL_KEYUP, SDLK_LSHIFT);
  harness.Frame();
  EXPECT_FALSE(Input::Main().KeyHeld(Key::LeftShift));
  // Still one letter: the second frame brought no text of its own.
  EXPECT_EQ(typed, "é");
}

TEST(InputTest, HeldTouchesCountUntilLifted) {
  Harness harness;
  harness.HoldTouches(5);
  EXPECT_EQ(Input::Main().TouchCount(), 5);
  // Touches without new events survive the end of a frame, so the count holds over several.
  harness.Frame(3);
  EXPECT_EQ(Input::Main().TouchCount(), 5);
  // Three of the five are lifted here. They leave the list when the next frame ends, hence the
  // frame before the count.
  harness.HoldTouches(2);
  harness.Frame();
  EXPECT_EQ(Input::Main().TouchCount(), 2);
  harness.HoldTouches(0);
  harness.Frame();
  EXPECT_EQ(Input::Main().TouchCount(), 0);
}

}  // namespace
}  // namespace Engine
