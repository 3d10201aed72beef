#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Vevidu::Tools::LocalServices {

// The ids the services hand out (matches, invitations, storage sessions,
// share links, data updates): fresh randomness, or with a seed, the n-th id
// of a kind follows from the seed, the kind and n alone, so a seeded walk of
// the game meets the same ids each run. Ids of other kinds drawn on other
// connections change nothing. Never for a secret: tokens and keys stay random.
class ServiceIds {
 public:
  ServiceIds() = default;
  explicit ServiceIds(std::optional<std::uint64_t> seed) : seed_(seed) {}

  // `bytes` bytes as lower-case hexadecimal digits.
  std::string Hex(std::string_view kind, std::size_t bytes);
  // Sixteen bytes in the 8-4-4-4-12 groups of a UUID.
  std::string Uuid(std::string_view kind);

 private:
  std::optional<std::uint64_t> seed_;
  std::mutex mutex_;
  std::map<std::string, std::uint64_t, std::less<>> drawn_;  // ids drawn so far, by kind
};

}  // namespace Vevidu::Tools::LocalServices
