#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound as its file holds it (WAV, OGG, ...): the backends decode the
// bytes. The duration is known for clips made in code and for PCM WAV files,
// else 0.
class SoundClip {
 public:
  SoundClip(std::string name, std::vector<std::uint8_t> bytes);

  // Null when the file cannot be read.
  static std::shared_ptr<SoundClip> Load(const std::filesystem::path& file);
  // A mono 16-bit PCM WAV of `samples` at `sampleRate` samples a second.
  static std::shared_ptr<SoundClip> FromSamples(std::string name, const std::vector<std::int16_t>& samples,
                                                int sampleRate);

  const std::string& Name() const { return name_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  double DurationSeconds() const { return duration_; }
  // Identity for the backends' decode caches.
  std::uint64_t Id() const { return id_; }

 private:
  std::uint64_t id_;
  std::string name_;
  std::vector<std::uint8_t> bytes_;
  double duration_ = 0;
};

}  // namespace Engine
