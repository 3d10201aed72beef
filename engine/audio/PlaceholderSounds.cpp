#include "engine/audio/PlaceholderSounds.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine {

namespace {

constexpr int kSampleRate = 22050;

std::uint32_t HashName(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

// A major pentatonic scale over two octaves from A4: any two notes sound well together.
double Note(std::uint32_t step) {
  constexpr int kSemitones[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  const int semitone = kSemitones[step % std::size(kSemitones)];
  return 440.0 * std::pow(2.0, semitone / 12.0);
}

// A sine with a 5 ms rise and an exponential fall, so it clicks neither in nor out.
void AppendNote(std::vector<std::int16_t>& out, double frequency, double seconds, double loudness) {
  const int count = static_cast<int>(seconds * kSampleRate);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double rise = std::min(1.0, t / 0.005);
    const double fall = std::exp(-4.0 * t / seconds) * (1.0 - static_cast<double>(i) / count);
    const double value = std::sin(2 * std::numbers::pi * frequency * t) * rise * fall * loudness;
    out.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
  }
}

}  // namespace

std::shared_ptr<SoundClip> PlaceholderSounds::Tone(std::string_view name) {
  std::vector<std::int16_t> samples;
  AppendNote(samples, Note(HashName(name)), 0.15, 0.3);
  return SoundClip::FromSamples(std::string(name), samples, kSampleRate);
}

std::shared_ptr<SoundClip> PlaceholderSounds::Theme(std::string_view name) {
  std::vector<std::int16_t> samples;
  const std::uint32_t hash = HashName(name);
  for (std::uint32_t i = 0; i < 4; ++i) AppendNote(samples, Note((hash >> (i * 4)) + i) / 2, 0.5, 0.15);
  return SoundClip::FromSamples(std::string(name), samples, kSampleRate);
}

}  // namespace Engine
