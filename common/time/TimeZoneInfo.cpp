/*
 * Converts between UTC and the wall clock of a zone by asking ICU for the offset at a moment and
 * shifting the ticks by it. The kind of a DateTime picks the path: UTC readings are looked up as
 * instants, readings of this zone as wall-clock times, and local readings of a different zone go
 * through UTC first. The local zone is shared by the whole process: an override if one is set,
 * else the system zone. The override is held without a lock.
 */
#include "common/time/TimeZoneInfo.h"

#include <algorithm>
#include <optional>

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "common/Exceptions.h"

namespace Vevidu::Common {

// Defined here so that the header needs no ICU types. Copies of a TimeZoneInfo share one constant
// Zone.
struct TimeZoneInfo::Zone {
  std::unique_ptr<icu::BasicTimeZone> zone;
};

namespace {

std::string IdOf(const icu::TimeZone& zone) {
  icu::UnicodeString id;
  zone.getID(id);
  std::string text;
  id.toUTF8String(text);
  return text;
}

// Every zone ICU creates from its data is a BasicTimeZone, which can resolve wall-clock readings.
std::unique_ptr<icu::BasicTimeZone> AsBasic(icu::TimeZone* zone) {
  // Takes ownership of the raw pointer in either case: it is wrapped on success and deleted when
  // the cast fails.
  auto* basic = dynamic_cast<icu::BasicTimeZone*>(zone);
  if (basic == nullptr) {
    delete zone;
    return nullptr;
  }
  return std::unique_ptr<icu::BasicTimeZone>(basic);
}

// ICU counts milliseconds from the Unix epoch as a double, so parts of a millisecond survive:
// 15,000 ticks after the epoch become 1.5.
UDate ToUDate(std::int64_t ticks) {
  return static_cast<double>(ticks - DateTime::UnixEpochTicks) / static_cast<double>(TimeSpan::TicksPerMillisecond);
}

TimeSpan FromMilliseconds(std::int32_t milliseconds) {
  return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

std::optional<TimeZoneInfo>& LocalOverride() {
  static std::optional<TimeZoneInfo> zone;
  return zone;
}

// A conversion past either end of the range stops at that end rather than failing.
DateTime ShiftClamped(DateTime value, TimeSpan offset, DateTimeKind kind) {
  // The sum is formed as a plain integer and clamped before a DateTime is built from it. Tick 0
  // moved by -8 hours stays at tick 0.
  const std::int64_t ticks = value.Ticks() + offset.Ticks();
  return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

}  // namespace

TimeZoneInfo::TimeZoneInfo(std::string id, std::shared_ptr<const Zone> zone)
    : id_(std::move(id)), zone_(std::move(zone)) {}

TimeZoneInfo TimeZoneInfo::Local() {
  // The override is tested on every call, ahead of the cached system zone, so setting or resetting
  // it takes effect at once.
  if (LocalOverride()) return *LocalOverride();
  // The system zone is read once, on the first call without an override. A later change of the
  // device's zone is not picked up.
  static const TimeZoneInfo system = [] {
    auto zone = AsBasic(icu::TimeZone::createDefault());
    if (zone == nullptr) return Utc();
    std::string id = IdOf(*zone);
    return TimeZoneInfo(std::move(id), std::make_shared<const Zone>(Zone{std::move(zone)}));
  }();
  return system;
}

TimeZoneInfo TimeZoneInfo::Utc() { return FindSystemTimeZoneById("Etc/UTC"); }

TimeZoneInfo TimeZoneInfo::FindSystemTimeZoneById(std::string_view id) {
  const auto icuId = icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<std::int32_t>(id.size())));
  auto zone = AsBasic(icu::TimeZone::createTimeZone(icuId));
  // ICU answers an unknown id with its "Etc/Unknown" zone rather than failing.
  if (zone == nullptr || *zone == icu::TimeZone::getUnknown()) {
    throw ArgumentException("The time zone ID '" + std::string(id) + "' was not found on the local computer.", "id");
  }
  // The id is kept as the caller spelled it, and IsLocalZone compares that spelling.
  return TimeZoneInfo(std::string(id), std::make_shared<const Zone>(Zone{std::move(zone)}));
}

void TimeZoneInfo::SetLocal(const TimeZoneInfo& zone) { LocalOverride() = zone; }

void TimeZoneInfo::ResetLocal() { LocalOverride().reset(); }

// Copies match by their shared pointer. Two separate lookups of one id hold different pointers and
// match by the id.
bool TimeZoneInfo::IsLocalZone() const { return Local().zone_ == zone_ || Local().Id() == id_; }

TimeSpan TimeZoneInfo::OffsetAtUtc(std::int64_t utcTicks) const {
  std::int32_t raw = 0;
  std::int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The false argument tells ICU that the time is UTC and not local.
  zone_->zone->getOffset(ToUDate(utcTicks), false, raw, dst, status);
  // The two parts add up to the full offset: Los Angeles in July has -8 hours raw and +1 hour of
  // daylight saving, so -7. An ICU error counts as no offset.
  return U_SUCCESS(status) ? FromMilliseconds(raw + dst) : TimeSpan();
}

TimeSpan TimeZoneInfo::OffsetAtWallClock(std::int64_t wallTicks) const {
  std::int32_t raw = 0;
  std::int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The first option covers skipped readings and the second repeated ones. Where a change does not
  // switch between standard and daylight time, FORMER takes the offset from before it.
  zone_->zone->getOffsetFromLocal(ToUDate(wallTicks), UCAL_TZ_LOCAL_STANDARD_FORMER, UCAL_TZ_LOCAL_STANDARD_FORMER, raw,
                                  dst, status);
  return U_SUCCESS(status) ? FromMilliseconds(raw + dst) : TimeSpan();
}

TimeSpan TimeZoneInfo::BaseUtcOffset() const { return FromMilliseconds(zone_->zone->getRawOffset()); }

TimeSpan TimeZoneInfo::GetUtcOffset(DateTime dateTime) const {
  if (dateTime.Kind() == DateTimeKind::Utc) return OffsetAtUtc(dateTime.Ticks());
  // A local reading belongs to the local zone, so its ticks mean nothing on this zone's wall clock
  // until they are taken to UTC.
  if (dateTime.Kind() == DateTimeKind::Local && !IsLocalZone()) return OffsetAtUtc(dateTime.ToUniversalTime().Ticks());
  return OffsetAtWallClock(dateTime.Ticks());
}

DateTime TimeZoneInfo::ConvertTimeFromUtc(DateTime dateTime) const {
  const DateTime utc = dateTime.Kind() == DateTimeKind::Local ? dateTime.ToUniversalTime() : dateTime;
  return ShiftClamped(utc, OffsetAtUtc(utc.Ticks()), IsLocalZone() ? DateTimeKind::Local : DateTimeKind::Unspecified);
}

DateTime TimeZoneInfo::ConvertTimeToUtc(DateTime dateTime) const {
  if (dateTime.Kind() == DateTimeKind::Utc) return dateTime;
  if (dateTime.Kind() == DateTimeKind::Local && !IsLocalZone()) return dateTime.ToUniversalTime();
  // The offset is subtracted to get back to UTC: 12:00 at -8 hours becomes 20:00.
  return ShiftClamped(dateTime, -OffsetAtWallClock(dateTime.Ticks()), DateTimeKind::Utc);
}

}  // namespace Vevidu::Common
