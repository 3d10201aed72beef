/*
 * Keeps a bounded, time-stamped audit trail in the state and looks up matches by id. Init writes
 * the first trail entry through RecordAuditTrail, the same path later entries take.
 */
#include "schema/game/HighStakesState.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "common/DateTime.h"
#include "common/TimeSpan.h"

namespace game {
namespace {

// The reading of the device's UTC clock in the device culture's short date and
// medium (seconds, no zone) time forms, as a culture's general date-time text has them.
std::string DeviceUtcTimeText() {
  const Vevidu::Common::DateTime now = Vevidu::Common::DateTime::UtcNow();
  // ICU's UDate counts milliseconds since the Unix epoch, so the ticks are rebased and scaled
  // first.
  const auto millisSinceEpoch = static_cast<UDate>((now.Ticks() - Vevidu::Common::DateTime::UnixEpochTicks) /
                                                   Vevidu::Common::TimeSpan::TicksPerMillisecond);
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::Locale()));
  if (format == nullptr) return now.ToString();
  // The formatter takes ownership of the zone. Without this step it would print in the device's
  // default zone instead of UTC.
  format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  icu::UnicodeString text;
  format->format(millisSinceEpoch, text);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

}  // namespace

void Init(HighStakesState& state) { RecordAuditTrail(state, "Initialized State"); }

void RecordAuditTrail(HighStakesState& state, const std::string& message) {
  state.add_audit_trail(DeviceUtcTimeText() + " - " + message);
  // New entries go to the end, so the surplus is cut from the front and the oldest go first: one
  // entry over the limit removes entry 0.
  const int excess = state.audit_trail_size() - kHighStakesAuditTrailLimit;
  if (excess > 0) state.mutable_audit_trail()->DeleteSubrange(0, excess);
}

// Both overloads answer null for an unknown id and, unlike the map's subscript, do not insert an
// entry.
const HighStakesMatchState* GetMatchState(const HighStakesState& state, const std::string& matchId) {
  const auto found = state.matches().find(matchId);
  return found == state.matches().end() ? nullptr : &found->second;
}

HighStakesMatchState* GetMatchState(HighStakesState& state, const std::string& matchId) {
  const auto found = state.mutable_matches()->find(matchId);
  return found == state.mutable_matches()->end() ? nullptr : &found->second;
}

}  // namespace game
