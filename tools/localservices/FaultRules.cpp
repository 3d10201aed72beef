#include "tools/localservices/FaultRules.h"

#include <utility>

namespace Vevidu::Tools::LocalServices {

void FaultRules::Add(FaultRule rule) {
  std::lock_guard lock(mutex_);
  rules_.push_back(std::move(rule));
}

void FaultRules::Clear() {
  std::lock_guard lock(mutex_);
  rules_.clear();
}

std::optional<FaultRule> FaultRules::Take(const std::string& path, const std::string& action, std::int64_t player,
                                          Match match) {
  std::lock_guard lock(mutex_);
  for (auto rule = rules_.begin(); rule != rules_.end(); ++rule) {
    if (rule->Path != path || (!rule->Action.empty() && rule->Action != action)) continue;
    if (rule->Action.empty() && match == Match::NamedOnly) continue;
    if (rule->Player != 0 && rule->Player != player) continue;
    FaultRule taken = *rule;
    if (rule->Times != FaultRule::Always && --rule->Times <= 0) rules_.erase(rule);
    return taken;
  }
  return std::nullopt;
}

}  // namespace Vevidu::Tools::LocalServices
