#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/time/DateTime.h"
#include "game/progression/player_achievements.pb.h"
#include "game/progression/tuning_achievements.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/progression/AchievementComponent.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// One dated run of a season, as UTC instants; `startYear` is the UTC year of its start.
struct SeasonalOccurrence {
  std::int32_t startYear = 0;
  Vevidu::Common::DateTime start;
  Vevidu::Common::DateTime end;
};
// The season's occurrences: with `repeat_yearly` those of the previous, the
// current and the next year of `nowUtc` (the month, day and time of
// `start_date`), else the one at `start_date`. A date that does not exist in
// a year (29 February) gives no occurrence that year and logs an error.
std::vector<SeasonalOccurrence> GetSeasonalOccurrences(const SeasonalAchievementComponent& season,
                                                       Vevidu::Common::DateTime nowUtc);
// From its start, inclusive, to its end, exclusive.
bool IsWithinOccurrence(const SeasonalOccurrence& occurrence, Vevidu::Common::DateTime now);

// Whether a player of that geo-IP country (null: not known) may start the
// season. An unknown country passes only a season open to every player.
bool PassesSeasonalLocale(const SeasonalAchievementComponent& season, const std::string* country);

// A seasonal event of the social service that may carry a season's leaderboard.
struct SeasonalEventCandidate {
  std::int64_t uniqueId = 0;
  Vevidu::Common::DateTime startsOn;
  Vevidu::Common::DateTime endsOn;
  std::string templateName;
};
// The first event whose template name the season lists and whose run covers
// the whole occurrence; null when none does (always so with no names listed).
const SeasonalEventCandidate* FindSeasonalLeaderboardEvent(const SeasonalAchievementComponent& season,
                                                           const SeasonalOccurrence& occurrence,
                                                           const std::vector<SeasonalEventCandidate>& events);

// The start command on a seasonal template: why it refuses, or none. The
// event instance id matters only for a leaderboard season.
std::optional<std::string> CheckSeasonalStart(const EntityTemplate& seasonal, const SeasonalOccurrence& occurrence,
                                              Vevidu::Common::DateTime now, bool activeSeasonRunning,
                                              std::int64_t eventInstanceId, const RequirementCheck& requirements);

// The player's end of an occurrence: its own end, or the bought extension's.
Vevidu::Common::DateTime GetPlayerSeasonEnd(const SeasonalAchievementComponent& season,
                                            const SeasonalOccurrence& occurrence, const AchievementState* state);
// The recorded season counts as active while its window (to the player's end)
// holds `now`; an achievement-only season stops once its achievement is complete.
// Whether both features are unlocked is the caller's to add.
bool IsSeasonActive(const SeasonalAchievementComponent& season, const SeasonalOccurrence& occurrence,
                    const AchievementState* state, bool achievementComplete, Vevidu::Common::DateTime now);

// The last-chance extension: coins to deduct (grant context
// SeasonalAchievementContinue) and the new end.
struct SeasonalExtension {
  std::int32_t coinCost = 0;
  Vevidu::Common::DateTime extendedEnd;
};
// The extension command for the active season (`occurrence` null: no active
// season of that template). A refusal returns its error text.
std::variant<SeasonalExtension, std::string> PlanSeasonalExtension(
    const EntityTemplate& seasonal, const SeasonalOccurrence* occurrence, const AchievementState* state,
    bool achievementComplete, Vevidu::Common::DateTime now, std::int32_t coinsHeld);
void ApplySeasonalExtension(AchievementState& state, const SeasonalExtension& extension);

// One local notification of a season, without a title.
struct SeasonalNotification {
  const LocalizationKey* text = nullptr;
  Vevidu::Common::DateTime utcTime;
};
// The notifications of an occurrence that has not ended and starts within 60
// days: at the start (`start_notif`), before the end (`near_end_notifs`) and
// at the end (`end_notif`), each only when set and still ahead.
std::vector<SeasonalNotification> GetSeasonalNotifications(const SeasonalAchievementComponent& season,
                                                           const SeasonalOccurrence& occurrence,
                                                           Vevidu::Common::DateTime now);

// The dialogs' player flag and timer: "{name}_year" holds the season year
// whose starting dialog was shown; "{name}_{year}" the next reminder time.
std::string GetSeasonalYearFlagName(const std::string& templateName);
std::string GetSeasonalReminderTimerName(const std::string& templateName, std::int32_t startYear);
inline constexpr int SeasonalReminderIntervalHours = 4;
// The reminder is offered only in variant 4 of "seasonal_achievements", once its timer has come.
bool OffersSeasonalReminder(std::int32_t experimentVariant, Vevidu::Common::DateTime reminderAt,
                            Vevidu::Common::DateTime now);
// What the starting dialog lists: the goal scores of the tiers added up, tier by tier.
std::vector<std::int32_t> GetCumulativeGoalScores(const AchievementComponent& achievement,
                                                  const AchievementContext& context);

}  // namespace game
