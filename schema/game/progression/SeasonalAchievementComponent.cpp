/*
 * Works out when a season runs and what a player may do in it, from the tuning, the player's
 * achievement state and a time that the caller passes in. GetSeasonalOccurrences turns the tuned
 * date into UTC runs, and one of those runs is then handed to the checks for starting, activity,
 * extension and notifications. Refusals come back as text, with the first failing check deciding
 * which. Only ApplySeasonalExtension changes player state; the other functions just compute, so
 * the caller carries out whatever they decide.
 */
#include "schema/game/progression/SeasonalAchievementComponent.h"

#include <algorithm>
#include <limits>

#include "common/Exceptions.h"
#include "engine/core/Logger.h"
#include "schema/game/progression/AchievementState.h"
#include "schema/game/templates/DateInstant.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;

constexpr const char* UnitedStates = "United States";
constexpr double NotificationHorizonDays = 60;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SeasonalAchievementComponent"); }

// The conversion throws for a date its year lacks. Catching it here costs a yearly season that one
// run and leaves its other years standing.
std::optional<SeasonalOccurrence> MakeOccurrence(const SeasonalAchievementComponent& season, const Date& date) {
  try {
    SeasonalOccurrence occurrence;
    occurrence.start = ToUtcInstant(date);
    occurrence.end = occurrence.start.AddSeconds(season.duration_seconds());
    // Taken from the converted instant, not from the tuned date: a local start at midnight on 1
    // January in Tokyo falls in the previous UTC year.
    occurrence.startYear = occurrence.start.Year();
    return occurrence;
  } catch (const Vevidu::Common::ArgumentOutOfRangeException&) {
    Log().Error("Seasonal start date does not exist in " + std::to_string(date.year()));
    return std::nullopt;
  }
}

// An unset protobuf sub-message reads as a default instance, so without this check a missing
// component would pass for one with empty tuning.
bool HasSeasonalComponents(const EntityTemplate& et) {
  const ComponentSet& components = et.components();
  return components.has_achievement() && components.has_feature() && components.has_seasonal_achievement();
}

// Either sign is enough: a score of 0 at tier index 1 still counts.
bool HasProgress(const AchievementState& state) { return state.score() >= 1 || state.tier_index() > 0; }

}  // namespace

// The result is in year order but may have gaps, so an index does not stand for a fixed year. Past
// and future runs are included, and callers pick with IsWithinOccurrence.
std::vector<SeasonalOccurrence> GetSeasonalOccurrences(const SeasonalAchievementComponent& season, DateTime nowUtc) {
  std::vector<SeasonalOccurrence> occurrences;
  const auto add = [&](const Date& date) {
    if (auto occurrence = MakeOccurrence(season, date)) occurrences.push_back(*occurrence);
  };
  if (!season.repeat_yearly()) {
    add(season.start_date());
    return occurrences;
  }
  const int year = nowUtc.Year();
  // The previous year matters for runs that cross New Year: one that starts on 24 December and
  // lasts 14 days is still on at 2 January. The next year lets a January season be seen in
  // December.
  for (int y = year - 1; y <= year + 1; ++y) {
    Date date = season.start_date();
    // Only the year of this copy changes. The date's type stays, so a local start is converted
    // afresh for each year.
    date.set_year(y);
    add(date);
  }
  return occurrences;
}

bool IsWithinOccurrence(const SeasonalOccurrence& occurrence, DateTime now) {
  return occurrence.start <= now && now < occurrence.end;
}

// A null country fails the USA and the NotUSA filter alike, and a locale value without a case here
// is refused. The comparison is exact, including capitals.
bool PassesSeasonalLocale(const SeasonalAchievementComponent& season, const std::string* country) {
  switch (season.locale()) {
    case SeasonalAchievementLocale_Any: return true;
    case SeasonalAchievementLocale_USA: return country != nullptr && *country == UnitedStates;
    case SeasonalAchievementLocale_NotUSA: return country != nullptr && *country != UnitedStates;
    default: return false;
  }
}

const SeasonalEventCandidate* FindSeasonalLeaderboardEvent(const SeasonalAchievementComponent& season,
                                                           const SeasonalOccurrence& occurrence,
                                                           const std::vector<SeasonalEventCandidate>& events) {
  const auto& names = season.valid_event_template_names();
  for (const SeasonalEventCandidate& event : events) {
    if (std::find(names.begin(), names.end(), event.templateName) == names.end()) continue;
    // Both bounds are inclusive, so an event with exactly the season's start and end qualifies.
    // The result points into `events`.
    if (event.startsOn <= occurrence.start && event.endsOn >= occurrence.end) return &event;
  }
  return nullptr;
}

// The order fixes which text is returned when several reasons apply. The component check has to
// precede the reads below it, since a missing feature would otherwise look like an empty unlock
// list.
std::optional<std::string> CheckSeasonalStart(const EntityTemplate& seasonal, const SeasonalOccurrence& occurrence,
                                              DateTime now, bool activeSeasonRunning, std::int64_t eventInstanceId,
                                              const RequirementCheck& requirements) {
  if (activeSeasonRunning) return "already has active seasonal achievement";
  if (!HasSeasonalComponents(seasonal)) return "null components on seasonal et";
  if (!requirements.Passes(seasonal.components().feature().requirements().unlock())) {
    return "seasonal et didnt pass unlock feature reqs";
  }
  if (seasonal.components().seasonal_achievement().event_type() == SeasonalAchievementEventType_Leaderboard &&
      eventInstanceId <= 0) {
    return "invalid seasonal leaderboard event instance id";
  }
  if (!IsWithinOccurrence(occurrence, now)) return "current time not in date range for seasonal achievement";
  return std::nullopt;
}

DateTime GetPlayerSeasonEnd(const SeasonalAchievementComponent& season, const SeasonalOccurrence& occurrence,
                            const AchievementState* state) {
  // The end is worked out from the start and the season's duration; `occurrence.end` is not read.
  // The two agree only while the occurrence was made with the same duration.
  return GetSeasonalAchievementEnd(occurrence.start, season.duration_seconds(), state);
}

bool IsSeasonActive(const SeasonalAchievementComponent& season, const SeasonalOccurrence& occurrence,
                    const AchievementState* state, bool achievementComplete, DateTime now) {
  if (now < occurrence.start || now >= GetPlayerSeasonEnd(season, occurrence, state)) return false;
  // Completing the achievement does not end a leaderboard season, which runs on to the player's
  // end.
  return season.event_type() == SeasonalAchievementEventType_Leaderboard || !achievementComplete;
}

// Only plans the purchase: the caller deducts the coins and passes the result to
// ApplySeasonalExtension. As with starting, the order of the checks decides the text when several
// refusals apply.
std::variant<SeasonalExtension, std::string> PlanSeasonalExtension(const EntityTemplate& seasonal,
                                                                   const SeasonalOccurrence* occurrence,
                                                                   const AchievementState* state,
                                                                   bool achievementComplete, DateTime now,
                                                                   std::int32_t coinsHeld) {
  if (occurrence == nullptr) return std::string("no active seasonal achievement or mismatched seasonal etid");
  if (!HasSeasonalComponents(seasonal)) return std::string("null components on seasonal et");
  const SeasonalAchievementComponent& season = seasonal.components().seasonal_achievement();
  if (now < occurrence->end) return std::string("active seasonal achievement not ended yet, cannot extend");
  // The offer is open from the end through the allowance, both inclusive: an end of 15 March 00:00
  // with 2 days allows 17 March 00:00 but not a second later.
  if (now > occurrence->end.AddDays(season.last_chance_allowance_days())) {
    return std::string("cannot extend acheievement past allowance end time");
  }
  if (state == nullptr) return std::string("no achievement state for seasonal achievement");
  if (state->seasonal_did_extend()) return std::string("already extended seasonal achievement");
  if (!HasProgress(*state)) return std::string("seasonal achievement has no progress made");
  if (achievementComplete) return std::string("seasonal achievement already completed");
  // Tested before the allow flag, so a season with neither a price nor the flag reports bad data
  // rather than "not allowed".
  if (season.last_chance_coin_cost() <= 0 || season.last_chance_seconds() <= 0) {
    return std::string("seasonal achievement bad last chance data");
  }
  if (!season.allow_last_chance()) return std::string("last chance not allowed on this seasonal achievement");
  if (coinsHeld < season.last_chance_coin_cost()) return std::string("player cannot afford last chance coin cost");
  // The time bought counts from now, not from the season's end: 86400 seconds bought 5 hours after
  // the end last until 29 hours after it.
  return SeasonalExtension{season.last_chance_coin_cost(), now.AddSeconds(season.last_chance_seconds())};
}

void ApplySeasonalExtension(AchievementState& state, const SeasonalExtension& extension) {
  // This flag is what makes PlanSeasonalExtension refuse a second purchase.
  state.set_seasonal_did_extend(true);
  *state.mutable_seasonal_extended_end_timestamp() = ToTimestamp(extension.extendedEnd);
}

// Entries follow the tuning's order, not their times, and their text pointers refer into `season`,
// which must outlive them.
std::vector<SeasonalNotification> GetSeasonalNotifications(const SeasonalAchievementComponent& season,
                                                           const SeasonalOccurrence& occurrence, DateTime now) {
  std::vector<SeasonalNotification> notifications;
  // A start exactly 60 days ahead is still inside the horizon.
  if (occurrence.end <= now || occurrence.start > now.AddDays(NotificationHorizonDays)) return notifications;
  if (season.has_start_notif() && occurrence.start > now)
    notifications.push_back({&season.start_notif(), occurrence.start});
  for (const SeasonalAchievementNotif& notif : season.near_end_notifs()) {
    // The cast comes before the minus, so the negation is done in floating point whatever the
    // field's integer type.
    const DateTime at = occurrence.end.AddSeconds(-static_cast<double>(notif.seconds_before_end()));
    if (at > now) notifications.push_back({&notif.notif_loc(), at});
  }
  // Needs no time check of its own, because an occurrence whose end has come returned above.
  if (season.has_end_notif()) notifications.push_back({&season.end_notif(), occurrence.end});
  return notifications;
}

std::string GetSeasonalYearFlagName(const std::string& templateName) { return templateName + "_year"; }

std::string GetSeasonalReminderTimerName(const std::string& templateName, std::int32_t startYear) {
  return templateName + "_" + std::to_string(startYear);
}

bool OffersSeasonalReminder(std::int32_t experimentVariant, DateTime reminderAt, DateTime now) {
  return experimentVariant == 4 && reminderAt <= now;
}

// One entry per tier, so positions match tier indexes. A tier without a valid goal repeats the
// total before it: 10, none, 25 gives 10, 10, 35.
std::vector<std::int32_t> GetCumulativeGoalScores(const AchievementComponent& achievement,
                                                  const AchievementContext& context) {
  std::vector<std::int32_t> scores;
  std::int64_t sum = 0;
  for (int tier = 0; tier < achievement.tiers_size(); ++tier) {
    if (const AchievementTierGoal* goal = GetValidGoal(achievement, tier, context)) sum += GetGoalScore(*goal, context);
    // The sum is kept in 64 bits and capped only on output, so large scores stop at the 32-bit
    // maximum instead of wrapping to a negative number.
    scores.push_back(static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
  }
  return scores;
}

}  // namespace game
