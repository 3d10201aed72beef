/*
 * Turns numbers, dates and letter case into text by a locale's rules: ICU supplies the locale
 * data, and std::to_chars the digits of the general and fixed forms. The constructor resolves the
 * name once into an immutable `Rules` block, which copies of a culture share and the formatting
 * methods read. An empty resolved name marks the invariant culture, and the date methods then use
 * fixed patterns instead of ICU's. The current culture is one process-wide override, with the
 * device's locale behind it.
 */
#include "common/text/CultureInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace Vevidu::Common {

// Held through a pointer to const, so copying a culture copies a name and a pointer. A change
// means building a new block, as `WithPercentSymbol` does.
struct CultureInfo::Rules {
  icu::Locale locale;
  icu::number::LocalizedNumberFormatter n0;
  std::string decimalSign;
  std::string minusSign;
  std::string percentSign;
};

namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// forLanguageTag reads hyphenated tags, so "de_DE" is turned into "de-DE" first. A tag that ICU
// rejects yields the root locale, and the culture then behaves as the invariant one.
icu::Locale LocaleOf(std::string_view name) {
  if (name.empty()) return icu::Locale::getRoot();
  std::string tag(name);
  std::replace(tag.begin(), tag.end(), '_', '-');
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
  return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

// ICU would write the root locale as "und"; a locale without a language gets the empty name
// instead, because that is what the date methods test for.
std::string TagOf(const icu::Locale& locale) {
  if (locale.getLanguage()[0] == '\0') return "";
  UErrorCode status = U_ZERO_ERROR;
  const std::string tag = locale.toLanguageTag<std::string>(status);
  return U_SUCCESS(status) ? tag : "";
}

std::string Symbol(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
  return ToUtf8(symbols.getConstSymbol(which));
}

// A function-local static is built on first use, so a culture set during another file's static
// initialization still finds it ready.
std::optional<CultureInfo>& CurrentOverride() {
  static std::optional<CultureInfo> culture;
  return culture;
}

}  // namespace

// The name is taken back from the resolved locale, not from the argument, so "de_DE" is stored as
// "de-DE".
CultureInfo::CultureInfo(std::string_view name) {
  const icu::Locale locale = LocaleOf(name);
  name_ = TagOf(locale);
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(locale, status);
  // ICU would by default round ties to even; HALFUP takes them away from zero, so 44.5 gives 45
  // and -2.5 gives -3. ON_ALIGNED groups four-digit numbers even where the locale would leave them
  // whole, as Spanish does: 1001 becomes "1.001".
  auto n0 = icu::number::NumberFormatter::withLocale(locale)
                .precision(icu::number::Precision::integer())
                .roundingMode(UNUM_ROUND_HALFUP)
                .grouping(UNUM_GROUPING_ON_ALIGNED);
  rules_ = std::make_shared<const Rules>(Rules{locale, std::move(n0),
                                               Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol),
                                               Symbol(symbols, icu::DecimalFormatSymbols::kMinusSignSymbol),
                                               Symbol(symbols, icu::DecimalFormatSymbols::kPercentSymbol)});
}

const CultureInfo& CultureInfo::InvariantCulture() {
  static const CultureInfo invariant("");
  return invariant;
}

// Returned by value, because a reference into the override would change or dangle at the next set
// or reset. The device's locale is read once, at the first call that finds no override; a later
// change of ICU's default is not picked up.
CultureInfo CultureInfo::CurrentCulture() {
  if (CurrentOverride()) return *CurrentOverride();
  static const CultureInfo device(TagOf(icu::Locale::getDefault()));
  return device;
}

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) { CurrentOverride() = culture; }

void CultureInfo::ResetCurrentCulture() { CurrentOverride().reset(); }

std::string CultureInfo::TwoLetterISOLanguageName() const { return rules_->locale.getLanguage(); }

const std::string& CultureInfo::PercentSymbol() const { return rules_->percentSign; }

// The shared rules are const, so the sign is changed in a private copy; this culture and its other
// copies keep theirs. The name stays the same.
CultureInfo CultureInfo::WithPercentSymbol(std::string_view symbol) const {
  CultureInfo copy = *this;
  Rules rules = *rules_;
  rules.percentSign = std::string(symbol);
  copy.rules_ = std::make_shared<const Rules>(std::move(rules));
  return copy;
}

// Kept apart from the double overload so that large counts stay exact: a double holds every
// integer only up to 2^53.
std::string CultureInfo::FormatN0(std::int64_t value) const {
  UErrorCode status = U_ZERO_ERROR;
  return ToUtf8(rules_->n0.formatInt(value, status).toString(status));
}

std::string CultureInfo::FormatN0(double value) const {
  UErrorCode status = U_ZERO_ERROR;
  return ToUtf8(rules_->n0.formatDouble(value, status).toString(status));
}

std::string CultureInfo::FormatGeneral(double value) const {
  // NaN and infinity must leave here, since to_chars writes them as words without the digits and
  // exponent that are split apart below.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "\u221E" : rules_->minusSign + "\u221E";

  // Shortest round-trip digits and their decimal exponent, e.g. "1.2345e+02".
  char buffer[64];
  // The magnitude alone is converted; the culture's minus sign goes on in the last line. 1234.5
  // gives "1.2345e+03", hence the digits "12345" and the exponent 3.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
  const std::string scientific(buffer, written.ptr);
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int exponent = std::atoi(scientific.c_str() + e + 1);

  std::string text;
  // The limits of plain notation: 123456789012345 has exponent 14 and is written out, 1e15 becomes
  // "1E+15"; 0.0001 has exponent -4 and stays plain, 0.00001 becomes "1E-05".
  if (exponent >= 15 || exponent < -4) {
    text = digits.substr(0, 1);
    if (digits.size() > 1) text += rules_->decimalSign + digits.substr(1);
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits: 5 is padded to "05", 100 stays as it is.
    text += std::string("E") + (exponent < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
  } else if (exponent < 0) {
    // For 0.0001 the digits are "1" and the exponent is -4, so three zeros stand between the
    // decimal sign and the 1.
    text = "0" + rules_->decimalSign + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    // The exponent counts the integer digits after the first. 2470 has digits "247" and exponent
    // 3, so one zero is appended; 1234.5 has "12345" and the same exponent, so it is split after
    // "1234".
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      text = digits + std::string(integerDigits - digits.size(), '0');
    } else {
      text = digits.substr(0, integerDigits) + rules_->decimalSign + digits.substr(integerDigits);
    }
  }
  // Negative zero is not less than zero, so it comes out as plain "0".
  return (value < 0 ? rules_->minusSign : "") + text;
}

// Infinities and NaN have no decimals and take their general form. A negative `decimals` counts as
// zero.
std::string CultureInfo::FormatFixed(double value, int decimals) const {
  if (!std::isfinite(value)) return FormatGeneral(value);
  // Finite doubles stay below 1e309: 309 integer digits, a sign, a point and the decimals.
  std::string buffer(static_cast<std::size_t>(320 + std::max(decimals, 0)), '\0');
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                     std::max(decimals, 0));
  std::string text;
  // to_chars ignores the C locale and writes ASCII digits, '-' and '.', so swapping those two
  // signs is all the localizing needed: -1.5 becomes "-1,5" in de-DE.
  for (const char* c = buffer.data(); c != written.ptr; ++c) {
    if (*c == '-') {
      text += rules_->minusSign;
    } else if (*c == '.') {
      text += rules_->decimalSign;
    } else {
      text += *c;
    }
  }
  return text;
}

// Casing runs over the whole text, not byte by byte, because the length may change ("ß" becomes
// "SS") and the locale matters ("i" becomes "İ" in Turkish).
std::string CultureInfo::ToUpper(std::string_view text) const {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  return ToUtf8(unicode.toUpper(rules_->locale));
}

// Identifiers and keys belong with the invariant culture: under tr-TR an "I" turns into the
// dotless "ı" and would no longer match.
std::string CultureInfo::ToLower(std::string_view text) const {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  return ToUtf8(unicode.toLower(rules_->locale));
}

namespace {

// The clock reading of `value` in the pattern best fitting `skeleton` for the
// locale; the reading is formatted as is, in GMT, whatever the value's kind.
std::string FormatDateTime(const icu::Locale& locale, const char* skeleton, DateTime value) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return {};
  // A skeleton names the fields without order or separators; the locale supplies both. "yMd" gives
  // 5/1/2024 in en-US and 1.5.2024 in de-DE.
  const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
  icu::SimpleDateFormat format(pattern, locale, status);
  if (U_FAILURE(status)) return {};
  // The formatter takes ownership of the zone. With the default zone, the device's offset would
  // shift the clock reading.
  format.adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
  constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
  // There are 10,000 ticks to a millisecond, and UDate counts milliseconds from 1970.
  const std::int64_t millis = (value.Ticks() - UnixEpochTicks) / 10'000;
  icu::UnicodeString text;
  format.format(static_cast<UDate>(millis), text);
  return ToUtf8(text);
}

}  // namespace

std::string CultureInfo::FormatShortDate(DateTime value) const {
  if (name_.empty()) return fmt::format("{:02}/{:02}/{:04}", value.Month(), value.Day(), value.Year());
  return FormatDateTime(rules_->locale, "yMd", value);
}

std::string CultureInfo::FormatShortTime(DateTime value) const {
  if (name_.empty()) return fmt::format("{:02}:{:02}", value.Hour(), value.Minute());
  // "j" stands for the hour cycle the locale prefers, so de-DE shows 15:04 where en-US shows a
  // 12-hour time.
  return FormatDateTime(rules_->locale, "jm", value);
}

std::string CultureInfo::FormatAbbreviatedMonth(DateTime value) const {
  static constexpr const char* Invariant[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Maps months 1 to 12 onto indices 0 to 11: January gives 12 % 12 = 0, December 23 % 12 = 11.
  if (name_.empty()) return Invariant[(value.Month() + 11) % 12];
  return FormatDateTime(rules_->locale, "MMM", value);
}

std::string N0(std::int64_t value) { return CultureInfo::CurrentCulture().FormatN0(value); }

}  // namespace Vevidu::Common
