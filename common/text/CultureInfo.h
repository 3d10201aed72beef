#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/time/DateTime.h"

namespace Vevidu::Common {

// A culture's number formatting and casing rules, from ICU. The current
// culture is the device's unless the shell (or a test) sets another; the
// invariant culture formats as the platform's culture-free default does.
class CultureInfo {
 public:
  // A language tag such as "en-US" or "de-DE" ("_" is taken as "-"); the empty
  // name is the invariant culture.
  explicit CultureInfo(std::string_view name);

  static const CultureInfo& InvariantCulture();
  static CultureInfo CurrentCulture();
  static void SetCurrentCulture(const CultureInfo& culture);
  // Back to the device's culture.
  static void ResetCurrentCulture();

  const std::string& Name() const { return name_; }
  std::string TwoLetterISOLanguageName() const;
  // The sign a percentage is written with ("%" in most cultures).
  const std::string& PercentSymbol() const;
  // A copy of this culture whose percentages use `symbol`.
  CultureInfo WithPercentSymbol(std::string_view symbol) const;

  // "N0": group separators, no decimals, halves rounded away from zero.
  std::string FormatN0(std::int64_t value) const;
  std::string FormatN0(double value) const;
  // The general form of a double: the shortest digits that read back as the
  // same value, with the culture's decimal and minus signs; exponent form
  // ("1E+15", "1E-05") for very large and very small magnitudes.
  std::string FormatGeneral(double value) const;
  // "F" with that many decimals (also the custom forms "0" and "0.00"): no
  // group separators, ASCII digits, the culture's decimal and minus signs. The
  // exact binary value is rounded, a tie going to the even digit.
  std::string FormatFixed(double value, int decimals) const;
  std::string ToUpper(std::string_view text) const;
  std::string ToLower(std::string_view text) const;
  // The culture's short date ("5/1/2024" in en-US) and short time ("15:04" in
  // de-DE) of the value's own clock reading, whatever its kind; the invariant
  // culture writes "05/01/2024" and "15:04".
  std::string FormatShortDate(DateTime value) const;
  std::string FormatShortTime(DateTime value) const;
  // The month's abbreviated name ("Jan" in en-US, "janv." in fr).
  std::string FormatAbbreviatedMonth(DateTime value) const;

 private:
  struct Rules;
  std::string name_;
  std::shared_ptr<const Rules> rules_;
};

// The current culture's "N0" ("12,500" in en-US), the form of every count the screens show.
std::string N0(std::int64_t value);

}  // namespace Vevidu::Common
