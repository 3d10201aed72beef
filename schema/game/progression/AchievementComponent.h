#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "common/time/DateTime.h"
#include "game/progression/content_achievements.pb.h"
#include "game/progression/player_achievements.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/competitions/ILeagueTierIndex.h"
#include "schema/game/player/IEngagementModifier.h"
#include "schema/game/progression/AchievementScoreAction.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/SideRecords.h"

namespace game {

// The run-time markers of an achievement, beside its content record; all false
// until the achievement manager sets them when it initialises.
struct AchievementMarkers {
  bool IsSeasonalAchievement = false;
  // A member of an achievement group on a template tagged DailyTask.
  bool IsDailyTask = false;
  // Any other member of an achievement group.
  bool IsDailyGoal = false;
};

// The markers of every achievement, owned by the achievement manager.
using AchievementMarkerTable = SideRecords<AchievementComponent, AchievementMarkers>;

// The markers an achievement template earns: seasonal when it also carries a
// seasonal achievement (such an achievement joins no group, so it gets no daily
// marker), else a daily task or a daily goal when it names a group. All false
// for a template without an achievement.
AchievementMarkers GetAchievementMarkers(const EntityTemplate& et);

// What the tier rules of one achievement read besides its record: the
// player's answers at the current game time, the achievement's template (id,
// name for the log lines, whether it is a daily goal or task, and the value
// key of its engagement component) and the player's progress on it (null:
// none yet, read as a fresh state).
struct AchievementContext {
  RequirementCheck requirements;
  // Scales the goal scores of daily goals and tasks; null: the player holds no modifier.
  const IEngagementModifier* engagement = nullptr;
  std::int32_t entityTemplateId = 0;
  std::string name;
  bool dailyGoalOrTask = false;
  std::string engagementKey = "ach";
  const AchievementState* state = nullptr;
};

// The context of an achievement template: its id, its markers and the key of
// its own `engagement_mod` component ("ach" without one).
AchievementContext MakeAchievementContext(const EntityTemplate& achievement, std::string name,
                                          const AchievementState* state, const RequirementCheck& requirements,
                                          const IEngagementModifier* engagement);

// The tier's valid goal: the goal locked in for it (an index below 0 standing
// for the first), else the first whose requirements pass, else the first goal
// with an error logged. A tier without goals logs its own error and has none;
// so has a tier index outside the ladder.
std::optional<int> GetValidGoalIndex(const AchievementComponent& achievement, int tierIndex,
                                     const AchievementContext& context);
const AchievementTierGoal* GetValidGoal(const AchievementComponent& achievement, int tierIndex,
                                        const AchievementContext& context);
// The valid goal of the tier at `tier_index`, or of the last tier past the ladder.
const AchievementTierGoal* GetCurrentGoal(const AchievementComponent& achievement, const AchievementContext& context);

// A goal's score as the player needs it: scaled by the player's engagement for
// daily goals and tasks, the goal's own `score` for every other achievement.
std::int32_t GetGoalScore(const AchievementTierGoal& goal, const AchievementContext& context);
// The current goal's score; 0 without a goal.
std::int32_t GetCurrentGoalScore(const AchievementComponent& achievement, const AchievementContext& context);

// The tier rules of the state (AchievementState.h) over the goal scores of the
// tiers' valid goals. A tier without goals is never reached, so never claimable.

// Every tier claimed (an achievement without tiers is complete from the start).
bool IsAchievementComplete(const AchievementComponent& achievement, const AchievementState* state);
bool IsCurrentTierClaimable(const AchievementComponent& achievement, const AchievementContext& context);
// The last tier the score reaches, walking from `tier_index`; with `tier_reset`
// a tier needs the sum of the goal scores up to it. `tier_index` - 1 when none.
int GetHighestClaimableTierIndex(const AchievementComponent& achievement, const AchievementContext& context);
// The score a scoring attempt never lets the achievement pass: with
// `tier_reset` the sum of every tier's goal score, else the last tier's.
std::int32_t GetMaxGoalScore(const AchievementComponent& achievement, const AchievementContext& context);
// Offered to scoring attempts: not complete, and some tier it has left not yet claimable.
bool TakesPartInScoring(const AchievementComponent& achievement, const AchievementContext& context);

// What one attempt does to one achievement that takes part.
struct AchievementScoreResult {
  bool typeMatched = false;
  // Set when it scores: the increment, cut at the maximum goal score.
  std::optional<std::int32_t> increment;
  // Set when a failed attempt resets the score (`didnt_score`): the new score.
  std::optional<std::int32_t> resetScore;
};
// The attempt's type must be the achievement's; then both condition lists
// decide. `leagues` answers the "LeagueDivision" test (null: no configuration).
AchievementScoreResult TryScoreAchievement(const AchievementComponent& achievement,
                                           const AchievementScoreAttempt& attempt, const AchievementContext& context,
                                           const ILeagueTierIndex* leagues);

// The claim of the current tier: what the command grants and reports.
struct AchievementTierClaim {
  int claimedTierIndex = 0;
  // Its `rewards` are granted under the grant context Achievements.
  const AchievementTierGoal* goal = nullptr;
  // `tier_index` passed the last tier: a group achievement adds 1 to its
  // group's completed counter.
  bool ladderCompleted = false;
};
// The service's check before it issues a claim; logs the refusal.
bool CanRequestTierClaim(const AchievementComponent& achievement, const AchievementContext& context);
// The claim command on the player's state: finds the current goal and
// advances the ladder with it (ClaimAchievementTier of the state). A failure
// returns its error text and changes nothing.
std::variant<AchievementTierClaim, std::string> ClaimAchievementTier(const AchievementComponent& achievement,
                                                                     AchievementState& state,
                                                                     const AchievementContext& context);

// The player flags and counters the achievement rules name.
std::string GetAchievementSeenFlagName(const std::string& templateName);
std::string GetTrophyRoomFlagName(std::int32_t achievementEtid);
std::string GetGroupCompletedCounterName(std::int32_t groupEtid);

// A group's activation of the achievement: a fresh start (ResetAchievementState;
// score 1 for an `OpenAppNewDay` achievement), with the first tier's goal
// locked in under `lock_tier_goals`. The "_seen" flag is the command's to clear.
void ResetForGroupActivation(const AchievementComponent& achievement, AchievementState& state,
                             const AchievementContext& context);

// The score after a reset (ResetAchievementScore over the tiers' valid goals).
std::int32_t GetResetScore(const AchievementComponent& achievement, const AchievementContext& context);
// At session start: an `end_of_day` achievement with a score whose `reset_at`
// has come (GetEndOfDayResetTime sets it at each scoring).
bool IsEndOfDayResetDue(const AchievementComponent& achievement, const AchievementState* state,
                        Vevidu::Common::DateTime now);

// The description's key: the presentation's, with "_singular" appended for a
// current goal score of 1 or less; none without a description.
std::optional<LocalizationKey> GetDescriptionKey(const AchievementComponent& achievement,
                                                 std::int32_t currentGoalScore);
// The description as shown, with "score" and (where the goal has one) "score_desc".
std::string GetAchievementDescription(const AchievementComponent& achievement, const AchievementContext& context);

enum class AchievementClickAction {
  None,
  WatchRv,
  PlayMatch,
  PlayDaily,
  Lexora,
  TilesTab,
  EventsTab,
  RankingChallenge,
  Other
};
AchievementClickAction GetClickAction(const AchievementComponent& achievement);
// Whether a row shows a button for the action at all ("play_daily" and "lexora" show none).
bool ShowsClickActionButton(AchievementClickAction action);
// Whether the action is offered on the general button, labelled with `click_action_display`.
bool UsesGeneralClickButton(AchievementClickAction action);
// The row offers its action only while the achievement is neither complete nor claimable.
bool OffersClickAction(const AchievementComponent& achievement, const AchievementContext& context);
// The rank of a chest achievement's chest: wood 0, silver 1, gold 2; none for other actions.
std::optional<int> GetScoreChestRank(AchievementScoreActionType type);

// The sort key of the standalone achievements list.
struct AchievementListKey {
  bool claimable = false;
  bool complete = false;
  // The current goal's unscaled score less the achievement's score.
  std::int32_t remainingScore = 0;
  std::int32_t displayOrder = 0;
};
AchievementListKey GetAchievementListKey(const AchievementComponent& achievement, const AchievementContext& context);
// Claimable first, then incomplete before complete, then less to go, then `display_order`.
bool ComesBeforeInAchievementList(const AchievementListKey& a, const AchievementListKey& b);

}  // namespace game
