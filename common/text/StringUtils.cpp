/*
 * Turns time spans, ages and counts into display texts, and compares, cuts, joins and rewrites
 * short texts. Some formatters look up a phrase through Localize and fill in named substitutions,
 * others build clock or English texts directly. The player's locale, the game clock and the app
 * name come from one shared environment that is read at each use, so a replaced environment counts
 * from the next call. Code that counts or cuts characters converts UTF-8 to UTF-16 first and back
 * at the end. Neither the environment nor the shared substitution list is locked.
 */
#include "common/text/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "common/text/Loc.h"
#include "common/text/ReplaceAll.h"
#include "common/time/DateTimeExtensions.h"

namespace Vevidu::Common {

// Scratch list that FormatTime refills for each part. It is shared by all calls, so nothing may
// rely on its content after a call.
LocSubstitutions StringUtils::_subs;

namespace {

// The UI's emphasis text colour: red 1.0, green 0.180, blue 0.396.
constexpr const char* kEmphasisTextColorHex = "FF2E65";

// Each member is set here, which lets SetEnvironment take any of them as a fallback.
StringUtils::Environment DefaultEnvironment() {
  return {
      [] { return std::string("en-US"); },
      [] { return DateTime::UtcNow(); },
      [] { return std::string("Pellmora"); },
  };
}

StringUtils::Environment& CurrentEnvironment() {
  // Built on first use, so it is ready even for a call made while other statics are being
  // initialized. The reference lets the setters assign to it.
  static StringUtils::Environment environment = DefaultEnvironment();
  return environment;
}

// The value with a "0" before it when it is below 10.
std::string TwoDigits(std::int64_t value) {
  std::string text = std::to_string(value);
  if (value < 10) text.insert(0, 1, '0');
  return text;
}

// At least `width` digits after the sign, as the "00" and "D2" formats write.
std::string Padded(std::int64_t value, int width) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  const std::string zeros(digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0, '0');
  return (value < 0 ? "-" : "") + zeros + digits;
}

// Looks the key up in the general sheet. The default for `subs` serves phrases without
// placeholders.
std::string Localize(std::string_view key, const LocSubstitutions& subs = {}) {
  return Loc::alize(Loc::GeneralSheet, key, subs);
}

icu::UnicodeString ToUtf16(std::string_view text) {
  // The length is passed along because a view need not end in a null character. ICU turns
  // ill-formed UTF-8 into U+FFFD, so such bytes do not survive a round trip.
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string result;
  // ICU appends to the target, which therefore starts empty.
  text.toUTF8String(result);
  return result;
}

// The first `count` units of `text`, one fewer when the cut would split a surrogate pair.
icu::UnicodeString Head(const icu::UnicodeString& text, std::int32_t count) {
  // A lead surrogate as the last kept unit means its trail would be cut off, so the lead goes too.
  // With "ab" plus an emoji and a count of 3, unit 2 is the lead and "ab" remains. When `count`
  // reaches the whole length nothing is cut, and the check is skipped.
  if (count > 0 && count < text.length() && U16_IS_LEAD(text.charAt(count - 1))) --count;
  // The substring may share the buffer of `text`, so it must be used while `text` lives unchanged.
  // The callers convert it to UTF-8 at once.
  return text.tempSubString(0, count);
}

// The last `count` units of `text`, one fewer when the cut would split a surrogate pair.
icu::UnicodeString Tail(const icu::UnicodeString& text, std::int32_t count) {
  std::int32_t start = text.length() - count;
  // A trail surrogate at the start has lost its lead, so the piece begins one unit later.
  if (start > 0 && start < text.length() && U16_IS_TRAIL(text.charAt(start))) ++start;
  return text.tempSubString(start);
}

// The range U+FE00 to U+FE0F lies outside the surrogates, so testing a single UTF-16 unit is
// enough.
bool IsVariationSelector(char16_t unit) { return unit >= 0xFE00 && unit <= 0xFE0F; }

}  // namespace

void StringUtils::SetEnvironment(Environment environment) {
  const Environment defaults = DefaultEnvironment();
  // Calling an empty std::function throws, so members left unset get the default. They do not keep
  // the function installed before, because the whole environment is replaced.
  if (!environment.PlayerLocale) environment.PlayerLocale = defaults.PlayerLocale;
  if (!environment.GameTimeNow) environment.GameTimeNow = defaults.GameTimeNow;
  if (!environment.AppDisplayName) environment.AppDisplayName = defaults.AppDisplayName;
  CurrentEnvironment() = std::move(environment);
}

void StringUtils::ResetEnvironment() { CurrentEnvironment() = DefaultEnvironment(); }

std::string StringUtils::GetOrdinal(std::int32_t num) {
  // The comparison is exact: "en-GB" also gets the bare number.
  if (CurrentEnvironment().PlayerLocale() != "en-US") return N0(num);
  const auto tens = static_cast<std::int64_t>(std::floor(static_cast<float>(num) / 10.0f));
  const char* suffix = "th";
  // Numbers whose tens digit is 1 keep "th". For 112 the tens are 11, ending in 1, giving "112th";
  // for 101 they are 10, ending in 0, so the last digit decides and gives "101st".
  if (tens % 10 != 1) {
    switch (num % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return N0(num) + suffix;
}

std::string StringUtils::FormatTime(TimeSpan ts, std::int32_t maxParts) {
  std::vector<std::string> parts;
  // The list is cleared first so that a phrase sees only its own substitution and not that of the
  // part before.
  const auto addPart = [&](std::string_view key, std::string_view name, std::string value) {
    _subs.clear();
    _subs.emplace_back(name, std::move(value));
    parts.push_back(Localize(key, _subs));
  };
  if (ts.Days() >= 1) addPart("timer_unit_days_short", "numDays", N0(ts.Days()));
  // Defined after the days part, which is thus exempt from the limit but still counts towards it.
  // A negative `maxParts` is raised to 0, since as an unsigned number it would be huge. Units that
  // are zero take no place: 2 days, 0 hours, 5 minutes, 3 seconds with a limit of 2 gives days and
  // minutes.
  const auto hasRoom = [&] { return parts.size() < static_cast<std::size_t>(std::max(maxParts, 0)); };
  if (hasRoom() && ts.Hours() > 0) addPart("timer_unit_hours_short", "numHours", N0(ts.Hours()));
  if (hasRoom() && ts.Minutes() > 0) addPart("timer_unit_minutes_short", "numMinutes", N0(ts.Minutes()));
  if (hasRoom() && ts.Seconds() > 0) addPart("timer_unit_seconds_short", "numSeconds", TwoDigits(ts.Seconds()));

  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

std::string StringUtils::FormatTimeDigital(TimeSpan ts) {
  // Total hours fold the days in, so 1 day and 2 hours start with "26". The cast drops the
  // fraction, which the minutes and seconds then show.
  return TwoDigits(static_cast<std::int64_t>(ts.TotalHours())) + ":" + TwoDigits(ts.Minutes()) + ":" +
         TwoDigits(ts.Seconds());
}

std::string StringUtils::FormatTimeDigitalExcludeZeroHours(TimeSpan ts) {
  if (ts.TotalHours() < 1) return TwoDigits(ts.Minutes()) + ":" + TwoDigits(ts.Seconds());
  return FormatTimeDigital(ts);
}

std::string StringUtils::FormatTimeDigitalShort(TimeSpan ts) {
  // Hours and days are counted as minutes: 9 hours 5 minutes gives "545:00".
  return TwoDigits(static_cast<std::int64_t>(ts.TotalMinutes())) + ":" + TwoDigits(ts.Seconds());
}

std::string StringUtils::FormatTimeDigitalTwoParts(TimeSpan ts) {
  // Shows the two largest clock units, hours and minutes from one hour on, otherwise minutes and
  // seconds. Both have the same shape, so the text alone does not tell which it is.
  if (ts.TotalHours() >= 1)
    return TwoDigits(static_cast<std::int64_t>(ts.TotalHours())) + ":" + TwoDigits(ts.Minutes());
  return TwoDigits(ts.Minutes()) + ":" + TwoDigits(ts.Seconds());
}

std::string StringUtils::FormatAgo(std::int64_t timeStamp) {
  const double now = DateTimeExtensions::ToUnixTime(CurrentEnvironment().GameTimeNow());
  // A stamp later than the game clock gives a negative span, which falls through to "ago_recent"
  // in the overload below.
  return FormatAgo(TimeSpan::FromSeconds(now - static_cast<double>(timeStamp)));
}

std::string StringUtils::FormatAgo(TimeSpan ts) {
  // The cast drops the fraction, so 2 days and 1 second count as 2.
  const auto amount = [](double total) { return LocSubstitutions{{"amount", N0(static_cast<std::int64_t>(total))}}; };
  // Past two weeks the text says "2" whatever the age.
  if (ts.TotalDays() > 14) return Localize("ago_weeks", {{"amount", "2"}});
  // The tests run from the longest age down, and each relies on the ones before it having failed.
  // The comparisons with 48, 24 and 2 hours are strict: exactly 48 hours is still "yesterday",
  // exactly 24 is "24 hours ago" and exactly 2 is "an hour ago".
  if (ts.TotalHours() > 48) return Localize("ago_days", amount(ts.TotalDays()));
  if (ts.TotalHours() > 24) return Localize("ago_yesterday");
  if (ts.TotalHours() > 2) return Localize("ago_hours", amount(ts.TotalHours()));
  if (ts.TotalHours() >= 1) return Localize("ago_hour");
  if (ts.TotalMinutes() >= 2) return Localize("ago_minutes", amount(ts.TotalMinutes()));
  return Localize("ago_recent");
}

std::string StringUtils::FormatTimeWithDays(TimeSpan ts) {
  if (ts.Days() < 1) return Padded(ts.Hours(), 2) + ":" + Padded(ts.Minutes(), 2) + ":" + Padded(ts.Seconds(), 2);
  const std::string days = std::to_string(ts.Days());
  const std::string hours = std::to_string(ts.Hours());
  // The values are passed under both plural and singular names, because a phrase may use either;
  // the minutes are dropped.
  return Localize(ts.Days() < 2 ? "format_time_day" : "format_time_day_plural",
                  {{"days", days}, {"hours", hours}, {"day", days}, {"hour", hours}});
}

std::string StringUtils::FormatTimeShort(TimeSpan ts, bool includeComma) {
  const std::string separator = includeComma ? ", " : " ";
  const std::string days = std::to_string(ts.Days());
  const std::string hours = std::to_string(ts.Hours());
  // A whole day or hour counts in its own unit: past the minute rule it would show as "0:00".
  if (ts.TotalDays() >= 1) {
    // Two days or more write the hours unit as " hr", one day as "h".
    if (ts.Days() >= 2) return ts.Hours() < 1 ? days + " days" : days + "d" + separator + hours + " hr";
    return ts.Hours() < 1 ? days + " day" : days + "d" + separator + hours + "h";
  }
  // The tests use totals and the texts use components. That works because longer spans have
  // already returned, so Hours() holds all the hours here.
  if (ts.TotalHours() >= 1) return hours + "h" + separator + std::to_string(ts.Minutes()) + "m";
  // Strictly more than a minute, so exactly one minute falls to the next line and reads "60s".
  if (ts.TotalMinutes() > 1) return std::to_string(ts.Minutes()) + ":" + Padded(ts.Seconds(), 2);
  // Written without decimals, so the seconds are rounded: 45.5 gives "46s".
  return CultureInfo::CurrentCulture().FormatN0(ts.TotalSeconds()) + "s";
}

std::string StringUtils::FormatTimeShortLong(TimeSpan ts) {
  const std::string hours = std::to_string(ts.Hours());
  if (ts.TotalDays() >= 1) {
    // Zero hours take the singular as well: "3 days, 0 hour".
    return std::to_string(ts.Days()) + (ts.Days() >= 2 ? " days, " : " day, ") + hours +
           (ts.Hours() < 2 ? " hour" : " hours");
  }
  if (ts.TotalHours() >= 1) {
    return hours + (ts.Hours() >= 2 ? "hr, " : " hr, ") + std::to_string(ts.Minutes()) + "min, " +
           std::to_string(ts.Seconds()) + "s";
  }
  if (ts.TotalMinutes() > 1) return std::to_string(ts.Minutes()) + ":" + Padded(ts.Seconds(), 2);
  // The general format keeps the fraction, with the decimal mark of the current culture: "42.5s"
  // or "42,5s".
  return CultureInfo::CurrentCulture().FormatGeneral(ts.TotalSeconds()) + "s";
}

std::string StringUtils::PreparePossibleEmojiText(std::string_view value) {
  const icu::UnicodeString text = ToUtf16(value);
  icu::UnicodeString shown;
  for (std::int32_t i = 0; i < text.length(); ++i) {
    const char16_t unit = text.charAt(i);
    shown.append(unit);
    const bool standsAlone = unit >= 0x80 && !U16_IS_SURROGATE(unit);
    // Skips the selector by moving the index past it. Units below 0x80 and surrogates keep theirs,
    // so a selector after a plain letter or an emoji stored as a pair stays in the text.
    if (standsAlone && i + 1 < text.length() && IsVariationSelector(text.charAt(i + 1))) ++i;
  }
  return ToUtf8(shown);
}

std::int32_t StringUtils::LevenshteinDistance(std::string_view s, std::string_view t) {
  const icu::UnicodeString a = ToUtf16(s);
  const icu::UnicodeString b = ToUtf16(t);
  const auto n = static_cast<std::size_t>(a.length());
  const auto m = static_cast<std::size_t>(b.length());
  // Against an empty text the distance is the other's length, all insertions or all deletions.
  if (n == 0) return static_cast<std::int32_t>(m);
  if (m == 0) return static_cast<std::int32_t>(n);
  // d[i][j] is the distance between the first i units of `a` and the first j of `b`. The table
  // grows with the product of the lengths, so long texts cost time and memory.
  std::vector<std::vector<std::int32_t>> d(n + 1, std::vector<std::int32_t>(m + 1));
  // The borders stand for comparing with an empty prefix; the main loop reads them for its first
  // row and column.
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<std::int32_t>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<std::int32_t>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::int32_t cost =
          a.charAt(static_cast<std::int32_t>(i - 1)) == b.charAt(static_cast<std::int32_t>(j - 1)) ? 0 : 1;
      // Takes the cheapest of deleting, inserting, and replacing or keeping a unit. The three
      // neighbours are filled already because rows and columns run upwards.
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
    }
  }
  return d[n][m];
}

std::string StringUtils::ApplyWildCards(std::string_view text) {
  std::string result(text);
  result = ReplaceAll(result, "<strong>", std::string("<color=#") + kEmphasisTextColorHex + ">");
  result = ReplaceAll(result, "<br>", "\n");
  // The name goes in after "<strong>" and "<br>" were handled, so those tokens are not replaced
  // inside it.
  result = ReplaceAll(result, "%APP_NAME%", CurrentEnvironment().AppDisplayName());
  result = ReplaceAll(result, "</strong>", "</color>");
  return result;
}

std::string StringUtils::ReverseApplyWildCards(std::string_view text) {
  std::string result(text);
  // Only line breaks are turned back; colour tags and the app name stay as they are.
  result = ReplaceAll(result, "\n", "<br>");
  return result;
}

std::string StringUtils::UriCombine(const std::vector<std::string>& uriParts) {
  std::string uri;
  for (const std::string& part : uriParts) {
    const std::size_t first = part.find_first_not_of('/');
    const std::string trimmed =
        first == std::string::npos ? std::string() : part.substr(first, part.find_last_not_of('/') - first + 1);
    // Decides on the text so far, not on the part: a blank start takes no slash, but an empty
    // later part still adds one, so "a" and "" give "a/". The unsigned parameter keeps bytes above
    // 127 valid for isspace.
    const bool blankSoFar = std::all_of(uri.begin(), uri.end(), [](unsigned char c) { return std::isspace(c); });
    if (!blankSoFar) uri += "/";
    uri += trimmed;
  }
  return uri;
}

std::string StringUtils::TruncateString(std::string_view str, std::int32_t maxLen, std::string_view truncateMessage) {
  if (maxLen <= 0) return "";
  const icu::UnicodeString text = ToUtf16(str);
  // A text that fits is returned as its original bytes, without the trip through UTF-16.
  if (text.length() <= maxLen) return std::string(str);
  const icu::UnicodeString message = ToUtf16(truncateMessage);
  // The message is used only if at least one unit is left for the text. With ten digits and the
  // default message, 6 gives "012..." and 3 gives "012".
  if (maxLen > message.length()) return ToUtf8(Head(text, maxLen - message.length())) + std::string(truncateMessage);
  return ToUtf8(Head(text, maxLen));
}

std::string StringUtils::TruncateStringMiddle(std::string_view str, std::int32_t maxLen,
                                              std::string_view truncateMessage) {
  if (maxLen <= 0) return "";
  const icu::UnicodeString text = ToUtf16(str);
  if (text.length() <= maxLen) return std::string(str);
  const icu::UnicodeString message = ToUtf16(truncateMessage);
  if (maxLen <= message.length()) return ToUtf8(Head(text, maxLen));
  // Integer division can leave the result one unit short: a limit of 10 with a message of 3 gives
  // two pieces of 3, so 9 units.
  const std::int32_t half = (maxLen - message.length()) / 2;
  return ToUtf8(Head(text, half)) + std::string(truncateMessage) + ToUtf8(Tail(text, half));
}

std::string StringUtils::ScrubJsonString(std::string_view rawJson) {
  std::string json(rawJson);
  json = ReplaceAll(json, "\u201C", "\"");
  json = ReplaceAll(json, "\u201D", "\"");
  json = ReplaceAll(json, "\u2018", "'");
  json = ReplaceAll(json, "\u2019", "'");
  return json;
}

std::string StringUtils::WrapWithRichTextBoldTag(std::string_view body) { return fmt::format("<b>{}</b>", body); }

std::string StringUtils::WrapWithRichTextItalicsTag(std::string_view body) { return fmt::format("<i>{}</i>", body); }

std::string StringUtils::WrapWithRichTextColorTag(std::string_view body, std::string_view color) {
  return fmt::format("<color={}>{}</color>", color, body);
}

std::string StringUtils::WrapWithRichTextSizeTag(std::string_view body, std::int32_t size) {
  return fmt::format("<size={}>{}</size>", size, body);
}

std::string StringUtils::InvariantDateTimeText(DateTime value) {
  // The order and padding are fixed here and no culture is consulted, so the text is the same on
  // every device.
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", value.Month(), value.Day(), value.Year(), value.Hour(),
                     value.Minute(), value.Second());
}

}  // namespace Vevidu::Common
