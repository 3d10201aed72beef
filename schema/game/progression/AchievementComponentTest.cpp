/*
 * Checks the achievement rules on small ladders built in memory: which goal applies, how scores
 * are scaled, cut and reset, how a claim moves the state, and what the list and its buttons show.
 * Ladder and Progress build the record and the player's state, and the fixture's Context joins
 * them with a requirement checker and an engagement modifier that the test steers by hand. Each
 * test starts with new fakes, but within a test the steps often build on one another, so their
 * order matters. The tests for names and markers at the end do without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <google/protobuf/util/message_differencer.h>
#include <google/protobuf/util/time_util.h>

#include "common/testing/FakeLocalizer.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/progression/AchievementComponent.h"
#include "schema/game/testing/FakeEngagementModifier.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

using google::protobuf::util::TimeUtil;
using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

// A ladder with one goal per tier, of those scores.
AchievementComponent Ladder(std::vector<int> goalScores, bool tierReset = false) {
  // The scores are each tier's own, not running totals: {10, 20, 30} with tierReset asks for 10,
  // then 30, then 60 in all.
  AchievementComponent achievement;
  for (int score : goalScores) achievement.add_tiers()->add_goals()->set_score(score);
  achievement.set_tier_reset(tierReset);
  return achievement;
}

// The other fields keep their message defaults, so a test that relies on next_claimable_tier_index
// or a lock sets it itself.
AchievementState Progress(int score, int tierIndex = 0) {
  AchievementState state;
  state.set_score(score);
  state.set_tier_index(tierIndex);
  return state;
}

class AchievementComponentTest : public ::testing::Test {
 protected:
  // The daily flag and the engagement key are left at their defaults, false and "ach", so goals
  // stay unscaled unless a test sets the flag. The state is only pointed at and must outlive the
  // context.
  AchievementContext Context(const AchievementState* state) {
    return {
        .requirements = check, .engagement = &engagement, .entityTemplateId = 900, .name = "ach_play", .state = state};
  }

  // A subject passes until Fail names it, and passes again after Pass.
  FakeRequirementManager check;
  FakeEngagementModifier engagement;
};

TEST_F(AchievementComponentTest, ValidGoalPrefersALockThenTheFirstPassingGoal) {
  AchievementComponent achievement;
  AchievementTier& tier = *achievement.add_tiers();
  // Goal 0 asks for "beginner" and goal 1 for "veteran", so the index returned tells which subject
  // decided.
  for (const char* subject : {"beginner", "veteran"}) {
    AchievementTierGoal& goal = *tier.add_goals();
    *goal.mutable_requirements() = FakeRequirementManager::With({subject});
  }
  AchievementState state;
  // With no lock yet, goal 0 is passed over and goal 1 is the first that fits.
  check.Fail("beginner");
  EXPECT_EQ(GetValidGoalIndex(achievement, 0, Context(&state)), 1);
  (*state.mutable_locked_in_tier_goals())[0] = 0;
  EXPECT_EQ(GetValidGoalIndex(achievement, 0, Context(&state)), 0);  // the lock outlives the requirements
  (*state.mutable_locked_in_tier_goals())[0] = -3;
  // The lock of -3 is raised to 0. Had it been ignored, the lookup would have answered 1, as it
  // does without a lock.
  EXPECT_EQ(GetValidGoalIndex(achievement, 0, Context(&state)), 0);
  (*state.mutable_locked_in_tier_goals())[0] = 2;  // the tier no longer has that goal: looked up afresh
  EXPECT_EQ(GetValidGoalIndex(achievement, 0, Context(&state)), 1);

  // The lock of 2 is still set but points past the two goals, and now neither subject passes. Both
  // lookups below therefore end in the fallback, and each logs one line, hence the two matches.
  Engine::TestLogSink log;
  check.Fail("veteran");
  EXPECT_EQ(GetValidGoalIndex(achievement, 0, Context(&state)), 0);
  // Compared by address: the goal must be the one in the record, not a copy of it.
  EXPECT_EQ(GetValidGoal(achievement, 0, Context(&state)), &achievement.tiers(0).goals(0));
  EXPECT_EQ(log.Matching("Could not find a goal for tier 0 in ach_play, returning first one").size(), 2u);

  // A tier without goals lies inside the ladder and logs its error, while index 2 lies outside and
  // returns before any log line.
  achievement.add_tiers();
  EXPECT_EQ(GetValidGoal(achievement, 1, Context(&state)), nullptr);
  EXPECT_EQ(log.Matching("There are no goals set for tier 1 in ach_play").size(), 1u);
  EXPECT_EQ(GetValidGoal(achievement, 2, Context(&state)), nullptr);  // past the ladder
}

TEST_F(AchievementComponentTest, DailyGoalScoresFollowTheEngagementModifier) {
  AchievementComponent achievement = Ladder({10});
  // Two keys hold different factors for the same template, so the result shows which was used: 12
  // for "ach", 20 for "daily_key", 10 for no scaling.
  engagement.Set(900, "ach", 1.25);
  engagement.Set(900, "daily_key", 2.0);
  EXPECT_EQ(GetCurrentGoalScore(achievement, Context(nullptr)), 10);  // standalone: unscaled
  // Goal and modifier are the same as above; the flag alone makes the difference between 10 and
  // 12.
  AchievementContext daily = Context(nullptr);
  daily.dailyGoalOrTask = true;
  EXPECT_EQ(GetCurrentGoalScore(achievement, daily), 12);  // 12.5 to even

  EntityTemplate et;
  et.set_entity_template_id(900);
  // Without a group the template would earn no daily marker and the score would stay 10. It is set
  // before the copy below, since later changes to the local record do not reach the template.
  achievement.set_achievement_group_etid(105188);
  *et.mutable_components()->mutable_achievement() = achievement;
  // The context is built anew on each call because the template changes between the checks. The
  // template gives the id, the flag and the key, while the goal is read from the local record.
  const auto goalScore = [&](const IEngagementModifier* modifier) {
    return GetCurrentGoalScore(achievement, MakeAchievementContext(et, "ach_play", nullptr, check, modifier));
  };
  EXPECT_EQ(goalScore(&engagement), 12);
  et.mutable_components()->mutable_engagement_mod()->set_key("daily_key");
  EXPECT_EQ(goalScore(&engagement), 20);
  EXPECT_EQ(goalScore(nullptr), 10);
  // The group and "daily_key" are still there, so the fall from 20 to 10 comes from the seasonal
  // component alone.
  et.mutable_components()->mutable_seasonal_achievement();  // a seasonal achievement joins no group
  EXPECT_EQ(goalScore(&engagement), 10);
}

TEST_F(AchievementComponentTest, ClaimableTiersAndTheScoreCeiling) {
  struct Case {
    const char* name;
    bool tierReset;
    int score, tierIndex;
    bool claimable;
    // When no tier is reached, `highest` is the tier index less one: -1 at the start and 2 for the
    // complete ladder at index 3. `maxGoal` is the sum of 60 under tier reset and the last goal,
    // 30, without it.
    int highest, maxGoal;
    // False in each row where `highest` is 2, the last index of the three tiers.
    bool takesPart;
  };
  // Under tier reset the sum starts at the current tier, as claimed goals have already been taken
  // off. From tier 1 the steps are 20 and 50, so 35 reaches tier 1 and 50 reaches tier 2; from
  // tier 0 they are 10, 30 and 60, so 35 reaches tier 1.
  const std::vector<Case> cases = {
      {"reset: 10 + 20 <= 35 < 60", true, 35, 0, true, 1, 60, true},
      {"reset: from the second tier", true, 35, 1, true, 1, 60, true},
      {"reset: every tier left reached", true, 50, 1, true, 2, 60, false},
      {"plain: 25 reaches 10 and 20", false, 25, 0, true, 1, 30, true},
      {"plain: nothing reached", false, 5, 0, false, -1, 30, true},
      {"plain: at the ceiling", false, 30, 1, true, 2, 30, false},
      {"complete", false, 30, 3, false, 2, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AchievementComponent achievement = Ladder({10, 20, 30}, c.tierReset);
    const AchievementState state = Progress(c.score, c.tierIndex);
    EXPECT_EQ(IsCurrentTierClaimable(achievement, Context(&state)), c.claimable);
    EXPECT_EQ(GetHighestClaimableTierIndex(achievement, Context(&state)), c.highest);
    EXPECT_EQ(GetMaxGoalScore(achievement, Context(&state)), c.maxGoal);
    EXPECT_EQ(TakesPartInScoring(achievement, Context(&state)), c.takesPart);
  }
  // An empty ladder has nothing left to claim, so it counts as complete even for a player without
  // progress, and it is offered to no attempt.
  EXPECT_TRUE(IsAchievementComplete(Ladder({}), nullptr));
  EXPECT_FALSE(TakesPartInScoring(Ladder({}), Context(nullptr)));
}

TEST_F(AchievementComponentTest, ScoringFollowsTheConditionsAndStopsAtTheCeiling) {
  AchievementComponent achievement = Ladder({10, 20, 30});
  achievement.mutable_score_action()->set_type(ScorePoints);
  // Leaves room for 5 more points below the ceiling of 30.
  AchievementState state = Progress(25);

  // The type differs, so the attempt ends before its conditions or its increment are looked at.
  AchievementScoreResult result = TryScoreAchievement(achievement, {Draw, {}, 10}, Context(&state), nullptr);
  EXPECT_FALSE(result.typeMatched);
  EXPECT_FALSE(result.increment);

  result = TryScoreAchievement(achievement, {ScorePoints, std::nullopt, 10}, Context(&state), nullptr);
  EXPECT_TRUE(result.typeMatched);
  EXPECT_EQ(result.increment, 5);  // 25 + 10 cut at 30

  // An increment of 0 is still a result: the optional holds 0, while a failed condition leaves it
  // empty.
  state.set_score(0);
  EXPECT_EQ(TryScoreAchievement(achievement, {ScorePoints, std::nullopt, 0}, Context(&state), nullptr).increment, 0);

  // A failing condition: no score, and a reset only under `didnt_score`.
  AchievementScoreRequirement& condition = *achievement.mutable_score_action()->add_all_requirements();
  // Asks for Points above 40 and, once passed, offers the Points value as the increment in place
  // of the attempt's own 1.
  condition.set_type(Points);
  condition.mutable_int_req()->set_check_type(GreaterThan);
  condition.mutable_int_req()->set_value(40);
  condition.set_use_value_as_score(true);
  state.set_score(25);
  // The type matches but 12 is not above 40, so this attempt fails on its condition.
  const AchievementScoreAttempt low{ScorePoints, AchievementScoreValues{{Points, 12}}, 1};
  result = TryScoreAchievement(achievement, low, Context(&state), nullptr);
  EXPECT_FALSE(result.increment);
  EXPECT_FALSE(result.resetScore);
  // Calling the mutable accessor is enough to make the sub-message present, and its presence is
  // what the scoring tests. The failed attempt now takes 25 back to 20, the highest goal reached.
  achievement.mutable_didnt_score();
  EXPECT_EQ(TryScoreAchievement(achievement, low, Context(&state), nullptr).resetScore, 20);

  // The room is 30 - 3 = 27, so of the 45 points only 27 count.
  state.set_score(3);
  const AchievementScoreAttempt high{ScorePoints, AchievementScoreValues{{Points, 45}}, 1};
  EXPECT_EQ(TryScoreAchievement(achievement, high, Context(&state), nullptr).increment, 27);  // override, then cut
}

TEST_F(AchievementComponentTest, ANegativeIncrementTakesFromTheScore) {
  AchievementComponent achievement = Ladder({10, 20, 30});
  achievement.mutable_score_action()->set_type(ScorePoints);
  // The cut takes the lower of increment and room. The room is 5 at a score of 25 and 28 at a
  // score of 2, so -4 comes back unchanged in both cases, even where it exceeds the score held.
  const struct {
    const char* name;
    std::int32_t score;
    std::int32_t increment;
  } cases[] = {
      {"within the score", 25, -4},
      {"past zero", 2, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AchievementState state = Progress(c.score);
    const AchievementScoreResult result =
        TryScoreAchievement(achievement, {ScorePoints, std::nullopt, c.increment}, Context(&state), nullptr);
    EXPECT_EQ(result.increment, c.increment);
  }
}

// Fixed positions in place of a league configuration. A name it does not know answers 0, the same
// as bronze.
class FakeLeagues : public ILeagueTierIndex {
 public:
  std::int32_t GetLeagueTierIndex(const std::string& name) const override {
    static const std::map<std::string, int> tiers = {{"bronze", 0}, {"silver", 1}, {"gold", 2}, {"diamond", 3}};
    const auto found = tiers.find(name);
    return found == tiers.end() ? 0 : found->second;
  }
};

TEST_F(AchievementComponentTest, LeagueDivisionCountsTheTiersAtOrBelowTheLeague) {
  AchievementComponent achievement;
  achievement.mutable_score_action()->set_type(LeagueAchievementScoreAction);
  for (const char* league : {"silver", "gold", "diamond"}) {
    AchievementTierGoal& goal = *achievement.add_tiers()->add_goals();
    // The tier has just been added, so the size already counts it and the goals ask for 1, 2 and
    // 3. A score thus equals the number of tiers reached.
    goal.set_score(achievement.tiers_size());
    goal.set_score_str(league);
  }
  // This condition hands the league name to the tier lookup, and the tier found then sets the
  // score instead of the attempt's increment of 1.
  AchievementScoreRequirement& condition = *achievement.mutable_score_action()->add_all_requirements();
  condition.set_type(StringValue);
  condition.mutable_custom_req()->set_value("LeagueDivision");
  condition.set_use_value_as_score(true);
  const FakeLeagues leagues;
  // Each call starts from its own progress, so the results do not add up from one check to the
  // next.
  const auto reach = [&](const std::string& league, int score) {
    const AchievementState state = Progress(score);
    return TryScoreAchievement(achievement,
                               {LeagueAchievementScoreAction, AchievementScoreValues{{StringValue, league}}, 1},
                               Context(&state), &leagues)
        .increment;
  };
  EXPECT_EQ(reach("gold", 0), 2);     // silver and gold reached
  EXPECT_EQ(reach("diamond", 1), 2);  // to 3, the last tier
  // Bronze sits at 0, below silver at 1, so the lookup finds no tier and the condition fails.
  EXPECT_EQ(reach("bronze", 0), std::nullopt);
  EXPECT_EQ(reach("gold", 3), std::nullopt);  // already past tier 1
  const AchievementState state = Progress(0);
  // Without a league configuration every name sits at 0, as every tier does.
  EXPECT_EQ(
      TryScoreAchievement(achievement,
                          {LeagueAchievementScoreAction, AchievementScoreValues{{StringValue, std::string("gold")}}, 1},
                          Context(&state), nullptr)
          .increment,
      3);
}

TEST_F(AchievementComponentTest, ClaimsAdvanceResetAndRecycleTheLadder) {
  AchievementComponent achievement = Ladder({10, 20, 30}, true);
  // Only the first tier's goal carries a reward, so finding the 50 in the claim shows that the
  // goal of tier 0 came back.
  achievement.mutable_tiers(0)->mutable_goals(0)->add_rewards()->set_grant_amount(50);
  AchievementState state = Progress(35);
  auto claim = ClaimAchievementTier(achievement, state, Context(&state));
  ASSERT_TRUE(std::holds_alternative<AchievementTierClaim>(claim));
  EXPECT_EQ(std::get<AchievementTierClaim>(claim).goal->rewards(0).grant_amount(), 50);
  EXPECT_FALSE(std::get<AchievementTierClaim>(claim).ladderCompleted);
  // The goal's 10 is taken from 35, and the 25 left over counts towards the second tier.
  EXPECT_EQ(state.score(), 25);
  EXPECT_EQ(state.tier_index(), 1);
  EXPECT_EQ(state.last_claimed_tier_index(), 0);

  achievement.set_recycle_tiers(true);
  // The last of three tiers with its 30 just met: this claim ends the ladder and, with recycling
  // on, starts it over in the same call.
  state = Progress(30, 2);
  // Set away from its starting value so that the -1 expected below shows a real reset.
  state.set_next_claimable_tier_index(2);
  claim = ClaimAchievementTier(achievement, state, Context(&state));
  ASSERT_TRUE(std::holds_alternative<AchievementTierClaim>(claim));
  EXPECT_TRUE(std::get<AchievementTierClaim>(claim).ladderCompleted);
  // The claim names the tier as it was before recycling, although the state is back at 0 by now.
  EXPECT_EQ(std::get<AchievementTierClaim>(claim).claimedTierIndex, 2);
  EXPECT_EQ(state.tier_index(), 0);
  EXPECT_EQ(state.score(), 0);
  EXPECT_EQ(state.last_claimed_tier_index(), -1);
  EXPECT_EQ(state.next_claimable_tier_index(), -1);
  // ladderCompleted speaks of the claim just made, while this reads the state, which has started
  // again.
  EXPECT_FALSE(IsAchievementComplete(achievement, &state));

  achievement.set_recycle_tiers(false);
  state = Progress(99, 3);
  // Kept for comparison, since a refused claim must leave every field as it was.
  const AchievementState before = state;
  claim = ClaimAchievementTier(achievement, state, Context(&state));
  EXPECT_EQ(std::get<std::string>(claim), "Achievement tier index out of bounds, et:ach_play, index:3, count:3");
  EXPECT_EQ(state.SerializeAsString(), before.SerializeAsString());

  // The tier itself stays, so index 0 is still inside the ladder but yields no goal, and the
  // refusal carries another text than the one above.
  achievement.mutable_tiers(0)->clear_goals();
  state = Progress(99, 0);
  Engine::TestLogSink log;
  EXPECT_EQ(std::get<std::string>(ClaimAchievementTier(achievement, state, Context(&state))),
            "Could not find a goal, et:ach_play, index:0");
  EXPECT_EQ(state.tier_index(), 0);
  EXPECT_FALSE(CanRequestTierClaim(achievement, Context(&state)));  // a tier without goals is never claimable
  EXPECT_EQ(log.Matching("The tier is not claimable et:ach_play, tier_index:0, score:99").size(), 1u);
}

TEST_F(AchievementComponentTest, ResetKeepsTheTiersReached) {
  const AchievementComponent achievement = Ladder({10, 20, 30});
  // Each pair is the score before and after: the highest goal not above it, or 0 below the first.
  // A goal met exactly is kept, as 30 and 10 show, and 99 is cut to the last goal.
  for (const auto& [score, reset] : std::vector<std::pair<int, int>>{{25, 20}, {5, 0}, {30, 30}, {99, 30}, {10, 10}}) {
    const AchievementState state = Progress(score);
    EXPECT_EQ(GetResetScore(achievement, Context(&state)), reset) << score;
  }
}

TEST_F(AchievementComponentTest, EndOfDayResetIsDueOnceResetAtHasCome) {
  AchievementComponent achievement = Ladder({10});
  AchievementState state = Progress(4);
  *state.mutable_reset_at() = TimeUtil::SecondsToTimestamp(1000);
  const auto at = [](int seconds) {
    // There are 10,000,000 ticks to a second. The LL suffix keeps the product in 64 bits, as 2000
    // seconds make 20,000,000,000 ticks.
    return DateTime(DateTime::UnixEpochTicks + seconds * 10'000'000LL, DateTimeKind::Utc);
  };
  EXPECT_FALSE(IsEndOfDayResetDue(achievement, &state, at(2000)));  // no end-of-day criterion
  achievement.mutable_end_of_day();
  // One second early is not due and the exact second is, so the bound is inclusive.
  EXPECT_FALSE(IsEndOfDayResetDue(achievement, &state, at(999)));
  EXPECT_TRUE(IsEndOfDayResetDue(achievement, &state, at(1000)));
  // The time has long come here, but with a score of 0 there is nothing to reset.
  state.set_score(0);
  EXPECT_FALSE(IsEndOfDayResetDue(achievement, &state, at(2000)));
  EXPECT_FALSE(IsEndOfDayResetDue(achievement, nullptr, at(2000)));
}

TEST_F(AchievementComponentTest, GroupActivationStartsAfreshAndLocksTheFirstGoal) {
  AchievementComponent achievement;
  AchievementTier& tier = *achievement.add_tiers();
  *tier.add_goals()->mutable_requirements() = FakeRequirementManager::With({"beginner"});
  tier.add_goals();
  // Goal 0 is closed to the player and goal 1 asks for nothing, so goal 1 is the valid one when
  // the lock is made.
  check.Fail("beginner");
  // The state begins with progress, a notified tier and a lock on tier 1, so that the reset has
  // something to clear in each.
  AchievementState state = Progress(17, 1);
  state.set_notif_tier_index(1);
  (*state.mutable_locked_in_tier_goals())[1] = 0;

  ResetForGroupActivation(achievement, state, Context(&state));
  EXPECT_EQ(state.score(), 0);
  EXPECT_EQ(state.tier_index(), 0);
  // -1 stands for no tier yet, because 0 is already the first tier.
  EXPECT_EQ(state.notif_tier_index(), -1);
  EXPECT_EQ(state.last_claimed_tier_index(), -1);
  EXPECT_EQ(state.next_claimable_tier_index(), -1);
  // `lock_tier_goals` is still off, so the old lock goes and no new one takes its place.
  EXPECT_TRUE(state.locked_in_tier_goals().empty());

  achievement.set_lock_tier_goals(true);
  achievement.mutable_score_action()->set_type(OpenAppNewDay);
  ResetForGroupActivation(achievement, state, Context(&state));
  EXPECT_EQ(state.score(), 1);
  ASSERT_EQ(state.locked_in_tier_goals().size(), 1u);
  // Tier 0 is locked to goal index 1, the goal that was valid at activation.
  EXPECT_EQ(state.locked_in_tier_goals().at(0), 1);
  // Without the lock, goal 0 would now be the first to pass and the answer would change to 0.
  check.Pass("beginner");
  EXPECT_EQ(GetValidGoalIndex(achievement, 0, Context(&state)), 1);  // kept while active
}

TEST_F(AchievementComponentTest, DescriptionUsesTheSingularKeyForOneOrNoGoal) {
  Vevidu::Common::FakeLocalizer localizer;
  localizer.SetPhrase(11, "ach_win_desc", "Win {score} matches{score_desc}");
  localizer.SetPhrase(11, "ach_win_desc_singular", "Win a match{score_desc}");
  localizer.SetPhrase(11, "in_a_row", " in a row");
  // The first goal, 1, calls for the singular phrase and the second, 5, for the plain one.
  AchievementComponent achievement = Ladder({1, 5});
  achievement.mutable_presentation()->mutable_description()->set_sheet(Achievements);
  achievement.mutable_presentation()->mutable_description()->set_key("ach_win_desc");
  AchievementState state = Progress(0);
  // This goal has no `score_desc`, so no value is supplied and the placeholder stays in the text
  // as written.
  EXPECT_EQ(GetAchievementDescription(achievement, Context(&state)), "Win a match{score_desc}");
  state.set_tier_index(1);
  achievement.mutable_tiers(1)->mutable_goals(0)->mutable_score_desc()->set_sheet(Achievements);
  achievement.mutable_tiers(1)->mutable_goals(0)->mutable_score_desc()->set_key("in_a_row");
  EXPECT_EQ(GetAchievementDescription(achievement, Context(&state)), "Win 5 matches in a row");

  EXPECT_EQ(GetDescriptionKey(achievement, 0)->key(), "ach_win_desc_singular");  // no goal at all
  EXPECT_EQ(GetDescriptionKey(achievement, 2)->key(), "ach_win_desc");
  // Without a description there is no key, so the text comes back empty before any phrase is
  // looked up.
  achievement.mutable_presentation()->clear_description();
  EXPECT_FALSE(GetDescriptionKey(achievement, 5));
  EXPECT_EQ(GetAchievementDescription(achievement, Context(&state)), "");
}

TEST_F(AchievementComponentTest, ClickActionsAndTheirButtons) {
  struct Case {
    const char* text;
    AchievementClickAction action;
    bool button, general;
  };
  // The general button implies a button, but not the other way round: "watch_rv" and "play_match"
  // show one without being general. "open_shop" is not among the known texts and so stands for any
  // action that becomes Other.
  const std::vector<Case> cases = {
      {"", AchievementClickAction::None, false, false},
      {"watch_rv", AchievementClickAction::WatchRv, true, false},
      {"play_match", AchievementClickAction::PlayMatch, true, false},
      {"play_daily", AchievementClickAction::PlayDaily, false, false},
      {"lexora", AchievementClickAction::Lexora, false, false},
      {"tiles_tab", AchievementClickAction::TilesTab, true, true},
      {"events_tab", AchievementClickAction::EventsTab, true, true},
      {"ranking_challenge", AchievementClickAction::RankingChallenge, true, true},
      {"open_shop", AchievementClickAction::Other, true, true},
  };
  for (const Case& c : cases) {
    AchievementComponent achievement;
    achievement.mutable_presentation()->set_click_action(c.text);
    EXPECT_EQ(GetClickAction(achievement), c.action) << c.text;
    EXPECT_EQ(ShowsClickActionButton(c.action), c.button) << c.text;
    EXPECT_EQ(UsesGeneralClickButton(c.action), c.general) << c.text;
  }
  AchievementComponent achievement = Ladder({10});
  achievement.mutable_presentation()->set_click_action("play_match");
  // The two states differ only in score, 3 and 10 against a goal of 10, so reaching the goal is
  // what withdraws the action.
  const AchievementState going = Progress(3);
  const AchievementState claimable = Progress(10);
  EXPECT_TRUE(OffersClickAction(achievement, Context(&going)));
  EXPECT_FALSE(OffersClickAction(achievement, Context(&claimable)));
  EXPECT_EQ(GetScoreChestRank(OpenScoreChestSilver), 1);
  EXPECT_EQ(GetScoreChestRank(BuyTile), std::nullopt);
}

TEST_F(AchievementComponentTest, ListOrderClaimableThenOpenThenClosestThenDisplayOrder) {
  struct Entry {
    std::string name;
    AchievementComponent achievement;
    AchievementState state;
  };
  const auto entry = [](std::string name, int goal, int score, int tierIndex, int displayOrder) {
    AchievementComponent achievement = Ladder({goal});
    achievement.mutable_presentation()->set_display_order(displayOrder);
    return Entry{std::move(name), achievement, Progress(score, tierIndex)};
  };
  // The scores to go are 0 for done, 50 for far, 5 for both near entries and -2 for ready. Done
  // stands past its only tier, so it comes last in spite of its 0, and ready comes first in spite
  // of display order 9. The near entries tie at 5 and are split by display orders 1 and 2.
  std::vector<Entry> entries = {entry("done", 10, 10, 1, 0), entry("far", 50, 0, 0, 0), entry("near_b", 10, 5, 0, 2),
                                entry("near_a", 10, 5, 0, 1), entry("ready", 10, 12, 0, 9)};
  std::vector<std::pair<AchievementListKey, std::string>> keyed;
  // The keys hold plain values, so sorting needs neither the records nor the contexts again.
  for (const Entry& e : entries) keyed.emplace_back(GetAchievementListKey(e.achievement, Context(&e.state)), e.name);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return ComesBeforeInAchievementList(a.first, b.first); });
  std::vector<std::string> order;
  for (const auto& [key, name] : keyed) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"ready", "near_a", "near_b", "far", "done"}));
}

TEST(AchievementNamesTest, FlagsAndCountersByTemplate) {
  // The names are written out in full, so a changed suffix fails here.
  EXPECT_EQ(GetAchievementSeenFlagName("ach_daily_win"), "ach_daily_win_seen");
  EXPECT_EQ(GetTrophyRoomFlagName(111700), "111700_trophyroom");
  EXPECT_EQ(GetGroupCompletedCounterName(105188), "105188_completed");
}

EntityTemplate AchievementEt(int groupEtid, std::initializer_list<EntityTag> tags, bool seasonal = false) {
  EntityTemplate et;
  et.mutable_components()->mutable_achievement()->set_achievement_group_etid(groupEtid);
  // Presence alone makes the achievement seasonal; the component needs no content.
  if (seasonal) et.mutable_components()->mutable_seasonal_achievement();
  for (const EntityTag tag : tags) et.add_tags(tag);
  return et;
}

TEST(AchievementMarkersTest, MarkersFollowTheGroupTheTagsAndTheSeasonalComponent) {
  // The two standalone rows and the two group rows differ only in the tag, which shows that it
  // counts only inside a group. The row that is seasonal in a group shows that the seasonal marker
  // shuts out both daily ones.
  const struct {
    const char* name;
    EntityTemplate et;
    bool seasonal, dailyTask, dailyGoal;
  } cases[] = {
      {"standalone", AchievementEt(0, {EntityTag::Achievement}), false, false, false},
      {"standalone tagged as a task", AchievementEt(0, {EntityTag::Achievement, DailyTask}), false, false, false},
      {"group member", AchievementEt(105188, {EntityTag::Achievement}), false, false, true},
      {"group member tagged as a task", AchievementEt(111682, {EntityTag::Achievement, DailyTask}), false, true, false},
      {"seasonal in a group", AchievementEt(105188, {DailyTask}, true), true, false, false},
      {"seasonal", AchievementEt(0, {}, true), true, false, false},
      {"no achievement", EntityTemplate(), false, false, false},
  };
  for (const auto& c : cases) {
    const AchievementMarkers markers = GetAchievementMarkers(c.et);
    EXPECT_EQ(markers.IsSeasonalAchievement, c.seasonal) << c.name;
    EXPECT_EQ(markers.IsDailyTask, c.dailyTask) << c.name;
    EXPECT_EQ(markers.IsDailyGoal, c.dailyGoal) << c.name;
  }
}

TEST(AchievementMarkersTest, ACloneHasNoMarkersAndEqualsItsOriginal) {
  const EntityTemplate et = AchievementEt(105188, {DailyTask});
  // This must be a reference: the markers are looked up by the record itself, and a copy would be
  // another record, as the clone below shows.
  const AchievementComponent& loaded = et.components().achievement();
  AchievementMarkerTable markers;
  markers.Of(loaded) = GetAchievementMarkers(et);
  ASSERT_TRUE(markers.Get(loaded).IsDailyTask);

  // Equal in content but a separate object, so the table has no markers for it and answers with
  // all false.
  const AchievementComponent clone = loaded;
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(clone, loaded));
  const AchievementMarkers cloned = markers.Get(clone);
  EXPECT_FALSE(cloned.IsSeasonalAchievement || cloned.IsDailyTask || cloned.IsDailyGoal);
  EXPECT_EQ(clone.SerializeAsString(), loaded.SerializeAsString());  // markers are never encoded
}

}  // namespace
}  // namespace game
