#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/localservices/FaultRule.h"

namespace Vevidu::Tools::LocalServices {

// The faults in force, by path and action. The first rule that matches and
// has uses left is taken and used up by one; spent rules drop out.
class FaultRules {
 public:
  void Add(FaultRule rule);
  void Clear();
  std::optional<FaultRule> Take(const std::string& path, const std::string& action);

 private:
  std::mutex mutex_;
  std::vector<FaultRule> rules_;
};

}  // namespace Vevidu::Tools::LocalServices
