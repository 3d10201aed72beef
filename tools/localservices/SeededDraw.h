#pragma once

#include <cstdint>
#include <string_view>

namespace Vevidu::Tools::LocalServices {

// The mixing that the services' seeded draws share: the same values on every
// platform and every run, whatever thread draws.
inline std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return hash;
}

// One step of splitmix64: a well-mixed value of its input.
inline std::uint64_t SplitMix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

}  // namespace Vevidu::Tools::LocalServices
