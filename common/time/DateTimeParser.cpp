/*
 * Parses a date-time in two stages. A cursor first reads the trimmed text into plain numbers,
 * checking form only, and then TryParse builds the date-time, whose constructor rejects readings
 * such as month 13. A zone offset is taken off last, which turns the reading into UTC. Every
 * failure, of form or of range, ends as an empty result.
 */
#include "common/time/DateTimeParser.h"

#include <cctype>
#include <exception>

#include "common/time/TimeSpan.h"

namespace Vevidu::Common {

namespace {

// Walks the text left to right; every read either consumes what it wants or fails.
class Cursor {
 public:
  // Keeps a view, not a copy, so the text must outlive the cursor.
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }
  bool Next(char c) const { return !AtEnd() && text_[position_] == c; }
  // A mismatch leaves the position alone, which lets callers try alternatives in a row, such as
  // 'T', 't' and a space.
  bool Take(char c) {
    if (!Next(c)) return false;
    ++position_;
    return true;
  }
  bool TakeAny(std::string_view chars, char& taken) {
    if (AtEnd() || chars.find(text_[position_]) == std::string_view::npos) return false;
    taken = text_[position_++];
    return true;
  }
  // Exactly `count` digits.
  std::optional<int> Digits(int count) {
    // A failure partway leaves the digits already read consumed, so callers give up on the text
    // instead of trying another form.
    int value = 0;
    for (int i = 0; i < count; ++i) {
      if (AtEnd() || !std::isdigit(static_cast<unsigned char>(text_[position_]))) return std::nullopt;
      value = value * 10 + (text_[position_++] - '0');
    }
    return value;
  }
  // One or more digits of a fraction of a second, as ticks (beyond 7 digits truncated).
  std::optional<std::int64_t> FractionTicks() {
    std::int64_t ticks = 0;
    int digits = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[position_]))) {
      // Digits past the seventh are still consumed, or they would be left over and fail the whole
      // text.
      if (digits < 7) ticks = ticks * 10 + (text_[position_] - '0');
      ++digits;
      ++position_;
    }
    if (digits == 0) return std::nullopt;
    // Scales short fractions up to seven places, since a second has 10^7 ticks: ".5" reads as 5
    // and becomes 5,000,000.
    for (int i = digits; i < 7; ++i) ticks *= 10;
    return ticks;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

struct Reading {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::int64_t fractionTicks = 0;
  // Empty means the text had no zone, which differs from an offset of 0 and decides the kind of
  // the result.
  std::optional<std::int64_t> offsetMinutes;
};

// Seconds are optional, and a fraction is accepted only after them. Ranges are not checked here:
// "10:61" passes and fails later in the DateTime constructor.
bool ReadTime(Cursor& cursor, Reading& reading) {
  auto hour = cursor.Digits(2);
  if (!hour || !cursor.Take(':')) return false;
  auto minute = cursor.Digits(2);
  if (!minute) return false;
  reading.hour = *hour;
  reading.minute = *minute;
  if (!cursor.Take(':')) return true;
  auto second = cursor.Digits(2);
  if (!second) return false;
  reading.second = *second;
  if (cursor.Take('.') || cursor.Take(',')) {
    auto fraction = cursor.FractionTicks();
    if (!fraction) return false;
    reading.fractionTicks = *fraction;
  }
  return true;
}

bool ReadZone(Cursor& cursor, Reading& reading) {
  if (cursor.Take('Z') || cursor.Take('z')) {
    reading.offsetMinutes = 0;
    return true;
  }
  char sign = 0;
  if (!cursor.TakeAny("+-", sign)) return true;  // no zone
  auto hours = cursor.Digits(2);
  if (!hours || *hours > 14) return false;
  int minutes = 0;
  // "+01" may end here; anything that follows must be two minute digits, with or without the
  // colon.
  if (!cursor.AtEnd()) {
    cursor.Take(':');
    auto read = cursor.Digits(2);
    if (!read || *read > 59) return false;
    minutes = *read;
  }
  // The sign covers hours and minutes together: "-0830" gives -(8 * 60 + 30) = -510.
  reading.offsetMinutes = (sign == '-' ? -1 : 1) * (*hours * 60 + minutes);
  return true;
}

std::optional<Reading> Read(std::string_view text) {
  Cursor cursor(text);
  Reading reading;
  auto year = cursor.Digits(4);
  if (!year || !cursor.Take('-')) return std::nullopt;
  auto month = cursor.Digits(2);
  if (!month || !cursor.Take('-')) return std::nullopt;
  auto day = cursor.Digits(2);
  if (!day) return std::nullopt;
  reading.year = *year;
  reading.month = *month;
  reading.day = *day;
  if (cursor.Take('T') || cursor.Take('t') || cursor.Take(' ')) {
    if (!ReadTime(cursor, reading) || !ReadZone(cursor, reading)) return std::nullopt;
  }
  // Leftover text refuses the whole input, so "10:00:00Zjunk" is not read as its valid start.
  if (!cursor.AtEnd()) return std::nullopt;
  return reading;
}

}  // namespace

std::optional<DateTime> DateTimeParser::TryParse(std::string_view text) {
  const auto reading = Read(Trim(text));
  if (!reading) return std::nullopt;
  try {
    const DateTime wallClock(reading->year, reading->month, reading->day, reading->hour, reading->minute,
                             reading->second, DateTimeKind::Unspecified);
    const DateTime withFraction = wallClock.AddTicks(reading->fractionTicks);
    if (!reading->offsetMinutes) return withFraction;
    // The offset is how far the reading is ahead of UTC, hence the minus: 10:20:30+01:00 becomes
    // 09:20:30. This can cross a day or leave the range, which throws.
    const DateTime utc = withFraction.AddTicks(-*reading->offsetMinutes * TimeSpan::TicksPerMinute);
    return DateTime::SpecifyKind(utc, DateTimeKind::Utc);
  } catch (const std::exception&) {
    return std::nullopt;  // no such date, or beyond the range of date-times
  }
}

}  // namespace Vevidu::Common
