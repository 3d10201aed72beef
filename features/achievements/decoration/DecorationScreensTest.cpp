// The decoration world played on its tab, headless: our sample worlds and
// tasks over the task manager, the world view's object and marker changes,
// the world's completion and the gallery.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/testing/FakeLocalizer.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/fx/GrayscaleEffect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/decoration/DecorateTutorialDialog.h"
#include "features/achievements/decoration/DecorationCompletedDialog.h"
#include "features/achievements/decoration/DecorationGalleryDialog.h"
#include "features/achievements/decoration/DecorationHudButton.h"
#include "features/achievements/decoration/DecorationTabContent.h"
#include "features/achievements/decoration/DecorationTemplates.h"
#include "features/achievements/decoration/TaskListView.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/achievements/decoration/TaskWorldController.h"
#include "features/achievements/decoration/TaskWorldMarkerObject.h"
#include "features/achievements/decoration/TaskWorldView.h"
#include "features/lobby/TabButton.h"
#include "features/shop/ShopRewardTemplates.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/UiTemplates.h"
#include "ui/core/UIManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/Tooltip.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Meadow = 9601;  // a third world: two tasks
constexpr std::int32_t Desert = 9602;  // a fourth world without tasks
constexpr std::int32_t MeadowFirst = 9611;
// Requires the first Meadow task, so the two form a chain.
constexpr std::int32_t MeadowSecond = 9612;

// The directory lies under the working directory and is created on demand, so a first run needs no
// preparation.
std::filesystem::path Screens() {
  auto directory = std::filesystem::current_path() / "screens" / "decoration";
  std::filesystem::create_directories(directory);
  return directory;
}

// The same path goes into the resource's content and into the template registry, so the icon found
// through the content is the one registered below.
std::string IconPath(std::int32_t resource) { return "Tests/Icons/Resource" + std::to_string(resource); }

// The sample content's decoration: its worlds, tasks and sequence, the coins
// and the decoration currency; with `fourWorlds` two small test worlds follow.
TestContentPack Pack(bool fourWorlds, std::map<std::string, std::int32_t>& ids) {
  TestContentPack pack;
  TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  auto& manager = sample.Manager();
  // Copies a template whole, with its id, name, tags and components, and notes the id under the
  // name. That is how tests can refer to sample tasks by name.
  const auto copy = [&](const game::EntityTemplate* et) {
    std::vector<game::EntityTag> tags;
    for (const int tag : et->tags()) tags.push_back(static_cast<game::EntityTag>(tag));
    const std::string name = manager.GetEntityTemplateName(et);
    ids[name] = et->entity_template_id();
    *pack.Add(et->entity_template_id(), name, tags).mutable_components() = et->components();
  };
  for (const auto tag : {game::Task, game::TaskWorld}) {
    for (const auto* et : manager.GetEntityTemplatesByTag(tag, false)) copy(et);
  }
  // The resources are made here rather than copied, with an icon path that the fixture can
  // register.
  for (const std::int32_t id : {KnownETs::ResourceDecorate, KnownETs::Coins}) {
    auto& et = pack.Add(id, "e_resource_" + std::to_string(id), {game::Resource});
    auto& resource = *et.mutable_components()->mutable_resource();
    resource.set_storage(game::WalletStorageLocation);
    resource.set_max_value(100000);
    et.mutable_components()->mutable_asset()->mutable_icon()->set_path(IconPath(id));
  }
  // A feature without requirements counts as unlocked; the button test adds a requirement later to
  // lock it.
  pack.Add(KnownETs::FeatureDecoration, "e_FeatureDecoration").mutable_components()->mutable_feature();
  auto& tuning =
      *pack.Add(KnownETs::GlobalTuningEtid, "e_GlobalTuningEtid").mutable_components()->mutable_global_tuning();
  *tuning.mutable_decoration_world_sequence() = manager.GetEntityTemplateById(KnownETs::GlobalTuningEtid)
                                                    ->components()
                                                    .global_tuning()
                                                    .decoration_world_sequence();
  if (!fourWorlds) return pack;
  // These entries go after the sample's own, so Meadow becomes the third world and Desert the
  // fourth.
  for (const std::int32_t world : {Meadow, Desert}) {
    auto& entry = *tuning.add_decoration_world_sequence();
    entry.set_task_world_etid(world);
    entry.mutable_completed_gallery_image()->set_path("Decoration/Gallery/Test" + std::to_string(world));
  }
  // A minimal world with one object, which the first task's marker adds.
  auto& meadow = *pack.Add(Meadow, "e_TaskWorldMeadow", {game::TaskWorld}).mutable_components()->mutable_task_world();
  meadow.set_prefab("Decoration/Worlds/Meadow");
  meadow.set_task_group_id("decor_meadow");
  auto& flower = *meadow.add_task_object_params();
  flower.set_id(1);
  flower.set_prefab("Decoration/Objects/Flowers");
  auto& marker = *meadow.add_task_marker_params();
  marker.set_task_etid(MeadowFirst);
  marker.add_add_objects()->set_id(1);
  // No task belongs to this group, so the gallery shows the world with a progress of 0/0.
  auto& desert = *pack.Add(Desert, "e_TaskWorldDesert", {game::TaskWorld}).mutable_components()->mutable_task_world();
  desert.set_prefab("Decoration/Worlds/Desert");
  desert.set_task_group_id("decor_desert");
  for (const std::int32_t id : {MeadowFirst, MeadowSecond}) {
    auto& task = *pack.Add(id, "e_TaskMeadow" + std::to_string(id), {game::Task}).mutable_components()->mutable_task();
    task.set_group_id("decor_meadow");
    // Only the first task is open at the start; the second follows once it is done.
    if (id == MeadowSecond) task.add_required_completed_tasks(MeadowFirst);
  }
  return pack;
}

// Runs the decoration tab over a real command pipeline and a headless screen. A test prepares the
// record, opens the tab and then moves time on by frames; nothing on the screen advances between
// those calls.
class DecorationScreensTest : public ::testing::Test {
 protected:
  // Tests use the sample worlds alone unless a derived fixture asks for four.
  explicit DecorationScreensTest(bool fourWorlds = false) : ui(Engine::HarnessConfig{}), bed(Pack(fourWorlds, ids)) {
    Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
    AchievementCommands::Register(bed.Registry);
    RegisterUiTemplates();
    RegisterShopRewardTemplates();
    RegisterDecorationTemplates();
    RegisterTaskWorldTemplates(bed.Player());
    // Each icon is registered as a plain coloured panel, so the screens do not need the real
    // images. The wallet then starts with 1000 of the decoration currency, from which the cost of
    // the first task, 30, leaves the 970 checked below.
    for (const std::int32_t id : {KnownETs::ResourceDecorate, KnownETs::Coins}) {
      const Engine::Color color =
          id == KnownETs::Coins ? Engine::Color(0.95F, 0.75F, 0.2F) : Engine::Color(0.5F, 0.3F, 0.8F);
      Engine::TemplateRegistry::Main().Register(
          IconPath(id), [color](Engine::NodeBuilder& root) { root.Stretch().Panel(color, 40); });
    }
    (*bed.Record().mutable_wallet())[KnownETs::ResourceDecorate] = 1000;
    (*bed.Record().mutable_flags())[DecorationTabContent::TutorialFlag] = 1;
  }

  // An unknown name throws, so a renamed sample task shows up at once instead of as id 0.
  std::int32_t Id(const std::string& name) { return ids.at(name); }

  // One frame of the game: the harness, then the command pipeline.
  void Frame() {
    ui.Harness.Frame();
    bed.Manager().Update();
    bed.Manager().WaitForSaves();
  }
  // Runs at 60 frames a second, so 0.5 seconds takes about 30 frames.
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
  }
  // Gives up after the given number of frames, 600 by default or ten seconds of play, and returns
  // whether the task finished. Callers assert on the result, so a stuck task fails the test
  // instead of hanging it.
  template <class T>
  bool FrameUntil(const Engine::Task<T>& task, int frames = 600) {
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
    return task.IsCompleted();
  }

  // The tab in the scene canvas, initialised with a button of its own and shown.
  DecorationTabContent& OpenTab() {
    // A new task manager for each opening, set up before the tab because the tab works through it.
    tasks.emplace();
    tasks->Init();
    Engine::Node& host = *ui.Bindings.UI.SceneCanvas;
    auto templ = Engine::Assets::Main().LoadTemplate("UI/HomeTabs/DecorationTab", false);
    // The tab is a clone under the scene canvas, so destroying it leaves the template ready for
    // another opening.
    Engine::Node& node = Engine::Node::Clone(*templ, &host);
    Engine::Node& buttonNode = Engine::Node::Create("DecorationTabButton", &host);
    auto& button = buttonNode.AddComponent<TabButton>();
    tab = *node.GetComponent<DecorationTabContent>();
    button.Contents = *tab;
    tab->Init(button);
    tab->Display();
    // Gives the world and its markers time to be built before the test looks at them.
    Frames(0.2);
    return *tab;
  }
  // Valid only after OpenTab, and it follows the tab to whichever world it shows now.
  TaskWorldController& World() { return *tab->worldView->Controller(); }
  // Ids come in the order in which the controller's container yields them, and the tests compare
  // whole lists, so that order is part of what they expect.
  std::vector<std::int32_t> ObjectIds() {
    std::vector<std::int32_t> shown;
    for (const auto& [id, object] : World().Objects()) shown.push_back(id);
    return shown;
  }
  std::vector<std::int32_t> MarkerIds() {
    std::vector<std::int32_t> shown;
    for (const auto& [id, marker] : World().Markers()) shown.push_back(id);
    return shown;
  }
  // Returns -1 for an object that is missing or not loaded. Comparisons such as "above 0" or
  // "equal to 1" are then false for it, and callers need no separate check.
  float Alpha(std::int32_t objectId) {
    const auto& objects = World().Objects();
    const auto found = objects.find(objectId);
    return found != objects.end() && found->second ? found->second->content->alpha : -1;
  }
  // Takes one picture per phone size. The harness stays at the last size afterwards, so the taps
  // that follow happen there.
  void ShootAllSizes(const std::string& name) {
    for (const ScreenSize& size : kPhoneSizes) {
      ui.Harness.SetScreenSize(size.width, size.height);
      // A few frames let the layout settle at the new size.
      Frames(0.05);
      EXPECT_TRUE(ui.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png")));
    }
  }

  // Must be declared before the bed. Members are initialised in declaration order, and building
  // the bed's content fills this map.
  std::map<std::string, std::int32_t> ids;
  // The screens' captions as the General sheet ships them.
  Common::FakeLocalizer localizer;
  UiTestBed ui;
  PlayerTestBed bed;
  // Empty until a test creates it. Declared after the bed, so it is destroyed first.
  std::optional<TaskManager> tasks;
  Engine::Ref<DecorationTabContent> tab;
};

using Ids = std::vector<std::int32_t>;

TEST_F(DecorationScreensTest, AWorldIsBuiltFromItsBaseObjectsAndOneMarkerPerActiveTask) {
  OpenTab();
  EXPECT_EQ(tab->WorldEtid(), Id("e_TaskWorldGarden"));
  // Only the rubble stands before any task; the two chains' first tasks are active.
  EXPECT_EQ(ObjectIds(), (Ids{1}));
  EXPECT_EQ(MarkerIds(), (Ids{Id("e_TaskGardenFountain"), Id("e_TaskGardenBench")}));
  ASSERT_EQ(tab->taskListView->Rows().size(), 2u);
  // Read from the first row: the cost of the fountain task as the player sees it.
  EXPECT_EQ(ui.Harness.Find("**/Task0/Cost/CostLabel").Text(), "30");
  ShootAllSizes("decoration_tab");
}

// The task rows as the screen checks see them, with the tasks affordable and with them short of the currency: a
// locked task's cost shows under its shade and takes no tap, so nothing stands over a control.
TEST_F(DecorationScreensTest, TheTaskRowsPassTheScreenChecksActiveAndLockedAtEachSize) {
  // Adds one small size to the usual phone sizes, since a narrow screen is where controls are most
  // likely to overlap or shrink.
  std::vector<ScreenSize> sizes = {{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const std::int32_t currency : {1000, 0}) {
    (*bed.Record().mutable_wallet())[KnownETs::ResourceDecorate] = currency;
    OpenTab();
    ASSERT_EQ(tab->taskListView->Rows().size(), 2u);
    for (const ScreenSize& size : sizes) {
      ui.Harness.SetScreenSize(size.width, size.height);
      Frames(0.05);
      for (const auto check : {Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::TouchTarget})
        EXPECT_THAT(ScreenFindings(ui.Harness, check), ::testing::IsEmpty())
            << (currency > 0 ? "active" : "locked") << " at " << size.Name();
    }
    // The tab is removed and a frame run, so the second pass finds only its own rows on the
    // screen.
    Engine::Object::Destroy(&tab->GetNode());
    Frame();
  }
}

TEST_F(DecorationScreensTest, ACompletionPlaysItsObjectsWithTheirDelaysBeforeTheNewMarkersAppear) {
  OpenTab();
  const std::int32_t fountain = Id("e_TaskGardenFountain");
  const std::int32_t hedge = Id("e_TaskGardenHedge");
  // The fountain task removes the rubble (1) and adds the fountain (2, after
  // 0.5 s) and a flowerbed (6, at once); then the hedge's marker appears.
  ASSERT_TRUE(ui.Harness.Tap("**/Task0/Cost"));
  // The command runs in the pipeline after the tap, so the completion needs a few frames to reach
  // the record.
  for (int i = 0; i < 5 && !tasks->IsTaskComplete(fountain); ++i) Frame();
  ASSERT_TRUE(tasks->IsTaskComplete(fountain));
  // While the completion plays, the list takes no further completions; the flag is checked again
  // at the end.
  EXPECT_TRUE(tab->taskListView->DisableCompletingTasks);
  // Each holds the first frame in which its event was seen and stays empty if it never happened.
  std::optional<int> rubbleGone, flowerbedStarts, fountainStarts, fountainShown, hedgeMarker;
  // Ends with the completion or after 600 frames, and the assertion below tells the two apart.
  for (int frame = 0; frame < 600 && !tab->LastCompletion().IsCompleted(); ++frame) {
    Frame();
    if (!rubbleGone && !World().Objects().contains(1)) rubbleGone = frame;
    if (!flowerbedStarts && Alpha(6) > 0) flowerbedStarts = frame;
    if (!fountainStarts && Alpha(2) > 0) fountainStarts = frame;
    if (!fountainShown && Alpha(2) == 1.0f) fountainShown = frame;
    if (!hedgeMarker && World().Markers().contains(hedge)) hedgeMarker = frame;
  }
  ASSERT_TRUE(tab->LastCompletion().IsCompleted());
  ASSERT_TRUE(rubbleGone && flowerbedStarts && fountainStarts && fountainShown && hedgeMarker);
  // The removal ends no later than the first addition begins to show.
  EXPECT_LE(*rubbleGone, *flowerbedStarts);
  // Both additions start together; the fountain waits its half second (30 frames).
  EXPECT_GE(*fountainStarts - *flowerbedStarts, 29);
  // The delay is 30 frames; the bounds of 29 and 33 leave room for the frame in which each fade
  // first becomes visible.
  EXPECT_LE(*fountainStarts - *flowerbedStarts, 33);
  // The new marker comes once the last addition has ended, not before.
  EXPECT_GE(*hedgeMarker, *fountainShown);
  // The fountain's marker is gone and the hedge, the next task of the same chain, has taken its
  // place.
  EXPECT_EQ(MarkerIds(), (Ids{hedge, Id("e_TaskGardenBench")}));
  EXPECT_FALSE(tab->taskListView->DisableCompletingTasks);
  EXPECT_EQ(bed.Record().wallet().at(KnownETs::ResourceDecorate), 970);

  // A reload builds the same world from the record.
  const Ids objects = ObjectIds();
  const Ids markers = MarkerIds();
  // Sets up the same world again. Nothing played on the screen carries over, so equal lists mean
  // the record alone is enough to rebuild it.
  ASSERT_TRUE(FrameUntil(tab->worldView->Setup(tab->WorldEtid())));
  Frames(0.1);
  EXPECT_EQ(ObjectIds(), objects);
  EXPECT_EQ(MarkerIds(), markers);
}

TEST_F(DecorationScreensTest, TheLastTaskCompletesTheWorldOnceAndTheNextWorldFadesIn) {
  // Three of the garden's four tasks are done in advance, so a single tap finishes the world.
  for (const char* name : {"e_TaskGardenFountain", "e_TaskGardenHedge", "e_TaskGardenBench"}) {
    bed.Record().add_completed_tasks(Id(name));
  }
  OpenTab();
  // Read before the tap, since both rewards are paid in coins and would otherwise be part of the
  // starting amount.
  const std::int32_t coinsBefore = bed.Player().GetCoins();
  ASSERT_TRUE(ui.Harness.Tap("**/Task1/Cost"));
  for (int i = 0; i < 600 && UIManager::Installed()->CurrentlyDisplayedDialog(0) == nullptr; ++i) Frame();
  ASSERT_NE(UIManager::Installed()->CurrentlyDisplayedDialog(0), nullptr);
  // The world is recorded while the dialog is still open, so leaving at this point does not lose
  // it.
  EXPECT_EQ(bed.Record().completed_decoration_worlds_size(), 1);
  // The task pays 20 coins and the world 150, so the player has 170 more in all.
  EXPECT_EQ(bed.Player().GetCoins(), coinsBefore + 20 + 150);  // the task, then the world
  EXPECT_TRUE(ui.Harness.Find("**/DecorationCompletedDialog/Panel/Rewards").Visible());
  ShootAllSizes("decoration_completed");
  // Closing the dialog completes its promise, and the waiting completion then goes on to the next
  // world.
  ASSERT_TRUE(ui.Harness.Tap("**/CollectButton"));
  ASSERT_TRUE(FrameUntil(tab->LastCompletion()));
  EXPECT_EQ(tab->WorldEtid(), Id("e_TaskWorldHarbor"));
  // The overlay is transparent again, so the new world is not left covered.
  EXPECT_EQ(tab->transitionOverlay->alpha, 0.0f);
  Frames(0.2);
  EXPECT_EQ(MarkerIds(), (Ids{Id("e_TaskHarborPier"), Id("e_TaskHarborCrane")}));
  // Counted again after the change of world, to show that moving on adds no second entry.
  EXPECT_EQ(bed.Record().completed_decoration_worlds_size(), 1);
}

// The lobby (or a restart) takes the tab while its completion waits; what it
// waited on then ends with nobody to resume.
TEST_F(DecorationScreensTest, ATabThatGoesDuringACompletionIsLeftAloneByItsWaits) {
  // Two places where a completion can be waiting when the tab disappears: on the playing objects
  // or on the dialog.
  struct Case {
    const char* name;
    bool lastTask;  // the world's last task: the completed dialog is the wait
  };
  for (const Case& c : {Case{"while the objects play", false}, Case{"while the completed dialog shows", true}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one record, and the first completes a task, so the lists are emptied before
    // each case.
    bed.Record().clear_completed_tasks();
    bed.Record().clear_completed_decoration_worlds();
    if (c.lastTask) {
      for (const char* name : {"e_TaskGardenFountain", "e_TaskGardenHedge", "e_TaskGardenBench"}) {
        bed.Record().add_completed_tasks(Id(name));
      }
    }
    OpenTab();
    ASSERT_TRUE(ui.Harness.Tap(c.lastTask ? "**/Task1/Cost" : "**/Task0/Cost"));
    if (c.lastTask) {
      for (int i = 0; i < 600 && UIManager::Installed()->CurrentlyDisplayedDialog(0) == nullptr; ++i) Frame();
      ASSERT_NE(UIManager::Installed()->CurrentlyDisplayedDialog(0), nullptr);
    } else {
      // A tenth of a second is well inside the fountain's half-second delay, so the completion is
      // certain to be still waiting.
      Frames(0.1);
    }
    // Kept as a copy, because the tab that hands it out is destroyed two lines further on.
    const Engine::Task<void> completion = tab->LastCompletion();
    ASSERT_FALSE(completion.IsCompleted());
    // Destroyed at once rather than at the end of a frame, so that everything after this line runs
    // without the tab.
    Engine::Object::DestroyImmediate(&tab->GetNode());
    // The dialog does not belong to the tab and is still open. Its button ends the wait after the
    // waiting side has gone.
    if (c.lastTask) ASSERT_TRUE(ui.Harness.Tap("**/CollectButton"));
    // Long enough for whatever was still playing to run out.
    Frames(3);
    EXPECT_TRUE(completion.IsCompleted()) << "an awaiter of the completion hears it ended";
    // The last task's world was recorded before the dialog opened, so it counts even though the
    // tab is gone. One task alone does not finish a world.
    EXPECT_EQ(bed.Record().completed_decoration_worlds_size(), c.lastTask ? 1 : 0);
    Frames(0.2);
  }
}

TEST_F(DecorationScreensTest, TheFinishedPreviewAppliesEachChainsLastTaskAndGreysEveryObject) {
  OpenTab();
  // Uses the finished form of the preview, which does not read the player's progress: no task has
  // been completed here.
  ASSERT_TRUE(FrameUntil(tab->worldView->SetupPreview(tab->WorldEtid(), true)));
  Frames(0.1);
  // The hedge (3) and the lamp (5) of the chains' last tasks; the rubble stays,
  // as only the first task removes it.
  EXPECT_EQ(ObjectIds(), (Ids{1, 3, 5}));
  // A preview is only for looking at, so it offers no tasks.
  EXPECT_TRUE(MarkerIds().empty());
  for (const auto& [id, object] : World().Objects()) {
    EXPECT_TRUE(object->grayscaleEffect->Enabled()) << id;
  }
}

TEST_F(DecorationScreensTest, TheButtonOpensTheTempleOrExplainsTheLock) {
  OpenTab();
  auto templ = Engine::Assets::Main().LoadTemplate("UI/FeatureBar/DecorationHudButton", false);
  Engine::Node& node = Engine::Node::Clone(*templ, ui.Bindings.UI.HUDCanvas);
  auto* button = node.GetComponent<DecorationHudButton>();
  ASSERT_NE(button, nullptr);
  // Unlocked: the temple screen is asked for (no scene here to show it), no tooltip.
  button->OnClick();
  Frames(0.1);
  EXPECT_FALSE(button->Tooltip->IsShowing());
  // Changes the loaded template in place to add an unlock rule: the flag decoration_open must be
  // at least 1. The player has no such flag, so the same button now finds the feature locked.
  auto& feature = const_cast<game::EntityTemplate&>(*bed.Player().GetEntityTemplateById(KnownETs::FeatureDecoration));
  *feature.mutable_components()->mutable_feature()->mutable_requirements()->add_unlock() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "decoration_open");
  button->OnClick();
  Frames(0.1);
  // The button was not rebuilt in between, which shows that it asks for the lock at each tap.
  EXPECT_TRUE(button->Tooltip->IsShowing());
}

// The same fixture with the two extra worlds, so that the gallery has a world in every state.
class DecorationGalleryTest : public DecorationScreensTest {
 protected:
  DecorationGalleryTest() : DecorationScreensTest(true) {}
};

TEST_F(DecorationGalleryTest, TheGalleryShowsEachWorldsStateAndProgress) {
  for (const auto& [name, id] : ids) {
    // Matches names that begin with the prefix, which are the garden's tasks; the world itself is
    // named e_TaskWorldGarden and does not match.
    if (name.rfind("e_TaskGarden", 0) == 0) bed.Record().add_completed_tasks(id);
  }
  // One harbor task is left open on purpose. The world is in the completed list below, so it shows
  // as completed at 3/4: the state comes from that list and not from the count.
  for (const char* name : {"e_TaskHarborPier", "e_TaskHarborBoat", "e_TaskHarborCrane"}) {
    bed.Record().add_completed_tasks(Id(name));
  }
  bed.Record().add_completed_tasks(MeadowFirst);
  bed.Record().add_completed_decoration_worlds(Id("e_TaskWorldGarden"));
  bed.Record().add_completed_decoration_worlds(Id("e_TaskWorldHarbor"));
  OpenTab();
  // The garden and the harbor are completed, so the tab opens on the next world in the sequence.
  EXPECT_EQ(tab->WorldEtid(), Meadow);
  ASSERT_TRUE(ui.Harness.Tap("**/GalleryButton"));
  Frames(0.3);
  // In the order of the sequence: garden, harbor, Meadow with one of its two tasks done, and
  // Desert without tasks.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Completed", "4/4"}, {"Completed", "3/4"}, {"Active", "1/2"}, {"Locked", "0/0"}};
  const std::string list = "**/DecorationGalleryDialog/Panel/Worlds/";
  std::vector<std::string> states;
  std::vector<std::string> labels;
  // The trailing slash is cut off to find the list node itself; its children are the rows.
  for (Engine::Node* child : ui.Harness.Find(list.substr(0, list.size() - 1)).One().Children()) {
    // Inactive children, such as a hidden row template, are not part of what the player sees.
    if (!child->ActiveSelf()) continue;
    for (const char* state : {"Active", "Completed", "Locked"}) {
      // Each visible state is collected, so a row showing two of them or none changes the count
      // and fails the size check.
      if (child->Find(state)->ActiveSelf()) states.push_back(state);
    }
    labels.push_back(child->Find("Progress/Label")->GetComponent<TextLabel>()->Text());
  }
  ASSERT_EQ(states.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(states[i], expected[i].first);
    EXPECT_EQ(labels[i], expected[i].second);
  }
  ShootAllSizes("decoration_gallery");
  // Each world's count reads on its bar, filled or not.
  std::vector<std::string> counts;
  // Only findings on the progress bars are kept; contrast elsewhere in the dialog is not judged
  // here.
  for (const std::string& line : ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Contrast))
    if (line.find("/Progress/") != std::string::npos) counts.push_back(line);
  EXPECT_THAT(counts, ::testing::IsEmpty());
}

// The decoration dialogs as the dialog registry opens every dialog: each
// registered path at each phone size, without an error and with every
// button on the screen.
TEST_F(DecorationScreensTest, EveryDecorationDialogOpensHeadlessAtEachPhoneSize) {
  // No tab is opened in this test, so the task manager that the gallery's worlds rely on is
  // created by hand.
  tasks.emplace();
  tasks->Init();
  std::vector<std::string> paths;
  // The short prefix takes in both the DecorateTutorial and the Decoration dialogs.
  for (const std::string& path : Engine::TemplateRegistry::Main().Paths("UI/Dialogs/Decora")) paths.push_back(path);
  // A new dialog under this prefix has to be added to the count, and to the choice below if it
  // needs parameters of its own.
  EXPECT_EQ(paths.size(), 3u);
  for (const std::string& path : paths) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(path + " at " + size.Name());
      ui.Harness.SetScreenSize(size.width, size.height);
      // A new sink for every opening, so an error is reported against the dialog and size that
      // caused it.
      Engine::TestLogSink logs;
      std::shared_ptr<BaseDialogParams> parameters;
      // The completed dialog builds rows only from its own parameter type and shows none for the
      // base type, so it gets real rewards here.
      if (path == DecorationCompletedDialog::AssetPath) {
        auto completed = std::make_shared<DecorationCompletedDialog::Params>();
        completed->rewards = {TestResources::ResourceGrant(KnownETs::Coins, 150),
                              TestResources::ResourceGrant(KnownETs::ResourceDecorate, 40)};
        parameters = completed;
      } else if (path == DecorationGalleryDialog::AssetPath) {
        parameters = std::make_shared<DecorationGalleryDialog::Params>();
      } else {
        parameters = std::make_shared<BaseDialogParams>();
        // The base type knows no asset, so the path is set by hand; the other two fill it in when
        // constructed.
        parameters->AssetName = path;
      }
      ui.UI.ShowDialog(parameters);
      Frames(0.1);
      BaseDialog* dialog = ui.UI.CurrentlyDisplayedDialog(0);
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      for (Engine::Button* button : dialog->GetNode().GetComponentsInChildren<Engine::Button>()) {
        const Engine::Rect rect = ui.Harness.Find(button->GetNode().Path()).ScreenRect();
        // Half a pixel of tolerance on each side keeps rounding in the layout from failing a
        // button that sits exactly on the edge.
        EXPECT_TRUE(rect.x >= -0.5F && rect.y >= -0.5F && rect.x + rect.width <= size.width + 0.5F &&
                    rect.y + rect.height <= size.height + 0.5F)
            << button->GetNode().Name();
      }
      // The part of the path after the last slash, used as the name of the picture.
      const std::string name = path.substr(path.rfind('/') + 1);
      EXPECT_TRUE(ui.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png")));
      // Closed before the next size, so that the dialog looked up there is the new one.
      dialog->Close();
      Frames(0.1);
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
