#include "common/Guid.h"

#include <openssl/rand.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>

namespace Vevidu::Common {

namespace {

std::mt19937_64& Generator() {
  thread_local std::mt19937_64 generator = [] {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937_64(seed);
  }();
  return generator;
}

// Writes `digits` hex digits of the low bits at `at` and gives the position after them.
std::size_t WriteHex(std::string& text, std::size_t at, std::uint64_t bits, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text[at++] = kDigits[(bits >> shift) & 0xF];
  return at;
}

std::uint64_t ReadBits(const unsigned char* bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | bytes[i];
  return bits;
}

std::string Format(std::uint64_t high, std::uint64_t low) {
  // Version 4 in the third group, the RFC 4122 variant in the fourth.
  high = (high & ~std::uint64_t{0xF000}) | 0x4000;
  low = (low & ~(std::uint64_t{0xC} << 60)) | (std::uint64_t{0x8} << 60);
  std::string text(36, '-');
  std::size_t at = WriteHex(text, 0, high >> 32, 8);
  at = WriteHex(text, at + 1, high >> 16, 4);
  at = WriteHex(text, at + 1, high, 4);
  at = WriteHex(text, at + 1, low >> 48, 4);
  WriteHex(text, at + 1, low, 12);
  return text;
}

}  // namespace

std::string Guid::NewGuid() {
  auto& generator = Generator();
  const std::uint64_t high = generator();
  return Format(high, generator());
}

void Guid::SeedIds(std::uint64_t seed) { Generator().seed(seed); }

std::string Guid::NewSecret() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("The system's random generator gave no bytes for a secret");
  }
  return Format(ReadBits(bytes.data()), ReadBits(bytes.data() + 8));
}

}  // namespace Vevidu::Common
