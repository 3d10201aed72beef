/*
 * Holds a sound as encoded file bytes and works out its length by walking the chunks of a WAV.
 * Load takes the bytes from disk, while FromSamples writes a WAV in memory; both end in the same
 * constructor, so generated and loaded clips are measured alike. Other formats get a duration of
 * 0.
 */
#include "engine/audio/SoundClip.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace Engine {

namespace {

// Atomic, so clips created on different threads still get distinct ids.
std::atomic<std::uint64_t> nextId{1};

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The caller makes sure that `at + bytes` lies within `in`.
std::uint32_t ReadLittleEndian(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
  return value;
}

bool TagAt(const std::vector<std::uint8_t>& in, std::size_t at, std::string_view tag) {
  return at + tag.size() <= in.size() && std::memcmp(in.data() + at, tag.data(), tag.size()) == 0;
}

// Seconds of a PCM WAV file from its "fmt " and "data" chunks; nothing for other formats.
std::optional<double> WavDuration(const std::vector<std::uint8_t>& bytes) {
  if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return std::nullopt;
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = ReadLittleEndian(bytes, at + 4, 4);
    if (TagAt(bytes, at, "fmt ") && at + 16 <= bytes.size() && size >= 16)
      byteRate = ReadLittleEndian(bytes, at + 16, 4);
    if (TagAt(bytes, at, "data")) {
      // The byte rate comes from "fmt ", so that chunk has to precede "data".
      if (byteRate == 0) return std::nullopt;
      // One second of mono 16-bit sound at 22050 Hz is 44100 bytes at 44100 bytes a second.
      return static_cast<double>(size) / byteRate;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

// The duration is read from the member `bytes_`, since the parameter has been moved from by then.
// This relies on `bytes_` being declared before `duration_`.
SoundClip::SoundClip(std::string name, std::vector<std::uint8_t> bytes)
    : id_(nextId++), name_(std::move(name)), bytes_(std::move(bytes)), duration_(WavDuration(bytes_).value_or(0)) {}

std::shared_ptr<SoundClip> SoundClip::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An empty file counts as unreadable.
  if (bytes.empty()) return nullptr;
  return std::make_shared<SoundClip>(file.stem().string(), std::move(bytes));
}

std::shared_ptr<SoundClip> SoundClip::FromSamples(std::string name, const std::vector<std::int16_t>& samples,
                                                  int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  const auto tag = [&wav](std::string_view text) { wav.insert(wav.end(), text.begin(), text.end()); };
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the samples.
  PutLittleEndian(wav, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);  // PCM
  PutLittleEndian(wav, 1, 2);  // mono
  PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate), 4);
  PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  PutLittleEndian(wav, 2, 2);   // bytes a frame
  PutLittleEndian(wav, 16, 2);  // bits a sample
  tag("data");
  PutLittleEndian(wav, dataBytes, 4);
  // The cast keeps the bit pattern: -2 becomes 0xFFFE, written as FE FF.
  for (const std::int16_t sample : samples) PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
  return std::make_shared<SoundClip>(std::move(name), std::move(wav));
}

}  // namespace Engine
