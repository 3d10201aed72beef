#include "common/Guid.h"

#include <cstdint>
#include <random>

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

void AppendHex(std::string& text, std::uint64_t bits, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text += kDigits[(bits >> shift) & 0xF];
}

}  // namespace

std::string Guid::NewGuid() {
  auto& generator = Generator();
  std::uint64_t high = generator();
  std::uint64_t low = generator();
  // Version 4 in the third group, the RFC 4122 variant in the fourth.
  high = (high & ~std::uint64_t{0xF000}) | 0x4000;
  low = (low & ~(std::uint64_t{0xC} << 60)) | (std::uint64_t{0x8} << 60);
  std::string text;
  text.reserve(36);
  AppendHex(text, high >> 32, 8);
  text += '-';
  AppendHex(text, high >> 16, 4);
  text += '-';
  AppendHex(text, high, 4);
  text += '-';
  AppendHex(text, low >> 48, 4);
  text += '-';
  AppendHex(text, low, 12);
  return text;
}

}  // namespace Vevidu::Common
