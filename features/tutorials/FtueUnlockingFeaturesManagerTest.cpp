/*
 * Checks when a feature-unlocked dialog is shown, which one it is, and what showing, skipping or
 * closing it leaves behind. Three of the tests build a FeaturePromptWorld, which turns two
 * FeatureSpecs into content and seeds the player's seen counts. They ask the manager for a dialog,
 * let the bed settle so that the queued dialog reaches the scene tree, and then look at the tree
 * and the counts. The install-date and lobby tests work on a bare bed instead, because they need a
 * release timestamp or registered screens.
 */
#include "features/tutorials/FtueUnlockingFeaturesManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/tutorials/FeatureUnlockedDialog.h"
#include "features/tutorials/testing/TutorialTestBed.h"
#include "player/Player.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/player/FtueUnlockingFeaturesState.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/scenes/MainScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Bed = TutorialTestBed;

constexpr std::int32_t First = 161260;
constexpr std::int32_t Second = 161261;
constexpr const char* LeaguesDialog = "UI/Dialogs/FeatureUnlocked/Leagues";
constexpr const char* JourneyDialog = "UI/Dialogs/FeatureUnlocked/DuelJourney";

// None leaves the requirement list empty, which is a case of its own: an empty visible list lets
// the prompt through, while an empty skip list does not skip it.
enum class Reqs { None, Pass, Fail };

struct Prompt {
  Reqs visible = Reqs::None;
  Reqs skip = Reqs::None;
  // An empty path leaves the dialog asset unset in AddFeature, which makes a prompt the manager
  // has to pass over.
  std::string path = LeaguesDialog;
};

// The default spec is unlocked but has no prompts, so a case that gives {} for a feature gets one
// that exists in the content and is never due.
struct FeatureSpec {
  bool unlocked = true;
  std::vector<Prompt> prompts;
  // Not part of the content: AddFeature ignores it, and FeaturePromptWorld writes it into the
  // player's record.
  std::int32_t seen = 0;
};

game::Requirement Requirement(bool passes) {
  game::Requirement requirement;
  requirement.set_requirement_type(passes ? game::TrueRequirement : game::Unachieveable);
  return requirement;
}

// Returns the component inside the pack so that a caller can set further fields, as the
// install-date test does with the release timestamp before it hands the pack to its bed.
game::FeatureComponent& AddFeature(TestContentPack& pack, std::int32_t id, const FeatureSpec& spec) {
  game::FeatureComponent& feature =
      *pack.Add(id, "e_feature_" + std::to_string(id), {game::Feature}).mutable_components()->mutable_feature();
  if (!spec.unlocked) *feature.mutable_requirements()->add_unlock() = Requirement(false);
  for (const Prompt& prompt : spec.prompts) {
    game::FeatureUnlockedPrompt& record = *feature.add_feature_unlocked_prompts();
    if (!prompt.path.empty()) record.mutable_dialog_asset()->set_path(prompt.path);
    if (prompt.visible != Reqs::None)
      *record.mutable_requirements()->add_visible() = Requirement(prompt.visible == Reqs::Pass);
    if (prompt.skip != Reqs::None) *record.mutable_requirements()->add_skip() = Requirement(prompt.skip == Reqs::Pass);
  }
  return feature;
}

// Never starts or completes a script; active is the one thing a test can turn, to make the manager
// see a running script.
class IdleScripts : public IUXScriptManager {
 public:
  bool IsScriptActive() const override { return active; }
  const game::EntityTemplate* ActiveScript() const override { return nullptr; }
  bool IsUXScriptComplete(const game::EntityTemplate& /*script*/) const override { return false; }
  bool LookForAndStartScripts(game::UxScriptContext /*context*/, std::int32_t /*contextParamInt*/,
                              const std::string& /*contextParamStr*/, std::int32_t /*contextParamInt2*/) override {
    return false;
  }
  bool active = false;
};

// Two features in content order over the tutorial bed, each as its case says.
class FeaturePromptWorld {
 public:
  // The bed is built from the finished pack before the body runs, so the content is in place when
  // the player's counts are written.
  FeaturePromptWorld(const FeatureSpec& first, const FeatureSpec& second) : bed(Pack(first, second)) {
    ServiceLocator::SetUXScripts(&scripts);
    for (const auto& [id, spec] : std::map<std::int32_t, FeatureSpec>{{First, first}, {Second, second}}) {
      auto& seen = *bed.Player.Player().Record().mutable_ftue_unlocking_features_state();
      // A count of zero gets no map entry, so those cases also cover a feature the player's record
      // does not mention.
      if (spec.seen > 0) (*seen.mutable_new_dialog_seen_count_by_feature_etid())[id] = spec.seen;
    }
  }
  // The locator was given the address of a member, so it is cleared here, before the members are
  // destroyed.
  ~FeaturePromptWorld() { ServiceLocator::SetUXScripts(nullptr); }
  FeaturePromptWorld(const FeaturePromptWorld&) = delete;
  FeaturePromptWorld& operator=(const FeaturePromptWorld&) = delete;

  static TestContentPack Pack(const FeatureSpec& first, const FeatureSpec& second) {
    TestContentPack pack = Bed::BasePack();
    AddFeature(pack, First, first);
    AddFeature(pack, Second, second);
    return pack;
  }
  std::int32_t Seen(std::int32_t id) {
    return game::GetFeatureDialogSeenCount(FtueUnlockingFeaturesManager::GetState(), id);
  }
  // Looks in the live scene tree, so a dialog that is only queued is not found until the bed has
  // settled. Null when there is none.
  FeatureUnlockedDialog* Shown() {
    auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<FeatureUnlockedDialog>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  std::string ShownPath() {
    FeatureUnlockedDialog* dialog = Shown();
    return dialog != nullptr ? dialog->BaseParameters()->AssetName : std::string();
  }
  // Zero means no dialog, matching the zero a ChainCase uses for nothing shown.
  std::int32_t ShownFeature() {
    FeatureUnlockedDialog* dialog = Shown();
    return dialog != nullptr ? dialog->FeatureUnlockedDialogParameters()->FeatureEtid : 0;
  }

  Bed bed;
  IdleScripts scripts;
  FtueUnlockingFeaturesManager manager;
};

struct ChainCase {
  const char* name;
  FeatureSpec first;
  FeatureSpec second;
  std::int32_t shownFeature;  // 0: nothing shown
  std::string shownPath;
  std::int32_t firstSeen;
  std::int32_t secondSeen;
};

// Being skipped and being invisible differ in the counts. With a passing skip list on the first
// feature, it goes from 0 to 1 without a dialog, and the second is shown and goes to 1 as well.
// With only a failing visible list, the first is passed by uncounted and stays at 0 while the
// second is shown.
TEST(FeatureUnlockedPromptTest, TheChainShowsTheFirstDueFeatureAndCountsWhatItPassedBy) {
  const Prompt plain;
  const Prompt journey{Reqs::None, Reqs::None, JourneyDialog};
  const std::vector<ChainCase> cases = {
      {"content order decides", {true, {plain}, 0}, {true, {journey}, 0}, First, LeaguesDialog, 1, 0},
      {"a passing skip list counts it seen and tries the next at once",
       {true, {{Reqs::None, Reqs::Pass, LeaguesDialog}}, 0},
       {true, {journey}, 0},
       Second,
       JourneyDialog,
       1,
       1},
      {"a failing skip list shows it",
       {true, {{Reqs::None, Reqs::Fail, LeaguesDialog}}, 0},
       {},
       First,
       LeaguesDialog,
       1,
       0},
      {"a failing visible list leaves the next prompt",
       {true, {{Reqs::Fail, Reqs::None, LeaguesDialog}, {Reqs::None, Reqs::None, JourneyDialog}}, 0},
       {},
       First,
       JourneyDialog,
       1,
       0},
      {"a passing visible list is taken first",
       {true, {{Reqs::Pass, Reqs::None, LeaguesDialog}, {Reqs::None, Reqs::None, JourneyDialog}}, 0},
       {},
       First,
       LeaguesDialog,
       1,
       0},
      {"no visible list passes",
       {true, {{Reqs::Fail, Reqs::None, LeaguesDialog}}, 0},
       {true, {journey}, 0},
       Second,
       JourneyDialog,
       0,
       1},
      {"seen once is never due again", {true, {plain}, 1}, {true, {journey}, 0}, Second, JourneyDialog, 1, 1},
      {"a locked feature waits", {false, {plain}, 0}, {true, {journey}, 0}, Second, JourneyDialog, 0, 1},
      {"no prompts, or a prompt without a dialog path",
       {true, {}, 0},
       {true, {{Reqs::None, Reqs::None, ""}}, 0},
       0,
       "",
       0,
       0},
      {"a skipped feature and nothing else",
       {true, {{Reqs::None, Reqs::Pass, LeaguesDialog}}, 0},
       {false, {}, 0},
       0,
       "",
       1,
       0},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new world, since the counts left by one would decide what is due in the
    // next.
    FeaturePromptWorld world(c.first, c.second);
    EXPECT_EQ(world.manager.TryShowFeatureUnlockedDialog(), c.shownFeature != 0);
    world.bed.Settle();
    EXPECT_EQ(world.ShownFeature(), c.shownFeature);
    EXPECT_EQ(world.ShownPath(), c.shownPath);
    EXPECT_EQ(world.Seen(First), c.firstSeen);
    EXPECT_EQ(world.Seen(Second), c.secondSeen);
  }
}

// A call refused for a running script or another dialog must leave no trace: were the feature
// counted as seen, the player would never get its dialog.
TEST(FeatureUnlockedPromptTest, RefusedWhileAScriptRunsOrADialogIsOpenOrQueued) {
  FeaturePromptWorld world({true, {Prompt{}}, 0}, {true, {Prompt{}}, 0});
  world.scripts.active = true;
  EXPECT_FALSE(world.manager.TryShowFeatureUnlockedDialog());
  world.bed.Settle();
  EXPECT_EQ(world.Shown(), nullptr);
  EXPECT_EQ(world.Seen(First), 0);

  world.scripts.active = false;
  ASSERT_TRUE(world.manager.TryShowFeatureUnlockedDialog());
  // Queued but not yet shown: the second is refused before the first shows.
  EXPECT_FALSE(world.manager.TryShowFeatureUnlockedDialog());
  world.bed.Settle();
  EXPECT_FALSE(world.manager.TryShowFeatureUnlockedDialog()) << "open";
  world.bed.Settle();
  EXPECT_EQ(world.Seen(Second), 0);
  EXPECT_EQ(world.bed.UI.Bindings.UI.Root->GetComponentsInChildren<FeatureUnlockedDialog>().size(), 1U);

  // Closing tells the bus once, however often it is closed; the next visit shows the second.
  int closedEvents = 0;
  struct Counter {
    int* count;
    void OnEvent(const game::ViewEvent& event) {
      if (event.has_new_feature_dialog_closed()) ++*count;
    }
  } counter{&closedEvents};
  ServiceLocator::ViewEvents()->OnAnyEvent().Add({&counter, &Counter::OnEvent});
  world.Shown()->Close();
  // This call looks the dialog up again, so it relies on the first Close leaving it in the tree
  // until the bed settles.
  world.Shown()->Close();
  world.bed.Settle();
  // The listener was added with the address of a local, so it is removed before counter goes out
  // of scope, naming the same object and method.
  ServiceLocator::ViewEvents()->OnAnyEvent().Remove({&counter, &Counter::OnEvent});
  EXPECT_EQ(closedEvents, 1);
  EXPECT_EQ(world.Shown(), nullptr);
  // The first feature now stands at 1 and is no longer due, so the same manager moves on to the
  // second.
  ASSERT_TRUE(world.manager.TryShowFeatureUnlockedDialog());
  world.bed.Settle();
  EXPECT_EQ(world.ShownFeature(), Second);
}

// The boundary belongs to NewState: an install at 1'700'000'000, the very second of the release,
// gives NewState, and one a second earlier, at 1'699'999'999, gives UnlockedState. A release of 0
// gives NewState too.
TEST(FeatureUnlockedPromptTest, NewOrUnlockedByInstallDateAgainstTheRelease) {
  struct Case {
    std::int64_t release;
    std::int64_t installed;
    const char* state;
  };
  for (const Case& c : {Case{0, 1'700'000'000, FeatureUnlockedDialog::NewState},
                        Case{1'700'000'000, 1'700'000'000, FeatureUnlockedDialog::NewState},
                        Case{1'700'000'000, 1'700'000'001, FeatureUnlockedDialog::NewState},
                        Case{1'700'000'000, 1'699'999'999, FeatureUnlockedDialog::UnlockedState}}) {
    SCOPED_TRACE(std::to_string(c.release) + " / " + std::to_string(c.installed));
    TestContentPack pack = Bed::BasePack();
    AddFeature(pack, First, {true, {Prompt{}}, 0}).set_release_timestamp(c.release);
    Bed bed(pack);
    bed.Player.Player().Record().mutable_install_date()->set_seconds(c.installed);
    FtueUnlockingFeaturesManager manager;
    ASSERT_TRUE(manager.TryShowFeatureUnlockedDialog());
    bed.Settle();
    auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<FeatureUnlockedDialog>();
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs.front()->stateSwitch->State(), std::optional<std::string>(c.state));
  }
}

// A lobby that counts the tab switches it is asked for.
class TabProbe : public ScreenView, public ILobbyTabSwitch {
  ENGINE_COMPONENT(TabProbe)
 public:
  void OnLeaguesButtonClicked() override {}
  void OnEventsButtonClicked() override { ++eventsTabs; }
  int eventsTabs = 0;
};

TEST(FeatureUnlockedPromptTest, ClosingTheDuelJourneysDialogOnTheLobbyOpensItsEventsTab) {
  Bed bed;
  // Both screens are registered as minimal templates before the scene is loaded, so that showing
  // them below yields the probe and a plain ScreenView.
  Engine::TemplateRegistry::Main().Register(MainScene::ScreenAssetPath("Lobby"), [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<TabProbe>();
  });
  Engine::TemplateRegistry::Main().Register(MainScene::ScreenAssetPath(MainScene::PlayerStatsScreenViewId),
                                            [](Engine::NodeBuilder& root) { root.Stretch().Add<ScreenView>(); });
  auto* scene = dynamic_cast<MainScene*>(bed.Harness().Await(bed.UI.UI.LoadScene("MainScene", nullptr, true)));
  ASSERT_NE(scene, nullptr);
  auto* lobby = dynamic_cast<TabProbe*>(bed.Harness().Await(
      scene->BeginShowScreenAsync("Lobby", {}, true, false, ScreenView::TransitionType::Swipe, "")));
  ASSERT_NE(lobby, nullptr);
  bed.Settle();

  // One past the duel journey's id serves as some other feature.
  FtueUnlockingFeaturesManager::PopFeatureContext(KnownETs::FeatureDuelJourney + 1);
  EXPECT_EQ(lobby->eventsTabs, 0) << "only the duel journey leads on";
  FtueUnlockingFeaturesManager::PopFeatureContext(KnownETs::FeatureDuelJourney);
  EXPECT_EQ(lobby->eventsTabs, 1);

  ScreenView* elsewhere = bed.Harness().Await(scene->BeginShowScreenAsync(
      MainScene::PlayerStatsScreenViewId, {}, true, false, ScreenView::TransitionType::Swipe, ""));
  bed.Harness().Advance(1);
  ASSERT_NE(elsewhere, nullptr);
  // Makes sure the last pop really runs away from the lobby; with the lobby still active it would
  // raise the count to 2.
  ASSERT_EQ(scene->GetActiveScreenView(), elsewhere);
  FtueUnlockingFeaturesManager::PopFeatureContext(KnownETs::FeatureDuelJourney);
  EXPECT_EQ(lobby->eventsTabs, 1) << "on another screen nothing further happens";
}

TEST(FeatureUnlockedPromptTest, PicturesAtPhoneSizes) {
  for (const char* path : {LeaguesDialog, JourneyDialog}) {
    for (const ScreenSize& size : kPhoneSizes) {
      // Each picture gets its own world, because showing the dialog raises the feature's count to
      // 1 and a second request in the same world would not show it again.
      FeaturePromptWorld world({true, {Prompt{Reqs::None, Reqs::None, path}}, 0}, {});
      world.bed.Harness().SetScreenSize(size.width, size.height);
      ASSERT_TRUE(world.manager.TryShowFeatureUnlockedDialog());
      world.bed.Settle(5);
      ASSERT_NE(world.Shown(), nullptr);
      // Keeps what follows the last slash, so "UI/Dialogs/FeatureUnlocked/Leagues" gives
      // "Leagues".
      const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
      EXPECT_TRUE(world.bed.Harness().Screenshot(Bed::ScreenshotDirectory("tutorials") /
                                                 ("FeatureUnlocked_" + name + "_" + size.Name() + ".png")));
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
