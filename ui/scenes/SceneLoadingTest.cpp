/*
 * Drives scene loads and the cover transition frame by frame and checks the order in which things
 * happen. Probe scenes write their steps to gLog, numbered through gScenes, and the half-way
 * action adds "Half", so that a whole load can be compared as one list. A test can park a set-up
 * by putting a pending task in gHold. These globals outlive a test, so the fixture resets them.
 * The last two tests use SceneTransition directly, without loading a scene, and measure the
 * cover's alpha.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/BaseSceneArguments.h"
#include "ui/scenes/SceneTransition.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

// What the probe scenes did, in order; scenes are numbered by their set-up.
std::vector<std::string> gLog;
int gScenes = 0;
// While pending, a probe scene's set-up waits for it.
Engine::Task<void> gHold;

// Logs the beginning and end of its set-up, its clean-up and its display, and otherwise behaves
// like BaseScene.
class ProbeScene : public BaseScene {
  ENGINE_COMPONENT(ProbeScene)
 public:
  Engine::Task<bool> Setup(std::shared_ptr<BaseSceneArguments> arguments) override {
    // Taken before the first wait, so numbers follow the order in which set-ups begin; the later
    // CleanUp and Displayed lines reuse the number.
    number_ = std::to_string(++gScenes);
    gLog.push_back("Setup " + number_ + " begin");
    co_await BaseScene::Setup(std::move(arguments));
    // The default task is null and is skipped, so only tests that fill gHold are held up here.
    if (!gHold.IsNull()) co_await gHold;
    // Even without a hold the set-up spans a frame, which leaves room for other steps of the load
    // to log between its two lines, as "CleanUp 1" does in the tests below.
    co_await Engine::NextFrame();
    gLog.push_back("Setup " + number_ + " end");
    co_return false;
  }
  Engine::Task<bool> CleanUp() override {
    gLog.push_back("CleanUp " + number_);
    return BaseScene::CleanUp();
  }
  Engine::Task<bool> OnDisplayed() override {
    gLog.push_back("Displayed " + number_);
    return BaseScene::OnDisplayed();
  }

 private:
  std::string number_;
};

// Fails one frame into its set-up, when the load is already waiting for it, unlike a missing
// asset, which fails before there is a scene.
class FaultyScene : public BaseScene {
  ENGINE_COMPONENT(FaultyScene)
 public:
  Engine::Task<bool> Setup(std::shared_ptr<BaseSceneArguments> /*arguments*/) override {
    co_await Engine::NextFrame();
    throw std::runtime_error("set-up failed");
  }
};

class SceneLoadingTest : public ::testing::Test {
 protected:
  SceneLoadingTest() {
    gLog.clear();
    gScenes = 0;
    gHold = {};
    // The registered paths follow the form "SceneElements/<name>/<name>", which is what LoadScene
    // looks up for a bare scene name.
    auto& registry = Engine::TemplateRegistry::Main();
    registry.Register("SceneElements/ProbeScene/ProbeScene",
                      [](Engine::NodeBuilder& root) { root.Stretch().Add<ProbeScene>(); });
    registry.Register("SceneElements/FaultyScene/FaultyScene",
                      [](Engine::NodeBuilder& root) { root.Stretch().Add<FaultyScene>(); });
    bed.UI.OnCrossFadeHalfComplete = [this] {
      ++halves;
      gLog.emplace_back("Half");
    };
  }
  // Runs while the bed still exists, so a load that a failed test left pending is cancelled before
  // its manager goes.
  ~SceneLoadingTest() override {
    gHold = {};
    bed.UI.CancelSceneLoads();
  }

  // Runs frames until the load is finished and returns its scene, for tests that need a scene in
  // place and do not look at the steps between.
  BaseScene* Load(const std::string& name, bool fade) {
    return bed.Harness.Await(bed.UI.LoadScene(name, nullptr, fade));
  }

  UiTestBed bed;
  // Counts how often the half-way action ran on the bed's manager.
  int halves = 0;
};

// A fade is asked for, but there is no old scene to cover, so no transition canvas appears and
// "Half" is missing from the log.
TEST_F(SceneLoadingTest, TheFirstLoadNeitherFadesNorCallsTheHalfWayAction) {
  Engine::Task<BaseScene*> load = bed.UI.LoadScene("ProbeScene", nullptr, true);
  bed.Harness.Frame();
  EXPECT_EQ(SceneTransition::CanvasObject(), nullptr);
  BaseScene* scene = bed.Harness.Await(load);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(bed.UI.ActiveScene(), scene);
  EXPECT_EQ(scene->GetNode().Parent(), bed.Bindings.UI.SceneCanvas);
  EXPECT_EQ(halves, 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"Setup 1 begin", "Setup 1 end", "Displayed 1"}));
}

// "Probe" and the empty name match as prefixes; "ProbeSceneX" is longer than the active name, and
// "Scene" occurs in it but not at its beginning.
TEST_F(SceneLoadingTest, IsSceneActiveMatchesTheBeginningOfTheSceneName) {
  EXPECT_FALSE(bed.UI.IsSceneActive("ProbeScene"));
  Load("ProbeScene", false);
  struct Case {
    const char* name;
    bool active;
  };
  for (const Case& c : {Case{"ProbeScene", true}, Case{"Probe", true}, Case{"", true}, Case{"ProbeSceneX", false},
                        Case{"Scene", false}})
    EXPECT_EQ(bed.UI.IsSceneActive(c.name), c.active) << c.name;
}

TEST_F(SceneLoadingTest, WithASceneActiveAndNoFadeTheHalfWayActionStillRuns) {
  BaseScene* first = Load("ProbeScene", false);
  // A ref turns false when its node is destroyed, which a raw pointer could not show.
  const Engine::Ref<Engine::Node> firstNode(first->GetNode());
  gLog.clear();
  BaseScene* second = Load("ProbeScene", false);
  bed.Harness.Frame();
  EXPECT_EQ(halves, 1);
  EXPECT_EQ(SceneTransition::CanvasObject(), nullptr);
  // The half-way action comes before anything of the new scene, and the old scene is cleaned up
  // while the new one is still setting up.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Half", "Setup 2 begin", "CleanUp 1", "Setup 2 end", "Displayed 2"}));
  EXPECT_FALSE(firstNode) << "the old scene is destroyed";
  EXPECT_EQ(bed.UI.ActiveScene(), second);
}

TEST_F(SceneLoadingTest, AFadedLoadCoversTheSceneChangeAndClearsAfterwards) {
  Load("ProbeScene", false);
  gLog.clear();
  Engine::Task<BaseScene*> load = bed.UI.LoadScene("ProbeScene", nullptr, true);
  bed.Harness.Frame();
  ASSERT_NE(SceneTransition::CanvasObject(), nullptr);
  SceneTransition* transition = SceneTransition::CanvasObject()->GetComponentInChildren<SceneTransition>();
  ASSERT_NE(transition, nullptr);
  // Nothing of the new scene happens before the screen is covered.
  bed.Harness.AdvanceUntil([&] { return halves == 1; }, 2);
  EXPECT_FLOAT_EQ(transition->Alpha(), 1);
  EXPECT_EQ(gLog.front(), "Half");
  bed.Harness.Await(load);
  EXPECT_EQ(gLog, (std::vector<std::string>{"Half", "Setup 2 begin", "CleanUp 1", "Setup 2 end", "Displayed 2"}));
  bed.Harness.Frame();
  EXPECT_EQ(SceneTransition::CanvasObject(), nullptr) << "the transition canvas is removed";
}

// Both loads ask for a fade, but only the second finds a scene to cover, so "Half" appears once,
// after "Displayed 1". No line of scene 2 may come before that, which shows that the second load
// waited for the first.
TEST_F(SceneLoadingTest, TwoLoadsStartedInOneFrameRunOneAfterTheOther) {
  Engine::Task<BaseScene*> first = bed.UI.LoadScene("ProbeScene", nullptr, true);
  Engine::Task<BaseScene*> second = bed.UI.LoadScene("ProbeScene", nullptr, true);
  bed.Harness.Await(second);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(gLog, (std::vector<std::string>{"Setup 1 begin", "Setup 1 end", "Displayed 1", "Half", "Setup 2 begin",
                                            "CleanUp 1", "Setup 2 end", "Displayed 2"}));
  EXPECT_EQ(bed.UI.ActiveScene(), second.Result());
}

// The load must end as faulted, not hang, with the path in the log and no active scene. The load
// afterwards would never finish if the failed one still held the gate.
TEST_F(SceneLoadingTest, AMissingSceneAssetFailsTheLoadAndReleasesTheGate) {
  Engine::TestLogSink logs;
  Engine::Task<BaseScene*> load = bed.UI.LoadScene("Nowhere", nullptr, true);
  bed.Harness.Frame();
  EXPECT_TRUE(load.IsFaulted());
  EXPECT_FALSE(logs.Matching("Failed to load asset at path SceneElements/Nowhere/Nowhere").empty());
  EXPECT_EQ(bed.UI.ActiveScene(), nullptr);
  EXPECT_NE(Load("ProbeScene", false), nullptr) << "the next load is not held up";
}

// The two failures fall on either side of the scene change. A missing asset fails while the old
// scene is still active, and it stays so; a faulty set-up fails after the old scene has been given
// up. In both cases the cover must go and the gate must open.
TEST_F(SceneLoadingTest, AFailureAfterTheCoverWentUpClearsTheCoverAgain) {
  struct Case {
    const char* scene;
    bool oldSceneStaysActive;
  };
  for (const Case& c : {Case{"Nowhere", true}, Case{"FaultyScene", false}}) {
    BaseScene* old = Load("ProbeScene", false);
    Engine::Task<BaseScene*> load = bed.UI.LoadScene(c.scene, nullptr, true);
    bed.Harness.Frame();
    ASSERT_NE(SceneTransition::CanvasObject(), nullptr);
    SceneTransition* transition = SceneTransition::CanvasObject()->GetComponentInChildren<SceneTransition>();
    ASSERT_NE(transition, nullptr) << c.scene;
    // Follows the cover itself, so the check after the failure does not touch a destroyed
    // transition.
    const Engine::Ref<SceneTransition> cover(*transition);
    bed.Harness.AdvanceUntil([&] { return load.IsCompleted(); }, 3);
    EXPECT_TRUE(load.IsFaulted()) << c.scene;
    EXPECT_FALSE(cover) << c.scene << ": the cover is cleared and removed";
    EXPECT_EQ(SceneTransition::CanvasObject(), nullptr) << c.scene;
    EXPECT_EQ(bed.UI.ActiveScene() == old, c.oldSceneStaysActive) << c.scene;
    EXPECT_NE(Load("ProbeScene", false), nullptr) << c.scene << ": the gate was released";
  }
}

// The first load hangs in its set-up and the second waits behind it. Cancelling has to let the
// second one through, which "Displayed 2" proves at the end.
TEST_F(SceneLoadingTest, CancelSceneLoadsFreesTheGateOfAStuckLoad) {
  Engine::Promise<void> never;
  gHold = never.GetTask();
  Engine::Task<BaseScene*> stuck = bed.UI.LoadScene("ProbeScene", nullptr, false);
  Engine::Task<BaseScene*> waiting = bed.UI.LoadScene("ProbeScene", nullptr, false);
  bed.Harness.Advance(1);
  EXPECT_FALSE(stuck.IsCompleted());
  EXPECT_EQ(gLog, (std::vector<std::string>{"Setup 1 begin"})) << "the second load waits at the gate";
  bed.UI.CancelSceneLoads();
  // Completed only after the cancel. Scene 2 waits for the same gHold task, so without this
  // neither set-up could end.
  never.SetResult();
  bed.Harness.Await(waiting);
  EXPECT_TRUE(bed.Harness.AdvanceUntil([&] { return stuck.IsCompleted(); }, 2));
  gHold = {};
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "Displayed 2"), gLog.end());
}

// What the restart's teardown does to a faded load: the loads are cancelled
// and the manager freed while one step of it is out; that step then ends.
TEST_F(SceneLoadingTest, AManagerThatGoesDuringAFadedLoadReadsNothingOfItAndTheCoverClears) {
  struct Case {
    const char* name;
    // Until the load stands at the step the manager goes in.
    std::function<bool()> reached;
    bool holdSetUp;
  };
  const auto logged = [](const char* line) {
    return [line] { return std::find(gLog.begin(), gLog.end(), line) != gLog.end(); };
  };
  // Each case names a point inside the load: the canvas exists once the fade has begun, "Setup 2
  // begin" is logged under full cover, and "Displayed 2" comes just before the cover clears. Only
  // the middle case needs the hold, to keep the set-up open while the manager goes.
  const std::vector<Case> cases = {
      {"while the cover rises", [] { return SceneTransition::CanvasObject() != nullptr; }, false},
      {"while the new scene sets up", logged("Setup 2 begin"), true},
      {"while the cover clears", logged("Displayed 2"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Promise<void> setUp;
    // A manager of its own for each case, since it is destroyed in the middle of a load while the
    // bed's manager has to live on.
    auto ui = std::make_unique<UIManager>();
    ui->Init(bed.Bindings);
    ui->OnCrossFadeHalfComplete = [] { gLog.emplace_back("Half"); };
    // Restarts the numbering, so in each case the old scene is 1 and the new one 2, as the logged
    // lines expect.
    gScenes = 0;
    bed.Harness.Await(ui->LoadScene("ProbeScene", nullptr, false));
    gLog.clear();
    // Set only after the first scene has loaded; earlier, that scene's set-up would wait for it
    // too.
    if (c.holdSetUp) gHold = setUp.GetTask();
    Engine::Task<BaseScene*> load = ui->LoadScene("ProbeScene", nullptr, true);
    ASSERT_TRUE(bed.Harness.AdvanceUntil(c.reached, 3));
    ui->CancelSceneLoads();
    ui.reset();
    // Taken after the manager is gone, so whatever is logged beyond this point happened without
    // it.
    const std::vector<std::string> before = gLog;
    // Lets the held set-up finish in the middle case; in the other two nothing waits for this
    // promise.
    setUp.SetResult();
    EXPECT_TRUE(bed.Harness.AdvanceUntil([&] { return load.IsCompleted(); }, 3));
    // An abandoned load ends normally with a null scene, not with an error. Result is read only
    // when the task is complete, so a hanging load fails the check instead of the test code.
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_EQ(load.IsCompleted() ? load.Result() : nullptr, nullptr);
    // The set-up that was out may end; nothing of the load follows it.
    std::vector<std::string> since(gLog.begin() + static_cast<std::ptrdiff_t>(before.size()), gLog.end());
    since.erase(std::remove(since.begin(), since.end(), "Setup 2 end"), since.end());
    EXPECT_EQ(since, std::vector<std::string>{}) << "nothing more of the load happens for a manager that went";
    EXPECT_TRUE(bed.Harness.AdvanceUntil([] { return SceneTransition::CanvasObject() == nullptr; }, 3))
        << "the cover clears";
    gHold = {};
    // Loads through the bed's manager, which must not be blocked by what happened to the other
    // one.
    EXPECT_NE(Load("ProbeScene", false), nullptr) << "the next load is not held up";
  }
}

TEST(SceneTransitionTest, TheCoverRisesLinearlyWithFrameTimeAndTheResultComesAFrameAfterItIsFull) {
  // A frame of 1/64 s is exact in binary, so the steps add up to full cover without rounding
  // drift.
  UiTestBed bed({.fixedDelta = 1.0 / 64});
  bed.Harness.Frame();
  Engine::Task<SceneTransition*> covered = SceneTransition::CrossFade(1.0F, Engine::Color(0, 0, 0, 1));
  ASSERT_NE(SceneTransition::CanvasObject(), nullptr);
  SceneTransition* transition = SceneTransition::CanvasObject()->GetComponentInChildren<SceneTransition>();
  ASSERT_NE(transition, nullptr);
  std::vector<float> alphas{transition->Alpha()};
  int fullAt = -1;
  int frame = 0;
  // The limit of 100 frames ends the loop if the cover never completes; the assertion after it
  // then reports that.
  while (!covered.IsCompleted() && frame < 100) {
    bed.Harness.Frame();
    ++frame;
    alphas.push_back(transition->Alpha());
    // Keeps the first frame at which the cover is full, to tell the end of the rise from the
    // delivery of the result.
    if (fullAt < 0 && transition->Alpha() >= 1) fullAt = frame;
  }
  ASSERT_TRUE(covered.IsCompleted());
  EXPECT_EQ(covered.Result(), transition);
  // Half of the duration at 1/64 s a frame: 32 steps of 1/32 each.
  for (int i = 1; i < fullAt; ++i) EXPECT_NEAR(alphas[i] - alphas[i - 1], 1.0 / 32, 1e-4) << i;
  EXPECT_NEAR(alphas[fullAt] - alphas[fullAt - 1], 1.0 / 32, 1e-4);
  EXPECT_GE(frame - fullAt, 1) << "the result comes after the cover is full";
  EXPECT_LE(frame - fullAt, 2);

  Engine::Task<bool> cleared = transition->FadeIn();
  bed.Harness.Frame(16);
  // 16 frames at 1/32 each take alpha from 1 to 0.5. The tolerance of one step allows for the
  // clearing to begin a frame earlier or later.
  EXPECT_NEAR(transition->Alpha(), 0.5, 1.0 / 32 + 1e-4);
  EXPECT_TRUE(bed.Harness.Await(cleared));
  bed.Harness.Frame();
  EXPECT_EQ(SceneTransition::CanvasObject(), nullptr);
}

// With no duration both directions jump within the call itself, to 1 and then to 0, but neither
// task is awaited for longer than one frame. The cover's result must not be ready in the same
// frame as the call.
TEST(SceneTransitionTest, AZeroDurationCoversAtOnceAndDeliversOneFrameLater) {
  UiTestBed bed;
  Engine::Task<SceneTransition*> covered = SceneTransition::CrossFade(0, Engine::Color(0, 0, 0, 1));
  ASSERT_NE(SceneTransition::CanvasObject(), nullptr);
  SceneTransition* transition = SceneTransition::CanvasObject()->GetComponentInChildren<SceneTransition>();
  ASSERT_NE(transition, nullptr);
  EXPECT_FLOAT_EQ(transition->Alpha(), 1);
  EXPECT_FALSE(covered.IsCompleted());
  bed.Harness.Frame();
  EXPECT_TRUE(covered.IsCompleted());
  Engine::Task<bool> cleared = transition->FadeIn();
  EXPECT_FLOAT_EQ(transition->Alpha(), 0);
  bed.Harness.Frame();
  EXPECT_TRUE(cleared.IsCompleted());
}

}  // namespace
}  // namespace Vevidu::Game
