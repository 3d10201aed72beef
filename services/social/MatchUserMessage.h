#pragma once

#include <cstdint>

namespace Vevidu::Services::Social {

// One chat line of a match.
struct MatchUserMessage {
  // The sender's player id.
  std::int64_t SentBy = 0;
};

}  // namespace Vevidu::Services::Social
