#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"

namespace Vevidu::Common {

// A time zone with its history of offsets and daylight-saving rules, from the
// zone data of ICU. `Local()` is the device's zone; it can be replaced (tests
// pin it so that results do not depend on the machine).
//
// A local reading that a clock change skips (02:30 on a spring-forward night)
// or repeats (01:30 on a fall-back night) is read as standard time.
class TimeZoneInfo {
 public:
  static TimeZoneInfo Local();
  static TimeZoneInfo Utc();
  // An IANA zone id ("America/Los_Angeles"); an unknown id is an argument error.
  static TimeZoneInfo FindSystemTimeZoneById(std::string_view id);
  static void SetLocal(const TimeZoneInfo& zone);
  // Back to the zone the system reports.
  static void ResetLocal();

  const std::string& Id() const { return id_; }
  // The standard offset from UTC now, without daylight saving.
  TimeSpan BaseUtcOffset() const;
  // The offset from UTC at a moment: a UTC reading is an instant, a local or
  // unspecified reading is a wall-clock time in this zone.
  TimeSpan GetUtcOffset(DateTime dateTime) const;
  // The wall-clock time in this zone of a UTC (or unspecified) reading; of kind
  // local when this is the local zone, else unspecified. A local reading is
  // first taken to UTC from the local zone.
  DateTime ConvertTimeFromUtc(DateTime dateTime) const;
  // The UTC reading of a wall-clock time in this zone; a UTC reading stays.
  DateTime ConvertTimeToUtc(DateTime dateTime) const;

 private:
  struct Zone;
  TimeZoneInfo(std::string id, std::shared_ptr<const Zone> zone);
  TimeSpan OffsetAtUtc(std::int64_t utcTicks) const;
  TimeSpan OffsetAtWallClock(std::int64_t wallTicks) const;
  bool IsLocalZone() const;

  std::string id_;
  std::shared_ptr<const Zone> zone_;
};

}  // namespace Vevidu::Common
