// The order of the achievements list: a claimable goal above everything, even
// a complete achievement; open achievements before complete ones, the least
// left to do first; the content's order between equals.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTime.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/AchievementsTestContent.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {
namespace {

using Content = Testing::AchievementsTestContent;

// Player state and content for one achievement: score counts within the tier at tierIndex, and
// displayOrder goes into the content.
struct Row {
  std::int32_t id;
  const char* name;
  std::int32_t score;
  std::int32_t tierIndex;
  std::int32_t displayOrder;
};

// One tier of 10 each: 10 at tier 0 is claimable, tier 1 is complete.
const std::vector<Row> kRows{
    {1001, "complete", 10, 1, 1}, {1002, "far", 1, 0, 2},        {1003, "farTwin", 1, 0, 3},
    {1004, "near", 8, 0, 4},      {1005, "claimable", 10, 0, 5}, {1006, "untouched", 0, 0, 0},
};

// Every row gets a single tier with a goal of 10, so tierIndex 1 is past the last tier.
TestContentPack Pack() {
  TestContentPack pack = Content::BasePack();
  for (const Row& row : kRows)
    Content::Add(pack, row.id, row.name, game::ScorePoints, {10})
        .mutable_presentation()
        ->set_display_order(row.displayOrder);
  return pack;
}

TEST(AchievementsListOrderTest, ClaimableFirstThenOpenByWhatIsLeftThenTheContentsOrderAndCompleteLast) {
  PlayerTestBed bed(Pack());
  bed.Time.Set(Common::DateTime(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc));
  // The commands must be in the registry before the manager's update pass runs.
  AchievementCommands::Register(bed.Registry);
  (*bed.Record().mutable_flags())[Content::UnlockFlag] = 1;
  AchievementsManager manager(AchievementsManager::Sources{[] { return true; }, [] { return true; }, nullptr});
  manager.Init();
  manager.SetNewDay(false);
  Engine::Task<void> pass = manager.RunUpdatePass();
  // Pumps the loop by hand until the pass completes; the bound of 100 makes a stuck pass fail at
  // the assertion below instead of hanging.
  for (int i = 0; i < 100 && !pass.IsCompleted(); ++i) bed.Loop.Pump();
  ASSERT_TRUE(manager.IsEnabled());
  for (const Row& row : kRows) {
    // Written straight into the record after the pass, so no scoring command runs and the states
    // are exactly those of the table.
    game::AchievementState& state = (*bed.Record().mutable_achievement_states())[row.id];
    state.set_score(row.score);
    state.set_tier_index(row.tierIndex);
  }
  // ComesBefore is given two templates and no manager, so the manager is installed before the
  // sort.
  ServiceLocator::SetAchievements(&manager);

  std::vector<const game::EntityTemplate*> achievements = manager.GetActiveAchievements();
  // Left to do: near 2, far and farTwin 9, untouched 10. Untouched has the lowest display order
  // yet comes after them, which shows that what is left counts first; the twins tie and fall back
  // to the content's order.
  std::stable_sort(achievements.begin(), achievements.end(),
                   [](const auto* a, const auto* b) { return AchievementsUI::ComesBefore(*a, *b); });
  std::vector<std::int32_t> ids;
  for (const game::EntityTemplate* et : achievements) ids.push_back(et->entity_template_id());
  // claimable, near, far, farTwin, untouched, complete
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1005, 1004, 1002, 1003, 1006, 1001}));
  // The manager is a local, so the locator must let go of it before the test returns.
  ServiceLocator::SetAchievements(nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
