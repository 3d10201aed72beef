/*
 * Drives buttons, toggles and sliders with simulated input and checks the state, look and events
 * that come out. Each test makes a Harness first, builds its controls under a fresh canvas and
 * runs a frame before the first input. Input then goes in through the harness or straight into
 * Input, followed by a frame. Subscriptions are held in locals so that they last as long as the
 * checks that count their calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Placeholders.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {
namespace {

// The middle of the 1080 × 1920 screen, where a child without a position of its own lies.
const Vec2 kCentre{540, 960};

NodeBuilder Screen() {
  NodeBuilder canvas(Node::Create("UI"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  return canvas;
}

// A game button as a game would derive one: a click clears the selection;
// leaving a selected sprite-swap button clears the selection and its look at once.
class GameLikeButton : public Button {
  ENGINE_COMPONENT(GameLikeButton)
 public:
  // The base runs first, so onClick subscribers are called while the button may still be selected;
  // the selection goes afterwards.
  void OnPointerClick(PointerEvent& event) override {
    Button::OnPointerClick(event);
    EventSystem::Main().SetSelected(nullptr);
  }
  void OnPointerExit(PointerEvent& event) override {
    // The selection is cleared before the base sees the exit, so the base works out its state from
    // an unselected button. With another transition the selection survives the exit.
    if (HasSelection() && transition == Transition::SpriteSwap) {
      EventSystem::Main().SetSelected(nullptr);
      ResetVisualState();
    }
    Button::OnPointerExit(event);
  }
};

TEST(ControlsTest, TheColourTintFollowsTheStateAndFades) {
  Harness harness;
  auto ui = Screen();
  auto* button0 = ui.Child("Button").Size(400, 200).Image(Color::White()).Button().Get<Button>();
  Graphic& graphic = *button0->targetGraphic;
  button0->colors.highlighted = Color(1, 0, 0);
  button0->colors.pressed = Color(0, 1, 0);
  button0->colors.disabled = Color(0, 0, 1, 0.5f);
  harness.Frame();
  EXPECT_EQ(graphic.Tint(), Color::White());

  // The mouse is used because it can hover without a press; a finger enters only when it goes
  // down.
  Input::Main().PointerMove(Input::MousePointerId(0), kCentre);
  harness.Frame();
  EXPECT_EQ(button0->CurrentState(), Selectable::State::Highlighted);
  EXPECT_NE(graphic.Tint(), Color(1, 0, 0));  // still fading
  // Advancing 0.2 is long enough for the fade to end, so the tint can be compared exactly.
  harness.Advance(0.2);
  EXPECT_EQ(graphic.Tint(), Color(1, 0, 0));

  harness.PointerDown(kCentre, Input::MousePointerId(0));
  harness.Advance(0.2);
  EXPECT_EQ(button0->CurrentState(), Selectable::State::Pressed);
  EXPECT_EQ(graphic.Tint(), Color(0, 1, 0));
  EXPECT_EQ(graphic.GetColor(), Color::White());  // the game's own colour stays

  harness.PointerUp(kCentre, Input::MousePointerId(0));
  // The group goes on the canvas root, not on the button: a control also becomes disabled through
  // a group above it. The 0.5 alpha of the disabled colour must arrive in the tint too.
  ui.GetNode().AddComponent<CanvasGroup>().interactable = false;
  harness.Advance(0.2);
  EXPECT_EQ(button0->CurrentState(), Selectable::State::Disabled);
  EXPECT_EQ(graphic.Tint(), Color(0, 0, 1, 0.5f));
}

TEST(ControlsTest, SpriteSwapAndAnimationTriggersShowTheState) {
  Harness harness;
  auto ui = Screen();
  auto own = Placeholders::Disc(16, Color::White());
  auto pressedSprite = Placeholders::Disc(16, Color::Black());
  // Offsets count from the centre at x 540, so this button is pressed at x 240 and the one at +300
  // is pressed at x 840.
  auto swap = ui.Child("Swap").Position(-300, 0).Size(200, 200).Image(own).Button();
  auto* swapButton = swap.Get<Button>();
  swapButton->transition = Selectable::Transition::SpriteSwap;
  swapButton->sprites.pressed = pressedSprite;
  auto animated = ui.Child("Animated").Position(300, 0).Size(200, 200).Image(Color::White()).Button();
  auto* animatedButton = animated.Get<Button>();
  animatedButton->transition = Selectable::Transition::Animation;
  auto* animator = &animated.GetNode().AddComponent<Animator>();
  std::vector<std::string> triggers;
  auto subscription = animatedButton->animationTriggered.Subscribe([&](std::string t) { triggers.push_back(t); });
  harness.Frame();

  auto* image = swap.Get<Image>();
  harness.PointerDown({240, 960});
  EXPECT_EQ(image->ActiveSprite(), pressedSprite);
  // The swap shows through ActiveSprite only; the image's own sprite stays set, which is what lets
  // the release bring it back.
  EXPECT_EQ(image->GetSprite(), own);
  harness.PointerUp({240, 960});
  EXPECT_EQ(image->ActiveSprite(), own);

  harness.PointerDown({840, 960});
  EXPECT_TRUE(animator->IsTriggerSet("Pressed"));
  // The press sends an enter before the down, so Highlighted was set a moment earlier. Setting
  // Pressed has to clear it, or the animator would hold two state triggers at once.
  EXPECT_FALSE(animator->IsTriggerSet("Highlighted"));
  harness.PointerUp({840, 960});
  EXPECT_TRUE(animator->IsTriggerSet("Selected"));
  EXPECT_FALSE(animator->IsTriggerSet("Pressed"));
  // Enter, press, release (selected), lift (still selected).
  EXPECT_EQ(triggers, (std::vector<std::string>{"Highlighted", "Pressed", "Selected"}));
}

TEST(ControlsTest, ADerivedButtonExtendsThePointerHandlers) {
  Harness harness;
  auto ui = Screen();
  auto node = ui.Child("Game").Size(400, 200).Image(Placeholders::Disc(16, Color::White())).Button<GameLikeButton>();
  auto* button = node.Get<GameLikeButton>();
  int clicks = 0;
  auto subscription = button->onClick.Subscribe([&] { ++clicks; });
  harness.Frame();

  ASSERT_TRUE(harness.Tap("UI/Game"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::Main().Selected(), nullptr);  // cleared by the click

  // The second half switches to sprite swap, the one transition for which the exit override clears
  // the selection.
  button->transition = Selectable::Transition::SpriteSwap;
  button->sprites.selected = Placeholders::Disc(16, Color::Black());
  // The mouse must be over the button first, since an exit is sent only to nodes the pointer has
  // entered.
  Input::Main().PointerMove(Input::MousePointerId(0), kCentre);
  harness.Frame();
  button->Select();
  EXPECT_EQ(button->CurrentState(), Selectable::State::Selected);
  // The button spans x 340 to 740 and y 860 to 1060, so (100, 100) is well outside it.
  harness.PointerMove({100, 100}, Input::MousePointerId(0));
  EXPECT_EQ(EventSystem::Main().Selected(), nullptr);
  EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);
  EXPECT_EQ(node.Get<Image>()->OverrideSprite(), nullptr);
}

TEST(ControlsTest, SimulateClickSendsEnterThenSubmitAndClicks) {
  Harness harness;
  auto ui = Screen();
  auto* button = ui.Child("Ok").Size(400, 200).Image(Color::White()).Button().Get<Button>();
  // The cover is a later sibling and so lies over the button; a real tap at the centre would land
  // on it, while Click addresses the node by its path.
  ui.Child("Cover").Stretch().Image(Color::Clear());  // hit tests are bypassed
  std::vector<std::string> calls;
  auto clicked = button->onClick.Subscribe([&] { calls.push_back("click"); });
  harness.Frame();
  EXPECT_TRUE(harness.Click("UI/Ok"));
  EXPECT_TRUE(button->IsPointerInside());  // the enter came first
  EXPECT_EQ(calls, (std::vector<std::string>{"click"}));
  button->SetInteractable(false);
  // Click reports false both for a control that is not interactable and for a path that leads
  // nowhere, and neither may add a call.
  EXPECT_FALSE(harness.Click("UI/Ok"));
  EXPECT_FALSE(harness.Click("UI/Missing"));
  EXPECT_EQ(calls.size(), 1u);
}

TEST(ControlsTest, TogglesFlipAndGroupsKeepOneOn) {
  struct Case {
    const char* name;
    bool allowSwitchOff;
    std::vector<int> taps;  // toggle indexes tapped in turn
    std::vector<bool> expectedOn;
    int expectedChanges;
  };
  // Changes are counted over all three toggles. In the second case tapping 0 gives one change,
  // then tapping 2 turns 2 on and 0 off, which makes three. In the third the second tap changes
  // nothing, so the count stays at one.
  const Case cases[] = {
      {"a tap turns one on", false, {0}, {true, false, false}, 1},
      {"the next one turns the first off", false, {0, 2}, {false, false, true}, 3},
      {"the one on stays on", false, {1, 1}, {false, true, false}, 1},
      {"unless the group allows none", true, {1, 1}, {false, false, false}, 2},
  };
  for (const auto& c : cases) {
    Harness harness;
    auto ui = Screen();
    auto& group = ui.GetNode().AddComponent<ToggleGroup>();
    group.allowSwitchOff = c.allowSwitchOff;
    std::vector<Toggle*> toggles;
    std::vector<Subscription> keep;
    int changes = 0;
    for (int i = 0; i < 3; ++i) {
      auto node =
          ui.Child("T" + std::to_string(i)).Position(-300.0f + 300.0f * i, 0).Size(200, 200).Image(Color::White());
      // The check mark lies over the middle of the toggle and takes the hit there; the event then
      // climbs to the parent, which holds the Toggle.
      auto check = node.Child("Check").Size(100, 100).Image(Color::Black());
      auto& toggle = node.Add<Toggle>();
      toggle.graphic = *check.Get<Image>();
      toggle.SetGroup(&group);
      keep.push_back(toggle.onValueChanged.Subscribe([&](bool) { ++changes; }));
      toggles.push_back(&toggle);
    }
    harness.Frame();
    for (int index : c.taps) ASSERT_TRUE(harness.Tap("UI/T" + std::to_string(index))) << c.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(toggles[i]->IsOn(), c.expectedOn[i]) << c.name << " " << i;
      // The mark is shown and hidden by the alpha of its tint, 1 for on and 0 for off, while its
      // node stays active.
      EXPECT_EQ(toggles[i]->graphic->Tint().a, c.expectedOn[i] ? 1 : 0) << c.name << " " << i;
    }
    EXPECT_EQ(changes, c.expectedChanges) << c.name;
  }
}

TEST(ControlsTest, ASliderFollowsThePointerAlongItsDirection) {
  struct Case {
    Slider::Direction direction;
    Vec2 press, dragTo;
    float afterPress, afterDrag;
  };
  // The slider is 800 × 800 at the centre: x 140..940, y 560..1360.
  const Case cases[] = {
      {Slider::Direction::LeftToRight, {340, 960}, {740, 960}, 0.25f, 0.75f},
      {Slider::Direction::RightToLeft, {340, 960}, {740, 960}, 0.75f, 0.25f},
      {Slider::Direction::BottomToTop, {540, 760}, {540, 2000}, 0.25f, 1.0f},
      {Slider::Direction::TopToBottom, {540, 760}, {540, 0}, 0.75f, 1.0f},
  };
  for (const auto& c : cases) {
    Harness harness;
    auto ui = Screen();
    auto node = ui.Child("Slider").Size(800, 800).Image(Color::White());
    auto& slider = node.Add<Slider>();
    slider.direction = c.direction;
    slider.fillRect = node.Child("Fill").GetNode();
    std::vector<float> values;
    auto subscription = slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    harness.Frame();
    harness.PointerDown(c.press);
    EXPECT_NEAR(slider.Value(), c.afterPress, 1e-4f);
    // Half a pixel on both axes, so that each direction sees some of it. It moves the value by 0.5
    // / 800, far less than the event system's 10 pixel drag threshold would let through.
    harness.PointerMove(c.press + Vec2{1, 1} * 0.5f);  // drags at the first move, no threshold
    EXPECT_NE(slider.Value(), c.afterPress);
    harness.PointerMove(c.dragTo);
    harness.PointerUp(c.dragTo);
    EXPECT_NEAR(slider.Value(), c.afterDrag, 1e-4f);
    EXPECT_FALSE(values.empty());
  }
}

TEST(ControlsTest, ASliderGrabbedByItsHandleKeepsTheGrab) {
  Harness harness;
  auto ui = Screen();
  auto node = ui.Child("Slider").Size(800, 100).Image(Color::White());
  auto& slider = node.Add<Slider>();
  auto area = node.Child("HandleArea").Stretch();
  slider.handleRect = area.Child("Handle").Size(100, 100).Image(Color::Black()).GetNode();
  slider.wholeNumbers = true;
  // The range is widened before the value is set, so that 4 lies inside it when assigned.
  slider.maxValue = 8;
  slider.SetValue(4);
  harness.Frame();
  // The handle sits at 540; pressed 30 to its right, it does not jump.
  harness.PointerDown({570, 960});
  EXPECT_EQ(slider.Value(), 4);
  // Eight steps over 800 pixels make 100 pixels a step. With the grab offset of 30 taken off, 670
  // counts as 640, and (640 - 140) / 100 = 5.
  harness.PointerMove({670, 960});
  EXPECT_EQ(slider.Value(), 5);
  // The handle is placed by its anchor, at the value's share of the range, 5 / 8 = 0.625.
  EXPECT_NEAR(slider.handleRect->Rect().AnchorMin().x, 5.0f / 8, 1e-5f);
}

}  // namespace
}  // namespace Engine
