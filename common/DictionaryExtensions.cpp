/*
 * Reads typed values out of a JSON tree by key and parses numbers and booleans from text. The
 * getters look a key up with Find, and where numbers matter they sort the value with KindOf before
 * IntegerOf or DoubleOf reads it. A missing key gives the caller's default; a value of the wrong
 * kind mostly does too, but the dictionary and list getters then give null. The text parsers
 * report failure as an empty optional.
 */
#include "common/DictionaryExtensions.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Common {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Common.DictionaryExtensions"); }

// Returns a view into the caller's text, so it is valid only as long as that text. The casts to
// unsigned char are needed because isspace is undefined for negative values, which bytes of UTF-8
// text can be.
std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The whole trimmed text must be one decimal number in the range of Integer: " +42 " gives 42,
// while "42x", "4 2", an empty text and a number too large give nothing.
template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  text = TrimSpace(text);
  // from_chars does not accept a plus sign, so it is removed here; without the check after it,
  // "+-5" would pass as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  Integer value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing the end pointer rejects trailing characters, at which from_chars stops without an
  // error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string DictionaryExtensions::SafeGetString(const JsonValue& dict, std::string_view key, std::string defaultValue) {
  const JsonValue* stored = Find(dict, key);
  // Numbers and booleans are not turned into text; they give the default.
  return stored && stored->is_string() ? stored->get_ref<const std::string&>() : defaultValue;
}

std::int32_t DictionaryExtensions::SafeGetInt(const JsonValue& dict, std::string_view key, std::int32_t defaultValue) {
  const JsonValue* stored = Find(dict, key);
  if (!stored || KindOf(*stored) != Kind::Integer) return defaultValue;
  // Keeps the low 32 bits instead of failing: 4294967297 gives 1 and 2147483648 gives -2147483648.
  // Use SafeGetLong where larger values matter.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(IntegerOf(*stored)));
}

std::int64_t DictionaryExtensions::SafeGetLong(const JsonValue& dict, std::string_view key, std::int64_t defaultValue) {
  const JsonValue* stored = Find(dict, key);
  // A number written with a fraction, such as 5.0, is a double and gives the default.
  return stored && KindOf(*stored) == Kind::Integer ? IntegerOf(*stored) : defaultValue;
}

float DictionaryExtensions::SafeGetFloat(const JsonValue& dict, std::string_view key, float defaultValue) {
  const JsonValue* stored = Find(dict, key);
  if (!stored) return defaultValue;
  switch (KindOf(*stored)) {
    case Kind::Double: return static_cast<float>(DoubleOf(*stored));
    // A float holds whole numbers exactly only up to 2^24, so 16777217 becomes 16777216.
    case Kind::Integer: return static_cast<float>(IntegerOf(*stored));
    default: return defaultValue;
  }
}

bool DictionaryExtensions::SafeGetBool(const JsonValue& dict, std::string_view key, bool defaultValue) {
  const JsonValue* stored = Find(dict, key);
  // Neither 1 nor the text "true" counts as a boolean here.
  return stored && stored->is_boolean() ? stored->get<bool>() : defaultValue;
}

DateTime DictionaryExtensions::SafeGetDateTime(const JsonValue& dict, std::string_view key, DateTime defaultValue) {
  const JsonValue* stored = Find(dict, key);
  if (!stored) return defaultValue;
  // Text is parsed as a date, and an integer further down is taken as Unix seconds; text that does
  // not parse gives the default.
  if (stored->is_string())
    return DateTimeParser::TryParse(stored->get_ref<const std::string&>()).value_or(defaultValue);
  if (KindOf(*stored) != Kind::Integer) return defaultValue;
  try {
    return DateTimeExtensions::FromUnixTime(IntegerOf(*stored));
  } catch (const std::exception&) {
    return defaultValue;  // seconds beyond the range of date-times
  }
}

const JsonValue* DictionaryExtensions::SafeGetDict(const JsonValue& dict, std::string_view key,
                                                   const JsonValue* defaultValue) {
  const JsonValue* stored = Find(dict, key);
  if (!stored) return defaultValue;
  // A present value of another kind, JSON null included, gives null and not the default. The
  // pointer refers into dict, so it must not outlive it.
  return stored->is_object() ? stored : nullptr;
}

const JsonValue* DictionaryExtensions::SafeGetList(const JsonValue& dict, std::string_view key,
                                                   const JsonValue* defaultValue) {
  const JsonValue* stored = Find(dict, key);
  if (!stored) return defaultValue;
  // Same rule as SafeGetDict: the default stands in only for a missing key.
  return stored->is_array() ? stored : nullptr;
}

std::optional<std::vector<std::int32_t>> DictionaryExtensions::SafeGetIntList(
    const JsonValue& dict, std::string_view key, std::optional<std::vector<std::int32_t>> defaultValue) {
  const JsonValue* stored = Find(dict, key);
  if (!stored || !stored->is_array()) return defaultValue;
  std::vector<std::int32_t> items;
  for (const JsonValue& item : *stored) {
    // Other elements are skipped, so positions can shift: [1, "2", 3.0, 4] gives 1 and 4. An empty
    // array gives an empty list, not the default.
    if (KindOf(item) == Kind::Integer) {
      items.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(IntegerOf(item))));
    }
  }
  return items;
}

std::optional<std::vector<std::int64_t>> DictionaryExtensions::SafeGetPidList(
    const JsonValue& dict, std::string_view key, std::optional<std::vector<std::int64_t>> defaultValue) {
  const JsonValue* stored = Find(dict, key);
  if (!stored || !stored->is_array()) return defaultValue;
  std::vector<std::int64_t> items;
  for (const JsonValue& item : *stored) {
    // Kept at 64 bits, unlike SafeGetIntList, which cuts each number to 32.
    if (KindOf(item) == Kind::Integer) items.push_back(IntegerOf(item));
  }
  return items;
}

const JsonValue* DictionaryExtensions::Find(const JsonValue& dict, std::string_view key) {
  // A value that is no object counts as having no keys, so callers can pass the result of an
  // earlier lookup that found another kind.
  if (!dict.is_object()) return nullptr;
  const auto found = dict.find(key);
  // A key that holds JSON null is found; only an absent key gives a null pointer.
  return found == dict.end() ? nullptr : &*found;
}

DictionaryExtensions::Kind DictionaryExtensions::KindOf(const JsonValue& value) {
  using Type = JsonValue::value_t;
  switch (value.type()) {
    case Type::null: return Kind::Null;
    case Type::string: return Kind::Text;
    case Type::number_integer: return Kind::Integer;
    case Type::number_unsigned:
      // Only a dictionary built in code holds these; past 64 signed bits it is no integer of the tree.
      return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                 ? Kind::Integer
                 : Kind::Double;
    case Type::number_float: return Kind::Double;
    case Type::boolean: return Kind::Bool;
    case Type::object: return Kind::Dict;
    case Type::array: return Kind::List;
    default: return Kind::Other;
  }
}

// Call it only after KindOf said Integer: that check ensures an unsigned value fits the signed
// type, and a text would make get throw.
std::int64_t DictionaryExtensions::IntegerOf(const JsonValue& value) {
  return value.type() == JsonValue::value_t::number_unsigned ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                                             : value.get<std::int64_t>();
}

// Also serves unsigned values past the signed range, which KindOf reports as doubles.
double DictionaryExtensions::DoubleOf(const JsonValue& value) { return value.get<double>(); }

const char* DictionaryExtensions::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Text: return "a text";
    case Kind::Integer: return "an integer";
    case Kind::Double: return "a double";
    case Kind::Bool: return "a boolean";
    case Kind::Dict: return "a dictionary";
    case Kind::List: return "a list";
    // No default label, so a compiler can warn when a new Kind has no name here.
    case Kind::Other: break;
  }
  return "a value of another kind";
}

// Names the item's index and actual kind, so the faulty element can be found in the data.
void DictionaryExtensions::LogListError(std::string_view typeName, std::size_t index, Kind kind) {
  Log().Error("Caught exception parsing list of type " + std::string(typeName) + " Specified cast is not valid: item " +
              std::to_string(index) + " is " + KindName(kind));
}

std::optional<std::int32_t> DictionaryExtensions::ParseInt32(std::string_view text) {
  return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> DictionaryExtensions::ParseInt64(std::string_view text) {
  return ParseInteger<std::int64_t>(text);
}

// Accepts just the two words, in any case and with space around them: " TRUE " is true, while "1"
// and "yes" give nothing.
std::optional<bool> DictionaryExtensions::ParseBool(std::string_view text) {
  text = TrimSpace(text);
  auto equalsIgnoringCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      // Only the text is lowered, so the word passed in must already be lower case.
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

}  // namespace Vevidu::Common
