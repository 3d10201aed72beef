#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "common/time/DateTimeParser.h"

namespace Vevidu::Common {

// Typed readers of one field of a JSON dictionary, each with a default, so a
// reply with unexpected content never fails while it is read: a missing key,
// a null or a value of another kind gives the default. They switch on the
// stored kind and never parse text into numbers (except the overloads on
// text-to-text maps). A value that is not a dictionary reads as empty.
// Also counting into and merging maps (std::map, std::unordered_map, protobuf maps).
class DictionaryExtensions {
 public:
  // Adds `value` to the key's count, or stores it for a new key; a missing dictionary is left alone.
  template <class Map>
  static void AddOrIncrement(Map* dictionary, const typename Map::key_type& key,
                             const typename Map::mapped_type& value) {
    if (dictionary == nullptr) return;
    const auto found = dictionary->find(key);
    if (found != dictionary->end()) {
      found->second += value;
    } else {
      (*dictionary)[key] = value;
    }
  }

  // Copies every entry of `otherDictionary` in, its values winning; nothing when either is missing.
  template <class Map, class OtherMap>
  static void MergeIn(Map* dictionary, const OtherMap* otherDictionary) {
    if (dictionary == nullptr || otherDictionary == nullptr) return;
    for (const auto& [key, value] : *otherDictionary) (*dictionary)[key] = value;
  }

  static std::string SafeGetString(const JsonValue& dict, std::string_view key, std::string defaultValue = "");
  // A 64-bit integer keeps its low 32 bits (wraps); a double is not taken.
  static std::int32_t SafeGetInt(const JsonValue& dict, std::string_view key, std::int32_t defaultValue = 0);
  static std::int64_t SafeGetLong(const JsonValue& dict, std::string_view key, std::int64_t defaultValue = 0);
  // Any number, converted to the nearest float.
  static float SafeGetFloat(const JsonValue& dict, std::string_view key, float defaultValue = 0.0f);
  static bool SafeGetBool(const JsonValue& dict, std::string_view key, bool defaultValue = false);
  // A text as DateTimeParser reads it, or a 64-bit integer of Unix seconds
  // (kind UTC); the default when the text does not parse or the seconds lie
  // beyond the range of date-times.
  static DateTime SafeGetDateTime(const JsonValue& dict, std::string_view key, DateTime defaultValue);

  // The stored dictionary or list itself. Only a missing key gives the
  // default: a null or another kind gives nullptr whatever the default.
  static const JsonValue* SafeGetDict(const JsonValue& dict, std::string_view key,
                                      const JsonValue* defaultValue = nullptr);
  static const JsonValue* SafeGetList(const JsonValue& dict, std::string_view key,
                                      const JsonValue* defaultValue = nullptr);

  // New lists of the integer items, in order; other items are skipped.
  static std::optional<std::vector<std::int32_t>> SafeGetIntList(
      const JsonValue& dict, std::string_view key,
      std::optional<std::vector<std::int32_t>> defaultValue = std::nullopt);
  static std::optional<std::vector<std::int64_t>> SafeGetPidList(
      const JsonValue& dict, std::string_view key,
      std::optional<std::vector<std::int64_t>> defaultValue = std::nullopt);

  // A new list of the items of kind T (text, bool, 64-bit integer or double);
  // nulls are skipped. An item of another kind logs an error and then, with
  // `mustParse`, gives no list at all; without it the item is skipped. With
  // `mustParse` and no default, the default is an empty list.
  template <class T>
  static std::optional<std::vector<T>> SafeGetList(const JsonValue& dict, std::string_view key,
                                                   std::optional<std::vector<T>> defaultValue = std::nullopt,
                                                   bool mustParse = true);

  // Readers of text-to-text maps, which parse the stored text.
  template <class Map>
  requires std::same_as<typename Map::mapped_type, std::string>
  static std::string SafeGetString(const Map& dict, const std::string& key, std::string defaultValue = "") {
    const auto found = dict.find(key);
    return found == dict.end() ? defaultValue : found->second;
  }
  // Decimal with an optional sign and surrounding white space; the default
  // when the text does not parse or overflows.
  template <class Map>
  requires std::same_as<typename Map::mapped_type, std::string>
  static std::int32_t SafeGetInt(const Map& dict, const std::string& key, std::int32_t defaultValue = 0) {
    const auto found = dict.find(key);
    return found == dict.end() ? defaultValue : ParseInt32(found->second).value_or(defaultValue);
  }
  template <class Map>
  requires std::same_as<typename Map::mapped_type, std::string>
  static std::int64_t SafeGetLong(const Map& dict, const std::string& key, std::int64_t defaultValue = 0) {
    const auto found = dict.find(key);
    return found == dict.end() ? defaultValue : ParseInt64(found->second).value_or(defaultValue);
  }
  // "true" or "false" in any letter case, surrounding white space ignored.
  template <class Map>
  requires std::same_as<typename Map::mapped_type, std::string>
  static bool SafeGetBool(const Map& dict, const std::string& key, bool defaultValue = false) {
    const auto found = dict.find(key);
    return found == dict.end() ? defaultValue : ParseBool(found->second).value_or(defaultValue);
  }
  template <class Map>
  requires std::same_as<typename Map::mapped_type, std::string>
  static DateTime SafeGetDateTime(const Map& dict, const std::string& key, DateTime defaultValue) {
    const auto found = dict.find(key);
    return found == dict.end() ? defaultValue : DateTimeParser::TryParse(found->second).value_or(defaultValue);
  }

 private:
  enum class Kind { Null, Text, Integer, Double, Bool, Dict, List, Other };

  static const JsonValue* Find(const JsonValue& dict, std::string_view key);
  static Kind KindOf(const JsonValue& value);
  static std::int64_t IntegerOf(const JsonValue& value);
  static double DoubleOf(const JsonValue& value);
  static const char* KindName(Kind kind);
  static void LogListError(std::string_view typeName, std::size_t index, Kind kind);

  static std::optional<std::int32_t> ParseInt32(std::string_view text);
  static std::optional<std::int64_t> ParseInt64(std::string_view text);
  static std::optional<bool> ParseBool(std::string_view text);

  template <class T>
  struct ItemKind;
};

template <>
struct DictionaryExtensions::ItemKind<std::string> {
  static constexpr Kind kind = Kind::Text;
  static constexpr const char* name = "std::string";
  static std::string Get(const JsonValue& value) { return value.get<std::string>(); }
};
template <>
struct DictionaryExtensions::ItemKind<bool> {
  static constexpr Kind kind = Kind::Bool;
  static constexpr const char* name = "bool";
  static bool Get(const JsonValue& value) { return value.get<bool>(); }
};
template <>
struct DictionaryExtensions::ItemKind<std::int64_t> {
  static constexpr Kind kind = Kind::Integer;
  static constexpr const char* name = "std::int64_t";
  static std::int64_t Get(const JsonValue& value) { return IntegerOf(value); }
};
template <>
struct DictionaryExtensions::ItemKind<double> {
  static constexpr Kind kind = Kind::Double;
  static constexpr const char* name = "double";
  static double Get(const JsonValue& value) { return DoubleOf(value); }
};

template <class T>
std::optional<std::vector<T>> DictionaryExtensions::SafeGetList(const JsonValue& dict, std::string_view key,
                                                                std::optional<std::vector<T>> defaultValue,
                                                                bool mustParse) {
  if (!defaultValue && mustParse) defaultValue.emplace();
  const JsonValue* stored = Find(dict, key);
  if (!stored || !stored->is_array()) return defaultValue;
  std::vector<T> items;
  for (std::size_t i = 0; i < stored->size(); ++i) {
    const JsonValue& item = (*stored)[i];
    const Kind kind = KindOf(item);
    if (kind == Kind::Null) continue;
    if (kind == ItemKind<T>::kind) {
      items.push_back(ItemKind<T>::Get(item));
      continue;
    }
    LogListError(ItemKind<T>::name, i, kind);
    if (mustParse) return std::nullopt;
  }
  return items;
}

}  // namespace Vevidu::Common
