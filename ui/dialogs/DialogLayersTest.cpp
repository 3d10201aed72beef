/*
 * Checks how the UI framework places, queues, closes and announces dialogs on stacked layers, and
 * where the back key goes. ProbeWorld opens probe dialogs and gathers their hook calls and the
 * popup counts in one shared log, so a test can compare the order of both. The layer tests open
 * dialogs, close or destroy some, and compare the text from Layers() and the lengths of the
 * queues. Close and Destroy run a frame after acting, while Open runs none, so what a test sees
 * right after Open has happened within ShowDialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/audio/AudioEvent.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/App.h"
#include "engine/scene/Node.h"
#include "game/events/events_view.pb.h"
#include "player/ports/IStats.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/scenes/BaseScene.h"
#include "ui/testing/FakeUXScriptManager.h"
#include "ui/testing/ProbeDialog.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

// Writes the counts into the dialogs' log, so that their order shows beside the hooks.
class LoggingStats : public IStats {
 public:
  // Keeps a reference to the log, so the log has to outlive this object.
  explicit LoggingStats(std::vector<std::string>& log) : log_(log) {}
  // Every action but popup_opened is written as popup_closed; a count without a name property
  // leaves the text after it empty.
  void Count(StatsAction action, const StatsProperties& properties) override {
    const auto name = properties.find(StatsProp::name);
    const std::string text = name == properties.end() ? "" : std::get<std::string>(name->second);
    log_.push_back(std::string(action == StatsAction::popup_opened ? "popup_opened " : "popup_closed ") + text);
  }

 private:
  std::vector<std::string>& log_;
};

// The names of the sounds played, in order.
std::vector<std::string> Played(const Engine::Harness& harness) {
  std::vector<std::string> names;
  for (const Engine::AudioEvent& event : harness.Sounds()) {
    if (event.kind == Engine::AudioEvent::Kind::Play) names.push_back(event.name);
  }
  return names;
}

class FakeScene : public BaseScene {
  ENGINE_COMPONENT(FakeScene)
 public:
  void OnEscapePressed() override { ++escapes; }
  int escapes = 0;
};

// The UI framework with probe dialogs whose hooks and counts go into one log.
class ProbeWorld {
 public:
  ProbeWorld() {
    ProbeDialog::Register(log);
    ServiceLocator::SetStats(&stats);
  }

  // Returns the parameters because the UI writes the layer it picked into DialogLayer, which a
  // test can then read. TOP_LAYER leaves the choice to the UI; a number asks for that layer.
  std::shared_ptr<ProbeDialogParams> Open(const std::string& id, int layer = BaseDialogParams::TOP_LAYER,
                                          bool system = false) {
    auto parameters = ProbeDialog::Params(log, id, layer, system);
    bed.UI.ShowDialog(parameters);
    return parameters;
  }
  // Null both for an empty layer and for a dialog that is not a probe.
  ProbeDialog* Live(int layer) const { return dynamic_cast<ProbeDialog*>(bed.UI.CurrentlyDisplayedDialog(layer)); }
  // The id of each layer's live dialog, highest layer first ("-" for none).
  std::string Layers() const {
    // With B live on layer 1 and nothing on layer 0 the text is "1:B 0:-". A layer once made stays
    // listed when its dialog is gone.
    std::string text;
    for (const int layer : bed.UI.DialogSortOrder()) {
      if (!text.empty()) text += ' ';
      const ProbeDialog* dialog = Live(layer);
      text += std::to_string(layer) + ":" + (dialog ? dialog->Id() : "-");
    }
    return text;
  }
  void Close(int layer) {
    // A failed ASSERT leaves only this helper, not the calling test; it is here so that a missing
    // dialog is reported and not dereferenced.
    ASSERT_NE(Live(layer), nullptr) << "nothing live on layer " << layer;
    Live(layer)->Close();
    bed.Harness.Frame();
  }
  // Destroys a dialog's object without closing it.
  void Destroy(int layer) {
    // Needs a live dialog on the layer. The node goes without Close being called, so neither the
    // closing hook nor the count runs and no queued dialog is released.
    Engine::Object::Destroy(&Live(layer)->GetNode());
    bed.Harness.Frame();
  }

  UiTestBed bed;
  std::vector<std::string> log;
  // Declared after log, since members are built in that order and stats binds to it.
  LoggingStats stats{log};
};

class DialogLayersTest : public ::testing::Test, protected ProbeWorld {};

// Notes each popup-opened event and whether the dialog's panel was already drawn when it came.
struct PopupWatcher {
  void OnPopupOpened(const game::ViewEvent& event) {
    // The path names layer 0, so the answer holds for a dialog opened there.
    const bool drawn = !harness->Shown().ForPath("UI/DialogCanvas/0/ProbeDialog/Panel").empty();
    events.push_back(event.popup_opened().popup_name() + (drawn ? " after the draw" : " before the draw"));
  }
  Engine::Harness* harness;
  std::vector<std::string> events;
};

TEST(DialogLayersTableTest, ADefaultDialogTakesTheLowestEmptyLayerAboveTheHighestLiveOne) {
  struct Case {
    const char* name;
    int opened;                // dialogs A, B, C... opened one after the other
    std::vector<int> closed;   // then these layers closed, in order
    std::string layersBefore;  // the layers as the next dialog comes
    int expected;
  };
  // In the third row A takes 0 and B takes 1; after 0 closes, the free layer below B is passed
  // over and the next dialog gets 2. In the fourth only A on 0 is left, so layer 1 is reused and
  // no layer 3 is made.
  const Case cases[] = {
      {"nothing open", 0, {}, "0:-", 0},
      {"one open", 1, {}, "0:A", 1},
      {"[1, 0] with only 1 live", 2, {0}, "1:B 0:-", 2},
      {"[2, 1, 0] with only 0 live", 3, {2, 1}, "2:- 1:- 0:A", 1},
      {"nothing live after three", 3, {2, 1, 0}, "2:- 1:- 0:-", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeWorld world;
    for (int i = 0; i < c.opened; ++i) world.Open(std::string(1, static_cast<char>('A' + i)));
    for (const int layer : c.closed) world.Close(layer);
    EXPECT_EQ(world.Layers(), c.layersBefore);
    auto next = world.Open("Next");
    EXPECT_EQ(next->DialogLayer, c.expected);
    EXPECT_NE(world.Live(c.expected), nullptr);
  }
}

TEST_F(DialogLayersTest, TwoDialogsInOneFrameTakeTwoLayersAtOnce) {
  Open("A");
  Open("B");
  EXPECT_EQ(Layers(), "1:B 0:A");
  EXPECT_EQ(Live(0)->GetNode().Parent(), bed.UI.DialogLayerCanvas(0));
  EXPECT_EQ(Live(1)->GetNode().Parent(), bed.UI.DialogLayerCanvas(1));
  // Layer canvases are stacked in the order they were made, over the whole dialog canvas.
  EXPECT_EQ(bed.UI.DialogLayerCanvas(1)->Name(), "1");
  EXPECT_EQ(bed.UI.DialogLayerCanvas(1)->SiblingIndex(), 1);
  EXPECT_EQ(bed.Harness.Find("UI/DialogCanvas/1").ScreenRect(), bed.Harness.Find("UI/DialogCanvas").ScreenRect());
}

TEST_F(DialogLayersTest, ADialogAskedForABusyLayerWaitsUntilThatLayerCloses) {
  Open("A");
  Open("B", 0);
  EXPECT_EQ(Layers(), "0:A");
  EXPECT_EQ(bed.UI.QueuedCount(0), 1U);
  // B waits with no hook run and nothing counted: the log holds A's lines alone.
  EXPECT_EQ(log, (std::vector<std::string>{"popup_opened Tests/ProbeDialog", "OnShown A", "Show A"}));
  Close(0);
  EXPECT_EQ(Layers(), "0:B");
  EXPECT_EQ(bed.UI.QueuedCount(0), 0U);
}

TEST_F(DialogLayersTest, ADialogAskedForALayerBelowALiveOneWaitsEvenWhenItsOwnLayerIsFree) {
  Open("A");
  Open("B");
  Close(0);
  Open("C", 0);
  EXPECT_EQ(Layers(), "1:B 0:-");
  EXPECT_EQ(bed.UI.QueuedCount(0), 1U);
  Close(1);
  EXPECT_EQ(Layers(), "1:- 0:C");
}

TEST_F(DialogLayersTest, ADefaultDialogWaitsBehindAQueueAboveItsLayer) {
  Open("A");
  Open("B");
  Open("C");
  Open("Q", 2);  // behind C
  // Destroying rather than closing keeps Q in the queue of layer 2 while that layer is empty.
  Destroy(2);
  Destroy(1);  // gone without a close: nothing released
  EXPECT_EQ(Layers(), "2:- 1:- 0:A");
  EXPECT_EQ(bed.UI.QueuedCount(2), 1U);
  // A on 0 is the highest live dialog, so D is given layer 1. The queue on layer 2 lies above it,
  // so D joins the queue of layer 1 although that layer is empty.
  auto next = Open("D");
  EXPECT_EQ(next->DialogLayer, 1);
  EXPECT_EQ(bed.UI.QueuedCount(1), 1U);
  EXPECT_EQ(Layers(), "2:- 1:- 0:A");
}

TEST_F(DialogLayersTest, ASystemDialogOpensOnABusyLayerButNotBelowALiveOne) {
  Open("A");
  // A plain dialog would wait behind A here; a system dialog moves up to the next layer and is
  // placed on the system canvas.
  Open("S", 0, true);
  EXPECT_EQ(Layers(), "1:S 0:A");
  EXPECT_EQ(Live(1)->GetNode().Parent(), bed.Bindings.UI.SystemCanvas);

  Open("T", 0, true);  // layer 1 above is live
  EXPECT_EQ(bed.UI.QueuedCount(0), 1U);
  EXPECT_EQ(Layers(), "1:S 0:A");
}

TEST_F(DialogLayersTest, EachCloseReleasesAtMostOneQueuedDialogFromTheHighestQueue) {
  Open("A");
  Open("B");
  Open("Q0a", 0);
  Open("Q0b", 0);
  Open("Q1", 1);
  ASSERT_EQ(bed.UI.QueuedCount(0), 2U);
  ASSERT_EQ(bed.UI.QueuedCount(1), 1U);

  Close(0);  // B above is still open: nothing moves
  EXPECT_EQ(Layers(), "1:B 0:-");
  EXPECT_EQ(bed.UI.QueuedCount(0), 2U);

  Close(1);
  EXPECT_EQ(Layers(), "1:- 0:Q1");  // opens on the next empty layer on top, here 0
  EXPECT_EQ(bed.UI.QueuedCount(1), 0U);
  EXPECT_EQ(bed.UI.QueuedCount(0), 2U);

  // Only layer 0 has a queue now; it gives out its dialogs in the order they came, so Q0a goes
  // before Q0b.
  Close(0);
  EXPECT_EQ(Layers(), "1:- 0:Q0a");
  EXPECT_EQ(bed.UI.QueuedCount(0), 1U);
}

TEST_F(DialogLayersTest, ASecondCloseInTheSameFrameReleasesNothingMore) {
  Open("A");
  Open("Q1", 0);
  Open("Q2", 0);
  // Both calls go through one pointer, so the second reaches A again, whatever layer 0 holds by
  // then. Had it released a dialog too, the queue would be at 0 and not 1.
  ProbeDialog* dialog = Live(0);
  dialog->Close();
  dialog->Close();
  bed.Harness.Frame();
  EXPECT_EQ(Layers(), "0:Q1");
  EXPECT_EQ(bed.UI.QueuedCount(0), 1U);
  EXPECT_EQ(std::count(log.begin(), log.end(), "OnClosed A"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "popup_closed Tests/ProbeDialog"), 1);
}

TEST_F(DialogLayersTest, IsDialogOpenCountsLiveLayersAndQueuesAboveLayerZero) {
  EXPECT_FALSE(bed.UI.IsDialogOpen());
  Open("A");
  EXPECT_TRUE(bed.UI.IsDialogOpen());
  Open("B");
  // Waits, as B is live on layer 1. Destroying both dialogs then leaves it queued, so the queue
  // alone can make the last check true.
  Open("Q", 1);
  Destroy(1);
  Destroy(0);
  EXPECT_EQ(Layers(), "1:- 0:-");
  EXPECT_TRUE(bed.UI.IsDialogOpen());  // only a queued dialog on layer 1
}

TEST_F(DialogLayersTest, AnExplicitLayerThatDoesNotExistIsRefused) {
  Engine::TestLogSink logs;
  auto parameters = Open("A", 3);
  EXPECT_EQ(Layers(), "0:-");
  // Refused means dropped: the dialog is neither queued for a later layer 3 nor counted nor shown.
  EXPECT_EQ(bed.UI.QueuedCount(3), 0U);
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error),
            (std::vector<std::string>{"No dialog layer 3 for Tests/ProbeDialog"}));
  EXPECT_TRUE(log.empty());
}

TEST_F(DialogLayersTest, ShowingAndClosingRunTheHooksCountsAndEventInOrder) {
  PopupWatcher watcher{&bed.Harness};
  bed.ViewEvents.Subscribe(game::ViewEvent::kPopupOpened, ViewEventCallback(&watcher, &PopupWatcher::OnPopupOpened));
  const std::vector<std::string>& events = watcher.events;
  Open("A");
  // The event is held back until a frame has run, so a listener that looks for the popup finds it
  // drawn. Its name there is the short ProbeDialog, while the counts carry the whole asset path.
  EXPECT_TRUE(events.empty());
  bed.Harness.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"ProbeDialog after the draw"}));

  Close(0);
  EXPECT_EQ(log, (std::vector<std::string>{"popup_opened Tests/ProbeDialog", "OnShown A", "Show A", "OnClosed A",
                                           "popup_closed Tests/ProbeDialog"}));
  EXPECT_FALSE(bed.Harness.Find("**/ProbeDialog").Exists());
}

TEST_F(DialogLayersTest, TheOpenAndCloseSoundsFollowTheHooks) {
  std::vector<std::string> heard;
  auto parameters = ProbeDialog::Params(log, "A");
  // Each hook notes how many sounds had started when it ran: 0 at OnShown and 1 at OnClosed, so
  // each sound is played after its hook.
  parameters->OnShown = [&] { heard.push_back("OnShown after " + std::to_string(Played(bed.Harness).size())); };
  parameters->OnClosed = [&] { heard.push_back("OnClosed after " + std::to_string(Played(bed.Harness).size())); };
  bed.UI.ShowDialog(parameters);
  EXPECT_EQ(Played(bed.Harness), std::vector<std::string>{"PopupOpenWhoosh"});
  Close(0);
  EXPECT_EQ(Played(bed.Harness), (std::vector<std::string>{"PopupOpenWhoosh", "PopupClose"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"OnShown after 0", "OnClosed after 1"}));
}

TEST_F(DialogLayersTest, ADialogWithoutSoundsIsStillCountedAndAnnounced) {
  PopupWatcher watcher{&bed.Harness};
  bed.ViewEvents.Subscribe(game::ViewEvent::kPopupOpened, ViewEventCallback(&watcher, &PopupWatcher::OnPopupOpened));
  auto parameters = ProbeDialog::Params(log, "A");
  parameters->PlayOpenSound = false;
  parameters->PlayCloseSound = false;
  bed.UI.ShowDialog(parameters);
  bed.Harness.Frame();
  Close(0);
  EXPECT_TRUE(Played(bed.Harness).empty());
  EXPECT_EQ(watcher.events.size(), 1U);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("popup_"); }),
            2);
}

TEST_F(DialogLayersTest, ADialogDestroyedWithoutCloseCountsNothingAndReleasesNothing) {
  Open("A");
  Open("Q", 0);
  Destroy(0);
  EXPECT_EQ(Layers(), "0:-");
  EXPECT_EQ(bed.UI.QueuedCount(0), 1U);
  EXPECT_EQ(log.back(), "Show A");
}

TEST_F(DialogLayersTest, TheBackKeyReachesOnlyTheTopDialog) {
  Open("A");
  Open("B");
  bed.UI.OnEscapePressed();
  bed.Harness.Frame();
  EXPECT_EQ(Layers(), "1:- 0:A");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Escape A"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Escape B"), 1);
}

TEST_F(DialogLayersTest, TheBackKeyIsIgnoredWhileATutorialScriptRuns) {
  FakeUXScriptManager scripts;
  scripts.active = true;
  ServiceLocator::SetUXScripts(&scripts);
  auto& scene = Engine::Node::Create("FakeScene").AddComponent<FakeScene>();
  bed.UI.SetActiveScene(&scene);
  Open("A");
  bed.UI.OnEscapePressed();
  bed.UI.SetActiveScene(nullptr);
  Close(0);
  bed.UI.OnEscapePressed();  // no dialog, no scene: the quit prompt would open
  bed.Harness.Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Escape A"), 0);
  EXPECT_EQ(scene.escapes, 0);
  EXPECT_FALSE(bed.Harness.Find("**/ConfirmDialog").Exists());
  scripts.active = false;
  // scripts is a local object, so the locator must let go of it before the test returns. The
  // checks above are EXPECTs, which do not return early, so this runs even when one fails.
  ServiceLocator::SetUXScripts(nullptr);
}

TEST_F(DialogLayersTest, TheBackKeyIsIgnoredWhileTheBusyOverlayShows) {
  Open("A");
  const Engine::Task<bool> shown = LoadingScreen::Display("Checking", 0, 0, LoadingScreen::DefaultAsset);
  bed.Harness.Advance(0.5);
  ASSERT_NE(LoadingScreen::Instance(), nullptr);
  bed.UI.OnEscapePressed();
  bed.Harness.Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Escape A"), 0) << "the dialog under the overlay stays";
  LoadingScreen::HideImmediate();
  // The same key works once the overlay is gone, which shows that the overlay was what held it
  // back.
  bed.UI.OnEscapePressed();
  bed.Harness.Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Escape A"), 1);
}

TEST_F(DialogLayersTest, WithoutADialogTheBackKeyGoesToTheActiveScene) {
  auto& scene = Engine::Node::Create("FakeScene").AddComponent<FakeScene>();
  bed.UI.SetActiveScene(&scene);
  bed.UI.OnEscapePressed();
  bed.Harness.Frame();
  EXPECT_EQ(scene.escapes, 1);
  EXPECT_FALSE(bed.Harness.Find("**/ConfirmDialog").Exists());
  bed.UI.SetActiveScene(nullptr);
}

TEST(DialogLayersTableTest, WithoutADialogOrSceneTheBackKeyOpensTheQuitPrompt) {
  struct Case {
    const char* name;
    const char* answer;  // the button tapped, or "back" for a second back key
    bool quits;
  };
  // Confirm comes first and requests a quit, so the later rows also need that request to be gone
  // in a new bed.
  for (const Case& c : {Case{"confirm", "RedButton", true}, Case{"cancel", "CancelButton", false},
                        Case{"second back key", "back", false}}) {
    SCOPED_TRACE(c.name);
    UiTestBed fresh;
    fresh.UI.OnEscapePressed();
    fresh.Harness.Frame();
    ASSERT_TRUE(fresh.Harness.Find("UI/SystemCanvas/ConfirmDialog").Exists());
    EXPECT_EQ(fresh.Harness.Find("UI/SystemCanvas/ConfirmDialog/Panel/Header").Text(), "quit_prompt_header");
    EXPECT_FALSE(fresh.Harness.Find("UI/SystemCanvas/ConfirmDialog/Panel/GreenButton").Visible());
    if (std::string(c.answer) == "back") {
      // The second back key goes to the prompt, now the open dialog, and cancels it instead of
      // opening another.
      fresh.UI.OnEscapePressed();
    } else {
      EXPECT_TRUE(fresh.Harness.Tap(std::string("UI/SystemCanvas/ConfirmDialog/Panel/") + c.answer));
    }
    fresh.Harness.Frame();
    EXPECT_FALSE(fresh.Harness.Find("**/ConfirmDialog").Exists());
    EXPECT_EQ(Engine::App::IsQuitRequested(), c.quits);
  }
}

}  // namespace
}  // namespace Vevidu::Game
