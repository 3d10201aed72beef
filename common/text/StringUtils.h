#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "common/text/CultureInfo.h"
#include "common/text/ILocalizer.h"
#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"

namespace Vevidu::Common {

// A record whose fields ObjectToString can list: it calls `visit(name, value)`
// for each public field in declaration order.
template <class T>
concept FieldVisitable = requires(const T& object) {
  object.VisitFields([](std::string_view, const auto&) {});
};

// Display texts of times and counts, and the small text tools several
// subsystems share. Texts are UTF-8; where the rules count characters they
// count UTF-16 units, as the game's texts are measured, and never split a
// surrogate pair. The localized and locale-dependent operations run on the
// main thread only.
class StringUtils {
 public:
  // What these helpers read from the layers above: the player's locale
  // preference, the game clock (UTC) and the app's display name. The shell
  // installs its own at start-up; until then the defaults hold ("en-US", the
  // device's UTC clock, "Pellmora").
  struct Environment {
    std::function<std::string()> PlayerLocale;
    std::function<DateTime()> GameTimeNow;
    std::function<std::string()> AppDisplayName;
  };
  static void SetEnvironment(Environment environment);
  static void ResetEnvironment();

  // 1st, 2nd, 3rd, 4th, 11th... under the "en-US" preference; the bare number elsewhere.
  static std::string GetOrdinal(std::int32_t num);

  // Localized short parts (days, hours, minutes, seconds) joined by spaces;
  // the days part always shows, the others only while fewer than `maxParts` are written.
  static std::string FormatTime(TimeSpan ts, std::int32_t maxParts = std::numeric_limits<std::int32_t>::max());
  static std::string FormatTimeDigital(TimeSpan ts);
  static std::string FormatTimeDigitalExcludeZeroHours(TimeSpan ts);
  static std::string FormatTimeDigitalShort(TimeSpan ts);
  static std::string FormatTimeDigitalTwoParts(TimeSpan ts);
  // The age of a Unix time stamp on the game clock.
  static std::string FormatAgo(std::int64_t timeStamp);
  static std::string FormatAgo(TimeSpan ts);
  static std::string FormatTimeWithDays(TimeSpan ts);
  // Compact English forms ("3d, 5 hr", "2h, 10m", "4:05", "45s").
  static std::string FormatTimeShort(TimeSpan ts, bool includeComma = true);
  static std::string FormatTimeShortLong(TimeSpan ts);

  // Chat text as shown: a variation selector that follows a non-ASCII
  // character outside surrogate pairs is dropped, everything else kept.
  static std::string PreparePossibleEmojiText(std::string_view value);
  static std::int32_t LevenshteinDistance(std::string_view s, std::string_view t);

  // The markup tokens of localized texts: "<strong>" emphasis, "<br>" line
  // breaks and the app's name.
  static std::string ApplyWildCards(std::string_view text);
  static std::string ReverseApplyWildCards(std::string_view text);

  // "name=value" + separator for each field.
  template <FieldVisitable T>
  static std::string ObjectToString(const T& obj, std::string_view separator = "\n") {
    std::string text;
    obj.VisitFields([&](std::string_view name, const auto& value) {
      text += fmt::format("{}={}{}", name, ValueText(value, CultureInfo::CurrentCulture()).value_or(""), separator);
    });
    return text;
  }

  // The culture-free text of a value: numbers and dates in the invariant
  // culture, other values as they are; `nullValue` for an absent value.
  template <class T>
  static std::optional<std::string> GetAnalyticsValueString(const T& value,
                                                            std::optional<std::string> nullValue = std::nullopt) {
    std::optional<std::string> text = ValueText(value, CultureInfo::InvariantCulture());
    return text ? text : nullValue;
  }

  // Parts joined by single "/" with their own end slashes stripped: a/, /b/, c gives a/b/c.
  static std::string UriCombine(const std::vector<std::string>& uriParts);
  // At most `maxLen` units: the head and the message, or only the head when the message does not fit.
  static std::string TruncateString(std::string_view str, std::int32_t maxLen,
                                    std::string_view truncateMessage = "...");
  // At most `maxLen` units: equal pieces of the head and the tail around the message.
  static std::string TruncateStringMiddle(std::string_view str, std::int32_t maxLen,
                                          std::string_view truncateMessage = "...TRUNCATED...");
  // Typed quotes made plain, so that JSON typed in a word processor parses.
  static std::string ScrubJsonString(std::string_view rawJson);

  static std::string WrapWithRichTextBoldTag(std::string_view body);
  static std::string WrapWithRichTextItalicsTag(std::string_view body);
  static std::string WrapWithRichTextColorTag(std::string_view body, std::string_view color);
  static std::string WrapWithRichTextSizeTag(std::string_view body, std::int32_t size);

 private:
  // A date-time as the invariant culture writes it: "03/01/2024 10:00:00".
  static std::string InvariantDateTimeText(DateTime value);

  template <class T>
  static std::optional<std::string> ValueText(const T& value, const CultureInfo& culture) {
    if constexpr (std::is_same_v<T, std::nullopt_t> || std::is_same_v<T, std::nullptr_t>) {
      return std::nullopt;
    } else if constexpr (requires {
                           value.has_value();
                           *value;
                         }) {
      return value.has_value() ? ValueText(*value, culture) : std::nullopt;
    } else if constexpr (std::is_pointer_v<T> && !std::is_convertible_v<T, const char*>) {
      return value != nullptr ? ValueText(*value, culture) : std::nullopt;
    } else if constexpr (std::is_convertible_v<T, const char*>) {
      return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
      return culture.FormatGeneral(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T>) {
      return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, DateTime>) {
      return InvariantDateTimeText(value);
    } else if constexpr (requires { value.ToString(); }) {
      return std::string(value.ToString());
    } else {
      return fmt::format("{}", value);
    }
  }

  static LocSubstitutions _subs;
};

}  // namespace Vevidu::Common
