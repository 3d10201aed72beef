/*
 * Tests for clips, the components that play them, the validation checks and loading through
 * Assets. The playback tests build clips in code with Clip and Ramp, put a player or an animator
 * on a node and step a Harness by quarter seconds, so four frames are one second of play. Results
 * are read back from the node's properties, from the animator's current state or from a log of the
 * events received. DoorView and DoorController together form a small flow that waits on an
 * animation event.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationValidation.h"
#include "engine/device/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

// A quarter is exact in binary, so times summed frame by frame land exactly on 0.5, 0.75 and 1,
// where the clips below place their events, sprite keys and exit times.
HarnessConfig QuarterFrames() {
  HarnessConfig config;
  config.fixedDelta = 0.25;
  return config;
}

// From `from` at 0 to `to` at `seconds`, straight.
Curve Ramp(float from, float to, float seconds) {
  // The slope of the straight line serves as the tangent on both sides of both keys: Ramp(0, 100,
  // 1) has slope 100 and passes 50 at half a second. `seconds` must not be 0, as it is the
  // divisor.
  const float slope = (to - from) / seconds;
  return Curve::FromKeys({{0, from, slope, slope}, {seconds, to, slope, slope}});
}

// The length is the caller's and does not grow with what is added later. The validation test
// relies on that when it puts an event at 1.5 into a clip of length 1.
std::shared_ptr<AnimationClip> Clip(std::string name, float length,
                                    AnimationClip::Wrap wrap = AnimationClip::Wrap::Once) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->wrap = wrap;
  return clip;
}

// Notes every animation event it gets as "tag:function(string,float,int)@time".
class EventRecorder : public Component {
  ENGINE_COMPONENT(EventRecorder)
 public:
  explicit EventRecorder(std::vector<std::string>* log = nullptr, std::string tag = "r")
      : log_(log), tag_(std::move(tag)) {}

 protected:
  // std::to_string writes a float with six decimals, which the expected strings must match:
  // function Hit with "pick", 2.5 and 7, received under tag a, is logged as
  // a:Hit(pick,2.500000,7). Without a log the event is dropped.
  void OnAnimationEvent(const AnimationEvent& e) override {
    if (log_) {
      log_->push_back(tag_ + ":" + e.function + "(" + e.stringParameter + "," + std::to_string(e.floatParameter) + "," +
                      std::to_string(e.intParameter) + ")");
    }
  }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

TEST(AnimationClipTest, ReadsItsJsonFormAndRefusesMalformedClips) {
  const auto clip = AnimationClip::FromJson(R"({
    "name": "DoorOpen", "wrap": "Hold",
    "tracks": [
      {"path": "Door", "property": "RotZ", "curve": {"keys": [[0, 0], [1.5, 90]]}},
      {"path": "", "property": "Enabled", "component": "Image", "curve": {"keys": [[0, 1], [1, 0]]}},
      {"path": "Icon", "property": "Sprite", "sprites": [[1, "UI/Door/Open"], [0, "UI/Door/Shut"]]}
    ],
    "events": [{"time": 1.2, "function": "AnimEvent_DoorFinished", "string": "door", "int": 3},
               {"time": 0.5, "function": "AnimEvent_ChestStart"}]
  })");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "DoorOpen");
  EXPECT_EQ(clip->wrap, AnimationClip::Wrap::Hold);
  EXPECT_FLOAT_EQ(clip->length, 1.5f);  // its last key, as no length is given
  ASSERT_EQ(clip->tracks.size(), 3u);
  EXPECT_EQ(clip->tracks[1].component, "Image");
  // The JSON lists the key at 1 before the key at 0, so finding Shut in front shows that sprite
  // keys are sorted by time on loading.
  EXPECT_EQ(clip->tracks[2].spriteKeys.front().second, "UI/Door/Shut");
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].function, "AnimEvent_ChestStart");  // in time order
  EXPECT_EQ(clip->events[1].stringParameter, "door");
  EXPECT_EQ(clip->events[1].intParameter, 3);

  // Each text breaks one rule: not JSON, not an object, an unknown wrap, a negative length, an
  // unknown property, a missing curve, Enabled without a component, a sprite key without its path,
  // an event without a function, and a time that is not a number.
  const char* malformed[] = {
      "not json",
      R"([])",
      R"({"wrap": "Sometimes"})",
      R"({"length": -1})",
      R"({"tracks": [{"path": "A", "property": "Wiggle", "curve": {"ease": "Linear"}}]})",
      R"({"tracks": [{"path": "A", "property": "AnchorX"}]})",
      R"({"tracks": [{"path": "A", "property": "Enabled", "curve": {"ease": "Linear"}}]})",
      R"({"tracks": [{"path": "A", "property": "Sprite", "sprites": [[0]]}]})",
      R"({"events": [{"time": 1}]})",
      R"({"events": [{"time": "soon", "function": "F"}]})",
  };
  for (const char* text : malformed) {
    // Declared inside the loop, so a message left by an earlier text cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(AnimationClip::FromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(AnimationPlayerTest, PlaysNamedClipsOnItsNodeAndStopsAtTheEndOfAOnceClip) {
  Harness harness(QuarterFrames());
  Node& root = Node::Create("Chest");
  Node& lid = Node::Create("Lid", &root);
  auto& group = root.AddComponent<CanvasGroup>();
  auto& image = lid.AddComponent<Image>();
  auto shut = Sprite::FromTexture(Texture::Create(2, 2));
  auto open = Sprite::FromTexture(Texture::Create(2, 2));
  Assets::Main().Register("UI/Chest/Shut", shut);
  Assets::Main().Register("UI/Chest/Open", open);

  auto reveal = Clip("Reveal", 1);
  // The last path added here leads to no node. The sprite track is appended after it, so the
  // sprite checks further down also show that a track without a target does not keep later tracks
  // from being applied.
  reveal->AddTrack("Lid", AnimationClip::Property::AnchorY, Ramp(0, 100, 1))
      .AddTrack("Lid", AnimationClip::Property::ScaleX, Ramp(1, 2, 1))
      .AddTrack("", AnimationClip::Property::GroupAlpha, Ramp(0, 1, 1))
      .AddTrack("Lid", AnimationClip::Property::ColorA, Ramp(1, 0.5f, 1))
      .AddTrack("Lid/Missing", AnimationClip::Property::AnchorX, Ramp(0, 1, 1));
  AnimationClip::Track sprites;
  sprites.path = "Lid";
  sprites.property = AnimationClip::Property::Sprite;
  sprites.spriteKeys = {{0, "UI/Chest/Shut"}, {0.5f, "UI/Chest/Open"}};
  // Pushed directly because AddTrack takes a curve, and a sprite track has keys with paths
  // instead.
  reveal->tracks.push_back(sprites);
  auto& player = root.AddComponent<AnimationPlayer>();
  player.clips = {reveal, Clip("Idle", 2, AnimationClip::Wrap::Loop)};

  EXPECT_FLOAT_EQ(player.Length("Reveal"), 1);
  EXPECT_FLOAT_EQ(player.Length("Idle"), 2);
  EXPECT_FLOAT_EQ(player.Length("Missing"), 0);
  // A failed Play leaves the player as it was, here not playing.
  EXPECT_FALSE(player.Play("Missing"));
  EXPECT_FALSE(player.IsPlaying());

  ASSERT_TRUE(player.Play("Reveal"));
  EXPECT_EQ(image.GetSprite(), shut);  // sampled at its start at once
  // Two frames bring the clip to 0.5, the middle of every ramp: 0 to 100 gives 50, 1 to 2 gives
  // 1.5, and 1 to 0.5 gives 0.75. The sprite key at 0.5 counts as passed when the time is exactly
  // there.
  harness.Frame(2);
  EXPECT_TRUE(player.IsPlaying("Reveal"));
  EXPECT_FLOAT_EQ(lid.Rect().AnchoredPosition().y, 50);
  EXPECT_FLOAT_EQ(lid.Rect().LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_FLOAT_EQ(image.GetColor().a, 0.75f);
  EXPECT_EQ(image.GetSprite(), open);
  // Three more frames would make 1.25 seconds. The clip ends at 1, and the node keeps the end
  // values after the player has stopped.
  harness.Frame(3);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(lid.Rect().AnchoredPosition().y, 100);
  EXPECT_FLOAT_EQ(group.alpha, 1);

  // Playing automatically is playing the default clip whenever it is switched on.
  player.clip = reveal;
  player.playAutomatically = true;
  // Play runs from OnEnable, so the component has to go off and on again for the flag to matter.
  // The lid falls back from 100 to 0 without a frame, since starting a clip samples it at once.
  player.SetEnabled(false);
  player.SetEnabled(true);
  EXPECT_TRUE(player.IsPlaying("Reveal"));
  EXPECT_FLOAT_EQ(lid.Rect().AnchoredPosition().y, 0);
}

TEST(AnimationPlayerTest, EventsReachEveryComponentOfTheNodeOnTheirMoments) {
  struct Case {
    const char* name;
    AnimationClip::Wrap wrap;
    int frames;
    std::vector<std::string> expected;
  };
  // Eight frames are two seconds, twice the once clip's length, so a repeated event would show up
  // in the log. Six frames are 1.5 seconds of the loop: Start at 0, Hit at 0.5, End and the next
  // Start together at 1, and Hit again at 1.5.
  const Case cases[] = {
      {"a once clip sends its start, middle and end events once",
       AnimationClip::Wrap::Once,
       8,
       {"a:Start(,0.000000,0)", "b:Start(,0.000000,0)", "a:Hit(pick,2.500000,7)", "b:Hit(pick,2.500000,7)",
        "a:End(,0.000000,0)", "b:End(,0.000000,0)"}},
      {"a looping clip sends them every round (at the seam, the end of one and the start of the next)",
       AnimationClip::Wrap::Loop,
       6,
       {"a:Start(,0.000000,0)", "a:Hit(pick,2.500000,7)", "a:End(,0.000000,0)", "a:Start(,0.000000,0)",
        "a:Hit(pick,2.500000,7)"}},
  };
  for (const auto& c : cases) {
    Harness harness(QuarterFrames());
    std::vector<std::string> log;
    Node& node = Node::Create("Pickaxe");
    node.AddComponent<EventRecorder>(&log, "a");
    // With two recorders the log also fixes the order of delivery: each event goes to both
    // components, in the order they were added, before the next event is sent.
    if (c.wrap == AnimationClip::Wrap::Once) node.AddComponent<EventRecorder>(&log, "b");
    auto swing = Clip("Swing", 1, c.wrap);
    swing->AddEvent({0, "Start"}).AddEvent({0.5f, "Hit", "pick", 2.5f, 7}).AddEvent({1, "End"});
    auto& player = node.AddComponent<AnimationPlayer>();
    player.clip = swing;
    ASSERT_TRUE(player.Play());
    harness.Frame(c.frames);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

// A door whose open flow completes only through its clip's event.
class DoorView : public Component {
  ENGINE_COMPONENT(DoorView)
 public:
  Task<bool> Open() {
    // Every opening gets a new promise, made before the trigger is set, because the event
    // completes whichever promise is held when it arrives. SetTrigger itself only notes the
    // trigger; the animator acts on it in a later Advance.
    doorFinished_ = Promise<bool>();
    GetComponent<Animator>()->SetTrigger("open");
    co_return co_await doorFinished_.GetTask();
  }

 protected:
  void OnAnimationEvent(const AnimationEvent& event) override {
    if (event.function == "AnimEvent_DoorFinished") doorFinished_.TrySetResult(true);
  }

 private:
  Promise<bool> doorFinished_;
};

// Closed goes to Open on "open", but only once a full round of its one-second clip has been
// played. The transition with an empty `from` applies in any state and has no exit time. The
// finishing event at 0.75 falls on the third frame of Open.
std::shared_ptr<AnimatorController> DoorController() {
  auto controller = std::make_shared<AnimatorController>();
  auto opening = Clip("DoorOpen", 1);
  opening->AddTrack("", AnimationClip::Property::RotY, Ramp(0, 90, 1)).AddEvent({0.75f, "AnimEvent_DoorFinished"});
  controller->states = {{"Closed", Clip("DoorIdle", 1, AnimationClip::Wrap::Loop), 1},
                        {"Open", opening, 1},
                        {"Out", Clip("DoorOut", 0.5f), 1}};
  controller->transitions = {{"Closed", "open", 1.0f, "Open"}, {"", "out", std::nullopt, "Out"}};
  return controller;
}

TEST(AnimatorTest, AFlowAwaitsAnAnimationEventAndCompletes) {
  Harness harness(QuarterFrames());
  Node& node = Node::Create("Door");
  auto& animator = node.AddComponent<Animator>();
  animator.controller = DoorController();
  auto& door = node.AddComponent<DoorView>();
  // The animator enters its default state in its first Advance, so this frame puts it into Closed,
  // a quarter of the way through.
  harness.Frame();
  const auto opened = door.Open();
  EXPECT_FALSE(opened.IsCompleted());
  EXPECT_TRUE(harness.Await(opened, 3));
  EXPECT_EQ(animator.CurrentState().state, "Open");
  // The flow completes on the frame that reaches the event, so the door is still turning: 0.75 of
  // 90 degrees is 67.5.
  EXPECT_NEAR(node.Rect().LocalEulerAngles().y, 67.5f, 1e-3);
}

TEST(AnimatorTest, ATriggerTransitionWaitsForItsExitTime) {
  Harness harness(QuarterFrames());
  Node& node = Node::Create("Door");
  auto& animator = node.AddComponent<Animator>();
  animator.controller = DoorController();
  harness.Frame();
  EXPECT_EQ(animator.CurrentState().state, "Closed");
  animator.SetTrigger("open");
  harness.Frame(2);
  EXPECT_EQ(animator.CurrentState().state, "Closed");  // three quarters of its first round
  EXPECT_TRUE(animator.IsTriggerSet("open"));
  // This frame brings the time to 1.0, which meets the exit time. The time is compared without
  // being wrapped, or a looping clip could not reach it.
  harness.Frame();
  EXPECT_EQ(animator.CurrentState().state, "Open");
  EXPECT_FALSE(animator.IsTriggerSet("open"));  // used up
  animator.SetTrigger("out");                   // from any state, without an exit time
  harness.Frame();
  EXPECT_EQ(animator.CurrentState().state, "Out");
  // Play skips the transitions and samples straight away, so no frame is needed to see half of 90
  // degrees.
  animator.Play("Open", 0.5f);
  EXPECT_EQ(animator.CurrentState().state, "Open");
  EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(node.Rect().LocalEulerAngles().y, 45);
  // An unknown state is only warned about, and the current one goes on.
  animator.Play("Nowhere");
  EXPECT_EQ(animator.CurrentState().state, "Open");
}

TEST(AnimatorTest, SwitchedOffItStopsAndKeepsOrDropsItsStateAsConfigured) {
  struct Case {
    bool keep;
    std::string stateWhenBack;
    float timeWhenBack;
    bool triggerWhenBack;
  };
  // Open is entered at 0.25 and one frame takes it to 0.5, where the animator is switched off.
  // When kept, it goes on to 0.75 in the frame after its return. When dropped, it starts over in
  // the default state, and that same frame takes Closed to 0.25.
  for (const auto& c : {Case{true, "Open", 0.5f, true}, Case{false, "Closed", 0.25f, false}}) {
    Harness harness(QuarterFrames());
    Node& node = Node::Create("Door");
    auto& animator = node.AddComponent<Animator>();
    animator.controller = DoorController();
    animator.keepStateOnDisable = c.keep;
    harness.Frame();
    animator.Play("Open", 0.25f);
    harness.Frame();
    // No transition of the controller uses this trigger, so only switching the animator off can
    // clear it.
    animator.SetTrigger("later");
    animator.SetEnabled(false);
    harness.Frame(4);
    // Four frames pass without moving a disabled animator. A dropped state reads 0 because the
    // cleared playhead has no length to divide by.
    EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, c.keep ? 0.5f : 0) << c.keep;
    animator.SetEnabled(true);
    harness.Frame();
    EXPECT_EQ(animator.CurrentState().state, c.stateWhenBack) << c.keep;
    EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, c.keep ? 0.75f : c.timeWhenBack) << c.keep;
    EXPECT_EQ(animator.IsTriggerSet("later"), c.triggerWhenBack) << c.keep;
  }
}

TEST(AnimationValidationTest, AClipAFlowWaitsOnHasALengthAndTheEventsItWaitsFor) {
  const auto controller = DoorController();
  const auto zero = Clip("Empty", 0);
  auto late = Clip("Late", 1);
  late->AddEvent({1.5f, "AnimEvent_OutFinished"});
  struct Case {
    const AnimationClip* clip;
    std::vector<std::string> events;
    std::vector<std::string> faults;
  };
  // The cases hold plain pointers, so the controller and the two clips above must stay alive
  // through the loop. A null clip gives the single line that it is missing, with no further line
  // for the event asked for.
  const Case cases[] = {
      {controller->FindState("Open")->clip.get(), {"AnimEvent_DoorFinished"}, {}},
      {controller->FindState("Open")->clip.get(),
       {"AnimEvent_DoorFinished", "AnimEvent_ChestStart"},
       {"clip C never raises AnimEvent_ChestStart"}},
      {zero.get(), {}, {"clip C has no positive length"}},
      {late.get(), {"AnimEvent_OutFinished"}, {"clip C raises AnimEvent_OutFinished after its end"}},
      {nullptr, {"AnimEvent_OutFinished"}, {"clip C is missing"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AnimationValidation::CheckClip(c.clip, "C", c.events), c.faults);
  EXPECT_TRUE(AnimationValidation::CheckState(controller.get(), "Open", {"AnimEvent_DoorFinished"}).empty());
  EXPECT_EQ(AnimationValidation::CheckState(controller.get(), "Shut", {}),
            std::vector<std::string>{"state Shut is missing"});
}

TEST(AnimationAssetsTest, ClipsAndControllersLoadFromTheAssetRootsOrRegistration) {
  Harness harness;
  const auto root = Files::DataPath("assets");
  Files::CreateDirectory(root / "Anim");
  // The asset path leaves out the ".clip.json" or ".controller.json" ending, and a clip without a
  // name in its JSON takes the file's, here Hit.
  Files::WriteAllText(root / "Anim" / "Hit.clip.json",
                      R"({"length": 0.5, "events": [{"time": 0.25, "function": "AnimEvent_PickaxeHit"}]})");
  Files::WriteAllText(root / "Anim" / "Broken.clip.json", R"({"length": "long"})");
  Files::WriteAllText(root / "Anim" / "Pickaxe.controller.json", R"({
    "states": [{"name": "Idle"}, {"name": "Swing", "clip": "Anim/Hit", "speed": 2}],
    "transitions": [{"from": "*", "trigger": "swing", "to": "Swing"}]
  })");
  // A state that names a clip which cannot be loaded makes the whole controller fail to load,
  // whereas Idle above, which names none, is accepted.
  Files::WriteAllText(root / "Anim" / "Lost.controller.json", R"({"states": [{"name": "A", "clip": "Anim/Gone"}]})");
  Assets::Main().AddRoot(root);
  Assets::Main().Register("Anim/Made", Clip("Made", 2));

  EXPECT_EQ(Assets::Main().KindAt("Anim/Hit"), Assets::Kind::AnimationClip);
  EXPECT_EQ(Assets::Main().KindAt("Anim/Made"), Assets::Kind::AnimationClip);
  EXPECT_EQ(Assets::Main().KindAt("Anim/Pickaxe"), Assets::Kind::AnimatorController);
  const auto hit = Assets::Main().LoadAnimationClip("Anim/Hit");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->name, "Hit");
  // Loading the same path again gives the same object, and the controller's Swing state shares it
  // too.
  EXPECT_EQ(Assets::Main().LoadAnimationClip("Anim/Hit"), hit);
  EXPECT_FALSE(Assets::Main().LoadAnimationClip("Anim/Broken"));
  EXPECT_FALSE(Assets::Main().LoadAnimationClip("../Anim/Hit"));
  EXPECT_FLOAT_EQ(Assets::Main().LoadAnimationClip("Anim/Made")->length, 2);

  const auto controller = Assets::Main().LoadAnimatorController("Anim/Pickaxe");
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->FindState("Swing")->clip, hit);
  EXPECT_EQ(controller->DefaultState()->name, "Idle");
  EXPECT_TRUE(AnimationValidation::CheckClipAsset("Anim/Hit", {"AnimEvent_PickaxeHit"}).empty());
  EXPECT_FALSE(Assets::Main().LoadAnimatorController("Anim/Lost"));
}

}  // namespace
}  // namespace Engine
