// The achievements tab: it refreshes its list on achievement scores only
// while shown, subscribes once however often it is shown, and refreshes
// after a claim that completes no level.

#include <gtest/gtest.h>

#include <vector>

#include "content/testing/TestContentPack.h"
#include "engine/scene/Node.h"
#include "features/lobby/AchievementsTabContent.h"
#include "features/lobby/AchievementsUI.h"
#include "features/lobby/TabButton.h"
#include "game/events/events_model.pb.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

// The least content a player starts on.
TestContentPack SmallPack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

class RecordingAchievementsUI : public AchievementsUI {
  ENGINE_COMPONENT(RecordingAchievementsUI)
 public:
  void Setup() override { ++setups; }
  void UpdateUI() override { ++updates; }
  int setups = 0;
  int updates = 0;
};

class AchievementsTabWorld {
 public:
  AchievementsTabWorld() : players(SmallPack()) {
    Engine::Node& node = Engine::Node::Create("Achievements", ui.Bindings.UI.SceneCanvas);
    tab = &node.AddComponent<AchievementsTabContent>();
    list = &Engine::Node::Create("List", &node).AddComponent<RecordingAchievementsUI>();
    tab->achievementsUI = *list;
    button = &Engine::Node::Create("AchievementsButton", ui.Bindings.UI.SceneCanvas).AddComponent<TabButton>();
    tab->Init(*button);
  }

  void Score() {
    game::ModelEvent event;
    event.mutable_achievement_scored()->set_entity_template_id(7);
    players.Player().RaiseEventsNow({&event});
  }

  UiTestBed ui;
  PlayerTestBed players;
  AchievementsTabContent* tab = nullptr;
  RecordingAchievementsUI* list = nullptr;
  TabButton* button = nullptr;
};

TEST(AchievementsTabTest, ScoresRefreshTheListOnlyWhileTheTabIsShown) {
  AchievementsTabWorld world;
  EXPECT_EQ(world.list->setups, 1);
  ASSERT_TRUE(world.list->OnAchievementClaimed) << "the list awaits the tab after a claim";
  world.Score();
  EXPECT_EQ(world.list->updates, 0) << "not shown yet";

  world.tab->Display();
  world.tab->Display();
  EXPECT_TRUE(world.tab->SubscribedForEvents());
  const int afterDisplays = world.list->updates;
  EXPECT_EQ(afterDisplays, 2) << "each display refreshes";
  world.Score();
  EXPECT_EQ(world.list->updates, afterDisplays + 1) << "one subscription however often shown";

  world.tab->Hide();
  EXPECT_FALSE(world.tab->SubscribedForEvents());
  world.Score();
  EXPECT_EQ(world.list->updates, afterDisplays + 1);
}

TEST(AchievementsTabTest, AClaimWithoutALevelUpRefreshesTheList) {
  AchievementsTabWorld world;
  world.tab->Display();
  const int before = world.list->updates;
  auto claimed = world.list->OnAchievementClaimed();
  world.ui.Harness.Frame(2);
  EXPECT_TRUE(claimed.IsCompleted());
  EXPECT_EQ(world.list->updates, before + 1);
}

}  // namespace
}  // namespace Vevidu::Game
