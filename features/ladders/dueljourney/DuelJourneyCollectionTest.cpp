// The boss collection: its cells for the local player and for bots, the
// badge that marks it as new, and the claim that opens it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyBossBadge.h"
#include "features/ladders/dueljourney/DuelJourneyBossDefeatedDialog.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsCellItem.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsDialog.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "features/ladders/dueljourney/testing/DuelJourneyUiTestBed.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/commands/SetFlagCommand.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = Testing::DuelJourneyUiTestBed;

// Replaces the whole stored map instead of merging into it, so a test can call this again on the
// same bed. The bot test ends that way, passing an empty map to forget boss_a and boss_c.
void SetCounts(Bed& bed, const std::map<std::string, std::int32_t>& counts) {
  auto& stored = *bed.world.bed.Record().mutable_duel_journey_boss_counts();
  stored.clear();
  for (const auto& [id, count] : counts) stored[id] = count;
}

// Carries the record's own id, which is how the badge test separates the player's collection from
// that of Bot(99).
Common::PlayerProfile Me(Bed& bed) {
  Common::PlayerProfile profile;
  profile.PlayerId = bed.world.bed.Record().id();
  return profile;
}

Common::PlayerProfile Bot(std::int64_t id) {
  Common::PlayerProfile profile;
  profile.PlayerId = id;
  profile.IsBot = true;
  return profile;
}

// What one cell on screen shows: "id name look count".
struct CellShown {
  std::string bossId;
  std::string name;
  std::string look;
  std::string count;
  bool operator==(const CellShown&) const = default;
};

// Reads the cells back from the node tree, so the tests compare what is on screen rather than what
// Cells computed. Inactive cells and cells without data are skipped. The result keeps tree order,
// and the table test compares it in order. A cell with no DuelJourneyBoss under its icon keeps an
// empty look and count, which matches none of the expected rows.
std::vector<CellShown> Shown(DuelJourneyBossStatsDialog& dialog) {
  std::vector<CellShown> shown;
  for (auto* cell : dialog.GetNode().GetComponentsInChildren<DuelJourneyBossStatsCellItem>()) {
    if (!cell->GetNode().ActiveInHierarchy() || cell->CellData() == nullptr) continue;
    CellShown item{cell->CellData()->bossId, cell->bossNameText->Text(), "", ""};
    if (auto* boss = cell->iconContainer->GetComponentInChildren<DuelJourneyBoss>()) {
      item.look = boss->stateSwitch ? boss->stateSwitch->State().value_or("") : "";
      if (!boss->statsDefeatText.empty()) item.count = boss->statsDefeatText.front()->Text();
    }
    shown.push_back(item);
  }
  return shown;
}

TEST(DuelJourneyBossStatsDialogTest, TheCellsFollowTheCountsInTheTuningsOrder) {
  const std::string stats = std::string(DuelJourneyBoss::NormalState) + DuelJourneyBoss::StatsSuffix;
  const std::string unknown = DuelJourneyBoss::UnknownState;
  struct Case {
    const char* name;
    std::map<std::string, std::int32_t> counts;
    std::vector<CellShown> cells;
    std::string defeated;
  };
  // The total counts beaten cells, not defeats: boss_b with 2 defeats gives "1". In the last case
  // boss_a (1) and boss_a_hard (3) are two cells, so the total is "2" and not 4. boss_d_hard has a
  // count of 2 but gets no cell and adds nothing, because boss_d itself is unbeaten.
  const std::vector<Case> cases = {
      {"nothing discovered",
       {},
       {{"boss_a", "???", unknown, "0"},
        {"boss_b", "???", unknown, "0"},
        {"boss_c", "???", unknown, "0"},
        {"boss_d", "???", unknown, "0"}},
       "0"},
      {"discovered but never beaten stays unknown",
       {{"boss_c", 0}, {"boss_b", 2}},
       {{"boss_a", "???", unknown, "0"},
        {"boss_b", "Name of boss_b", stats, "2"},
        {"boss_c", "???", unknown, "0"},
        {"boss_d", "???", unknown, "0"}},
       "1"},
      {"a hard count follows its beaten boss, not an unbeaten one",
       {{"boss_a", 1}, {"boss_a_hard", 3}, {"boss_d_hard", 2}},
       {{"boss_a", "Name of boss_a", stats, "1"},
        {"boss_a_hard", "Name of boss_a", stats, "3"},
        {"boss_b", "???", unknown, "0"},
        {"boss_c", "???", unknown, "0"},
        {"boss_d", "???", unknown, "0"}},
       "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own bed, so no dialog or count of an earlier case can show up in the
    // next.
    Bed bed({.width = 1080, .height = 1920});
    SetCounts(bed, c.counts);
    // The task is kept so that the case can await it after Close, before the bed goes out of
    // scope. The dialog is looked up only after time has advanced.
    const Engine::Task<void> closed = DuelJourneyBossStatsDialog::Display(Me(bed));
    bed.Harness().Advance(1);
    auto* dialog = bed.Shown<DuelJourneyBossStatsDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->defeatedAmtText->Text(), c.defeated);
    EXPECT_EQ(Shown(*dialog), c.cells);
    dialog->Close();
    bed.Await(closed);
  }
}

TEST(DuelJourneyBossStatsDialogTest, ABotsCountsAreStableAndOnlyCoverTheBossesThePlayerDiscovered) {
  Bed bed;
  SetCounts(bed, {{"boss_a", 1}, {"boss_c", 0}});
  // The ids cover a small positive value, a negative one, and 0x180000000, whose low 32 bits are
  // 0x80000000. Read as a signed 32-bit number that is the minimum, whose absolute value does not
  // fit the same type.
  for (const std::int64_t id : {std::int64_t{7}, std::int64_t{-123456789}, std::int64_t{0x180000000}}) {
    SCOPED_TRACE(id);
    const auto first = DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(id));
    EXPECT_EQ(DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(id)), first);
    // An entry is present only with 1 or 2 defeats, so a boss that draws 0 has to be missing from
    // the map. boss_c may appear although the player's own count is 0: being discovered is enough.
    for (const auto& [boss, count] : first) {
      EXPECT_TRUE(boss == "boss_a" || boss == "boss_c") << boss;
      EXPECT_TRUE(count == 1 || count == 2) << boss << " " << count;
    }
  }
  // The low 32 bits make the seed, their sign dropped.
  EXPECT_EQ(DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(0x100000005)),
            DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(-5)));
  SetCounts(bed, {});
  EXPECT_TRUE(DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(7)).empty());
}

TEST(DuelJourneyBossStatsDialogTest, OnlyThePlayersOwnCollectionClearsTheBadge) {
  Bed bed;
  SetCounts(bed, {{"boss_b", 1}});
  Engine::Node& holder = Engine::Node::Create("Entry", &*bed.UI.Bindings.UI.Root);
  Engine::Node& mark = Engine::Node::Create("Badge", &holder);
  auto& badge = holder.AddComponent<DuelJourneyBossBadge>();
  badge.badgeObj = mark;
  // The badge follows the flag as time passes, not at the moment the flag is set, so each check of
  // the mark comes after an Advance.
  bed.Harness().Advance(0.1);
  EXPECT_FALSE(mark.ActiveSelf()) << "no flag, no badge";
  bed.world.Run(SetFlagCommand::Create(DuelJourneyBossStatsDialog::BadgeFlag, 1));
  bed.Harness().Advance(0.1);
  EXPECT_TRUE(mark.ActiveSelf());

  auto bots = DuelJourneyBossStatsDialog::Display(Bot(99));
  bed.Harness().Advance(1);
  bed.Shown<DuelJourneyBossStatsDialog>()->Close();
  bed.Await(bots);
  EXPECT_TRUE(mark.ActiveSelf()) << "a bot's collection leaves the badge";

  auto mine = DuelJourneyBossStatsDialog::Display(Me(bed));
  bed.Harness().Advance(1);
  // Checked while the dialog is still open: showing the player's collection clears the badge, not
  // closing it. The next check reads the flag itself, so hiding the mark alone would not pass.
  EXPECT_FALSE(mark.ActiveSelf());
  EXPECT_FALSE(bed.world.bed.Player().CheckFlag(DuelJourneyBossStatsDialog::BadgeFlag, false, 0));
  bed.Shown<DuelJourneyBossStatsDialog>()->Close();
  bed.Await(mine);
}

TEST(DuelJourneyBossStatsDialogTest, AskingForTheCollectionAfterTheFirstDefeatOpensIt) {
  Bed bed;
  // Setting the variant stores a state for the event, which Stored() then edits. Progress 9 leaves
  // one win to go, and the finish command below completes the ladder and counts the boss.
  bed.world.Run(DuelJourneySetConfigIndexCommand::Create(Bed::Event, -1));
  bed.world.Stored().set_progress(9);
  bed.world.Run(DuelJourneyMatchFinishedCommand::Create(Bed::Event, true, false));
  const std::string boss = bed.world.manager.GetBossCharacter().id();

  // One claim task spans the chest, the defeat dialog and the collection. The test therefore holds
  // the task and plays the player's taps in that order, advancing time before it looks for the
  // next dialog.
  const auto claim = bed.world.manager.ClaimRewards(false);
  bed.Harness().Advance(1);
  auto* chest = bed.Shown<ChestOverlayDialog>();
  ASSERT_NE(chest, nullptr);
  chest->ChestOverlay->OnTapToOpen();
  bed.Harness().Advance(3);
  chest->ChestOverlay->OnCollectClicked();
  bed.Harness().Advance(2);
  auto* defeated = bed.Shown<DuelJourneyBossDefeatedDialog>();
  ASSERT_NE(defeated, nullptr);
  defeated->GoToCollection();
  bed.Harness().Advance(1);
  auto* collection = bed.Shown<DuelJourneyBossStatsDialog>();
  ASSERT_NE(collection, nullptr);
  EXPECT_EQ(collection->defeatedAmtText->Text(), "1");
  EXPECT_FALSE(claim.IsCompleted()) << "the claim waits for the collection";
  collection->Close();
  EXPECT_TRUE(bed.Await(claim).has_value());
}

}  // namespace
}  // namespace Vevidu::Game
