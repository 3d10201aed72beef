#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/localservices/FaultRule.h"

namespace Vevidu::Tools::LocalServices {

// The faults in force, by path and action. The first rule that matches and
// has uses left is taken and used up by one; spent rules drop out. A take
// that names a player matches rules for anyone and rules for that player; one
// that names none only rules for anyone. `NamedOnly` takes skip the rules
// without an action, so a new place of faults leaves the old rules alone.
class FaultRules {
 public:
  void Add(FaultRule rule);
  void Clear();
  enum class Match { AnyAction, NamedOnly };
  std::optional<FaultRule> Take(const std::string& path, const std::string& action, std::int64_t player = 0,
                                Match match = Match::AnyAction);

 private:
  std::mutex mutex_;
  std::vector<FaultRule> rules_;
};

}  // namespace Vevidu::Tools::LocalServices
