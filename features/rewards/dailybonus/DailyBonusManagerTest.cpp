/*
 * Checks the daily bonus manager through a test bed that supplies content, a player record, a
 * clock and a list of captured notifications. Every test builds its own bed, usually calls Update
 * to make a state, moves the clock with At, claims by index and then reads the answers back from
 * the manager or the stored state. At takes seconds counted from the bed's start, not from the
 * previous call, so the expected times are worked out from that start. The tests cover the
 * manager's shared rules first, then the random cards, then the ladder, where index -1 claims the
 * free reward and 0 to 4 claim the steps.
 */
#include "features/rewards/dailybonus/DailyBonusManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/testing/FakeCollectionLevelManager.h"
#include "engine/core/TestLogSink.h"
#include "features/rewards/dailybonus/testing/DailyBonusTestBed.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Bed = DailyBonusTestBed;
using Common::DateTime;
using Common::TimeSpan;

// No Update is called here, so the manager answers from content alone. Both kinds of bonus must
// behave the same way, which is why one loop runs over a cards bonus and the ladder.
TEST(DailyBonusManagerTest, WithoutAStateAVisibleBonusIsClaimableWithABadgeOfNone) {
  Bed bed;
  DailyBonusManager& manager = bed.Manager();
  for (const std::int32_t id : {Bed::CardsAtTenOClock, Bed::Ladder}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(manager.DailyBonusUpdateRequired(id, bed.Now()));
    EXPECT_TRUE(manager.HasClaimableFreeReward(id, bed.Now()));
    EXPECT_TRUE(manager.HasClaimableReward(id, bed.Now()));
    // The count stays 0 until a state exists, even though the questions above already answer yes.
    // After an Update the same bonuses count 2 for the cards and 6 for the ladder, as later tests
    // check, so a badge must not be used to decide whether something can be claimed.
    EXPECT_EQ(manager.GetNumClaimableRewards(id, bed.Now()), 0);
    EXPECT_EQ(manager.TimeUntilClaimable(id, bed.Now()), TimeSpan::Zero());
    EXPECT_EQ(manager.GetState(id), nullptr);
  }
}

// Being locked stops the claims but not the making of a state. The offers are checked both before
// and after Update, because having no state and having an unclaimed state are separate cases and
// both must answer no.
TEST(DailyBonusManagerTest, ALockedBonusOffersNothingButStillUpdates) {
  Bed bed;
  DailyBonusManager& manager = bed.Manager();
  EXPECT_TRUE(manager.DailyBonusUpdateRequired(Bed::Locked, bed.Now()));
  EXPECT_FALSE(manager.HasClaimableFreeReward(Bed::Locked, bed.Now()));
  EXPECT_FALSE(manager.HasClaimableReward(Bed::Locked, bed.Now()));
  bed.Update(Bed::Locked);
  EXPECT_NE(manager.GetState(Bed::Locked), nullptr);
  EXPECT_EQ(manager.GetNumClaimableRewards(Bed::Locked, bed.Now()), 0);
  EXPECT_FALSE(manager.HasClaimableReward(Bed::Locked, bed.Now()));
  // The same rule seen through the player's requirements: the unlocked-and-ready requirement for
  // this subject has the value 0 while the bonus is locked, even though its state now exists.
  EXPECT_EQ(bed.Bed->Player().GetCurrentRequirementsValue(
                [] {
                  game::Requirement r;
                  r.set_requirement_type(game::DailyBonusUnlockedAndReadyRequirement);
                  r.set_check_subject_id(Bed::Locked);
                  return r;
                }(),
                bed.Now()),
            0);
}

// There are two ways for an id to be wrong, each with its own log line: 999 is not found at all,
// while the second id is found but carries no daily bonus. Either way each query must return its
// neutral value, and a claim must return an empty optional rather than throw.
TEST(DailyBonusManagerTest, AnUnknownIdLogsAndAnswersNeutrally) {
  Bed bed;
  DailyBonusManager& manager = bed.Manager();
  struct Case {
    std::int32_t id;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{{999, "Couldn't find daily bonus manager by id 999"},
                                         {Bed::NotADailyBonus, "Daily bonus was null!163005"}}) {
    // A new sink for each case, so the line looked for can't be one left by the case before.
    Engine::TestLogSink logs;
    EXPECT_FALSE(manager.DailyBonusUpdateRequired(c.id, bed.Now()));
    EXPECT_FALSE(manager.HasClaimableReward(c.id, bed.Now()));
    EXPECT_FALSE(manager.HasClaimableFreeReward(c.id, bed.Now()));
    EXPECT_EQ(manager.GetNumClaimableRewards(c.id, bed.Now()), 0);
    EXPECT_EQ(manager.TimeUntilClaimable(c.id, bed.Now()), TimeSpan::Zero());
    EXPECT_EQ(manager.GetState(c.id), nullptr);
    EXPECT_FALSE(manager.ClaimDailyBonusReward(c.id, nullptr, bed.Now(), 0).has_value());
    const auto lines = logs.LinesAt(Engine::LogLevel::Error);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const auto& line) { return line.message == c.line; }))
        << c.line;
  }
}

// The pointer is taken before the claim and read again after it, without a second GetState. The
// claim must therefore change the record's state in place; replacing the entry with a copy would
// break callers that hold the pointer.
TEST(DailyBonusManagerTest, TheStateIsTheRecordsOwn) {
  Bed bed;
  bed.Update(Bed::CardsOnCooldown);
  const game::DailyBonusState* state = bed.Manager().GetState(Bed::CardsOnCooldown);
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->random_cards().first_card_claimed());
  // The index passed to a cards claim is the position the player tapped. It is stored as
  // first_card_player_index and doesn't choose the reward.
  ASSERT_TRUE(bed.Claim(Bed::CardsOnCooldown, 2).successful());
  EXPECT_TRUE(state->random_cards().first_card_claimed());
  EXPECT_EQ(state->random_cards().first_card_player_index(), 2);
}

// Random cards.

TEST(RandomCardsDailyBonusTest, ADealHoldsDistinctFirstAndSecondCardsAndTheMissedOnes) {
  Bed bed;
  bed.Update(Bed::CardsAtTenOClock);
  const auto& cards = bed.State(Bed::CardsAtTenOClock)->random_cards();
  EXPECT_NE(cards.first_card().grant_amount(), cards.second_card().grant_amount());
  ASSERT_EQ(cards.missed_cards_size(), 3);
  std::vector<std::int32_t> amounts = {cards.first_card().grant_amount(), cards.second_card().grant_amount()};
  for (const auto& missed : cards.missed_cards()) amounts.push_back(missed.grant_amount());
  // The five outcomes may be dealt in any order, so the amounts are sorted before comparing.
  // Finding 10, 20, 30, 40 and 50 once each proves that the two cards and the three missed ones
  // share no outcome and leave none out.
  std::sort(amounts.begin(), amounts.end());
  EXPECT_EQ(amounts, (std::vector<std::int32_t>{10, 20, 30, 40, 50}));
  // Two are claimable from a fresh deal: the free first card and the second card. Missed cards
  // never count.
  EXPECT_EQ(bed.Manager().GetNumClaimableRewards(Bed::CardsAtTenOClock, bed.Now()), 2);
}

// The deal only shows cards: the tile parts a dealt outcome names are never
// handed to the collection levels, which would give them at once.
TEST(RandomCardsDailyBonusTest, ADealPaysNoTilePartsItsOutcomesName) {
  game::Grant parts;
  parts.set_grant_type(game::TilePartGrant);
  parts.set_grant_subject_id(910001);
  parts.set_grant_amount(2);
  Bed bed(parts);
  FakeCollectionLevelManager levels;
  ServiceLocator::SetCollectionLevelManager(&levels);
  // Declared after the fake, so it is destroyed first and the locator lets go of the pointer while
  // the fake still exists. It also runs when an assertion returns early, which keeps the fake out
  // of later tests.
  struct Uninstall {
    ~Uninstall() { ServiceLocator::SetCollectionLevelManager(nullptr); }
  } uninstall;

  bed.Update(Bed::CardsAtTenOClock);

  const auto& cards = bed.State(Bed::CardsAtTenOClock)->random_cards();
  EXPECT_EQ(cards.first_card().grant_subject_id(), KnownETs::Coins);
  EXPECT_EQ(cards.missed_cards_size(), 3);
  EXPECT_TRUE(levels.Calls.empty()) << "the deal's parts were handed over to be given";
}

// The day is measured from the deal to the claim. Claiming both cards 23 hours after the deal
// leaves the streak at 2, while the same two claims at 25 hours leave it at 0.
TEST(RandomCardsDailyBonusTest, TheStreakGrowsOnlyWithinADayOfTheDeal) {
  struct Case {
    const char* name;
    std::int64_t claimAfter;
    std::int32_t streak;
  };
  for (const Case& c :
       std::vector<Case>{{"23 hours after", 23 * Bed::Hour, 2}, {"25 hours after", 25 * Bed::Hour, 0}}) {
    SCOPED_TRACE(c.name);
    Bed bed;
    bed.Update(Bed::CardsOnCooldown);
    bed.At(c.claimAfter);
    ASSERT_TRUE(bed.Claim(Bed::CardsOnCooldown, 0).successful());
    ASSERT_TRUE(bed.Claim(Bed::CardsOnCooldown, 1).successful());
    EXPECT_EQ(bed.State(Bed::CardsOnCooldown)->streak(), c.streak);
  }
}

// A passed cooldown alone doesn't replace a deal. The free card must also have been taken, so a
// player who stays away for five days still finds the same cards.
TEST(RandomCardsDailyBonusTest, AnUntakenFreeCardKeepsTheSameDealForDays) {
  Bed bed;
  bed.Update(Bed::CardsOnCooldown);
  // A copy, not the pointer: State gives access to the live record, and comparing that with itself
  // would prove nothing.
  const game::DailyBonusState dealt = *bed.State(Bed::CardsOnCooldown);
  bed.At(5 * Bed::Day);
  EXPECT_FALSE(bed.Manager().DailyBonusUpdateRequired(Bed::CardsOnCooldown, bed.Now()));
  EXPECT_EQ(bed.State(Bed::CardsOnCooldown)->SerializeAsString(), dealt.SerializeAsString());
  // Once the free card is taken, the passed cooldown asks for a new deal.
  ASSERT_TRUE(bed.Claim(Bed::CardsOnCooldown, 0).successful());
  EXPECT_TRUE(bed.Manager().DailyBonusUpdateRequired(Bed::CardsOnCooldown, bed.Now()));
  bed.Update(Bed::CardsOnCooldown);
  EXPECT_FALSE(bed.State(Bed::CardsOnCooldown)->random_cards().first_card_claimed());
  EXPECT_EQ(game::ToDateTime(bed.State(Bed::CardsOnCooldown)->state_generation_date()), bed.Now());
}

TEST(RandomCardsDailyBonusTest, ThirtyNotificationsOnePeriodApartUntilTheFreeCardIsTaken) {
  Bed bed;
  bed.Update(Bed::CardsAtTenOClock);
  bed.Manager().ScheduleDailyBonusNotifications(bed.Now());
  ASSERT_EQ(bed.Notifications.Times.size(), 30U);
  // The first notice comes at the next ten o'clock UTC and the others follow a day apart, so entry
  // 0 is that moment and entry 29 is 29 days later.
  const DateTime first(2026, 1, 5, 10, 0, 0, Common::DateTimeKind::Utc);
  for (std::size_t k = 0; k < 30; ++k) {
    EXPECT_EQ(bed.Notifications.Times[k], first.AddDays(static_cast<double>(k))) << k;
  }
  EXPECT_EQ(bed.Notifications.Bodies.front(), "daily_bonus_ready");
  ASSERT_TRUE(bed.Claim(Bed::CardsAtTenOClock, 0).successful());
  // Cleared so that the last check sees only what the second scheduling adds. With the free card
  // taken it must add nothing, even though the second card is still unclaimed.
  bed.Notifications.Times.clear();
  bed.Manager().ScheduleDailyBonusNotifications(bed.Now());
  EXPECT_TRUE(bed.Notifications.Times.empty());
}

// Covers content that changes a bonus from one kind to the other while a player already has a
// state. Each id is given a state of the wrong kind: ladder data for the cards bonus and cards
// data for the ladder.
TEST(RandomCardsDailyBonusTest, SwitchingImplementationsInContentRegeneratesTheState) {
  Bed bed;
  const DateTime lastClaim = bed.Now().AddDays(-2);
  game::DailyBonusState old;
  old.set_streak(3);
  *old.mutable_last_claim_date() = game::ToTimestamp(lastClaim);
  *old.mutable_state_generation_date() = game::ToTimestamp(bed.Now().AddDays(-3));
  old.mutable_rv_ladder()->set_last_rv_ladder_index_claimed(2);
  (*bed.Bed->Record().mutable_daily_bonus())[Bed::CardsOnCooldown] = old;
  game::DailyBonusState cards = old;
  // Calling the mutable accessor is enough to make the field present, so this state counts as a
  // cards state although it holds no cards.
  cards.mutable_random_cards();
  (*bed.Bed->Record().mutable_daily_bonus())[Bed::Ladder] = cards;
  // Moves the clock off the start, so the generation date checked below can only come from this
  // update.
  bed.At(Bed::Hour);
  for (const std::int32_t id : {Bed::CardsOnCooldown, Bed::Ladder}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(bed.Manager().DailyBonusUpdateRequired(id, bed.Now()));
    bed.Update(id);
    const game::DailyBonusState& state = *bed.State(id);
    // The streak and last claim date belong to the bonus as a whole and survive the switch; only
    // the part tied to the kind is built anew, with a new generation date.
    EXPECT_EQ(state.streak(), 3);
    EXPECT_EQ(game::ToDateTime(state.last_claim_date()), lastClaim);
    EXPECT_EQ(game::ToDateTime(state.state_generation_date()), bed.Now());
  }
  EXPECT_TRUE(bed.State(Bed::CardsOnCooldown)->has_random_cards());
  EXPECT_TRUE(bed.State(Bed::Ladder)->has_rv_ladder());
  // The old index 2 must not leak into the new run: -1 means that no step has been claimed yet.
  EXPECT_EQ(bed.State(Bed::Ladder)->rv_ladder().last_rv_ladder_index_claimed(), -1);
}

// The ladder.

TEST(RvLadderDailyBonusTest, ClaimableCountsFallAsTheFreeRewardAndStepsAreTaken) {
  Bed bed;
  bed.Update(Bed::Ladder);
  DailyBonusManager& manager = bed.Manager();
  struct Step {
    const char* name;
    std::int32_t index;
    std::int32_t claimable;
  };
  EXPECT_EQ(manager.GetNumClaimableRewards(Bed::Ladder, bed.Now()), 6);
  for (const Step& step : std::vector<Step>{
           {"free", -1, 5}, {"step 0", 0, 4}, {"step 1", 1, 3}, {"step 2", 2, 2}, {"step 3", 3, 1}, {"step 4", 4, 0}}) {
    ASSERT_TRUE(bed.Claim(Bed::Ladder, step.index).successful()) << step.name;
    EXPECT_EQ(manager.GetNumClaimableRewards(Bed::Ladder, bed.Now()), step.claimable) << step.name;
  }
  EXPECT_FALSE(manager.HasClaimableReward(Bed::Ladder, bed.Now()));
  EXPECT_EQ(manager.TimeUntilClaimable(Bed::Ladder, bed.Now()), TimeSpan::FromSeconds(Bed::LadderCooldown));
  bed.At(Bed::LadderCooldown);
  EXPECT_EQ(manager.TimeUntilClaimable(Bed::Ladder, bed.Now()), TimeSpan::Zero()) << "due exactly at the cooldown";
  // Only the free reward comes back after the cooldown. The five steps stay used until the run
  // resets, so the count is 1 and not 6.
  EXPECT_EQ(manager.GetNumClaimableRewards(Bed::Ladder, bed.Now()), 1);
}

// The reset time runs from a claim, not from when the state was made, so an untouched ladder needs
// no update even after ten days. The limit is exclusive: exactly LadderReset seconds after the
// claim is still too early, and one second more is enough.
TEST(RvLadderDailyBonusTest, TheRunResetsOnlyAfterItsResetTime) {
  Bed bed;
  bed.Update(Bed::Ladder);
  DailyBonusManager& manager = bed.Manager();
  bed.At(10 * Bed::Day);
  EXPECT_FALSE(manager.DailyBonusUpdateRequired(Bed::Ladder, bed.Now())) << "nothing claimed: no reset";
  ASSERT_TRUE(bed.Claim(Bed::Ladder, 0).successful());
  const DateTime claimed = bed.Now();
  EXPECT_FALSE(manager.DailyBonusUpdateRequired(Bed::Ladder, claimed.AddSeconds(Bed::LadderReset)));
  EXPECT_TRUE(manager.DailyBonusUpdateRequired(Bed::Ladder, claimed.AddSeconds(Bed::LadderReset + 1)));
}

// The two clocks are independent. The steps are claimed at the start and the free reward five
// hours later, yet the run resets by the time of the steps, and the reset must not hand out the
// free reward early.
TEST(RvLadderDailyBonusTest, AResetKeepsTheFreeRewardsCooldown) {
  Bed bed;
  bed.Update(Bed::Ladder);
  ASSERT_TRUE(bed.Claim(Bed::Ladder, 0).successful());
  ASSERT_TRUE(bed.Claim(Bed::Ladder, 1).successful());
  bed.At(5 * Bed::Hour);
  ASSERT_TRUE(bed.Claim(Bed::Ladder, -1).successful());
  bed.At(Bed::LadderReset + 1);
  DailyBonusManager& manager = bed.Manager();
  ASSERT_TRUE(manager.DailyBonusUpdateRequired(Bed::Ladder, bed.Now()));
  bed.Update(Bed::Ladder);
  EXPECT_EQ(bed.State(Bed::Ladder)->rv_ladder().last_rv_ladder_index_claimed(), -1);
  EXPECT_FALSE(manager.HasClaimableFreeReward(Bed::Ladder, bed.Now()));
  // The free reward is due at five hours plus the cooldown, counted from the bed's start. The
  // clock now stands at LadderReset + 1, so the difference is what must remain.
  const std::int64_t left = 5 * Bed::Hour + Bed::LadderCooldown - (Bed::LadderReset + 1);
  EXPECT_EQ(manager.TimeUntilClaimable(Bed::Ladder, bed.Now()), TimeSpan::FromSeconds(static_cast<double>(left)));
  // All five steps are open again while the free reward still cools down, which gives 5 rather
  // than 6.
  EXPECT_EQ(manager.GetNumClaimableRewards(Bed::Ladder, bed.Now()), 5);
}

// The ladder announces only the moment its free reward comes back. Unclaimed steps cause no
// notice, and nothing is scheduled while the free reward can already be taken.
TEST(RvLadderDailyBonusTest, OneNotificationOnlyWhileTheFreeRewardCoolsDown) {
  Bed bed;
  bed.Update(Bed::Ladder);
  bed.Manager().ScheduleDailyBonusNotifications(bed.Now());
  EXPECT_TRUE(bed.Notifications.Times.empty()) << "due now: nothing to announce";
  ASSERT_TRUE(bed.Claim(Bed::Ladder, -1).successful());
  bed.Manager().ScheduleDailyBonusNotifications(bed.Now());
  ASSERT_EQ(bed.Notifications.Times.size(), 1U);
  EXPECT_EQ(bed.Notifications.Times.front(), bed.Now().AddSeconds(Bed::LadderCooldown));
  EXPECT_EQ(bed.Notifications.Bodies.front(), "daily_bonus_rv_ladder_ready");
}

}  // namespace
}  // namespace Vevidu::Game
