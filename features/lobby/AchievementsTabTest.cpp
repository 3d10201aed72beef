// The achievements tab: it refreshes its list on achievement scores only
// while shown, subscribes once however often it is shown, and after a claim
// plays the level bar, and the level-up when the claim completed a level,
// before it refreshes.

#include <gtest/gtest.h>

#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/testing/TestContentPack.h"
#include "engine/scene/Node.h"
#include "features/achievements/screens/AchievementsTutorialDialog.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "features/lobby/AchievementsTabContent.h"
#include "features/lobby/TabButton.h"
#include "features/tutorials/LevelUpDialog.h"
#include "features/tutorials/TutorialTemplates.h"
#include "game/events/events_model.pb.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// Coins and the player level ladder: 2,000 XP to level 2, 3,000 more to level 3.
TestContentPack SmallPack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  TestResources::Add(pack, KnownETs::Xp, 0, 1'000'000);
  auto& components =
      *pack.Add(KnownETs::FeaturePlayerLevel, "e_player_level", {game::LevelConfig}).mutable_components();
  components.mutable_feature();
  auto& ladder = *components.mutable_level_config();
  ladder.set_xp_currency_id(KnownETs::Xp);
  // Each threshold is the XP needed within the step to that level, not a running total. The entry
  // is added before its number is set, so levels_size() gives 1, 2 and 3.
  for (const std::int32_t threshold : {0, 2000, 3000}) {
    auto& level = *ladder.add_levels();
    level.set_threshold(threshold);
    level.set_level(ladder.levels_size());
  }
  return pack;
}

// Counts the calls in place of building and drawing rows, so a test can check exactly how often
// the tab asked for a refresh.
class RecordingAchievementsUI : public AchievementsUI {
  ENGINE_COMPONENT(RecordingAchievementsUI)
 public:
  void Setup() override { ++setups; }
  void UpdateUI() override { ++updates; }
  int setups = 0;
  int updates = 0;
};

// The tab with its list and the player card, over a player at level 1 with
// 1,500 of 2,000 XP.
class AchievementsTabWorld {
 public:
  // Order matters here: the templates are registered and the record is filled before any widget
  // exists, and the tab's references are assigned before Init, which installs the claim handler
  // through achievementsUI. The XP of 1,500 out of 2,000 puts the bar at 0.75.
  AchievementsTabWorld() : players(SmallPack()) {
    ServiceLocator::SetSimulationManager(&players.Manager());
    RegisterTutorialTemplates();
    (*players.Record().mutable_level_state())[KnownETs::FeaturePlayerLevel].set_xp_in_level(1500);
    // Past the tutorial, which this bed does not draw.
    (*players.Record().mutable_flags())[AchievementsTutorialDialog::SeenFlag] = 1;
    Engine::Node& node = Engine::Node::Create("Achievements", ui.Bindings.UI.SceneCanvas);
    tab = &node.AddComponent<AchievementsTabContent>();
    list = &Engine::Node::Create("List", &node).AddComponent<RecordingAchievementsUI>();
    tab->achievementsUI = *list;
    profile = Testing::Instantiate("UI/Widgets/PlayerProfileWidget", node).GetComponent<PlayerProfileWidget>();
    tab->playerProfile = *profile;
    button = &Engine::Node::Create("AchievementsButton", ui.Bindings.UI.SceneCanvas).AddComponent<TabButton>();
    tab->Init(*button);
  }

  // Shows the tab with the card's bar as the player's XP draws it.
  void Show() {
    // Display comes first because it sets up the card for the player; the bar is then set from the
    // record, and one frame lets the result settle.
    tab->Display();
    profile->UpdateXpProgressBar(KnownETs::FeaturePlayerLevel);
    ui.Harness.Frame();
  }
  // What a claim paid: XP within the level, and a reached level parked with its reward.
  void Claimed(std::int32_t xpInLevel, bool levelUp) {
    // Changes the record without raising an event, so the list is not refreshed by this call and
    // any update counted later comes from the tab's claim handler.
    game::LevelState& state = (*players.Record().mutable_level_state())[KnownETs::FeaturePlayerLevel];
    state.set_xp_in_level(xpInLevel);
    if (!levelUp) return;
    // Index 1 is level 2. With the seen index left at 0 and a grant waiting, the level-up counts
    // as unseen, which is what makes the tab open the dialog.
    state.set_level_index(1);
    state.set_seen_level_index(0);
    *state.add_unseen_grants() = TestResources::ResourceGrant(KnownETs::Coins, 50);
  }
  // Inactive dialogs are passed over, so one that remains in the tree but is hidden does not count
  // as shown. Null means that none is visible.
  LevelUpDialog* ShownLevelUp() const {
    for (LevelUpDialog* dialog : ui.Bindings.UI.Root->GetComponentsInChildren<LevelUpDialog>())
      if (dialog->GetNode().ActiveInHierarchy()) return dialog;
    return nullptr;
  }

  void Score() {
    // Delivered immediately, so a test can check the count on the next line. The id 7 has no
    // matching template in the pack; the tab's handler ignores the event's content and just
    // redraws.
    game::ModelEvent event;
    event.mutable_achievement_scored()->set_entity_template_id(7);
    players.Player().RaiseEventsNow(std::vector<game::ModelEvent*>{&event});
  }

  UiTestBed ui;
  PlayerTestBed players;
  // These point to components in the scene tree, which owns them; the world does not delete them.
  AchievementsTabContent* tab = nullptr;
  RecordingAchievementsUI* list = nullptr;
  PlayerProfileWidget* profile = nullptr;
  TabButton* button = nullptr;
};

TEST(AchievementsTabTest, ScoresRefreshTheListOnlyWhileTheTabIsShown) {
  AchievementsTabWorld world;
  EXPECT_EQ(world.list->setups, 1);
  ASSERT_TRUE(world.list->OnAchievementClaimed) << "the list awaits the tab after a claim";
  // Nothing has subscribed yet, so the event must leave the count at 0.
  world.Score();
  EXPECT_EQ(world.list->updates, 0) << "not shown yet";

  // Two displays give two refreshes. The score then brings the count to 3, where a doubled
  // subscription would make it 4.
  world.tab->Display();
  world.tab->Display();
  EXPECT_TRUE(world.tab->SubscribedForEvents());
  const int afterDisplays = world.list->updates;
  EXPECT_EQ(afterDisplays, 2) << "each display refreshes";
  world.Score();
  EXPECT_EQ(world.list->updates, afterDisplays + 1) << "one subscription however often shown";

  world.tab->Hide();
  EXPECT_FALSE(world.tab->SubscribedForEvents());
  // Hiding removed the subscription, so the count stays at 3.
  world.Score();
  EXPECT_EQ(world.list->updates, afterDisplays + 1);
}

TEST(AchievementsTabTest, AClaimWithoutALevelUpPlaysTheBarToTheNewXpThenRefreshesTheList) {
  AchievementsTabWorld world;
  world.Show();
  ASSERT_FLOAT_EQ(world.profile->GetProgressFill(), 0.75F);
  const int before = world.list->updates;
  // 1,800 of 2,000 XP is 0.9, so the bar has to travel from 0.75 to 0.9.
  world.Claimed(1800, false);
  // Calls the handler as the list would after a claim and keeps the task, so the test can look at
  // the tab while the animation is still running.
  auto claimed = world.list->OnAchievementClaimed();
  // A quarter of a second falls inside the animation: the fill must lie strictly between its two
  // ends, and the list must not have been refreshed.
  world.ui.Harness.Advance(0.25);
  EXPECT_GT(world.profile->GetProgressFill(), 0.75F) << "the bar moves";
  EXPECT_LT(world.profile->GetProgressFill(), 0.9F);
  EXPECT_EQ(world.list->updates, before) << "the list waits for the bar";
  EXPECT_TRUE(world.ui.Harness.AdvanceUntil([&] { return claimed.IsCompleted(); }));
  EXPECT_FLOAT_EQ(world.profile->GetProgressFill(), 0.9F);
  EXPECT_EQ(world.list->updates, before + 1);
  EXPECT_EQ(world.ShownLevelUp(), nullptr);
}

TEST(AchievementsTabTest, AClaimThatCompletesALevelFillsTheBarShowsTheLevelUpThenRestartsTheBar) {
  AchievementsTabWorld world;
  world.Show();
  const int before = world.list->updates;
  // The new level needs 3,000 XP, so 300 is a fill of 0.1. The bar must still run from 0.75 up to
  // 1 first, and must not drop to 0.1 before the dialog has been closed.
  world.Claimed(300, true);
  auto claimed = world.list->OnAchievementClaimed();
  world.ui.Harness.Advance(0.25);
  EXPECT_GT(world.profile->GetProgressFill(), 0.75F);
  EXPECT_EQ(world.ShownLevelUp(), nullptr) << "the bar fills before the dialog";
  // Together with the quarter second above this outlasts the fill, and the extra frames give the
  // dialog time to appear.
  world.ui.Harness.Advance(0.5);
  world.ui.Harness.Frame(3);
  LevelUpDialog* dialog = world.ShownLevelUp();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FLOAT_EQ(world.profile->GetProgressFill(), 1) << "full under the dialog";
  EXPECT_FALSE(claimed.IsCompleted());
  EXPECT_EQ(world.list->updates, before) << "no refresh while the dialog is up";

  // Closing the dialog resumes the handler, which resets the bar and then makes the single refresh
  // checked below.
  dialog->OnCloseClicked();
  EXPECT_TRUE(world.ui.Harness.AdvanceUntil([&] { return claimed.IsCompleted(); }));
  EXPECT_FLOAT_EQ(world.profile->GetProgressFill(), 0.1F) << "the bar starts over in the new level";
  EXPECT_EQ(world.list->updates, before + 1);
  EXPECT_FALSE(LevelUpDialog::HasUnseenLevelUp()) << "the level-up was seen";
}

}  // namespace
}  // namespace Vevidu::Game
