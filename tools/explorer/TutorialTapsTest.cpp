#include "tools/explorer/TutorialTaps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/TapHint.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Engine::AnchorPreset;
using Engine::NodeBuilder;

// A step with its hands on buttons: one whose tap moves the step on, one whose tap does nothing, one under a
// picture that takes its taps, and a pair whose taps each count without ending the step.
class TutorialTapsTest : public ::testing::Test {
 protected:
  TutorialTapsTest() : canvas_(Engine::Node::Create("Canvas")) {
    canvas_.Add<Engine::Canvas>();
    canvas_.Add<Engine::CanvasScaler>();
    Button("Next", {-300, 500}, [this] { step_ = "the next step"; });
    Button("Idle", {300, 500}, [] {});
    Button("Hidden", {-300, 0}, [this] { step_ = "the next step"; });
    canvas_.Child("Cover").Anchor(AnchorPreset::Center, {-300, 0}).Size(400, 200).Panel(Engine::Color::White());
    Button("Left", {-300, -500}, [this] { ++pairTaps_; });
    Button("Right", {300, -500}, [this] { ++pairTaps_; });
  }

  void Button(const char* name, Engine::Vec2 at, std::function<void()> onClick) {
    NodeBuilder button = canvas_.Child(name).Anchor(AnchorPreset::Center, at).Size(300, 150);
    button.Panel(Engine::Color::White()).Button();
    clicks_.push_back(button.Get<Engine::Button>()->onClick.Subscribe(std::move(onClick)));
  }

  // A hand on each of the named buttons, drawn over it and taking no taps, on the hands' layer over the rest.
  void PointAt(const std::vector<std::string>& targets) {
    NodeBuilder hands = canvas_.Child("Hands").Stretch();
    for (const std::string& target : targets) {
      Engine::Node& button = *canvas_.GetNode().Find(target);
      NodeBuilder hand = hands.Child("Hand" + target).Size(0, 0);
      hand.Child("Palm")
          .Anchor(AnchorPreset::Center, {0, -60})
          .Size(80, 80)
          .Panel(Engine::Color::Black())
          .Touchable(false);
      hand.GetNode().Rect().SetWorldPosition(button.Rect().WorldPosition());
      hand.Add<Engine::TapHint>().target = button;
    }
    harness_.Frame();
  }

  // Follows the step as the walk does: the next target tapped where it is drawn, then what the tap left.
  std::optional<std::string> FollowOnce() {
    const std::optional<TutorialTaps::Tap> tap = taps_.Next();
    if (!tap) return "nothing to tap";
    harness_.PointerDown(tap->at);
    harness_.PointerUp(tap->at);
    harness_.Frame();
    return taps_.Stuck(*tap);
  }

  Engine::Harness harness_{{.width = 720, .height = 1280}};
  NodeBuilder canvas_;
  std::vector<Engine::Subscription> clicks_;
  std::string step_ = "a step";
  int pairTaps_ = 0;
  TutorialTaps taps_{[this] { return step_; }};
};

TEST_F(TutorialTapsTest, AStepThatItsTargetsTapLeavesAsItWasIsStuck) {
  struct Case {
    const char* name;
    std::vector<std::string> targets;
    bool stuck;
    std::vector<std::string> named;  // what the finding names
  };
  const Case cases[] = {
      {"a tap on its target moves the step on", {"Next"}, false, {}},
      {"a tap on its target does nothing",
       {"Idle"},
       true,
       {"\"a step: a tap on its target does nothing\"", "Canvas/Idle", "at ("}},
      {"a picture drawn over its target takes the tap",
       {"Hidden"},
       true,
       {"Canvas/Hidden", "which Canvas/Cover takes"}},
      {"a step of two targets, the first tapped", {"Left", "Right"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (Engine::Node* hands = canvas_.GetNode().Find("Hands")) Engine::Object::DestroyImmediate(hands);
    step_ = std::string("a step: ") + c.name;
    taps_ = TutorialTaps([this] { return step_; });
    PointAt(c.targets);
    const std::optional<std::string> stuck = FollowOnce();
    EXPECT_EQ(stuck.has_value(), c.stuck) << stuck.value_or("");
    for (const std::string& part : c.named) EXPECT_THAT(stuck.value_or(""), ::testing::HasSubstr(part));
  }
}

// Each target once a step: a card held at its hand's tap is not let go by a second; the next step starts afresh.
TEST_F(TutorialTapsTest, EachTargetIsTappedOnceAStep) {
  PointAt({"Left", "Right"});
  EXPECT_EQ(FollowOnce(), std::nullopt);
  EXPECT_EQ(FollowOnce(), std::nullopt);
  EXPECT_EQ(pairTaps_, 2);
  EXPECT_EQ(FollowOnce(), "nothing to tap");
  step_ = "a later step";
  EXPECT_EQ(FollowOnce(), std::nullopt);
  EXPECT_EQ(pairTaps_, 3);
}

TEST_F(TutorialTapsTest, NoStepNothingToTap) {
  PointAt({"Next"});
  step_.clear();
  EXPECT_EQ(FollowOnce(), "nothing to tap");
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
