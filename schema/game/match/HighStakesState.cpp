#include "schema/game/match/HighStakesState.h"

#include <cstdint>
#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "common/text/CultureInfo.h"
#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"

namespace game {
namespace {

// The culture's text of one part of the instant, read in UTC.
std::string FormatUtc(icu::DateFormat* format, UDate instant) {
  if (format == nullptr) return {};
  format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  icu::UnicodeString text;
  format->format(instant, text);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

// The reading of the device's UTC clock as the process culture writes a date
// and time in general: its short date, a blank, and its time of day with
// seconds (ICU's medium time, which carries no zone).
std::string DeviceUtcTimeText() {
  const Vevidu::Common::DateTime now = Vevidu::Common::DateTime::UtcNow();
  // Whole milliseconds: the text shows seconds, so the ticks below a millisecond go.
  const std::int64_t milliseconds =
      (now.Ticks() - Vevidu::Common::DateTime::UnixEpochTicks) / Vevidu::Common::TimeSpan::TicksPerMillisecond;
  const auto instant = static_cast<UDate>(milliseconds);
  // The process culture, which the shell fixes to the device's at start-up; the invariant one has the root's forms.
  const std::string name = Vevidu::Common::CultureInfo::CurrentCulture().Name();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale culture = name.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(name, status);
  if (U_FAILURE(status)) culture = icu::Locale::getRoot();
  std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, culture));
  std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, culture));
  if (date == nullptr || time == nullptr) return now.ToString();
  return FormatUtc(date.get(), instant) + " " + FormatUtc(time.get(), instant);
}

}  // namespace

void Init(HighStakesState& state) { RecordAuditTrail(state, "Initialized State"); }

void RecordAuditTrail(HighStakesState& state, const std::string& message) {
  state.add_audit_trail(DeviceUtcTimeText() + " - " + message);
  const int excess = state.audit_trail_size() - kHighStakesAuditTrailLimit;
  if (excess > 0) state.mutable_audit_trail()->DeleteSubrange(0, excess);
}

const HighStakesMatchState* GetMatchState(const HighStakesState& state, const std::string& matchId) {
  const auto found = state.matches().find(matchId);
  return found == state.matches().end() ? nullptr : &found->second;
}

HighStakesMatchState* GetMatchState(HighStakesState& state, const std::string& matchId) {
  const auto found = state.mutable_matches()->find(matchId);
  return found == state.mutable_matches()->end() ? nullptr : &found->second;
}

}  // namespace game
