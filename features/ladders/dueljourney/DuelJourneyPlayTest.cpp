// A ladder played end to end headless: fixed-seed local matches against the
// bot through the match commands, ended by the match's turn handler, with
// the out-of-lives dialog and the claim tapped through as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/StatsAction.h"
#include "engine/core/Task.h"
#include "features/ladders/dueljourney/DuelJourneyBossDefeatedDialog.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"
#include "features/ladders/dueljourney/testing/DuelJourneyUiTestBed.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "match/play/IMatchFlowScreens.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/testing/FakeLoadingHold.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "player/testing/FakeStats.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventConfiguration.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = Testing::DuelJourneyUiTestBed;
using Testing::DuelJourneyTestContent;

constexpr const char* kMatch = "duel_journey";

// Seeds whose match the player wins or loses against any of the pack's bots.
constexpr std::uint32_t kWins[] = {1, 2, 3};
constexpr std::uint32_t kLosses[] = {6, 7, 8};

struct RecordingScreens : IMatchFlowScreens {
  void ShowMatch(const std::string& matchId) override { lines.push_back("show " + matchId); }
  std::unique_ptr<LoadingHold> HoldLoadingScreen() override { return std::make_unique<Testing::FakeLoadingHold>(); }
  Engine::Task<void> DisplayAlert(std::string header, std::string) override {
    lines.push_back("alert " + header);
    return Engine::CompletedTask();
  }
  std::vector<std::string> lines;
};

TestContentPack Pack() {
  TestContentPack pack = Testing::LocalMatchDriver::Pack();
  DuelJourneyTestContent::AddTo(pack);
  // The ladder's harder bots and its boss, as strong as the driver's own bot.
  for (const std::int32_t etid : {DuelJourneyTestContent::Hard, KnownETs::BotDifficultyDjVeryHard}) {
    auto& difficulty =
        *pack.Add(etid, "e_bot_difficulty_" + std::to_string(etid)).mutable_components()->mutable_bot_difficulty();
    difficulty.add_tuning()->set_bot_win_percentage(50);
    difficulty.set_min_bot_score(1200);
    difficulty.set_max_bot_score(3200);
    for (const std::int32_t offset : {20, 120}) difficulty.add_bot_win_score_offset(offset);
    for (const std::int32_t offset : {10, 80}) difficulty.add_bot_lose_score_offset(offset);
  }
  return pack;
}

class DuelJourneyPlayTest : public ::testing::Test {
 protected:
  DuelJourneyPlayTest() : bed({}, Pack()), matches(bed.world.bed), driver(matches) {
    matches.Pellmora.SetScreens(&screens);
    ServiceLocator::SetDuelJourney(&bed.world.manager);
    // Two duels and the boss.
    bed.world.manager.GetEventInstance()->Configuration->Scope.Journey->djConfig.levels.front().numLevels = 3;
  }
  ~DuelJourneyPlayTest() override { ServiceLocator::SetPellmora(nullptr); }

  // Begins the next level's match, opens it as the screen does and plays it to its end.
  bool PlayLevel(std::uint32_t seed) {
    driver.Seed(seed);
    EXPECT_TRUE(bed.Await(bed.world.manager.BeginDuelsJourneyMatch(-1, false, false)));
    EXPECT_EQ(std::count(bed.world.bed.Record().resolved_matches().begin(),
                         bed.world.bed.Record().resolved_matches().end(), kMatch),
              0);
    bed.Await(matches.Pellmora.PlayMatch(kMatch, kMatch));
    const auto result = driver.PlayOn(kMatch);
    return result.winner == matches.Record().id();
  }
  game::DuelJourneyLocalState State() { return bed.world.manager.GetState(); }
  void LoseAllLives() {
    for (const std::uint32_t seed : kLosses) ASSERT_FALSE(PlayLevel(seed));
    ASSERT_EQ(State().lives_left(), 0);
  }
  DuelJourneyOutOfLivesDialog& OutOfLives() {
    (void)pending.emplace_back(DuelJourneyOutOfLivesDialog::Display());
    bed.Harness().Advance(1);
    auto* dialog = bed.Shown<DuelJourneyOutOfLivesDialog>();
    if (dialog == nullptr) throw std::logic_error("The out-of-lives dialog did not open");
    return *dialog;
  }

  Bed bed;
  Testing::MatchTestBed matches;
  Testing::LocalMatchDriver driver;
  RecordingScreens screens;
  std::vector<Engine::Task<bool>> pending;
};

// Replaying a won level or jumping ahead would climb the ladder without playing the level it skips.
TEST_F(DuelJourneyPlayTest, OnlyTheCurrentLevelBeginsALadderMatch) {
  ASSERT_TRUE(PlayLevel(kWins[0]));
  ASSERT_EQ(State().progress(), 1);
  for (const std::int32_t level : {0, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_FALSE(bed.Await(bed.world.manager.BeginDuelsJourneyMatch(level, false, false)));
    EXPECT_EQ(std::count(bed.world.bed.Record().resolved_matches().begin(),
                         bed.world.bed.Record().resolved_matches().end(), kMatch),
              1)
        << "the won match stays resolved: nothing was begun";
  }
  driver.Seed(kWins[1]);
  EXPECT_TRUE(bed.Await(bed.world.manager.BeginDuelsJourneyMatch(1, false, false)));
  bed.Await(matches.Pellmora.PlayMatch(kMatch, kMatch));
  ASSERT_EQ(driver.PlayOn(kMatch).winner, matches.Record().id());
  EXPECT_EQ(State().progress(), 2);
}

TEST_F(DuelJourneyPlayTest, ALadderFromItsFirstDuelToTheClaimedBoss) {
  bed.Videos.videoAvailable = false;
  ASSERT_TRUE(PlayLevel(kWins[0]));
  EXPECT_EQ(State().progress(), 1);

  // Three losses take every life; a revive with coins pays what it shows.
  LoseAllLives();
  DuelJourneyOutOfLivesDialog& revive = OutOfLives();
  const std::int32_t cost = std::stoi(revive.coinCostLabel.front()->Text());
  EXPECT_EQ(cost, bed.world.manager.GetReviveCost());
  const std::int32_t coins = bed.world.Coins();
  bed.Harness().Click(revive.playButtonContainer->Path() + "/Button");
  EXPECT_TRUE(bed.Await(pending.back()));
  EXPECT_EQ(bed.world.Coins(), coins - cost);
  EXPECT_EQ(State().lives_left(), DuelJourneyTestContent::Lives);
  EXPECT_EQ(State().progress(), 1);

  // Out of lives again: giving up climbs from level 1, the best progress kept.
  LoseAllLives();
  DuelJourneyOutOfLivesDialog& giveUp = OutOfLives();
  bed.Harness().Click(giveUp.GetNode().Path() + "/Panel/GiveUp");
  EXPECT_FALSE(bed.Await(pending.back()));
  EXPECT_EQ(State().progress(), 0);
  EXPECT_EQ(State().max_progress(), 1);
  EXPECT_EQ(State().lives_left(), DuelJourneyTestContent::Lives);

  // Up the ladder and past the boss.
  for (const std::uint32_t seed : kWins) ASSERT_TRUE(PlayLevel(seed));
  const std::string boss = bed.world.manager.GetBossCharacter().id();
  EXPECT_EQ(State().progress(), 3);
  EXPECT_TRUE(bed.world.manager.CanClaimRewards());
  EXPECT_EQ(bed.world.bed.Record().duel_journey_boss_counts().at(boss), 1);
  EXPECT_EQ(screens.lines, std::vector<std::string>(10, "show duel_journey"));

  // The claim opens the gold chest with the event's reward, then the boss dialog once.
  const std::int32_t beforeClaim = bed.world.Coins();
  const auto claim = bed.world.manager.ClaimRewards(false);
  bed.Harness().Advance(1);
  auto* chest = bed.Shown<ChestOverlayDialog>();
  ASSERT_NE(chest, nullptr);
  chest->ChestOverlay->OnTapToOpen();
  bed.Harness().Advance(3);
  chest->ChestOverlay->OnCollectClicked();
  bed.Harness().Advance(2);
  ASSERT_EQ(bed.UI.Bindings.UI.Root->GetComponentsInChildren<DuelJourneyBossDefeatedDialog>().size(), 1U);
  bed.Shown<DuelJourneyBossDefeatedDialog>()->Close();
  const auto grants = bed.Await(claim);
  ASSERT_TRUE(grants.has_value());
  ASSERT_EQ(grants->size(), 1U);
  EXPECT_EQ(grants->front().grant_amount(), DuelJourneyTestContent::RewardCoins);
  EXPECT_EQ(bed.world.Coins(), beforeClaim + DuelJourneyTestContent::RewardCoins);
  EXPECT_TRUE(State().rewards_claimed());
  bed.Harness().Advance(1);
  EXPECT_EQ(bed.Shown<DuelJourneyBossDefeatedDialog>(), nullptr);
}

TEST_F(DuelJourneyPlayTest, AnOpenLadderMatchIsContinuedNotRecreated) {
  const auto plays = [this] {
    return std::count_if(
        matches.Stats().Counts.begin(), matches.Stats().Counts.end(),
        [](const FakeStats::CountCall& call) { return call.Action == StatsAction::duel_journey_play; });
  };
  ASSERT_TRUE(bed.Await(bed.world.manager.BeginDuelsJourneyMatch(-1, false, false)));
  EXPECT_EQ(plays(), 1);
  const std::string created = bed.world.bed.Record().local_matches().at(kMatch).SerializeAsString();
  ASSERT_TRUE(bed.Await(bed.world.manager.BeginDuelsJourneyMatch(-1, false, false)));
  EXPECT_EQ(plays(), 1);
  EXPECT_EQ(bed.world.bed.Record().local_matches().at(kMatch).SerializeAsString(), created);
  // A level past the ladder's end cannot be begun.
  bed.Await(bed.world.manager.HandleMatchComplete(false, true));
  EXPECT_FALSE(bed.Await(bed.world.manager.BeginDuelsJourneyMatch(7, false, false)));
}

}  // namespace
}  // namespace Vevidu::Game
