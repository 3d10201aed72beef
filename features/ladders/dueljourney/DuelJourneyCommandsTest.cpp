/*
 * Runs the duel journey commands against a test world and checks the stored record after each. The
 * fixture sets up one current event, Hold puts its ladder at a chosen point, and most tests walk a
 * table of cases from there. The world is new for each test but shared by the cases inside one, so
 * a case has to set again whatever it depends on. Refusals are checked by what stays unchanged,
 * because refused commands still answer OK.
 */
#include "features/ladders/dueljourney/DuelJourneyCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "features/ladders/dueljourney/testing/DuelJourneyTestBed.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Testing::DuelJourneyTestBed;
using Testing::DuelJourneyTestContent;

constexpr std::int64_t kEvent = 161700;
// Never added to the world. A finish for it still stores a fresh state, while revive, reset and
// claim must leave the held kEvent state untouched.
constexpr std::int64_t kOther = 161701;
// Spelled out instead of taken from DuelJourneyManager, so a change of the id kept in the record
// makes these tests fail.
constexpr const char* kMatch = "duel_journey";

int Occurrences(const game::Player& record, const std::string& id) {
  return static_cast<int>(std::count(record.resolved_matches().begin(), record.resolved_matches().end(), id));
}

class DuelJourneyCommandsTest : public ::testing::Test {
 protected:
  DuelJourneyCommandsTest() { world.AddEvent(kEvent); }

  // A state of the current event at that progress and those lives.
  void Hold(std::int32_t progress, std::int32_t lives) {
    // Run first because it stores a state for the event when the record holds none, and Stored()
    // needs one to edit. It also puts the variant back to -1. The claimed flag is not touched, so
    // tests that care about it set it themselves.
    world.Run(DuelJourneySetConfigIndexCommand::Create(kEvent, -1));
    world.Stored().set_progress(progress);
    world.Stored().set_max_progress(progress);
    world.Stored().set_lives_left(lives);
  }
  // Gives -1 for a boss without an entry, which keeps it apart from a discovered boss at 0. The
  // lookup uses find so that asking does not create the entry.
  std::int32_t BossCount() {
    const auto& counts = world.bed.Record().duel_journey_boss_counts();
    const auto found = counts.find(world.manager.GetBossCharacter().id());
    return found == counts.end() ? -1 : found->second;
  }

  DuelJourneyTestBed world;
};

TEST_F(DuelJourneyCommandsTest, AFinishedMatchMovesTheLadder) {
  struct Case {
    const char* name;
    std::int32_t progress;
    bool won;
    bool draw;
    std::int32_t progressAfter;
    std::int32_t livesAfter;
    std::int32_t bossCount;  // -1: absent
  };
  // Every case starts with 2 lives, so only the loss shows 1 afterwards. Progress 9 is one win
  // short of the ten levels: that win gives 10 and the first boss count.
  const std::vector<Case> cases = {
      {"win", 3, true, false, 4, 2, -1},
      {"win with draw also set", 3, true, true, 4, 2, -1},
      {"loss", 3, false, false, 3, 1, -1},
      {"draw", 3, false, true, 3, 2, -1},
      {"completing win", 9, true, false, 10, 2, 1},
      {"win past the end", 10, true, false, 10, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.progress, 2);
    world.bed.Record().mutable_duel_journey_boss_counts()->clear();
    // A ladder at 10 has already had its boss counted. Starting from 1 and expecting 1 shows that
    // a win past the end does not count it a second time.
    if (c.progress == 10)
      (*world.bed.Record().mutable_duel_journey_boss_counts())[world.manager.GetBossCharacter().id()] = 1;
    ASSERT_TRUE(world.Run(DuelJourneyMatchFinishedCommand::Create(kEvent, c.won, c.draw)).successful());
    EXPECT_EQ(world.Stored().progress(), c.progressAfter);
    EXPECT_EQ(world.Stored().max_progress(), std::max(c.progress, c.progressAfter));
    EXPECT_EQ(world.Stored().lives_left(), c.livesAfter);
    EXPECT_EQ(BossCount(), c.bossCount);
    // The resolved list is not cleared between cases, so this also shows that repeated finishes do
    // not pile up entries.
    EXPECT_EQ(Occurrences(world.bed.Record(), kMatch), 1);
  }
}

TEST_F(DuelJourneyCommandsTest, TheBossCountRisesOnlyWhileTheRewardIsUnclaimed) {
  Hold(9, 3);
  // The win still takes progress from 9 to 10, so only the claimed flag keeps the boss from being
  // counted. No entry is created at all, hence -1 rather than 0.
  world.Stored().set_rewards_claimed(true);
  world.Run(DuelJourneyMatchFinishedCommand::Create(kEvent, true, false));
  EXPECT_EQ(BossCount(), -1);
}

TEST_F(DuelJourneyCommandsTest, ANewEventStartsFromAFreshState) {
  Hold(6, 1);
  world.Stored().set_rewards_claimed(true);
  // One command does two things here: it replaces the kEvent state with a fresh one for kOther,
  // then applies the loss to it. That is why one life is already gone.
  world.Run(DuelJourneyMatchFinishedCommand::Create(kOther, false, false));
  EXPECT_EQ(world.Stored().event_id(), kOther);
  EXPECT_EQ(world.Stored().progress(), 0);
  EXPECT_EQ(world.Stored().lives_left(), DuelJourneyTestContent::Lives - 1);
  EXPECT_FALSE(world.Stored().rewards_claimed());
  EXPECT_EQ(world.Stored().config_index(), -1);
  // A completing win for an event other than the current one counts no boss.
  world.Stored().set_progress(9);
  world.Run(DuelJourneyMatchFinishedCommand::Create(kOther, true, false));
  EXPECT_EQ(BossCount(), -1);
}

TEST_F(DuelJourneyCommandsTest, ReviveAndResetChangeOnlyTheHeldEvent) {
  struct Case {
    const char* name;
    game::PlayerCommand command;
    std::int32_t progress;
    std::int32_t lives;
  };
  const std::vector<Case> cases = {
      {"revive", DuelJourneyReviveCommand::Create(kEvent, 0), 6, 3},
      {"reset", ResetDuelJourneyStateCommand::Create(kEvent), 0, 3},
      {"revive of another event", DuelJourneyReviveCommand::Create(kOther, 0), 6, 0},
      {"reset of another event", ResetDuelJourneyStateCommand::Create(kOther), 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(6, 0);
    // The claimed flag and variant 0 differ from what a fresh state holds (false and -1), so a
    // command that replaced the state instead of editing it would be caught below.
    world.Stored().set_rewards_claimed(true);
    world.Stored().set_config_index(0);
    world.Run(c.command);
    EXPECT_EQ(world.Stored().event_id(), kEvent);
    EXPECT_EQ(world.Stored().progress(), c.progress);
    EXPECT_EQ(world.Stored().lives_left(), c.lives);
    EXPECT_EQ(world.Stored().max_progress(), 6);
    EXPECT_TRUE(world.Stored().rewards_claimed());
    EXPECT_EQ(world.Stored().config_index(), 0);
  }
}

TEST_F(DuelJourneyCommandsTest, ACoinReviveChargesExactlyItsCostOrChangesNothing) {
  struct Case {
    const char* name;
    std::int64_t event;
    std::int32_t held;
    std::int32_t cost;
    std::int32_t coinsAfter;
    std::int32_t livesAfter;
  };
  // Each refused case would show up in the coins or the lives if it went through. The one for
  // another event has 100 coins, so only the event mismatch can stop it, and a cost of -5 would
  // lift the 100 coins if it were charged.
  const std::vector<Case> cases = {
      {"the exact cost", kEvent, 60, 60, 0, 3},
      {"one coin short", kEvent, 59, 60, 59, 0},
      {"another event's journey", kOther, 100, 60, 100, 0},
      {"a negative cost", kEvent, 100, -5, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(6, 0);
    (*world.bed.Record().mutable_wallet())[KnownETs::Coins] = c.held;
    const auto result = world.Run(DuelJourneyReviveCommand::Create(c.event, c.cost));
    EXPECT_TRUE(result.successful()) << "a refusal never stops the game";
    EXPECT_EQ(world.Coins(), c.coinsAfter);
    EXPECT_EQ(world.Stored().lives_left(), c.livesAfter);
    EXPECT_EQ(world.Stored().progress(), 6);
  }
}

TEST_F(DuelJourneyCommandsTest, BeginAndFinishOpenAndResolveTheLadderMatch) {
  auto& record = world.bed.Record();
  record.add_resolved_matches(kMatch);
  record.add_resolved_matches("other");
  record.add_resolved_matches(kMatch);
  (*record.mutable_player_turn_states())[kMatch];
  (*record.mutable_bot_letters_used())[kMatch];
  // The list now reads duel_journey, other, duel_journey, and the id also has a stored turn and
  // bot letters. Begin clears the turn but not the letters; those go with the finish further down.
  world.Run(BeginDuelJourneyMatchCommand::Create());
  EXPECT_EQ(Occurrences(record, kMatch), 1);  // only the first occurrence goes
  EXPECT_FALSE(record.player_turn_states().contains(kMatch));
  // Drops the remaining duplicate, so the finishes below start from a list without the ladder
  // match.
  record.mutable_resolved_matches()->RemoveLast();
  EXPECT_EQ(Occurrences(record, kMatch), 0);

  world.Run(DuelJourneyMatchFinishedCommand::Create(kEvent, false, false));
  // A draw resolves the match just as the loss before it did, and the second finish finds the id
  // already listed.
  world.Run(DuelJourneyMatchFinishedCommand::Create(kEvent, false, true));
  EXPECT_EQ(Occurrences(record, kMatch), 1);
  EXPECT_FALSE(record.bot_letters_used().contains(kMatch));
  EXPECT_EQ(Occurrences(record, "other"), 1);
}

TEST_F(DuelJourneyCommandsTest, ADiscoveredBossKeepsItsCount) {
  world.Run(DiscoveredDuelJourneyBossCommand::Create("boss_b"));
  EXPECT_EQ(world.bed.Record().duel_journey_boss_counts().at("boss_b"), 0);
  (*world.bed.Record().mutable_duel_journey_boss_counts())["boss_b"] = 3;
  world.Run(DiscoveredDuelJourneyBossCommand::Create("boss_b"));
  EXPECT_EQ(world.bed.Record().duel_journey_boss_counts().at("boss_b"), 3);
}

TEST_F(DuelJourneyCommandsTest, AClaimPaysOnceAndOnlyForTheHeldCompletedLadder) {
  // The same non-empty rewards go into every claim, so the refused cases are refused for their
  // state and not for lack of anything to pay.
  const auto rewards = world.manager.GetEventInstance()->Configuration->Rewards.PrizeTiers.front().Rewards;
  struct Case {
    const char* name;
    std::int64_t claimed;
    std::int32_t progress;
    bool alreadyClaimed;
    bool pays;
  };
  const std::vector<Case> cases = {
      {"completed ladder", kEvent, 10, false, true},
      {"unfinished ladder", kEvent, 9, false, false},
      {"already claimed", kEvent, 10, true, false},
      {"another event", kOther, 10, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.progress, 3);
    world.Stored().set_rewards_claimed(c.alreadyClaimed);
    // Taken anew for each case because the wallet carries over, and the first case has already
    // paid into it.
    const std::int32_t before = world.Coins();
    const auto result = world.Run(ClaimDuelJourneyRewardsCommand::Create(c.claimed, rewards));
    EXPECT_TRUE(result.successful());
    // The answer is OK either way; only the presence of the claim result tells a payout from a
    // refusal.
    EXPECT_EQ(result.has_claim_duel_journey_rewards_result(), c.pays);
    EXPECT_EQ(world.Coins() - before, c.pays ? DuelJourneyTestContent::RewardCoins : 0);
    EXPECT_EQ(world.Stored().rewards_claimed(), c.pays || c.alreadyClaimed);
    EXPECT_EQ(world.Stored().event_id(), kEvent);
  }
  // The same claim executed twice pays once.
  Hold(10, 3);
  // Hold does not reset this flag, so it is cleared here to let the first of the two claims pay.
  world.Stored().set_rewards_claimed(false);
  const std::int32_t before = world.Coins();
  world.Run(ClaimDuelJourneyRewardsCommand::Create(kEvent, rewards));
  world.Run(ClaimDuelJourneyRewardsCommand::Create(kEvent, rewards));
  EXPECT_EQ(world.Coins() - before, DuelJourneyTestContent::RewardCoins);
}

}  // namespace
}  // namespace Vevidu::Game
