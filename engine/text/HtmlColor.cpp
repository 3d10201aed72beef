/*
 * Turns colour text into a Color and back into hex digits. Parse sends anything after a "#" to
 * ParseHex and looks all other text up in a table of names, ignoring case; text that matches
 * neither gives no value, which lets the caller leave a bad tag as it was written. ToHex6 goes the
 * other way and drops alpha.
 */
#include "engine/text/HtmlColor.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace Engine {

namespace {

// Names must be lower case here, because Parse lowers its input before comparing.
constexpr std::array<std::pair<std::string_view, Color>, 22> kNames{{
    {"red", Color(1, 0, 0)},
    {"cyan", Color(0, 1, 1)},
    {"blue", Color(0, 0, 1)},
    {"darkblue", Color::FromBytes(0, 0, 160)},
    {"lightblue", Color::FromBytes(173, 216, 230)},
    {"purple", Color::FromBytes(128, 0, 128)},
    {"yellow", Color(1, 1, 0)},
    {"lime", Color(0, 1, 0)},
    {"fuchsia", Color(1, 0, 1)},
    {"magenta", Color(1, 0, 1)},
    {"white", Color(1, 1, 1)},
    {"silver", Color::FromBytes(192, 192, 192)},
    {"grey", Color::FromBytes(128, 128, 128)},
    {"gray", Color::FromBytes(128, 128, 128)},
    {"black", Color(0, 0, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},
    {"brown", Color::FromBytes(165, 42, 42)},
    {"maroon", Color::FromBytes(128, 0, 0)},
    {"green", Color::FromBytes(0, 128, 0)},
    {"olive", Color::FromBytes(128, 128, 0)},
    {"navy", Color::FromBytes(0, 0, 128)},
    {"teal", Color::FromBytes(0, 128, 128)},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  // Alpha stays 255 when only three channels are given, so "F00" and "FF0000" are opaque.
  std::array<int, 4> channels{255, 255, 255, 255};
  // "F008" has four channels of one digit, the last 8 * 17 = 136; "FF000080" has four of two
  // digits, the last 8 * 16 + 0 = 128.
  const std::size_t count = shortForm ? n : n / 2;
  for (std::size_t i = 0; i < count; ++i) {
    if (shortForm) {
      const int d = HexDigit(digits[i]);
      if (d < 0) return std::nullopt;
      channels[i] = d * 17;  // "F" is "FF"
    } else {
      const int hi = HexDigit(digits[2 * i]);
      const int lo = HexDigit(digits[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channels[i] = hi * 16 + lo;
    }
  }
  return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::optional<Color> HtmlColor::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') return ParseHex(text.substr(1));
  std::string lower;
  // tolower is undefined for most negative values and char may be signed, so the cast to unsigned
  // comes first.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [name, color] : kNames) {
    if (name == lower) return color;
  }
  return std::nullopt;
}

std::string HtmlColor::ToHex6(Color color) {
  // Six digits and the terminating zero need seven chars.
  std::array<char, 8> out{};
  std::snprintf(out.data(), out.size(), "%02X%02X%02X", Color::ToByte(color.r), Color::ToByte(color.g),
                Color::ToByte(color.b));
  return out.data();
}

}  // namespace Engine
