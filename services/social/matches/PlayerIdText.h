#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Vevidu::Services::Social {

// A player id written as decimal text, as the service keys its per-player
// objects ("DepositedStakes", "BlockList", the stakes outcomes); none for
// anything else, signs and blanks included except a leading minus.
inline std::optional<std::int64_t> ParsePlayerIdText(std::string_view text) {
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

}  // namespace Vevidu::Services::Social
