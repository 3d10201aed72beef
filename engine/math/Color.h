/*
 * A plain colour value with channel-wise arithmetic, used for tints, blends and fades. Operators
 * neither clamp nor treat alpha apart, so results can leave 0 to 1 until ToByte brings them back
 * into range.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// A colour of four float channels, 0 to 1 (values outside are kept, as tints allow).
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

  // Channels of 0 to 255.
  static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha as well; use WithAlpha afterwards to keep the opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  constexpr bool operator==(const Color&) const = default;

  // t is not clamped, so values outside 0 to 1 go beyond the two ends. From 0.2 to 0.6, t = 0.5
  // gives 0.4.
  static constexpr Color Lerp(const Color& from, const Color& to, float t) { return from + (to + from * -1.0f) * t; }

  // One channel as a byte, clamped and rounded.
  static std::uint8_t ToByte(float channel) {
    // Clamping comes first because a tint above 1 would not fit a byte: 1.2 gives 255, and 0.5
    // gives 127.5, rounded to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  }
};

}  // namespace Engine
