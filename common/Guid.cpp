/*
 * Builds GUID text from two 64-bit halves, whichever source they come from. Ids draw both halves
 * from a generator owned by the calling thread, while secrets read 16 bytes from OpenSSL on each
 * call. Both paths end in FormatInto, which forces the version and variant bits and lays out the
 * digits.
 */
#include "common/Guid.h"

#include <openssl/rand.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>

namespace Vevidu::Common {

namespace {

// Being thread-local, the generator needs no lock, and SeedIds affects the calling thread alone.
std::mt19937_64& Generator() {
  thread_local std::mt19937_64 generator = [] {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937_64(seed);
  }();
  return generator;
}

// The two hex digits of every byte: a byte's digits are one copy.
constexpr std::array<char, 512> kHexPairs = [] {
  constexpr char digits[] = "0123456789abcdef";
  std::array<char, 512> pairs{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    pairs.at(2 * byte) = digits[byte >> 4];
    pairs.at(2 * byte + 1) = digits[byte & 0xF];
  }
  return pairs;
}();

// Writes the `bytes` low bytes of `bits` as hex digits at `at` and gives the position after them.
char* WriteHex(char* at, std::uint64_t bits, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
    const std::size_t byte = (bits >> shift) & 0xFF;
    std::memcpy(at, &kHexPairs[2 * byte], 2);
    at += 2;
  }
  return at;
}

// The first byte ends up highest, so the digits appear in the order the bytes were drawn.
std::uint64_t ReadBits(const unsigned char* bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | bytes[i];
  return bits;
}

void FormatInto(std::string& text, std::uint64_t high, std::uint64_t low) {
  // Version 4 in the third group, the RFC 4122 variant in the fourth.
  high = (high & ~std::uint64_t{0xF000}) | 0x4000;
  // Clears the top two bits and sets them to binary 10, so the group's first digit is 8, 9, a or
  // b.
  low = (low & ~(std::uint64_t{0xC} << 60)) | (std::uint64_t{0x8} << 60);
  // Hyphens fill the text first; each "at + 1" below then steps over one.
  text.assign(36, '-');
  char* at = WriteHex(text.data(), high >> 32, 4);
  at = WriteHex(at + 1, high >> 16, 2);
  at = WriteHex(at + 1, high, 2);
  at = WriteHex(at + 1, low >> 48, 2);
  WriteHex(at + 1, low, 6);
}

std::string Format(std::uint64_t high, std::uint64_t low) {
  std::string text;
  FormatInto(text, high, low);
  return text;
}

}  // namespace

std::string Guid::NewGuid() {
  std::string text;
  NewGuid(text);
  return text;
}

void Guid::NewGuid(std::string& text) {
  auto& generator = Generator();
  // Drawn in its own statement because the evaluation order of function arguments is unspecified,
  // and a seed must always give the same id.
  const std::uint64_t high = generator();
  FormatInto(text, high, generator());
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
