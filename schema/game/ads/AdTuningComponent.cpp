/*
 * Decides whether a full-screen ad prompt may show, and explains the verdict in text. ShouldShow
 * first applies the gates: ads enabled, feature unlocked, time since app start. For a forced
 * prompt it then works out the required spacing from the base value, an alternative, the rejection
 * back-off and an option, in that order, and compares it with the time, turns and levels since the
 * last one. GetExperimentalTuning is separate, so a caller that wants an experiment's values must
 * pick them before asking.
 */
#include "schema/game/ads/AdTuningComponent.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "schema/game/ads/AdTuningOption.h"
#include "schema/game/ads/AdTuningSecondsRequirements.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

// One day in seconds, the ceiling for the spacing that rejections build up.
constexpr double MaxBackedOffSeconds = 86400;

// The shortest text that reads back as the same double ("299.5", "300").
std::string NumberText(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough and the
  // conversion's error code needs no check.
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return {buffer.data(), end};
}

}  // namespace

const AdTuningComponent& GetExperimentalTuning(const AdTuningComponent& tuning, const RequirementCheck& requirements) {
  for (const AdTuningComponent& entry : tuning.experimental_tuning())
    if (requirements.Passes(entry.requirements())) return entry;
  return tuning;
}

DateTime GetTurnResetMoment(const AdTuningComponent& tuning, DateTime currentTime) {
  // An hour that no clock shows would make no moment at all; midnight is the default.
  const int hour = tuning.reset_turns_at_local_hour() >= 0 && tuning.reset_turns_at_local_hour() <= 23
                       ? tuning.reset_turns_at_local_hour()
                       : 0;
  // The date is taken after the change to local time, since near midnight the UTC date can be a
  // different day.
  const DateTime today = currentTime.ToLocalTime().Date();
  return DateTime(today.Year(), today.Month(), today.Day(), hour, 0, 0, DateTimeKind::Local).ToUniversalTime();
}

AdPromptResult ShouldShow(const AdTuningComponent& tuning, std::int32_t entityTemplateId, AdPromptContext& context) {
  // An internal tuning skips these two switches but still has to pass the unlock check and those
  // after it.
  if (!tuning.is_internal()) {
    if (!context.AdsEnabled) return {false, "Ads aren't enabled by game constants"};
    if (context.PlayerAdsDisabled) return {false, "Player had ads disabled"};
  }
  if (!context.Unlocked) return {false, "Player has not unlocked ads yet"};

  // With no record store, this default record stands in and reads as a prompt that has not been
  // shown.
  ForcedPresentationState fresh;
  const ForcedPresentationState* record = &fresh;
  if (context.ForcedPresentations != nullptr) record = &(*context.ForcedPresentations)[entityTemplateId];
  std::int32_t turnsSince = record->turns_since_last_forced_interstitial();
  const std::int32_t levelsSince = record->levels_since_last_forced_interstitial();
  std::int32_t minSeconds = tuning.min_seconds_since_app_start();
  std::int32_t seconds = tuning.seconds_between_force();

  const DateTime resetMoment = GetTurnResetMoment(tuning, context.CurrentTime);
  if (const AdTuningSecondsRequirements* alt = GetAltSeconds(tuning, context.Requirements)) {
    minSeconds = alt->min_seconds_since_app_start();
    std::int32_t counter = record->turns_counter();
    // Only the local copies go to 0; the record itself is read through a const pointer and keeps
    // its counts.
    if (alt->reset_turns() && record->has_turns_last_incremented() &&
        ToDateTime(record->turns_last_incremented()) < resetMoment) {
      counter = 0;
      turnsSince = 0;
    }
    seconds = GetSecondsBetweenForce(*alt, counter);
    // A count of 0 cannot reach a turn minimum of 1 or more, so the turn condition fails from here
    // on.
    if (alt->ignore_turns()) turnsSince = 0;
  }

  if (context.SecondsSinceAppStart < static_cast<float>(minSeconds))
    return {false, "Player has not played enough yet to encounter it"};
  // An unforced prompt needs the gates above but no spacing, so it returns before the time, turn
  // and level checks.
  if (!tuning.is_forced()) return {true, "Ad was not forced"};

  const bool shownBefore = record->has_last_forced_interstitial();
  // A prompt not shown before gets the largest double as its elapsed time, which meets whatever
  // spacing applies.
  const double elapsed = shownBefore
                             ? (context.CurrentTime - ToDateTime(record->last_forced_interstitial())).TotalSeconds()
                             : std::numeric_limits<double>::max();
  if (tuning.inc_seconds_between_force() && record->reject_streak() >= tuning.min_reject_streak_for_inc()) {
    // The first streak that counts already doubles once: with a minimum of 3, a streak of 4 gives
    // 2 doublings and turns 300 s into 1200 s. The cap is applied while the value is still a
    // double, before a long streak could overflow the 32-bit cast.
    const double doublings = record->reject_streak() - tuning.min_reject_streak_for_inc() + 1;
    seconds = static_cast<std::int32_t>(std::min(MaxBackedOffSeconds, std::pow(2.0, doublings) * seconds));
  }
  // This comes after the back-off, so a passing option replaces the doubled spacing as well.
  if (const AdTuningOption* option = GetTuningOption(tuning, context.Requirements))
    seconds = option->seconds_between_force();

  const bool timeMet = elapsed >= seconds;
  // A minimum below 1 switches the turn condition off instead of making it pass at once.
  const bool turnsMet = tuning.min_turns_between_force() >= 1 && turnsSince >= tuning.min_turns_between_force();
  bool bothNeeded = false;
  if (tuning.has_turns_and_time_requirement()) {
    RequirementCheck::Requirements one;
    *one.Add() = tuning.turns_and_time_requirement();
    bothNeeded = context.Requirements.Passes(one);
  }
  if (timeMet && (turnsMet || !bothNeeded)) {
    if (!shownBefore) return {true, "Showing ad since we never have for this user before"};
    return {true, "Showing ad - has been " + NumberText(elapsed) + " seconds since we last forced an ad"};
  }
  // Levels suffice by themselves, even when time and turns are both required and one of them falls
  // short.
  if (tuning.min_levels_between_force() >= 1 && levelsSince >= tuning.min_levels_between_force())
    return {true, "Showing ad - has been " + std::to_string(levelsSince) + " levels since we last forced"};
  // Turns and time met together have returned above, so this succeeds only when time falls short
  // and both are not required.
  if (turnsMet && (timeMet || !bothNeeded))
    return {true, "Showing ad - has been " + std::to_string(turnsSince) + " turns since we last forced"};
  return {false, "Ad was not shown because it has been too recently shown to this player " + NumberText(elapsed) + "s"};
}

}  // namespace game
