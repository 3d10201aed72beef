#pragma once

#include <cstdint>
#include <vector>

namespace Vevidu::Game {

// The lobby's suggested opponents, as far as the social service's bot list
// feeds them. The match features implement it.
class ISuggestedMatchManager {
 public:
  virtual ~ISuggestedMatchManager() = default;
  // Prepares a new set of suggestions from the bots the social service came up with.
  virtual void Init(const std::vector<std::int64_t>& botPlayerIds) = 0;
};

}  // namespace Vevidu::Game
