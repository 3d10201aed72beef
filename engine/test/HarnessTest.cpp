/*
 * Checks the harness against small scenes built in code, with a harness of its own for each case.
 * Most scenes hang from a root made by the Canvas helper; where drawing or input matters, a frame
 * is stepped before the queries and taps are checked. Expected numbers follow from the 1080x1920
 * screen and the frame delta. PipelineProbe and a render hook write into one shared trace, which
 * pins the order of steps within a frame.
 */
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/device/App.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

NodeBuilder Canvas(const std::string& name) {
  NodeBuilder canvas(Node::Create(name));
  // The bare name would find this helper function here, so the component needs its qualifier.
  canvas.Add<Engine::Canvas>();
  canvas.Add<CanvasScaler>();
  return canvas;
}

TEST(HarnessTest, FindsNodesByGlob) {
  Harness harness;
  auto root = Canvas("UI");
  auto dialog = root.Child("DialogCanvas").Child("0").Child("AlertDialog");
  auto panel = dialog.Child("Panel");
  panel.Child("OkButton").Child("Text").Label("OK", 40);
  panel.Child("CancelButton");
  struct Case {
    const char* glob;
    int count;
  };
  const Case cases[] = {
      {"UI/DialogCanvas/0/AlertDialog", 1},
      {"**/AlertDialog/**/OkButton", 1},
      {"**/*Button", 2},
      {"**/AlertDialog/Panel/?kButton", 1},
      {"**/Missing", 0},
      {"**", 8},
      {"UI/**/Text", 1},
      {"**/AlertDialog", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(harness.Find(c.glob).Count(), c.count) << c.glob;
  EXPECT_EQ(harness.Find("**/OkButton").Text(), "OK");
  // A node without a label reads as empty text, while a glob without a node throws from One.
  EXPECT_EQ(harness.Find("**/CancelButton").Text(), "");
  EXPECT_THROW(harness.Find("**/Missing").One(), std::out_of_range);
}

TEST(HarnessTest, VisibilityFollowsActivityAlphaScreenAndMasks) {
  Harness harness({.width = 1080, .height = 1920});
  auto root = Canvas("UI");
  root.Child("Shown").Size(100, 100).Image(Color::White());
  root.Child("Inactive").Size(100, 100).Image(Color::White()).Active(false);
  root.Child("Transparent").Size(100, 100).Group(0).Image(Color::White());
  // Children are centred by default, so the centre lands at 540 + 1080 = 1620 and the left edge at
  // 1570, past the screen's 1080.
  root.Child("OffScreen").Size(100, 100).Position(1080, 0).Image(Color::White());
  auto mask = root.Child("Mask").Size(200, 200);
  mask.Add<RectMask>();
  // The mask spans x 440 to 640 and this child 890 to 990: on screen, yet wholly outside the clip.
  mask.Child("Clipped").Size(100, 100).Position(400, 0).Image(Color::White());
  mask.Child("Inside").Size(100, 100).Image(Color::White());
  // It has a size but no graphic, so it adds nothing to the draw list.
  root.Child("Empty").Size(100, 100);
  harness.Frame();
  EXPECT_TRUE(harness.Find("UI/Shown").Visible());
  EXPECT_FALSE(harness.Find("UI/Inactive").Visible());
  EXPECT_FALSE(harness.Find("UI/Transparent").Visible());
  EXPECT_FALSE(harness.Find("UI/OffScreen").Visible());
  EXPECT_FALSE(harness.Find("UI/Mask/Clipped").Visible());
  EXPECT_TRUE(harness.Find("UI/Mask/Inside").Visible());
  EXPECT_TRUE(harness.Find("UI/Mask").Visible());  // through its children
  EXPECT_FALSE(harness.Find("UI/Empty").Visible());
  EXPECT_FALSE(harness.Find("UI/Missing").Visible());
}

TEST(HarnessTest, ATapGoesThroughTheHitTestAndRefusesACoveredTarget) {
  Harness harness;
  auto root = Canvas("UI");
  auto play = root.Child("Play").Size(300, 150).Image(Color::White()).Button();
  auto* button = play.Get<Button>();
  play.Child("Text").Stretch().Label("Play", 40);  // its own label counts as the button
  // Half transparent and added after Play, it lies on top and takes the hit once active.
  auto overlay = root.Child("Overlay").Stretch().Image(Color::FromBytes(0, 0, 0, 128)).Active(false);
  int clicks = 0;
  auto subscription = button->onClick.Subscribe([&] { ++clicks; });
  harness.Frame();
  EXPECT_TRUE(harness.Tap("UI/Play"));
  EXPECT_EQ(clicks, 1);
  overlay.Active(true);
  harness.Frame();
  EXPECT_FALSE(harness.Tap("UI/Play"));
  EXPECT_EQ(clicks, 1);
  // A tap succeeds when it reaches its target, button or not, so the click count stays at 1.
  EXPECT_TRUE(harness.Tap("UI/Overlay"));
  EXPECT_FALSE(harness.Tap("UI/Missing"));
  EXPECT_EQ(clicks, 1);
}

TEST(HarnessTest, AdvanceUntilStopsWhenDoneOrAtTheTimeout) {
  Harness harness;
  EXPECT_TRUE(harness.AdvanceUntil([] { return Clock::Main().RealtimeSinceStartup() >= 0.5f; }, 2));
  // The condition is met on a frame boundary, hence a tolerance of one frame.
  EXPECT_NEAR(Clock::Main().RealtimeSinceStartup(), 0.5f, 1.0f / 60);
  EXPECT_FALSE(harness.AdvanceUntil([] { return false; }, 1));
  // The timeout counts from the call: 0.5 already elapsed plus 1 gives 1.5.
  EXPECT_NEAR(Clock::Main().RealtimeSinceStartup(), 1.5f, 1.0f / 60);
}

TEST(HarnessTest, TheTreeDumpIsStableText) {
  Harness harness({.width = 1080, .height = 1920});
  auto root = Canvas("UI");
  auto panel = root.Child("Panel").Anchor(AnchorPreset::BottomLeft, {100, 200}).Size(300, 400).Image(Color::White());
  panel.Child("Title").Stretch().Label("Hi", 30);
  root.Child("Hidden").Active(false);
  harness.Frame();
  EXPECT_EQ(harness.DumpTree(),
            "UI {Canvas, CanvasScaler} @0,0 1080x1920\n"
            "  Panel {Image} @100,200 300x400\n"
            "    Title {Label} @100,200 300x400\n");
  // The inactive node appears only when asked for. Its default 100x100 box is centred: (1080 -
  // 100) / 2 = 490 and (1920 - 100) / 2 = 910.
  EXPECT_NE(harness.DumpTree(false).find("  Hidden [inactive] @490,910 100x100\n"), std::string::npos);
}

// Records its lifecycle calls and the resumptions of one task and one routine, so that their
// relative order shows in a single list. Both coroutines begin in OnStart and wait for the next
// frame, then for that same frame's end.
class PipelineProbe : public Component {
  ENGINE_COMPONENT(PipelineProbe)
 public:
  std::vector<std::string>* trace = nullptr;

  Task<void> Flow() {
    co_await NextFrame();
    Note("next frame (task pump)");
    co_await EndOfFrame();
    Note("end of frame (task)");
  }
  Routine Steps() {
    co_await Wait::NextFrame();
    Note("next frame (routine)");
    co_await Wait::EndOfFrame();
    Note("end of frame (routine)");
  }

 protected:
  void OnStart() override {
    Note("start");
    flow_ = Flow();
    StartRoutine(Steps());
  }
  void OnUpdate() override { Note("update " + std::to_string(Clock::Main().FrameCount())); }
  void OnLateUpdate() override { Note("late " + std::to_string(Clock::Main().FrameCount())); }
  void OnDestroy() override { Note("destroyed"); }

 private:
  void Note(const std::string& text) {
    // Without a trace the probe stays silent; the test sets the pointer after AddComponent and
    // before the first frame, in time for OnStart.
    if (trace) trace->push_back(text);
  }
  Task<void> flow_;
};

TEST(HarnessTest, EveryFrameRunsTheSameStepsInTheSameOrder) {
  // Declared before the harness, so it outlives the hook and the frames that write to it.
  std::vector<std::string> trace;
  Harness harness;
  auto& probe = Node::Create("Probe").AddComponent<PipelineProbe>();
  probe.trace = &trace;
  Subscription render = harness.Loop().Hooks(FrameStep::Render).Subscribe([&] { trace.push_back("render"); });
  harness.Frame();
  harness.Frame();
  // Destruction is deferred: the probe still gets update 2 and late 2, and "destroyed" comes after
  // that frame's render.
  Object::Destroy(&probe.GetNode());
  trace.push_back("destroy asked");
  harness.Frame();
  // Frame 0 starts both coroutines, so they resume in frame 1, between update and late update, the
  // task before the routine. At the end of the frame the routine goes first.
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "update 0", "late 0", "render",                       //
                                             "update 1", "next frame (task pump)", "next frame (routine)",  //
                                             "late 1", "render", "end of frame (routine)", "end of frame (task)",
                                             "destroy asked",  //
                                             "update 2", "late 2", "render", "destroyed"}));
}

TEST(HarnessTest, TimeAdvancesOnlyWithTheFrames) {
  Harness harness({.fixedDelta = 0.02});
  // 100 milliseconds at 0.02 a frame is five frames: three pass in Advance(0.06), and Await steps
  // the other two.
  auto delay = Delay(100);
  EXPECT_FALSE(delay.IsCompleted());
  harness.Advance(0.06);
  EXPECT_FALSE(delay.IsCompleted());
  harness.Await(delay);
  EXPECT_NEAR(Clock::Main().RealtimeSinceStartupPrecise(), 0.1, 1e-9);
  EXPECT_EQ(Clock::Main().FrameCount(), 5);
  // Nothing ever fulfils this promise, so Await uses up its frames and throws.
  EXPECT_THROW(harness.Await(Promise<int>().GetTask(), 0.1), std::runtime_error);
}

TEST(HarnessTest, DeviceUtcMovesWithTheFramesAndCanJumpAlone) {
  const auto start = std::chrono::sys_days{std::chrono::year{2025} / 3 / 1};
  Harness harness({.fixedDelta = 0.5, .utcStart = start});
  EXPECT_EQ(Clock::Main().UtcNow(), start);
  harness.Frame(2);
  EXPECT_EQ(Clock::Main().UtcNow(), start + std::chrono::seconds(1));
  // The jump shifts UTC alone; realtime stays at the 1.0 second that two frames of 0.5 made.
  harness.AdvanceUtc(std::chrono::hours(24));
  EXPECT_EQ(Clock::Main().UtcNow(), start + std::chrono::hours(24) + std::chrono::seconds(1));
  EXPECT_NEAR(Clock::Main().RealtimeSinceStartupPrecise(), 1.0, 1e-9);
}

// Tests share a process: what one test changed of the device is gone for the
// next harness, and a URL opened under a harness goes nowhere but its record.
TEST(HarnessTest, EachHarnessStartsFromTheSameDeviceAndRecordsUrls) {
  {
    // The inner block ends this harness before the second is built, as both act on the same
    // process-wide device state.
    Harness first;
    App::SetDevice(DeviceInfo{"Other", "Other OS", 2, 100, 512, 256});
    App::SetPreferredLocales(std::vector<std::string>{"fr-CA"});
    App::SetReachability(NetworkReachability::NotReachable);
    App::OpenUrl("https://example.com/first");
    EXPECT_EQ(first.OpenedUrls(), (std::vector<std::string>{"https://example.com/first"}));
  }
  Harness second;
  EXPECT_EQ(App::Device().model, "Test Device");
  EXPECT_EQ(App::SystemLanguage(), "en");
  EXPECT_EQ(App::SystemRegion(), "US");
  EXPECT_EQ(App::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  App::OpenUrl("https://example.com/terms");
  // Comparing the whole list also shows that the first harness's URL did not carry over.
  EXPECT_EQ(second.OpenedUrls(), (std::vector<std::string>{"https://example.com/terms"}));
}

}  // namespace
}  // namespace Engine
