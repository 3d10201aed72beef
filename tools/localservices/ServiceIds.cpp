/*
 * Turns random bytes, or with a seed a stream computed from a per-kind counter, into hexadecimal
 * text. Uuid draws through Hex, so both advance the same counter of a kind.
 */
#include "tools/localservices/ServiceIds.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "tools/localservices/SeededDraw.h"

namespace Vevidu::Tools::LocalServices {

std::string ServiceIds::Hex(std::string_view kind, std::size_t bytes) {
  std::vector<unsigned char> drawn(bytes);
  if (!seed_) {
    if (RAND_bytes(drawn.data(), static_cast<int>(drawn.size())) != 1) throw std::runtime_error("No random bytes");
  } else {
    std::uint64_t n = 0;
    {
      // The lock covers the counter alone: two threads drawing one kind get different n, and the
      // mixing afterwards works on locals.
      std::lock_guard lock(mutex_);
      auto counted = drawn_.find(kind);
      if (counted == drawn_.end()) counted = drawn_.emplace(std::string(kind), 0).first;
      n = counted->second++;
    }
    // The first start draws as a seed always has; each later one from a stream of its own.
    const std::uint64_t stream = start_ == 0 ? 0 : SplitMix(~start_);
    std::uint64_t state = SplitMix(*seed_ ^ Fnv1a(kind) ^ stream) ^ n;
    for (std::size_t i = 0; i < bytes; ++i) {
      // One state gives eight bytes, lowest first, so 16 bytes mix twice, at i = 0 and i = 8.
      if (i % 8 == 0) state = SplitMix(state);
      drawn[i] = static_cast<unsigned char>(state >> (8 * (i % 8)));
    }
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : drawn) {
    hex += digits[byte >> 4];
    hex += digits[byte & 0xF];
  }
  return hex;
}

std::string ServiceIds::Uuid(std::string_view kind) {
  const std::string hex = Hex(kind, 16);
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20);
}

}  // namespace Vevidu::Tools::LocalServices
