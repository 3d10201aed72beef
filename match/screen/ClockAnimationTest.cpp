/*
 * Runs ClockAnimation on nodes built in code, moving time forward by hand through the harness and
 * reading the arm's angle, the scale and the alpha between steps. The cases pin down when the arm
 * starts, which way it turns and how long it takes by default.
 */
#include "match/screen/ClockAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {
namespace {

class ClockAnimationTest : public ::testing::Test {
 protected:
  ClockAnimationTest()
      : clock_(Engine::Node::Create("Clock").AddComponent<ClockAnimation>()),
        arm_(Engine::Node::Create("Arm", &clock_.GetNode())) {
    clock_.clockArm = arm_;
    clock_.clockArmStartRotation = {0, 0, 30};
    clock_.clockArmEndRotation = {0, 0, -330};
    harness_.Frame();
  }
  float ArmAngle() const { return arm_.Rect().LocalEulerAngles().z; }

  // Declared first because members are built in this order: the harness must stand before the
  // constructor creates the clock and arm nodes.
  Engine::Harness harness_;
  ClockAnimation& clock_;
  Engine::Node& arm_;
};

TEST_F(ClockAnimationTest, TheArmStartsOnceTheFadeAndThePopHaveEnded) {
  struct Case {
    const char* name;
    bool fade;
    float fadeSeconds;
    bool pop;
    float popSeconds;
    bool group;
    double armStarts;
  };
  // The last value is the length of the longer entrance tween that really runs. Without a group
  // the 0.4 s fade is skipped, so the arm starts at 0.
  const std::vector<Case> cases{
      {"neither", false, 0.3F, false, 0.5F, true, 0},
      {"fade 0.3 and pop 0.5", true, 0.3F, true, 0.5F, true, 0.5},
      {"fade only", true, 0.4F, false, 0, true, 0.4},
      {"fade without a group", true, 0.4F, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    Engine::Node& node = Engine::Node::Create(c.name);
    auto& clock = node.AddComponent<ClockAnimation>();
    Engine::Node& arm = Engine::Node::Create("Arm", &node);
    Engine::CanvasGroup* group = c.group ? &node.AddComponent<Engine::CanvasGroup>() : nullptr;
    clock.clockArm = arm;
    clock.clockArmEndRotation = {0, 0, -90};
    clock.doFadeIn = c.fade;
    clock.fadeDuration = c.fadeSeconds;
    clock.doScale = c.pop;
    clock.scaleDuration = c.popSeconds;
    clock.ResetUI();
    if (group != nullptr) {
      EXPECT_FLOAT_EQ(group->alpha, c.fade ? 0 : 1) << c.name;
    }
    EXPECT_FLOAT_EQ(node.Rect().LocalScale().x, c.pop ? 0 : 1) << c.name;
    clock.Play();
    if (c.armStarts > 0) {
      // Looks 0.05 s before the expected start, then 0.05 s after it: for 0.5 that is 0.45 and
      // 0.55.
      harness_.Advance(c.armStarts - 0.05);
      EXPECT_FLOAT_EQ(arm.Rect().LocalEulerAngles().z, 0) << c.name << ": not yet";
    }
    harness_.Advance(c.armStarts > 0 ? 0.1 : 0.05);
    EXPECT_LT(arm.Rect().LocalEulerAngles().z, 0) << c.name << ": turning";
    harness_.Advance(1);
    EXPECT_NEAR(arm.Rect().LocalEulerAngles().z, -90, 1e-3) << c.name;
    if (group != nullptr && c.fade) {
      EXPECT_FLOAT_EQ(group->alpha, 1) << c.name;
    }
    EXPECT_FLOAT_EQ(node.Rect().LocalScale().x, 1) << c.name;
  }
}

TEST_F(ClockAnimationTest, TheArmTurnsTheFullDifferenceAndStaysAtItsEnd) {
  clock_.armDuration = 0.5F;
  clock_.ResetUI();
  EXPECT_FLOAT_EQ(ArmAngle(), 30);
  clock_.Play();
  harness_.Advance(0.25);
  // From 30 to -330 is a turn of -360. The shorter way would be no turn at all and leave the arm
  // at 30, so an angle below -30 halfway through proves the full sweep.
  EXPECT_LT(ArmAngle(), -30) << "a whole turn, not the shorter way";
  harness_.Advance(0.5);
  EXPECT_NEAR(ArmAngle(), -330, 1e-3);
  // Played again without a reset: it already stands at its end.
  clock_.Play();
  harness_.Advance(0.25);
  EXPECT_NEAR(ArmAngle(), -330, 1e-3);
}

TEST_F(ClockAnimationTest, TheArmTakesThreeQuartersOfASecondUnlessTheLayoutSaysOtherwise) {
  EXPECT_FLOAT_EQ(clock_.armDuration, 0.75F);
  clock_.ResetUI();
  clock_.Play();
  harness_.Advance(0.7);
  // OutBack runs past its end and comes back, so the arm may stand on either side of -330 here;
  // hence the absolute distance.
  EXPECT_GT(std::abs(ArmAngle() + 330), 1e-3);
  harness_.Advance(0.1);
  EXPECT_NEAR(ArmAngle(), -330, 1e-3);
}

}  // namespace
}  // namespace Vevidu::Game
