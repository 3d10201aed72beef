/*
 * Turns type-erased property values into text by comparing the held type with a fixed list, and
 * falls back to the type's name for the rest.
 */
#include "features/analytics/AnalyticsProperties.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace Vevidu::Game {

namespace {

// The shortest text that reads back to the same number, whatever the locale.
template <typename Number>
std::string Invariant(Number number) {
  std::array<char, 64> buffer{};
  // `ptr` is one past the last character and no terminator is written, so the string is built from
  // the range. Shortest form respects the number's own type: 0.1F gives `0.1`.
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number).ptr;
  return std::string(buffer.data(), end);
}

}  // namespace

std::string AnalyticsTypeName(const std::any& value) {
  if (!value.has_value()) return "null";
  const auto& type = value.type();
  if (type == typeid(bool)) return "bool";
  if (type == typeid(std::int16_t)) return "int16";
  if (type == typeid(std::uint16_t)) return "uint16";
  if (type == typeid(std::int32_t)) return "int32";
  if (type == typeid(std::uint32_t)) return "uint32";
  if (type == typeid(std::int64_t)) return "int64";
  if (type == typeid(std::uint64_t)) return "uint64";
  if (type == typeid(float)) return "float";
  if (type == typeid(double)) return "double";
  if (type == typeid(std::string)) return "string";
  return type.name();
}

std::string AnalyticsValueText(const std::any& value) {
  if (!value.has_value()) return {};
  // The pointer form of any_cast matches the exact type only and gives null otherwise, so a 16-bit
  // integer falls through to the last line and comes out as `int16`.
  if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
  if (const auto* i = std::any_cast<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* l = std::any_cast<std::int64_t>(&value)) return std::to_string(*l);
  if (const auto* f = std::any_cast<float>(&value)) return Invariant(*f);
  if (const auto* d = std::any_cast<double>(&value)) return Invariant(*d);
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  return AnalyticsTypeName(value);
}

}  // namespace Vevidu::Game
