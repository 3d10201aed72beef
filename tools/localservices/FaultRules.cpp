#include "tools/localservices/FaultRules.h"

#include <array>
#include <chrono>
#include <string>
#include <utility>

namespace Vevidu::Tools::LocalServices {

namespace {

bool PathMatches(const std::string& rulePath, const std::string& path) {
  if (rulePath.ends_with('/')) return path.starts_with(rulePath);
  return rulePath == path;
}

}  // namespace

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
    if (!PathMatches(rule->Path, path) || (!rule->Action.empty() && rule->Action != action)) continue;
    if (rule->Action.empty() && match == Match::NamedOnly) continue;
    if (rule->Player != 0 && rule->Player != player) continue;
    FaultRule taken = *rule;
    if (rule->Times != FaultRule::Always && --rule->Times <= 0) rules_.erase(rule);
    return taken;
  }
  return Draw(path, action);
}

void FaultRules::SetRandomShare(double share, std::uint64_t seed) {
  std::lock_guard lock(mutex_);
  share_ = share;
  generator_.seed(seed);
}

void FaultRules::PauseRandomShare(bool paused) {
  std::lock_guard lock(mutex_);
  sharePaused_ = paused;
}

std::optional<FaultRule> FaultRules::Draw(const std::string& path, const std::string& action) {
  if (share_ <= 0 || sharePaused_ || std::uniform_real_distribution<double>(0, 1)(generator_) >= share_)
    return std::nullopt;
  // A stall is left out: it costs the full stall time-out of wall time each.
  static constexpr std::array kKinds{FaultKind::Delay,     FaultKind::Status,       FaultKind::NotJson,
                                     FaultKind::Truncated, FaultKind::CloseMidBody, FaultKind::CloseBeforeReply};
  FaultRule rule{path, action, kKinds[std::uniform_int_distribution<std::size_t>(0, kKinds.size() - 1)(generator_)]};
  rule.Status = 503;
  rule.DelayTime = std::chrono::milliseconds(1500);
  return rule;
}

}  // namespace Vevidu::Tools::LocalServices
