/*
 * Runs the small motion and helper widgets on a simulated 400 × 300 screen, with frames driven by
 * hand. A typical test builds nodes under a shared canvas, sets a component's fields, runs one
 * frame so that it starts, then steps frames or seconds and compares transforms, counters or
 * logged texts with worked numbers. Times come from the engine's main clock, which moves on as the
 * harness runs frames, so tolerances are written as parts of 60. The sampling helpers run frames
 * themselves, so calling one also moves on whatever is being animated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/widgets/AnimatorPlayComponent.h"
#include "ui/widgets/AutoToggleHack.h"
#include "ui/widgets/Bouncer.h"
#include "ui/widgets/FitParentScaler.h"
#include "ui/widgets/GameCanvasScaler.h"
#include "ui/widgets/Jiggler.h"
#include "ui/widgets/LinkOpener.h"
#include "ui/widgets/ShakeableUI.h"
#include "ui/widgets/Vector2Extension.h"

namespace Vevidu::Game {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// A 400 × 300 screen whose canvas units are screen pixels.
class MotionEffectsTest : public ::testing::Test {
 protected:
  MotionEffectsTest() : harness_({.width = 400, .height = 300}) { canvas_.Add<Engine::Canvas>(); }

  double Now() const { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }

  // Must stay declared before the canvas: members are constructed in this order and destroyed in
  // reverse, so the harness exists for the whole life of the canvas node.
  Engine::Harness harness_;
  Engine::NodeBuilder canvas_{Engine::Node::Create("UI")};
};

TEST_F(MotionEffectsTest, FitParentScalerFitsOrFillsItsParent) {
  struct Case {
    Vec2 own;
    bool expand, shrink, fill;
    float scale;
  };
  // Against the 400 × 400 parent, 200 × 100 gives ratios 2 and 4: fitting takes the smaller,
  // filling the larger. 800 × 400 gives 0.5 and 1 in the same way. Without `expand` a ratio above
  // 1 becomes 1, and without `shrink` a ratio below 1 does.
  const Case cases[] = {
      {{200, 100}, true, true, false, 2},   {{200, 100}, false, true, false, 1}, {{200, 100}, true, true, true, 4},
      {{800, 400}, true, true, false, 0.5}, {{800, 400}, true, false, false, 1}, {{800, 400}, true, true, true, 1},
      {{400, 400}, false, false, false, 1},
  };
  auto parent = canvas_.Child("Parent").Size(400, 400);
  for (const auto& c : cases) {
    auto child = parent.Child("Child").Size(c.own.x, c.own.y);
    auto& scaler = child.Add<FitParentScaler>();
    scaler.expand = c.expand;
    scaler.shrink = c.shrink;
    scaler.fillParent = c.fill;
    harness_.Frame();
    // Exact comparison works here because the expected scales, 0.5, 1, 2 and 4, are powers of two
    // and carry no rounding.
    EXPECT_EQ(child.GetNode().Rect().LocalScale(), Vec3(c.scale, c.scale, 1)) << c.own.x << " " << c.fill;
    EXPECT_EQ(child.GetNode().Rect().Size(), c.own);  // its own size ignores its scale
    // Removed at once, so that the next case starts with an empty parent; `scaler` must not be
    // used after this.
    Engine::Object::DestroyImmediate(&child.GetNode());
  }
}

TEST_F(MotionEffectsTest, FitParentScalerScalesAgainOnlyWhenASizeChanges) {
  auto parent = canvas_.Child("Parent").Size(400, 400);
  auto child = parent.Child("Child").Size(200, 100);
  // The flags keep their defaults; the scales 2 and 0.5 expected below need both growing and
  // shrinking on, and filling off.
  child.Add<FitParentScaler>();
  harness_.Frame();
  EXPECT_FLOAT_EQ(child.GetNode().Rect().LocalScale().x, 2);
  child.GetNode().Rect().SetLocalScale({3, 3, 1});  // sizes unchanged: left alone
  harness_.Frame();
  EXPECT_FLOAT_EQ(child.GetNode().Rect().LocalScale().x, 3);
  parent.Size(100, 400);
  harness_.Frame();
  // The ratios are now 100 / 200 = 0.5 and 400 / 100 = 4; the smaller one replaces the 3 set by
  // hand.
  EXPECT_FLOAT_EQ(child.GetNode().Rect().LocalScale().x, 0.5f);
  child.Size(50, 100);
  harness_.Frame();
  // 100 / 50 = 2 and 400 / 100 = 4, so a change of the child's own size is noticed as well as the
  // parent's.
  EXPECT_FLOAT_EQ(child.GetNode().Rect().LocalScale().x, 2);
  child.Size(0, 100);  // an empty rectangle keeps its last scale instead of an infinite one
  harness_.Frame();
  EXPECT_FLOAT_EQ(child.GetNode().Rect().LocalScale().x, 2);
}

// The last real time, from the start, at which `read` changed between frames, stepping `seconds`.
template <class Read>
double LastChange(Engine::Harness& harness, double seconds, Read read) {
  const double start = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  auto last = read();
  // Stays -1 when nothing changes, which no time since the start can be.
  double changedAt = -1;
  while (Engine::Clock::Main().RealtimeSinceStartupPrecise() - start < seconds) {
    harness.Frame();
    const auto now = read();
    // Uses only equality, so `read` may return a number or a vector. The time is taken after the
    // frame, so a change is dated to the end of the frame that made it.
    if (!(now == last)) changedAt = Engine::Clock::Main().RealtimeSinceStartupPrecise() - start;
    last = now;
  }
  return changedAt;
}

TEST_F(MotionEffectsTest, AJiggleOfOneSecondEndsItsWobbleAfterOneSecondAndItsPulseAfterThreeQuarters) {
  auto wobbling = canvas_.Child("Wobbling");
  auto pulsing = canvas_.Child("Pulsing");
  auto& jiggler = canvas_.Child("Jiggler").Add<Jiggler>();
  jiggler.BackAndForth = {&wobbling.GetNode()};
  jiggler.Scale = {&pulsing.GetNode()};
  // Longer than the three seconds sampled below, so only the explicit calls start a jiggle.
  jiggler.Delay = 100;
  jiggler.JiggleDuration = 1;
  jiggler.RotateAmount = 10;
  jiggler.PunchAmount = 1.5f;
  harness_.Frame();

  jiggler.Jiggle();
  std::vector<float> angles;
  std::vector<float> scales;
  const double wobbleEnd = LastChange(harness_, 1.5, [&] {
    const float z = wobbling.GetNode().Rect().LocalEulerAngles().z;
    // Euler angles are read as 0 to 360, so a tilt to the other side is folded back: 350 becomes
    // -10.
    angles.push_back(z > 180 ? z - 360 : z);
    return z;
  });
  // The first 1.5 seconds outlast both effects, so this second run starts from rest and can be
  // timed for the pulse alone.
  jiggler.Jiggle();
  const double pulseEnd = LastChange(harness_, 1.5, [&] {
    scales.push_back(pulsing.GetNode().Rect().LocalScale().x);
    return pulsing.GetNode().Rect().LocalScale();
  });
  // 1.5 / 60 is 0.025 seconds, a frame and a half at 60 frames a second, since an end can only be
  // seen at a frame.
  EXPECT_NEAR(wobbleEnd, 1.0, 1.5 / 60);
  EXPECT_NEAR(pulseEnd, 0.75, 1.5 / 60);
  EXPECT_NEAR(angles.back(), 0, 1e-3);
  EXPECT_LT(*std::min_element(angles.begin(), angles.end()), -9.9f);  // to one side, then the other
  EXPECT_GT(*std::max_element(angles.begin(), angles.end()), 9.9f);
  EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.5f, 1e-3);
  EXPECT_FLOAT_EQ(scales.back(), 1);
}

TEST_F(MotionEffectsTest, AJigglerJigglesEachTimeItsDelayOfRealTimeHasPassed) {
  auto pulsing = canvas_.Child("Pulsing");
  auto& jiggler = canvas_.Child("Jiggler").Add<Jiggler>();
  jiggler.Scale = {&pulsing.GetNode(), nullptr};  // a missing object is skipped
  jiggler.Delay = 0.5f;
  jiggler.JiggleDuration = 0.2f;
  Engine::Clock::Main().SetTimeScale(1);
  harness_.Frame();
  std::vector<double> starts;
  const double start = Now();
  float previous = 1;
  // With a delay of 0.5, starts are due near 0.5, 1.0 and 1.5 seconds; the fourth, near 2.0, falls
  // outside the window.
  while (Now() - start < 1.7) {
    harness_.Frame();
    const float scale = pulsing.GetNode().Rect().LocalScale().x;
    // A start is the frame in which the scale leaves exactly 1. This counts each pulse once
    // because a pulse of 0.2 seconds is back at 1 before the next delay ends.
    if (previous == 1 && scale != 1) starts.push_back(Now() - start);
    previous = scale;
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[1] - starts[0], 0.5, 2.5 / 60);
  EXPECT_NEAR(starts[2] - starts[1], 0.5, 2.5 / 60);
}

// The world x or y of `node` at each frame over `seconds`.
std::vector<float> Track(Engine::Harness& harness, Engine::Node& node, double seconds, bool y = false) {
  std::vector<float> out;
  const double until = Engine::Clock::Main().RealtimeSinceStartupPrecise() + seconds;
  while (Engine::Clock::Main().RealtimeSinceStartupPrecise() < until) {
    harness.Frame();
    const Vec3 at = node.Rect().WorldPosition();
    // Read after the frame has run, so the first entry is already one step on from the position at
    // the call.
    out.push_back(y ? at.y : at.x);
  }
  return out;
}

TEST_F(MotionEffectsTest, ABouncerLoopsToItsTargetAndStopsWhereItStoodWhenCreated) {
  Engine::TestLogSink log;
  auto target = canvas_.Child("Target").Position(100, 0);
  auto ball = canvas_.Child("Ball").Position(-50, 0);
  auto& bouncer = ball.Add<Bouncer>();
  bouncer.Duration = 0.5f;
  harness_.Frame();
  const Vec3 origin = bouncer.Origin();
  const float targetX = target.GetNode().Rect().WorldPosition().x;

  bouncer.Play();  // no target yet
  EXPECT_FALSE(bouncer.IsPlaying());
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error), (std::vector<std::string>{"bouncer had no target to bounce to"}));

  bouncer.Target = &target.GetNode();
  bouncer.Play();
  bouncer.Play();  // one sequence only: two would overshoot the target
  EXPECT_TRUE(bouncer.IsPlaying());
  // At 0.5 seconds each way, the ball arrives near 0.5 and 1.5 and is back near 1.0 and 2.0; the
  // third arrival, near 2.5, is not reached.
  const auto xs = Track(harness_, ball.GetNode(), 2.2);
  int arrivals = 0;
  int returns = 0;
  // The first and last samples are left out because each one is compared with both its neighbours.
  for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
    EXPECT_LE(xs[i], targetX + 1e-3f);
    EXPECT_GE(xs[i], origin.x - 1e-3f);
    // An arrival is a local peak within half a unit of the target, so the several frames spent
    // near it count as one.
    arrivals += xs[i] > targetX - 0.5f && xs[i] >= xs[i - 1] && xs[i] >= xs[i + 1] ? 1 : 0;
    // Back at the origin after an arrival (before the first, it has not left yet).
    returns += arrivals > 0 && xs[i] < origin.x + 0.5f && xs[i] <= xs[i - 1] && xs[i] <= xs[i + 1] ? 1 : 0;
  }
  EXPECT_EQ(arrivals, 2);  // it keeps going
  EXPECT_EQ(returns, 2);

  bouncer.Stop();
  EXPECT_FALSE(bouncer.IsPlaying());
  EXPECT_EQ(ball.GetNode().Rect().WorldPosition(), origin);
  // Running on after the stop shows that no leftover motion moves the ball away again.
  harness_.Advance(0.3);
  EXPECT_EQ(ball.GetNode().Rect().WorldPosition(), origin);

  bouncer.Play();
  harness_.Advance(0.2);
  bouncer.Reset();  // back at the origin and not playing, though the bounce runs on
  EXPECT_FALSE(bouncer.IsPlaying());
  EXPECT_EQ(ball.GetNode().Rect().WorldPosition(), origin);
  harness_.Advance(0.1);
  EXPECT_NE(ball.GetNode().Rect().WorldPosition(), origin);
}

TEST_F(MotionEffectsTest, ABouncerWithAutoPlayStartsOnItsOwnAndMovesItsBouncee) {
  auto target = canvas_.Child("Target").Position(0, 80);
  auto other = canvas_.Child("Other");
  auto& bouncer = canvas_.Child("Bouncer").Add<Bouncer>();
  bouncer.Bouncee = &other.GetNode();
  bouncer.Target = &target.GetNode();
  bouncer.AutoPlay = true;
  bouncer.Duration = 0.25f;
  harness_.Frame();
  EXPECT_TRUE(bouncer.IsPlaying());
  // The 0.4 seconds cover the whole rise of 0.25, so the highest sample must lie close to the
  // target; `true` samples y instead of x.
  const auto ys = Track(harness_, other.GetNode(), 0.4, true);
  EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), target.GetNode().Rect().WorldPosition().y, 0.5f);
}

TEST_F(MotionEffectsTest, AShakeStartsFromTheLocalOriginAndComesBackToIt) {
  auto node = canvas_.Child("Panel").Position(30, 40);
  auto& shaker = node.Add<ShakeableUI>();
  shaker.ShakeDur = 0.5f;
  shaker.ShakeStr = 20;
  harness_.Frame();
  shaker.BeginShake();
  // The position set above is given up as soon as the shake begins, before any frame runs.
  EXPECT_EQ(node.GetNode().Rect().LocalPosition(), Vec3());
  harness_.Advance(0.2);
  const Vec3 midway = node.GetNode().Rect().LocalPosition();
  EXPECT_NE(midway, Vec3());
  // The strength of 20 bounds the distance from the origin, with a little room for rounding.
  EXPECT_LE(midway.Length(), 20.01f);
  shaker.BeginShake();  // a new shake ends the one in progress
  // The second shake began at 0.2 seconds and lasts 0.5, so 0.6 more is enough for it to finish.
  harness_.Advance(0.6);
  EXPECT_LT(node.GetNode().Rect().LocalPosition().Length(), 1e-3);
}

TEST_F(MotionEffectsTest, AnAnimatorPlayComponentPlaysItsStateWhileEnabled) {
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->states = {{.name = "Start", .clip = std::make_shared<Engine::AnimationClip>()},
                        {.name = "Idle", .clip = std::make_shared<Engine::AnimationClip>()}};
  auto node = canvas_.Child("Animated");
  // Kept inactive while it is put together, so that the controller and `PlayAutomatically` are set
  // before the components are enabled.
  node.Active(false);
  auto& animator = node.Add<Engine::Animator>();
  animator.controller = controller;
  auto& player = node.Add<AnimatorPlayComponent>();
  player.PlayAutomatically = true;
  node.Active(true);
  harness_.Frame();
  EXPECT_EQ(player.Animator.Get(), &animator);  // found on its node
  // "Start" is first in the controller, so being in "Idle" shows that the player chose the state.
  EXPECT_EQ(animator.CurrentState().state, "Idle");
  EXPECT_TRUE(animator.Enabled());

  player.SetEnabled(false);
  EXPECT_FALSE(animator.Enabled());

  // Without an animator nothing happens.
  auto& lone = canvas_.Child("Lone").Add<AnimatorPlayComponent>();
  lone.Play();
  lone.Stop();
  EXPECT_EQ(lone.Animator.Get(), nullptr);
}

// Counts its enables, as a layout that re-lays-out on enable would.
class EnableCounter : public Engine::Component {
  ENGINE_COMPONENT(EnableCounter)
 public:
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Runs a call once, inside a frame's update, as a screen's handler would.
class UpdateOnce : public Engine::Component {
  ENGINE_COMPONENT(UpdateOnce)
 public:
  std::function<void()> call;

 protected:
  void OnUpdate() override {
    // The call is taken out before it runs, so it cannot run again in a later frame, and it may
    // store a new one while running.
    if (auto pending = std::exchange(call, nullptr)) pending();
  }
};

TEST_F(MotionEffectsTest, AutoToggleHackSwitchesItsTargetOffAndOnOneFrameLater) {
  auto node = canvas_.Child("Layout");
  auto& counter = node.Add<EnableCounter>();
  auto& toggle = node.Add<AutoToggleHack>();
  toggle.TargetComponent = &counter;
  auto& caller = node.Add<UpdateOnce>();
  harness_.Frame();
  // The first enable is counted too, so the switch back on below must bring the count to 2.
  ASSERT_EQ(counter.enables, 1);

  // Toggling from inside an update leaves the target off at the end of that frame, where the test
  // can see it.
  caller.call = [&] { toggle.DoToggle(); };
  harness_.Frame();
  EXPECT_FALSE(counter.Enabled());
  EXPECT_EQ(counter.disables, 1);
  harness_.Frame();
  EXPECT_TRUE(counter.Enabled());
  EXPECT_EQ(counter.enables, 2);
}

TEST_F(MotionEffectsTest, ALinkOpenerOpensTheLinkUnderATapAndNothingBesideIt) {
  auto text = canvas_.Child("Terms").Stretch();
  text.Label("Read the <link=https://example.org/terms>terms</link> now", 36);
  text.Add<LinkOpener>();
  harness_.Frame();
  Vec2 onLink;
  Vec2 beside;
  for (const auto& g : text.Get<Engine::Label>()->Layout().glyphs) {
    // Flips y against the screen height of 300, as glyph boxes and pointer positions count it from
    // opposite edges: 280 becomes 20.
    const Vec2 centre{g.hitBox.Center().x, 300 - g.hitBox.Center().y};
    // "Read" and "the" also contain an e, so the link index is needed to pick the one in "terms";
    // the R occurs once, outside the link.
    if (g.codepoint == U'e' && g.link == 0) onLink = centre;
    if (g.codepoint == U'R') beside = centre;
  }
  for (const Vec2 at : {onLink, beside}) {
    harness_.PointerDown(at);
    harness_.PointerUp(at);
  }
  EXPECT_EQ(harness_.OpenedUrls(), (std::vector<std::string>{"https://example.org/terms"}));
}

TEST_F(MotionEffectsTest, TheGameCanvasScalerIsTheEnginesScaler) {
  auto& scaler = canvas_.Add<GameCanvasScaler>();
  // Looking up the engine's type finds the derived object, so code that asks for a `CanvasScaler`
  // gets this one.
  EXPECT_EQ(canvas_.Get<Engine::CanvasScaler>(), &scaler);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({540, 960}), 0.5f);
  EXPECT_EQ(scaler.TypeName(), "GameCanvasScaler");
}

TEST(Vector2ExtensionTest, RotateTurnsCounterClockwise) {
  struct Case {
    Vec2 v;
    float degrees;
    Vec2 expected;
  };
  // The cases fix the direction for both signs and show that length is kept: (1, 1) has length √2
  // and turns by 45 degrees onto (0, √2).
  const Case cases[] = {
      {{1, 0}, 90, {0, 1}},           {{1, 0}, -90, {0, -1}}, {{0, 2}, 180, {0, -2}},
      {{1, 1}, 45, {0, 1.41421356f}}, {{3, 4}, 360, {3, 4}},  {{3, 4}, 0, {3, 4}},
  };
  for (const auto& c : cases) {
    const Vec2 r = Vector2Extension::Rotate(c.v, c.degrees);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5) << c.degrees;
    EXPECT_NEAR(r.y, c.expected.y, 1e-5) << c.degrees;
  }
}

}  // namespace
}  // namespace Vevidu::Game
