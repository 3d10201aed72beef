/*
 * Runs tweens and sequences on a harness that advances the clock by a fixed step, and checks
 * values, callbacks and awaited results after known numbers of frames. Tests create the harness
 * before any tween, then build tweens, step frames and compare. Most timing checks use
 * quarter-second frames and linear easing, so an expected value can be worked out by hand as the
 * share of the duration that has passed. The path and shake tests take finer steps, because they
 * look at positions along the way.
 */
#include "engine/anim/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

// Frames of a quarter second: every table time falls on a frame.
constexpr double kFrame = 0.25;

// A quarter is exact in binary, so frame times add up without rounding and four frames make
// exactly one second.
HarnessConfig QuarterFrames() {
  HarnessConfig config;
  config.fixedDelta = kFrame;
  return config;
}

struct Values {
  float a = 0;
  float b = 0;
  float c = 0;
};

// The getter and setter hold a reference to `value`, so the float has to stay alive for as long as
// the tween runs.
Tween Linear(float& value, float end, float duration) {
  return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
      .SetEase(Ease::Linear);
}

// Values after a given number of quarter-second frames.
struct Row {
  // Counted from the start of the case, not from the row before, so the rows of a case must be in
  // rising order.
  int frame;
  Values expected;
  // False on the row where the tween has just ended.
  bool active = true;
};

// `build` starts the tween on the values it is given, so it has to be called with a harness
// already in place.
struct TimingCase {
  std::string name;
  std::function<Tween(Values&)> build;
  std::vector<Row> rows;
};

// Times follow from the frame number. With a delay of 0.5 s, frame 3 is 0.75 s and so 0.25 into
// the tween. In the yoyo case frame 6 is 1.5 s, halfway through the backward loop, and in the
// incremental case the same frame gives one finished loop plus a half, 1.5.
TEST(TweenTest, TimingTablesUnderTheVirtualClock) {
  const std::vector<TimingCase> cases = {
      {"delay: nothing moves until it has passed",
       [](Values& v) { return Linear(v.a, 1, 1).Delay(0.5f); },
       {{1, {0}}, {2, {0}}, {3, {0.25f}}, {4, {0.5f}}, {5, {0.75f}}, {6, {1}, false}}},
      {"yoyo loop of three: forth, back, forth",
       [](Values& v) { return Linear(v.a, 1, 1).SetLoops(3, LoopType::Yoyo); },
       {{2, {0.5f}}, {4, {1}}, {6, {0.5f}}, {8, {0}}, {10, {0.5f}}, {11, {0.75f}}, {12, {1}, false}}},
      {"incremental loops go on from the last end",
       [](Values& v) { return Linear(v.a, 1, 1).SetLoops(2, LoopType::Incremental); },
       {{2, {0.5f}}, {6, {1.5f}}, {8, {2}, false}}},
      {"sequence: a appended, b joined to it, c appended after both, a again inserted at 2.5 s",
       [](Values& v) {
         auto s = Tweens::CreateSequence();
         // Appending c starts it at 1 s, the end of a, since the shorter b does not move the end
         // of the timeline.
         s.Append(Linear(v.a, 1, 1)).Join(Linear(v.b, 2, 0.5f)).Append(Linear(v.c, 1, 1));
         // Runs from 2.5 to 3 s and so lengthens the sequence from 2 s to 3 s, which is frame 12.
         // It reads its start value, 1, only when it begins, which gives 0.5 at frame 11.
         s.Insert(2.5f, Linear(v.a, 0, 0.5f));
         return s;
       },
       {{1, {0.25f, 1, 0}},
        {2, {0.5f, 2, 0}},
        {4, {1, 2, 0}},
        {6, {1, 2, 0.5f}},
        {8, {1, 2, 1}},
        {10, {1, 2, 1}},
        {11, {0.5f, 2, 1}},
        {12, {0, 2, 1}, false}}},
      {"a two-step sequence looping forever starts each loop again",
       [](Values& v) {
         auto s = Tweens::CreateSequence();
         // Both steps drive one value, so this depends on the rewind between loops. At frame 4 the
         // second loop begins and the value is back at 0; frame 41 is 10.25 s, a quarter into loop
         // 10 and halfway through the first step, hence 0.5.
         s.Append(Linear(v.a, 1, 0.5f)).Append(Linear(v.a, 0, 0.5f)).SetLoops(-1);
         return s;
       },
       {{1, {0.5f}}, {2, {1}}, {3, {0.5f}}, {4, {0}}, {5, {0.5f}}, {6, {1}}, {41, {0.5f}}, {42, {1}}}},
      {"an editor curve as the ease",
       [](Values& v) {
         // With flat tangents at both keys the curve is 3t² - 2t³, which is 0.15625 at t = 0.25
         // and 0.5 at t = 0.5; the end value of 2 doubles both.
         return Linear(v.a, 2, 1).SetEase(Curve::FromKeys({{0, 0, 0, 0}, {1, 1, 0, 0}}));
       },
       {{1, {2 * 0.15625f}}, {2, {1}}, {4, {2}, false}}},
      {"the default ease where none is named",
       [](Values& v) { return Tweens::To<float>([&v] { return v.a; }, [&v](float x) { v.a = x; }, 1, 1); },
       {{2, {EvaluateEase(kDefaultEase, 0.5f)}}, {4, {1}, false}}},
  };
  for (const auto& c : cases) {
    Harness harness(QuarterFrames());
    Values values;
    const Tween tween = c.build(values);
    int frame = 0;
    for (const auto& row : c.rows) {
      // Steps just the frames between two rows, for example 35 from frame 6 to frame 41.
      harness.Frame(row.frame - frame);
      frame = row.frame;
      const std::string where = c.name + " at frame " + std::to_string(frame);
      EXPECT_NEAR(values.a, row.expected.a, 1e-5) << where;
      EXPECT_NEAR(values.b, row.expected.b, 1e-5) << where;
      EXPECT_NEAR(values.c, row.expected.c, 1e-5) << where;
      EXPECT_EQ(tween.IsActive(), row.active) << where;
    }
  }
  // If the default ease gave 0.5 at the halfway point, the last case could not tell it from a
  // linear one.
  EXPECT_NE(EvaluateEase(kDefaultEase, 0.5f), 0.5f);
}

TEST(TweenTest, KillStopsWhereItStandsAndCompleteJumpsToTheEnd) {
  Harness harness(QuarterFrames());
  Values values;
  std::vector<std::string> calls;
  int updates = 0;
  auto killed = Linear(values.a, 1, 1)
                    .OnUpdate([&] { ++updates; })
                    .OnComplete([&] { calls.emplace_back("killed completed"); })
                    .OnKill([&] { calls.emplace_back("killed ended"); });
  auto completed = Linear(values.b, 1, 1).OnComplete([&] { calls.emplace_back("completed completed"); }).OnKill([&] {
    calls.emplace_back("completed ended");
  });
  // Taken while both tweens still run, so the results have to come through the awaited promise and
  // not from the shortcut for a tween that has already ended.
  const auto killedDone = killed.Completion();
  const auto completedDone = completed.Completion();
  harness.Frame(2);
  killed.Kill();
  completed.Complete();
  // A full second more, enough for both to have run out, shows that neither value moves and no
  // callback comes again.
  harness.Frame(4);
  EXPECT_FLOAT_EQ(values.a, 0.5f);
  EXPECT_EQ(updates, 2);
  EXPECT_FLOAT_EQ(values.b, 1);
  EXPECT_FALSE(killedDone.Result());
  EXPECT_TRUE(completedDone.Result());
  // A plain kill calls onKill alone; completing calls onComplete first and then onKill.
  EXPECT_EQ(calls, (std::vector<std::string>{"killed ended", "completed completed", "completed ended"}));
  EXPECT_FALSE(Tween().Completion().Result());  // a null handle never completes
}

TEST(TweenTest, KillAllAndKillTargetEndOnlyWhatTheyMatch) {
  Harness harness(QuarterFrames());
  Node& card = Node::Create("Card");
  Node& other = Node::Create("Other");
  // The handles are dropped at once, yet the tweens keep running: a handle is not needed to keep a
  // tween alive.
  PropertyTweens::AnchorPosX(card, 100, 1);
  PropertyTweens::Scale(card, 2, 1);
  PropertyTweens::AnchorPosX(other, 100, 1);
  harness.Frame();
  // The count returned is that of the tweens ended: the two keyed to this node, while the one on
  // the other node stays active.
  EXPECT_EQ(Tweens::KillTarget(card), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenTest, ACompletionCallbackMayKillEverythingAndStartTweens) {
  Harness harness(QuarterFrames());
  Values values;
  Values started;
  std::vector<Tween> fresh;
  // Runs in the middle of the update of frame 2. The tween that completes is already marked as
  // finished, so KillAll cannot end it a second time.
  Linear(values.a, 1, 0.5f).OnComplete([&] {
    Tweens::KillAll();
    fresh.push_back(Linear(started.a, 1, 0.5f));
    fresh.push_back(Linear(started.b, 1, 0.5f));
  });
  auto doomed = Linear(values.b, 1, 1);
  const auto doomedDone = doomed.Completion();
  // A flow resumed inline by the kill starts a tween of its own in the same update.
  [](Task<bool> done, Values& v) -> Task<void> {
    co_await done;
    co_await Linear(v.c, 1, 0.25f).Completion();
  }(doomedDone, values);

  harness.Frame(2);
  EXPECT_FLOAT_EQ(values.a, 1);
  EXPECT_FLOAT_EQ(values.b, 0.25f);  // killed where it stood, before its own update of that frame
  EXPECT_FALSE(doomedDone.Result());
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_FLOAT_EQ(started.a, 0);  // started during the update: it moves from the next frame
  harness.Frame();
  EXPECT_FLOAT_EQ(started.a, 0.5f);
  EXPECT_FLOAT_EQ(values.c, 1);
  harness.Frame();
  EXPECT_FLOAT_EQ(started.b, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenTest, ATweenOfADestroyedNodeEndsSilentlyAndItsAwaiterGetsFalse) {
  Harness harness(QuarterFrames());
  Node& node = Node::Create("Doomed");
  bool completed = false;
  std::optional<bool> awaited;
  auto tween =
      PropertyTweens::AnchorPos(node, {100, 100}, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  // The lambda is a temporary that is gone after this statement, so the coroutine captures nothing
  // and takes what it needs as parameters; the handle is copied into its frame.
  [](Tween t, std::optional<bool>& out) -> Task<void> { out = co_await t.Completion(); }(tween, awaited);
  bool childEnded = false;
  auto sequence = Tweens::CreateSequence();
  // The sequence itself has no target, so only its child is tied to the node.
  sequence.Append(PropertyTweens::Scale(node, 2, 1).OnKill([&] { childEnded = true; }));
  const auto sequenceDone = sequence.Completion();

  harness.Frame(2);
  EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().x, 50);
  // `node` is a dangling reference from here on. The guards of both tweens now find no object,
  // which is what ends them without callbacks.
  Object::DestroyImmediate(&node);
  // Goes from 0.5 s to 1.5 s, past the sequence's end at 1 s.
  harness.Frame(4);
  EXPECT_EQ(awaited, std::optional<bool>(false));
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tween.IsActive());
  // The sequence outlives its node's tween and finishes on time; the tween of the node ends silently.
  EXPECT_TRUE(sequenceDone.Result());
  EXPECT_FALSE(childEnded);
}

// A flow that holds the tween it waits on: left running when the runner is
// reset, it must be destroyed with its tween rather than keep both alive.
TEST(TweenTest, ResetDestroysTheFlowsWaitingOnATweenAndFreesTheTween) {
  auto frameAlive = std::make_shared<bool>(true);
  std::weak_ptr<bool> frameToken;
  bool resumed = false;
  {
    Harness harness(QuarterFrames());
    float value = 0;
    // Lives inside the coroutine frame, so its destructor tells when the frame is destroyed, even
    // if the flow never resumes.
    struct Sentinel {
      std::shared_ptr<bool> token;
      ~Sentinel() { *token = false; }
    };
    // The frame owns a handle to the tween while the tween's promise keeps the waiting frame: a
    // cycle that ends only when one side is dropped.
    auto flow = [](Tween tween, std::shared_ptr<bool> token, bool& resumedOut) -> Task<void> {
      const Sentinel sentinel{std::move(token)};
      co_await tween.Completion();
      resumedOut = true;
    };
    auto sequence = Tweens::CreateSequence();
    sequence.Append(Linear(value, 1, 10));
    auto token = std::make_shared<bool>(true);
    // The weak pointer expires once both the local `token` and the copy inside the flow's frame
    // are gone.
    frameToken = token;
    *frameAlive = true;
    static_cast<void>(flow(Linear(value, 1, 10), frameAlive, resumed));
    // Passing the sequence as a Tween copies the base handle, which shares the same core.
    static_cast<void>(flow(sequence, token, resumed));
    // Just 2 of the 40 frames these tweens need, so both still run when the scope closes. The
    // harness was declared first and is therefore destroyed last, after the local handles.
    harness.Frame(2);
  }
  EXPECT_FALSE(*frameAlive);
  EXPECT_TRUE(frameToken.expired());
  EXPECT_FALSE(resumed);
}

struct RotationCase {
  const char* name;
  Vec3 from;
  Vec3 to;
  RotateMode mode;
  float atQuarter;  // the z angle a quarter of the way, modulo 360
  float atHalf;
  float atEnd;
};

// From 350 to 10 the shortest turn is +20, so a quarter of the way is 355 and half is 360, which
// reads as 0 after the modulo. The full difference from 0 to 720 passes 180 and 360 at those
// points.
TEST(TweenTest, RotationTakesTheShortestWayOrTheFullDifference) {
  const RotationCase cases[] = {
      {"350 to 10 the shortest way turns by +20", {0, 0, 350}, {0, 0, 10}, RotateMode::Shortest, 355, 0, 10},
      {"10 to 350 the shortest way turns by -20", {0, 0, 10}, {0, 0, 350}, RotateMode::Shortest, 5, 0, 350},
      {"0 to 720 through the full difference makes two turns",
       {},
       {0, 0, 720},
       RotateMode::FullDifference,
       180,
       360,
       720},
      {"0 to 720 the shortest way stays put", {}, {0, 0, 720}, RotateMode::Shortest, 0, 0, 720},
  };
  // fmod keeps the sign of its argument, so -10 first becomes 350 by adding a turn; the outer fmod
  // brings sums of 360 or more back into range.
  auto modulo = [](float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); };
  for (const auto& c : cases) {
    Harness harness(QuarterFrames());
    Node& node = Node::Create("Arm");
    node.Rect().SetLocalEulerAngles(c.from);
    PropertyTweens::Rotate(node, c.to, 1, c.mode).SetEase(Ease::Linear);
    harness.Frame();
    EXPECT_NEAR(modulo(node.Rect().LocalEulerAngles().z), c.atQuarter, 1e-3) << c.name;
    harness.Frame();
    const float half = node.Rect().LocalEulerAngles().z;
    // The full difference is compared without the modulo, since 360 would otherwise read as 0 and
    // a finished turn would look like none.
    EXPECT_NEAR(c.mode == RotateMode::Shortest ? modulo(half) : half, c.atHalf, 1e-3) << c.name;
    harness.Frame(2);
    // The raw angle is compared, because the tween has to end on the angle given: 10, not 370.
    EXPECT_NEAR(node.Rect().LocalEulerAngles().z, c.atEnd, 1e-3) << c.name;
  }
}

TEST(TweenTest, ThePathStartsWhereTheNodeStandsAndPassesThroughBothWaypoints) {
  const Vec3 start{40, -200, 0};
  const std::vector<Vec3> waypoints{{100, 300, 5}, {1000, 900, 5}};
  // The node's position comes first, as the tween puts it in front of its waypoints.
  const CatmullRomPath path({start, waypoints[0], waypoints[1]}, 10);
  auto near = [](Vec3 a, Vec3 b) { return (a - b).Length() < 1e-3f; };
  EXPECT_TRUE(near(path.PointAt(0), start));
  EXPECT_TRUE(near(path.PointAt(path.FractionAtPoint(1)), waypoints[0]));
  EXPECT_TRUE(near(path.PointAt(1), waypoints[1]));
  EXPECT_GT(path.FractionAtPoint(1), 0.1f);
  EXPECT_LT(path.FractionAtPoint(1), 0.9f);

  HarnessConfig config;
  config.fixedDelta = 1.0 / 120;
  Harness harness(config);
  Node& doober = Node::Create("Doober");
  doober.Rect().SetWorldPosition(start);
  PropertyTweens::Path(doober, waypoints, 1).SetEase(Ease::Linear);
  float closest = 1e9f;
  harness.Frame();
  EXPECT_LT((doober.Rect().WorldPosition() - start).Length(), 20);
  // With the frame above this makes 121 steps of 1/120 s, one more than the tween needs to end.
  for (int i = 0; i < 120; ++i) {
    harness.Frame();
    closest = std::min(closest, (doober.Rect().WorldPosition() - waypoints[0]).Length());
  }
  EXPECT_LT(closest, 10);  // a frame of 1/120 s covers under 10 units of this path
  EXPECT_TRUE(near(doober.Rect().WorldPosition(), waypoints[1]));
}

TEST(TweenTest, KillingACardsTweensStopsItsTurnButNotTheSequenceThatMovesIt) {
  Harness harness(QuarterFrames());
  Node& card = Node::Create("Card");
  auto move = Tweens::CreateSequence();
  // Join starts the scale at 0, together with the move, so the sequence lasts 1 s.
  move.Append(PropertyTweens::AnchorPos(card, {300, 0}, 1).SetEase(Ease::Linear))
      .Join(PropertyTweens::Scale(card, 0.5f, 1).SetEase(Ease::Linear));
  const auto moved = move.Completion();
  auto turn = PropertyTweens::Rotate(card, {0, 180, 0}, 1).SetEase(Ease::Linear);
  const auto turned = turn.Completion();

  harness.Frame(2);
  // Only the free rotation is counted: the two tweens in the sequence have the same target but
  // belong to the sequence.
  EXPECT_EQ(Tweens::KillTarget(card), 1);
  harness.Frame(3);
  // Killed after two of four frames, the turn stays at half of 180 degrees, while the sequence has
  // had five frames and is done.
  EXPECT_NEAR(card.Rect().LocalEulerAngles().y, 90, 1e-3);
  EXPECT_FALSE(turned.Result());
  EXPECT_TRUE(moved.Result());
  EXPECT_EQ(card.Rect().AnchoredPosition(), Vec2(300, 0));
  EXPECT_NEAR(card.Rect().LocalScale().x, 0.5f, 1e-6);
}

TEST(TweenTest, PropertyTweensEndOnTheirTargets) {
  Harness harness(QuarterFrames());
  Node& node = Node::Create("Node");
  node.Rect().SetAnchoredPosition({10, 20});
  auto& group = node.AddComponent<CanvasGroup>();
  auto& image = node.AddComponent<Image>();
  image.SetColor({0.2f, 0.4f, 0.6f, 1});
  int count = 0;
  std::vector<int> counted;
  PropertyTweens::AnchorPosX(node, 110, 1);
  // Runs beside the tween of the x position; both must arrive, so neither may overwrite the
  // other's coordinate.
  PropertyTweens::AnchorPosY(node, -80, 1).SetEase(Ease::OutSine);
  PropertyTweens::SizeDelta(node, {300, 40}, 1);
  PropertyTweens::Scale(node, {2, 3, 1}, 1);
  PropertyTweens::Fade(group, 0, 1);
  PropertyTweens::Fade(image, 0.25f, 1);
  PropertyTweens::Fill(image, 0.5f, 1);
  // A quarter of the way to 10 is 2.5 and three quarters is 7.5; the setter receives them rounded,
  // as 3 and 8.
  Tweens::To<int>([&] { return count; }, [&](int v) { counted.push_back(count = v); }, 10, 1).SetEase(Ease::Linear);
  harness.Frame(4);
  EXPECT_EQ(node.Rect().AnchoredPosition(), Vec2(110, -80));
  EXPECT_EQ(node.Rect().SizeDelta(), Vec2(300, 40));
  EXPECT_EQ(node.Rect().LocalScale(), Vec3(2, 3, 1));
  EXPECT_FLOAT_EQ(group.alpha, 0);
  // The fade must leave red, green and blue as they were set.
  EXPECT_EQ(image.GetColor(), Color(0.2f, 0.4f, 0.6f, 0.25f));
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
  EXPECT_EQ(counted, (std::vector<int>{3, 5, 8, 10}));

  PropertyTweens::ToColor(image, Color::Black(), 0.5f);
  PropertyTweens::Move(node, {500, 600, 0}, 0.5f);
  harness.Frame(2);
  EXPECT_EQ(image.GetColor(), Color::Black());
  EXPECT_LT((node.Rect().WorldPosition() - Vec3(500, 600, 0)).Length(), 1e-3f);
}

TEST(TweenTest, AShakeStaysWithinItsStrengthAndComesBackToWhereItStood) {
  struct Case {
    bool fadeOut;
    bool snapping;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    HarnessConfig config;
    config.fixedDelta = 1.0 / 60;
    Harness harness(config);
    // A fixed seed makes the random directions the same on every run.
    Random::InitState(7);
    Node& node = Node::Create("Shaken");
    node.Rect().SetAnchoredPosition({5, 5});
    PropertyTweens::ShakePosition(node, 1, 30, 10, 90, c.fadeOut, c.snapping);
    float farthest = 0;
    float farthestLate = 0;
    bool whole = true;
    for (int frame = 1; frame <= 60; ++frame) {
      harness.Frame();
      const Vec2 p = node.Rect().AnchoredPosition();
      const float away = (p - Vec2(5, 5)).Length();
      farthest = std::max(farthest, away);
      // Frames 51 to 60, the last sixth of the shake, where a fading one must have grown small.
      if (frame > 50) farthestLate = std::max(farthestLate, away);
      whole = whole && p.x == std::round(p.x) && p.y == std::round(p.y);
    }
    EXPECT_GT(farthest, 10);
    // Snapping shifts each coordinate by up to half a unit, about 0.71 in all, so one unit is
    // allowed on top of the strength.
    EXPECT_LE(farthest, 30 + (c.snapping ? 1 : 0));
    if (c.fadeOut) {
      EXPECT_LT(farthestLate, 10);
    }
    // Works both ways: a snapping shake is on whole units in every frame, and one without snapping
    // has to leave them at least once.
    EXPECT_EQ(whole, c.snapping);
    EXPECT_EQ(node.Rect().AnchoredPosition(), Vec2(5, 5));
  }
}

TEST(TweenTest, UnscaledTimersRunWhileTheGameIsPaused) {
  Harness harness(QuarterFrames());
  Values values;
  int calls = 0;
  Linear(values.a, 1, 1);
  Tweens::DelayedCall(
      0.5f, [&] { ++calls; }, TimeBase::Unscaled);
  // Adds 10 where the other call adds 1, so the sum tells which of them ran and how often.
  Tweens::DelayedCall(0.5f, [&] { calls += 10; });
  Clock::Main().SetTimeScale(0);
  harness.Frame(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(values.a, 0);
  Clock::Main().SetTimeScale(1);
  // Half a second of scaled time: the scaled call fires now, and the tween stands at 0.5 because
  // the pause used up none of its second.
  harness.Frame(2);
  EXPECT_EQ(calls, 11);
  EXPECT_FLOAT_EQ(values.a, 0.5f);
}

TEST(TweenTest, SequenceCallbacksAndIntervalsFallOnTheirTimes) {
  Harness harness(QuarterFrames());
  Values values;
  std::vector<std::pair<std::string, double>> calls;
  // `what` is captured by copy, since the callback runs long after the call that made it has
  // returned.
  auto note = [&](std::string what) { return [&calls, what] { calls.emplace_back(what, Clock::Main().Time()); }; };
  auto s = Tweens::CreateSequence();
  s.AppendCallback(note("start"))
      .AppendInterval(0.5f)
      .Append(Linear(values.a, 1, 0.5f).OnComplete(note("a done")))
      .InsertCallback(0.75f, note("inserted"))
      .OnComplete(note("sequence done"));
  harness.Frame(2);
  EXPECT_FLOAT_EQ(values.a, 0);
  harness.Frame(2);
  EXPECT_FLOAT_EQ(values.a, 1);
  // The start callback sits at 0 but is noted at 0.25, the time of the first update. At 1.0 the
  // child's callback comes before that of the sequence, which finishes after moving its children.
  const std::vector<std::pair<std::string, double>> expected{
      {"start", 0.25}, {"inserted", 0.75}, {"a done", 1.0}, {"sequence done", 1.0}};
  EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace Engine
