/*
 * Works out, from an achievement's record and a player's progress, which goal of a tier applies,
 * what score it asks for, and whether tiers can be scored, claimed or reset. Most questions pass
 * through GetValidGoalIndex, which picks the goal; GetGoalScore then scales it, and GoalScores
 * gathers one number per tier for the state rules. Nothing is kept between calls: the player's
 * answers, modifier and state arrive in an AchievementContext. Only ClaimAchievementTier and
 * ResetForGroupActivation write to the player's state, while TryScoreAchievement hands its change
 * back to the caller.
 */
#include "schema/game/progression/AchievementComponent.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "schema/game/progression/AchievementState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {
namespace {

// The goal score of a tier without goals: never reached.
constexpr std::int32_t NoGoalScore = std::numeric_limits<std::int32_t>::max();

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AchievementComponent"); }

// The default instance lasts as long as the program, so the reference stays good for a null state.
// For a given state it lives only as long as that state does.
const AchievementState& StateOrFresh(const AchievementState* state) {
  return state != nullptr ? *state : AchievementState::default_instance();
}
std::int32_t ScoreOf(const AchievementState* state) { return StateOrFresh(state).score(); }
std::int32_t TierIndexOf(const AchievementState* state) { return StateOrFresh(state).tier_index(); }

// The goal score of a tier's valid goal; none for a tier without goals.
std::optional<std::int32_t> TierGoalScore(const AchievementComponent& achievement, int tierIndex,
                                          const AchievementContext& context) {
  const AchievementTierGoal* goal = GetValidGoal(achievement, tierIndex, context);
  if (goal == nullptr) return std::nullopt;
  return GetGoalScore(*goal, context);
}

// The goal score of every tier, in tier order, as the state rules take them.
std::vector<std::int32_t> GoalScores(const AchievementComponent& achievement, const AchievementContext& context) {
  std::vector<std::int32_t> scores;
  for (int tier = 0; tier < achievement.tiers_size(); ++tier) {
    // A tier without goals still takes its slot, because the position in the list is the tier
    // index. Goals of 10, none and 30 give 10, NoGoalScore, 30; leaving the middle one out would
    // shift the last tier down by one.
    scores.push_back(TierGoalScore(achievement, tier, context).value_or(NoGoalScore));
  }
  return scores;
}

// Finds the last tier whose goal names a league at or below the given one. The walk does not stop
// at the first league above it, so a later match still wins. With goals at positions 1, 2 and 3
// and a league at position 2, tiers 0 and 1 match and the answer is 1; with a league at position 0
// there is none.
std::optional<std::int32_t> HighestTierForDivision(const AchievementComponent& achievement,
                                                   const AchievementContext& context, const ILeagueTierIndex* leagues,
                                                   const std::string& leagueTierId) {
  // Without a league index every name sits at position 0, so each tier that has a goal matches and
  // the last of them is the answer.
  const auto position = [leagues](const std::string& id) {
    return leagues != nullptr ? leagues->GetLeagueTierIndex(id) : 0;
  };
  const std::int32_t division = position(leagueTierId);
  std::optional<std::int32_t> highest;
  for (int tier = 0; tier < achievement.tiers_size(); ++tier) {
    const AchievementTierGoal* goal = GetValidGoal(achievement, tier, context);
    if (goal != nullptr && position(goal->score_str()) <= division) highest = tier;
  }
  return highest;
}

}  // namespace

// The state and the modifier are held as plain pointers, so both must outlive the returned
// context.
AchievementContext MakeAchievementContext(const EntityTemplate& achievement, std::string name,
                                          const AchievementState* state, const RequirementCheck& requirements,
                                          const IEngagementModifier* engagement) {
  // The daily markers decide whether goal scores are scaled. A seasonal achievement gets neither,
  // so its goal scores stay as authored even when it names a group and a modifier is passed in.
  const AchievementMarkers markers = GetAchievementMarkers(achievement);
  AchievementContext context{requirements,
                             engagement,
                             achievement.entity_template_id(),
                             std::move(name),
                             markers.IsDailyTask || markers.IsDailyGoal,
                             "ach",
                             state};
  if (achievement.components().has_engagement_mod()) {
    context.engagementKey = achievement.components().engagement_mod().key();
  }
  return context;
}

// The order of the tests matters: the seasonal test returns before the group is looked at, and a
// group id of 0 returns before the tags are, so a DailyTask tag alone marks nothing. Past both,
// exactly one of the two daily markers is set.
AchievementMarkers GetAchievementMarkers(const EntityTemplate& et) {
  AchievementMarkers markers;
  if (!et.components().has_achievement()) return markers;
  if (et.components().has_seasonal_achievement()) {
    markers.IsSeasonalAchievement = true;
    return markers;
  }
  if (et.components().achievement().achievement_group_etid() == 0) return markers;
  const bool dailyTask = std::find(et.tags().begin(), et.tags().end(), DailyTask) != et.tags().end();
  markers.IsDailyTask = dailyTask;
  markers.IsDailyGoal = !dailyTask;
  return markers;
}

std::optional<int> GetValidGoalIndex(const AchievementComponent& achievement, int tierIndex,
                                     const AchievementContext& context) {
  // GetCurrentGoal passes -1 for an achievement without tiers, so the lower bound is needed as
  // much as the upper one before tiers() is indexed.
  if (tierIndex < 0 || tierIndex >= achievement.tiers_size()) return std::nullopt;
  const auto& goals = achievement.tiers(tierIndex).goals();
  if (goals.empty()) {
    Log().Error(fmt::format("There are no goals set for tier {0} in {1}", tierIndex, context.name));
    return std::nullopt;
  }
  if (context.state != nullptr) {
    const auto& locked = context.state->locked_in_tier_goals();
    const auto found = locked.find(tierIndex);
    // A lock is taken before the requirements are asked, so the player keeps the goal even when he
    // no longer qualifies for it. With two goals, a lock of 1 is used, -3 is raised to 0, and 2 is
    // ignored and leads to the fresh lookup below.
    if (found != locked.end() && found->second < goals.size()) return std::max(0, found->second);
  }
  // Goals are tried in stored order, so the earliest one that passes wins. A goal without demands
  // hides the goals behind it.
  for (int i = 0; i < goals.size(); ++i) {
    if (context.requirements.Passes(goals[i].requirements())) return i;
  }
  Log().Error(fmt::format("Could not find a goal for tier {0} in {1}, returning first one", tierIndex, context.name));
  return 0;
}

const AchievementTierGoal* GetValidGoal(const AchievementComponent& achievement, int tierIndex,
                                        const AchievementContext& context) {
  const auto index = GetValidGoalIndex(achievement, tierIndex, context);
  // The pointer leads into the achievement record itself, so it holds only while that record lives
  // and its goals are left alone.
  return index ? &achievement.tiers(tierIndex).goals(*index) : nullptr;
}

const AchievementTierGoal* GetCurrentGoal(const AchievementComponent& achievement, const AchievementContext& context) {
  // A finished ladder has an index equal to its tier count. The cut keeps its last goal on show:
  // index 3 of 3 tiers gives tier 2.
  const int tier = std::min(TierIndexOf(context.state), achievement.tiers_size() - 1);
  return GetValidGoal(achievement, tier, context);
}

// Claim checks, the score ceiling and the description all take their numbers from here, so they
// agree on a scaled goal. GetAchievementListKey reads the raw score instead.
std::int32_t GetGoalScore(const AchievementTierGoal& goal, const AchievementContext& context) {
  if (!context.dailyGoalOrTask || context.engagement == nullptr) return goal.score();
  return context.engagement->GetValueModifiedByEngagement(goal.score(), context.entityTemplateId,
                                                          context.engagementKey);
}

std::int32_t GetCurrentGoalScore(const AchievementComponent& achievement, const AchievementContext& context) {
  const AchievementTierGoal* goal = GetCurrentGoal(achievement, context);
  return goal != nullptr ? GetGoalScore(*goal, context) : 0;
}

bool IsAchievementComplete(const AchievementComponent& achievement, const AchievementState* state) {
  return IsAchievementComplete(StateOrFresh(state), achievement.tiers_size());
}

bool IsCurrentTierClaimable(const AchievementComponent& achievement, const AchievementContext& context) {
  return IsAchievementTierClaimable(StateOrFresh(context.state), GoalScores(achievement, context));
}

int GetHighestClaimableTierIndex(const AchievementComponent& achievement, const AchievementContext& context) {
  return GetMaxClaimableTierIndex(StateOrFresh(context.state), GoalScores(achievement, context),
                                  achievement.tier_reset());
}

std::int32_t GetMaxGoalScore(const AchievementComponent& achievement, const AchievementContext& context) {
  return GetMaxGoalScore(GoalScores(achievement, context), achievement.tier_reset());
}

// When the highest claimable tier is the last one, the score already held covers every tier left,
// so more score would reach nothing. With plain goals of 10, 20 and 30, a score of 25 gives tier 1
// and takes part; 30 gives tier 2 and does not.
bool TakesPartInScoring(const AchievementComponent& achievement, const AchievementContext& context) {
  return !IsAchievementComplete(achievement, context.state) &&
         GetHighestClaimableTierIndex(achievement, context) < achievement.tiers_size() - 1;
}

// Leaves the state as it is. The caller gets an increment, or a score to set after a failed
// attempt under `didnt_score`, or neither; typeMatched tells an attempt of another type from one
// whose conditions failed.
AchievementScoreResult TryScoreAchievement(const AchievementComponent& achievement,
                                           const AchievementScoreAttempt& attempt, const AchievementContext& context,
                                           const ILeagueTierIndex* leagues) {
  AchievementScoreResult result;
  if (attempt.type != achievement.score_action().type()) return result;
  result.typeMatched = true;

  const std::int32_t score = ScoreOf(context.state);
  // The league lookup walks this achievement's tiers, so it is handed over as a callback. It
  // captures the parameters by reference and must not be kept beyond this call.
  const AchievementScoreTestContext test{context.requirements, score, [&](const std::string& leagueTierId) {
                                           return HighestTierForDivision(achievement, context, leagues, leagueTierId);
                                         }};
  const AchievementScoreMatch match = MatchScoreAction(achievement.score_action(), attempt, test);
  if (!match.passed) {
    if (achievement.has_didnt_score()) result.resetScore = GetResetScore(achievement, context);
    return result;
  }
  // An override counts from 1 up; at 0 or below the attempt's own increment stands. With a score
  // of 3, an override of 45 and a ceiling of 30, the room is 27 and the result is 27.
  const std::int32_t increment = match.override >= 1 ? match.override : attempt.increment;
  // Widened to 64 bits because a ceiling of NoGoalScore less a negative score would not fit in 32.
  const std::int64_t room = static_cast<std::int64_t>(GetMaxGoalScore(achievement, context)) - score;
  // A negative increment takes from the score, and a score above the last
  // goal is cut back to it. A room below the increment lies within 32 bits,
  // since no goal is negative.
  result.increment = static_cast<std::int32_t>(std::min<std::int64_t>(increment, room));
  return result;
}

bool CanRequestTierClaim(const AchievementComponent& achievement, const AchievementContext& context) {
  if (IsCurrentTierClaimable(achievement, context)) return true;
  Log().Error(fmt::format("The tier is not claimable et:{0}, tier_index:{1}, score:{2}", context.name,
                          TierIndexOf(context.state), ScoreOf(context.state)));
  return false;
}

std::variant<AchievementTierClaim, std::string> ClaimAchievementTier(const AchievementComponent& achievement,
                                                                     AchievementState& state,
                                                                     const AchievementContext& context) {
  // The caller's context may point at another state or at none. The copy makes the goal lookup
  // read the same state that the claim changes.
  AchievementContext current = context;
  current.state = &state;
  // Read before the claim moves the index on, since the result must name the tier that was
  // claimed.
  const int tier = state.tier_index();
  // This test has to come before the goal lookup: GetCurrentGoal answers with the last tier's goal
  // for a finished ladder, so the null test below would not stop a further claim.
  if (IsAchievementComplete(achievement, &state)) {
    return fmt::format("Achievement tier index out of bounds, et:{0}, index:{1}, count:{2}", context.name, tier,
                       achievement.tiers_size());
  }
  const AchievementTierGoal* goal = GetCurrentGoal(achievement, current);
  if (goal == nullptr) return fmt::format("Could not find a goal, et:{0}, index:{1}", context.name, tier);
  const std::int32_t goalScore = GetGoalScore(*goal, current);
  // The scaled score is passed on because under `tier_reset` the claim takes it off the player's
  // score: 35 with a goal of 10 leaves 25.
  const bool completed = ClaimAchievementTier(state, goalScore, achievement.tiers_size(), achievement.tier_reset(),
                                              achievement.recycle_tiers());
  return AchievementTierClaim{tier, goal, completed};
}

// The names act as keys, so the code that sets a flag or counter and the code that reads it must
// build the same text.
std::string GetAchievementSeenFlagName(const std::string& templateName) { return templateName + "_seen"; }
std::string GetTrophyRoomFlagName(std::int32_t achievementEtid) {
  return std::to_string(achievementEtid) + "_trophyroom";
}
std::string GetGroupCompletedCounterName(std::int32_t groupEtid) { return std::to_string(groupEtid) + "_completed"; }

void ResetForGroupActivation(const AchievementComponent& achievement, AchievementState& state,
                             const AchievementContext& context) {
  ResetAchievementState(state);
  // Has to follow the reset, which puts the score back to 0.
  if (achievement.score_action().type() == OpenAppNewDay) state.set_score(1);
  if (!achievement.lock_tier_goals()) return;
  // The copy points at the state just reset, whose old locks are gone. The goal is therefore
  // chosen by the player's present answers and not by an earlier lock.
  AchievementContext fresh = context;
  fresh.state = &state;
  // The reset leaves next_claimable_tier_index at -1, so this is tier 0. If that tier has no
  // goals, nothing is locked.
  const int tier = state.next_claimable_tier_index() + 1;
  if (const auto goal = GetValidGoalIndex(achievement, tier, fresh))
    (*state.mutable_locked_in_tier_goals())[tier] = *goal;
}

// Runs the reset on a copy, so the player's own state stays as it was. With goals of 10, 20 and
// 30, a score of 25 falls to 20, 5 falls to 0 and 99 falls to 30.
std::int32_t GetResetScore(const AchievementComponent& achievement, const AchievementContext& context) {
  AchievementState reset = StateOrFresh(context.state);
  ResetAchievementScore(reset, GoalScores(achievement, context));
  return reset.score();
}

bool IsEndOfDayResetDue(const AchievementComponent& achievement, const AchievementState* state,
                        Vevidu::Common::DateTime now) {
  // The null test must stand before the state is read. A reset time equal to `now` already counts
  // as come.
  return achievement.has_end_of_day() && state != nullptr && state->score() > 0 && ToDateTime(state->reset_at()) <= now;
}

std::optional<LocalizationKey> GetDescriptionKey(const AchievementComponent& achievement,
                                                 std::int32_t currentGoalScore) {
  if (!achievement.presentation().has_description()) return std::nullopt;
  // A copy, so the suffix never reaches the shared record.
  LocalizationKey key = achievement.presentation().description();
  if (currentGoalScore <= 1) key.set_key(key.key() + "_singular");
  return key;
}

std::string GetAchievementDescription(const AchievementComponent& achievement, const AchievementContext& context) {
  const AchievementTierGoal* goal = GetCurrentGoal(achievement, context);
  // One number both picks the phrase and fills it, so a daily goal of 10 scaled to 12 reads as 12.
  const std::int32_t goalScore = goal != nullptr ? GetGoalScore(*goal, context) : 0;
  const auto key = GetDescriptionKey(achievement, goalScore);
  if (!key) return {};
  Vevidu::Common::LocSubstitutions subs = {{"score", std::to_string(goalScore)}};
  // The goal's own phrase is localized first and goes in as finished text. Without one, no
  // "score_desc" value is supplied at all.
  if (goal != nullptr && goal->has_score_desc()) {
    subs.emplace_back("score_desc", Vevidu::Common::Loc::alize(goal->score_desc().sheet(), goal->score_desc().key()));
  }
  return Vevidu::Common::Loc::alize(key->sheet(), key->key(), subs);
}

// The match is exact, case included. Any text not listed becomes Other, which still gets the
// general button.
AchievementClickAction GetClickAction(const AchievementComponent& achievement) {
  const std::string& action = achievement.presentation().click_action();
  if (action.empty()) return AchievementClickAction::None;
  if (action == "watch_rv") return AchievementClickAction::WatchRv;
  if (action == "play_match") return AchievementClickAction::PlayMatch;
  if (action == "play_daily") return AchievementClickAction::PlayDaily;
  if (action == "lexora") return AchievementClickAction::Lexora;
  if (action == "tiles_tab") return AchievementClickAction::TilesTab;
  if (action == "events_tab") return AchievementClickAction::EventsTab;
  if (action == "ranking_challenge") return AchievementClickAction::RankingChallenge;
  return AchievementClickAction::Other;
}

bool ShowsClickActionButton(AchievementClickAction action) {
  return action != AchievementClickAction::None && action != AchievementClickAction::PlayDaily &&
         action != AchievementClickAction::Lexora;
}

// A new action has to be weighed here and in ShowsClickActionButton: left out of both, it would
// show a button there but not count as general here.
bool UsesGeneralClickButton(AchievementClickAction action) {
  return action == AchievementClickAction::TilesTab || action == AchievementClickAction::EventsTab ||
         action == AchievementClickAction::RankingChallenge || action == AchievementClickAction::Other;
}

bool OffersClickAction(const AchievementComponent& achievement, const AchievementContext& context) {
  // The tests run from left to right, so the goals are looked up, and their errors logged, only
  // for an incomplete achievement that has an action.
  return GetClickAction(achievement) != AchievementClickAction::None &&
         !IsAchievementComplete(achievement, context.state) && !IsCurrentTierClaimable(achievement, context);
}

std::optional<int> GetScoreChestRank(AchievementScoreActionType type) {
  switch (type) {
    case OpenScoreChestWood: return 0;
    case OpenScoreChestSilver: return 1;
    case OpenScoreChestGold: return 2;
    default: return std::nullopt;
  }
}

// The remaining score may be negative: a goal of 10 with a score of 12 gives -2. Without a goal
// the score is taken from 0.
AchievementListKey GetAchievementListKey(const AchievementComponent& achievement, const AchievementContext& context) {
  const AchievementTierGoal* goal = GetCurrentGoal(achievement, context);
  return {IsCurrentTierClaimable(achievement, context), IsAchievementComplete(achievement, context.state),
          (goal != nullptr ? goal->score() : 0) - ScoreOf(context.state), achievement.presentation().display_order()};
}

// Each field decides only when the ones before it are equal. Equal keys compare false both ways,
// as the standard sorts require, so a stable sort keeps their given order.
bool ComesBeforeInAchievementList(const AchievementListKey& a, const AchievementListKey& b) {
  if (a.claimable != b.claimable) return a.claimable;
  if (a.complete != b.complete) return !a.complete;
  if (a.remainingScore != b.remainingScore) return a.remainingScore < b.remainingScore;
  return a.displayOrder < b.displayOrder;
}

}  // namespace game
