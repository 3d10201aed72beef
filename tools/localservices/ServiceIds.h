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
// of a kind follows from the seed, the start, the kind and n alone, so a
// seeded walk of the game meets the same ids each run. Ids of other kinds
// drawn on other connections change nothing; the services started again on
// their data (a later start) draw none of the ids an earlier start drew,
// which the data already holds. Never for a secret: tokens and keys stay random.
class ServiceIds {
 public:
  ServiceIds() = default;
  // `start`: how many times the services started on their data before.
  explicit ServiceIds(std::optional<std::uint64_t> seed, std::uint64_t start = 0) : seed_(seed), start_(start) {}

  // `bytes` bytes as lower-case hexadecimal digits.
  std::string Hex(std::string_view kind, std::size_t bytes);
  // Sixteen bytes in the 8-4-4-4-12 groups of a UUID.
  std::string Uuid(std::string_view kind);

 private:
  std::optional<std::uint64_t> seed_;
  std::uint64_t start_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::uint64_t, std::less<>> drawn_;  // ids drawn so far, by kind
};

}  // namespace Vevidu::Tools::LocalServices
