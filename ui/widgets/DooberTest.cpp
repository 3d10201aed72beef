/*
 * Flies doobers and a flying gift in a UI test bed and samples them at chosen moments. Most tests
 * spawn with autoPlay off, take the finished doober through Spawned, start Play or JustPlayFly and
 * then step the harness. A doober destroys its own node, so Ref handles tell whether it is still
 * alive. The sampled times lie shortly before and after the expected events, which makes the
 * checks depend on the default durations of Doober.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/FlyingGift.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;
using Engine::Vec2;
using Engine::Vec3;

constexpr const char* TrailFreeAsset = "Tests/TrailFreeDoober";

// Doobers over the UI framework at 1080 x 1920, where the overlay canvases
// put world units on screen pixels.
class DooberTest : public ::testing::Test {
 protected:
  // Registers a doober asset whose Trail reference stays empty, for the test that plays without
  // one.
  DooberTest() {
    Engine::TemplateRegistry::Main().Register(TrailFreeAsset, [](Engine::NodeBuilder& root) {
      root.Size(100, 100);
      auto& doober = root.Add<Doober>();
      doober.IconGroup = root.Add<Engine::CanvasGroup>();
      doober.Icon = *root.Child("Icon").Stretch().Image(Engine::Color::White()).Get<Engine::Image>();
    });
  }

  // Finds only doobers under the dialog canvas, which is where Init puts them.
  std::vector<Doober*> Live() const { return bed_.Bindings.UI.DialogCanvas->GetComponentsInChildren<Doober>(true); }
  // With autoPlay off Spawn has nothing to wait for, so its task is complete on return and no
  // frame is needed.
  Doober& Spawned(const Engine::Task<Doober*>& task) {
    EXPECT_TRUE(task.IsCompleted());
    return *task.Result();
  }
  Vec3 Position(const Doober& doober) const { return doober.GetNode().Rect().WorldPosition(); }
  // Frames until `seconds` after the first call's start, at the harness's 60 frames a second.
  void AdvanceTo(double seconds) {
    // Frames are counted from the start, so rounding does not add up over the calls: 0.21 s is
    // frame 13 and 0.48 s is frame 29, so the second call runs 16 frames. The times passed must
    // not go backwards.
    const int frame = static_cast<int>(std::lround(seconds * 60));
    bed_.Harness.Frame(frame - frames_);
    frames_ = frame;
  }

  UiTestBed bed_;
  int frames_ = 0;
};

TEST_F(DooberTest, TheDefaultPlayPopsHoldsFliesAndIsGoneAtOneSecond) {
  Doober& doober = Spawned(Doober::Spawn(Vec2(200, 300), Vec2(900, 1700), false, nullptr, Doober::Asset, 0));
  const Engine::Ref<Doober> alive(doober);
  ASSERT_NE(doober.Trail.Get(), nullptr);
  EXPECT_FALSE(doober.Trail->emitting) << "the trail waits for the flight";
  // A coin in flight is a picture: a tap where it passes goes to what lies beneath.
  const Engine::Node* hit = Engine::EventSystem::Main().TopHit(Vec2(200, 300));
  // The message is evaluated only when the check fails, so a null hit is not dereferenced.
  EXPECT_EQ(hit, nullptr) << hit->Name();
  const Vec3 start = Position(doober);
  EXPECT_NEAR(start.x, 200, 0.5F);
  EXPECT_NEAR(start.y, 300, 0.5F);

  Engine::Task<void> played = doober.Play();
  // Play sets the half size itself, before any frame has run.
  EXPECT_FLOAT_EQ(doober.GetNode().Rect().LocalScale().x, 0.5F);
  bed_.Harness.Frame();
  // This frame ran outside AdvanceTo and is counted by hand, or all later times would be one frame
  // late.
  ++frames_;
  EXPECT_TRUE(std::any_of(bed_.Harness.Sounds().begin(), bed_.Harness.Sounds().end(),
                          [](const Engine::AudioEvent& sound) { return sound.name == "PopupOpenWhoosh"; }));
  AdvanceTo(0.21);
  EXPECT_NEAR(doober.GetNode().Rect().LocalScale().x, 1.5F, 0.02F) << "popped over 0.2 s";
  AdvanceTo(0.48);
  EXPECT_EQ(Position(doober), start) << "held until 0.5 s";
  EXPECT_FALSE(doober.Trail->emitting);
  AdvanceTo(0.55);
  EXPECT_NE(Position(doober), start) << "flying from 0.5 s";
  EXPECT_TRUE(doober.Trail->emitting);
  // 0.93 s is frame 56 and 0.97 s is frame 58. They lie on either side of 0.95 s, frame 57, when
  // the promise resolves, and both come before the flight's end at frame 60.
  AdvanceTo(0.93);
  EXPECT_FALSE(played.IsCompleted());
  EXPECT_LT(doober.IconGroup->alpha, 1) << "fading from 0.9 s";
  AdvanceTo(0.97);
  EXPECT_TRUE(played.IsCompleted()) << "Play is done at 0.95 s";
  ASSERT_TRUE(alive) << "while the doober still flies";
  EXPECT_FALSE(doober.Trail->emitting);
  AdvanceTo(1.04);
  EXPECT_FALSE(alive) << "gone at 1.0 s";
  EXPECT_TRUE(Live().empty());
}

TEST_F(DooberTest, ANullStartIsTheScreenCentreAndAutoPlayYieldsAfterPlay) {
  Node& target = Node::Create("Target", bed_.Bindings.UI.HUDCanvas);
  target.Rect().SetWorldPosition({900, 1800, 0});
  Engine::Task<Doober*> spawned = Doober::Spawn(nullptr, &target, true, 0);
  ASSERT_FALSE(spawned.IsCompleted()) << "it waits for the play";
  // The task has no result yet, so the doober is looked up on the canvas instead.
  ASSERT_EQ(Live().size(), 1U);
  Doober& doober = *Live()[0];
  // Half of 1080 x 1920 is (540, 960).
  EXPECT_NEAR(doober.StartWorldPos().x, 540, 0.5F);
  EXPECT_NEAR(doober.StartWorldPos().y, 960, 0.5F);
  EXPECT_NEAR(doober.EndWorldPos().x, 900, 0.5F);
  EXPECT_NEAR(doober.EndWorldPos().y, 1800, 0.5F);
  EXPECT_EQ(doober.GetNode().Parent(), bed_.Bindings.UI.DialogCanvas);
  // Late enough for the promise at 0.95 s and early enough for the doober to be alive, since it is
  // destroyed at 1.0 s and the result would then no longer match a live object.
  bed_.Harness.Advance(0.97);
  EXPECT_TRUE(spawned.IsCompleted());
  EXPECT_EQ(spawned.Result(), &doober);
}

// Where the flight is sampled along the way, as offsets from the line start-end.
std::vector<float> OffLine(UiTestBed& bed, Doober& doober, Vec2 from, Vec2 to) {
  std::vector<float> off;
  const Engine::Ref<Doober> alive(doober);
  Engine::Task<void> flown = doober.JustPlayFly();
  const Vec2 line = to - from;
  const float length = std::sqrt(line.x * line.x + line.y * line.y);
  while (alive && !flown.IsCompleted()) {
    bed.Harness.Frame();
    // The doober can be destroyed within the frame just run, so the handle is checked again before
    // its position is read.
    if (!alive) break;
    const Vec3 at = doober.GetNode().Rect().WorldPosition();
    // The cross product divided by the line's length is the distance from the line. For the flight
    // from (100, 200) to (1000, 1800) the bend (190, 1000) gives |90 * 1600 - 800 * 900| / 1836,
    // about 314, far above the 50 asked for.
    off.push_back(std::abs((at.x - from.x) * line.y - (at.y - from.y) * line.x) / length);
  }
  return off;
}

TEST_F(DooberTest, PointsAtOneHeightOrOneAboveTheOtherFlyStraightAndOthersCurve) {
  struct Case {
    Vec2 from, to;
    bool straight;
  };
  // Both straight cases put the bend on the line itself: equal heights in the first, equal x in
  // the second.
  const Case cases[] = {
      {{100, 500}, {1000, 500}, true}, {{540, 200}, {540, 1800}, true}, {{100, 200}, {1000, 1800}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
    Doober& doober = Spawned(Doober::Spawn(c.from, c.to, false, nullptr, Doober::Asset, 0));
    const std::vector<float> off = OffLine(bed_, doober, c.from, c.to);
    ASSERT_FALSE(off.empty());
    const float most = *std::max_element(off.begin(), off.end());
    if (c.straight) {
      EXPECT_LT(most, 1.0F);
    } else {
      EXPECT_GT(most, 50.0F);
    }
  }
}

TEST_F(DooberTest, JustPlayFlyEndsOnlyAfterTheDooberIsGoneAndFollowsTheFlightTime) {
  for (const float flight : {0.5F, 1.2F}) {
    SCOPED_TRACE(flight);
    Doober& doober = Spawned(Doober::Spawn(Vec2(100, 100), Vec2(800, 900), false, nullptr, Doober::Asset, 0));
    // Set after the spawn, which is early enough because StartFlight reads the duration when the
    // flight begins.
    doober.FlyDuration = flight;
    EXPECT_NEAR(doober.EndWorldPos().x, 800, 0.5F);
    const Engine::Ref<Doober> alive(doober);
    Engine::Task<void> flown = doober.JustPlayFly();
    EXPECT_TRUE(doober.Trail->emitting);
    // Stops 0.05 s before the end, where Play would already have completed at 90 % of either
    // flight time.
    bed_.Harness.Advance(flight - 0.05);
    EXPECT_FALSE(flown.IsCompleted());
    bed_.Harness.Await(flown);
    EXPECT_FALSE(alive) << "destroyed before the task completed";
  }
  for (const Engine::AudioEvent& sound : bed_.Harness.Sounds())
    EXPECT_NE(sound.name, "PopupOpenWhoosh") << "the flight alone makes no sound";
}

TEST_F(DooberTest, ADooberWithoutTrailPlaysBothWaysWithoutError) {
  Engine::TestLogSink logs;
  Doober& first = Spawned(Doober::Spawn(Vec2(100, 100), Vec2(900, 900), false, nullptr, TrailFreeAsset, 0));
  // Returns at 90 % of the first flight; its last 0.05 s pass while the second doober flies.
  bed_.Harness.Await(first.Play());
  Doober& second = Spawned(Doober::Spawn(Vec2(100, 100), Vec2(900, 900), false, nullptr, TrailFreeAsset, 0));
  bed_.Harness.Await(second.JustPlayFly());
  bed_.Harness.Frame(3);
  EXPECT_TRUE(Live().empty());
  EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
}

TEST_F(DooberTest, ACloneFliesInPlaceOfTheHiddenIcon) {
  Node& source = Node::Create("Source", bed_.Bindings.UI.HUDCanvas);
  source.Rect().SetWorldPosition({300, 400, 0});
  source.Rect().SetSizeDelta({80, 80});
  // The null target sends the copy to the screen centre.
  Engine::Task<Doober*> spawned = Doober::SpawnClone(source, nullptr, false);
  Doober& doober = Spawned(spawned);
  // Init moved the copy under IconGroup, where it is found by its source's name.
  Node* clone = doober.IconGroup->GetNode().Find("Source");
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->ActiveSelf()) << "inactive until it plays";
  EXPECT_NEAR(doober.StartWorldPos().x, 300, 0.5F);
  EXPECT_TRUE(source.ActiveSelf()) << "the source stays";
  Engine::Task<void> played = doober.Play();
  EXPECT_TRUE(clone->ActiveSelf());
  EXPECT_FALSE(doober.Icon->Enabled());
  // A default play would still be popping in place at 0.1 s, so any movement shows that the clone
  // path was taken.
  bed_.Harness.Advance(0.1);
  EXPECT_NE(Position(doober).x, 300) << "the clone flies at once";
  // Brings the total to 0.47 s, between the promise at 0.45 s and the flight's end at 0.5 s.
  bed_.Harness.Advance(0.37);
  EXPECT_TRUE(played.IsCompleted()) << "at 90 % of the flight";
}

TEST_F(DooberTest, AMissingAssetFaultsTheSpawn) {
  Engine::TestLogSink logs;
  Engine::Task<Doober*> spawned = Doober::Spawn(Vec2(0, 0), Vec2(1, 1), true, nullptr, "Tests/NoSuchDoober", 0);
  ASSERT_TRUE(spawned.IsCompleted());
  EXPECT_TRUE(spawned.IsFaulted());
  // The spawn fails before Init, so nothing reaches the dialog canvas.
  EXPECT_TRUE(Live().empty());
}

TEST_F(DooberTest, TheFlyingGiftEndsOnTheCentreKeepsItsDepthAndResolvesBeforeItGoes) {
  Node& container = *bed_.Bindings.UI.DialogCanvas;
  Engine::Task<bool> flown = FlyingGift::FlyToCenterScreen(container, {150, 300, 0});
  // FlyToCenterScreen returns only a task of bool, so the gift is looked up in the container it
  // was given.
  std::vector<FlyingGift*> gifts = container.GetComponentsInChildren<FlyingGift>(true);
  ASSERT_EQ(gifts.size(), 1U);
  const Engine::Ref<FlyingGift> gift(*gifts[0]);
  // At this moment the gift is expected on the centre with its icon at about 8 times its size,
  // while the task is still open.
  bed_.Harness.Advance(0.62);
  Vec3 at = gift->GetNode().Rect().WorldPosition();
  EXPECT_NEAR(at.x, 540, 0.5F);
  EXPECT_NEAR(at.y, 960, 0.5F);
  EXPECT_FLOAT_EQ(at.z, 0);
  EXPECT_NEAR(gift->GiftIcon->GetNode().Rect().LocalScale().x, 8, 0.3F);
  EXPECT_FALSE(flown.IsCompleted());
  bed_.Harness.AdvanceUntil([&] { return flown.IsCompleted(); }, 2);
  ASSERT_TRUE(flown.IsCompleted());
  EXPECT_TRUE(flown.Result());
  bed_.Harness.Frame(2);
  EXPECT_FALSE(gift) << "destroyed once its fade ends";
}

}  // namespace
}  // namespace Vevidu::Game
