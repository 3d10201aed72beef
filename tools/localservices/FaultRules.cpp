/*
 * Decides which fault, if any, a request meets. Take tries the added rules in order, then the lost
 * share, then the random share, and the first hit wins. Both shares roll on a hash of seed, path,
 * action, player and a running count, so a draw depends on how often that request came and not on
 * what others did. One mutex guards rules, shares and counts; Draw and DrawLost rely on Take
 * holding it and must not lock it themselves.
 */
#include "tools/localservices/FaultRules.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "tools/localservices/SeededDraw.h"

namespace Vevidu::Tools::LocalServices {

namespace {

// The roll of the n-th take of a path and action, drawn from the seed alone, when it falls in `share`; none when not.
std::optional<std::uint64_t> Drawn(double share, std::uint64_t seed, const std::string& path, const std::string& action,
                                   std::int64_t player, std::uint64_t take) {
  // Without the factors, an action spelt like its path would cancel it out in the xor. The player
  // goes in too, so two players' takes of one action roll apart.
  std::uint64_t state = seed ^ Fnv1a(path) ^ (Fnv1a(action) * 31) ^ (static_cast<std::uint64_t>(player) * 131);
  state = SplitMix(state) ^ take;
  const std::uint64_t roll = SplitMix(state);
  // The top 53 bits as a fraction in [0, 1).
  if (static_cast<double>(roll >> 11) * 0x1.0p-53 >= share) return std::nullopt;
  return roll;
}

// A rule for "/blob/" takes "/blob/a" but not "/blob"; one for "/blob" takes that path alone.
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

std::size_t FaultRules::RulesLeft() {
  std::lock_guard lock(mutex_);
  return rules_.size();
}

std::optional<FaultRule> FaultRules::Take(const std::string& path, const std::string& action, std::int64_t player,
                                          Match match, const std::string& familyAction) {
  std::lock_guard lock(mutex_);
  for (auto rule = rules_.begin(); rule != rules_.end(); ++rule) {
    if (!PathMatches(rule->Path, path) || (!rule->Action.empty() && rule->Action != action)) continue;
    if (rule->Action.empty() && match == Match::NamedOnly) continue;
    if (rule->Player != 0 && rule->Player != player) continue;
    if (!rule->FamilyAction.empty() && rule->FamilyAction != familyAction) continue;
    // Copied before the erase, which ends the rule's life. A rule with Times 3 stays with 2 left;
    // one with Times 1 drops to 0 and goes.
    FaultRule taken = *rule;
    if (rule->Times != FaultRule::Always && --rule->Times <= 0) rules_.erase(rule);
    return taken;
  }
  // A lost take returns here, so it does not advance the random share's count.
  if (auto lost = DrawLost(path, action, player)) return lost;
  return Draw(path, action, player);
}

void FaultRules::SetRandomShare(double share, std::uint64_t seed) {
  std::lock_guard lock(mutex_);
  share_ = share;
  seed_ = seed;
  // The counts start over, so setting the same seed again replays the same draws.
  takes_.clear();
}

void FaultRules::SetLostShare(double share, std::uint64_t seed) {
  std::lock_guard lock(mutex_);
  lostShare_ = share;
  lostSeed_ = seed;
  lostTakes_.clear();
}

void FaultRules::PauseRandomShare(bool paused) {
  std::lock_guard lock(mutex_);
  sharePaused_ = paused;
}

std::optional<FaultRule> FaultRules::Draw(const std::string& path, const std::string& action, std::int64_t player) {
  // Leaves before counting, so takes made during a pause do not shift the later draws.
  if (share_ <= 0 || sharePaused_) return std::nullopt;
  const std::uint64_t take = takes_[{path, action, player}]++;
  const std::optional<std::uint64_t> roll = Drawn(share_, seed_, path, action, player, take);
  if (!roll) return std::nullopt;
  // A stall is left out: it costs the full stall time-out of wall time each.
  static constexpr std::array kKinds{FaultKind::Delay,     FaultKind::Status,       FaultKind::NotJson,
                                     FaultKind::Truncated, FaultKind::CloseMidBody, FaultKind::CloseBeforeReply};
  // The roll is mixed once more, so the kind does not hang on the very bits that decided the hit.
  FaultRule rule{path, action, kKinds[SplitMix(*roll) % kKinds.size()]};
  rule.Status = 503;
  rule.DelayTime = std::chrono::milliseconds(1500);
  return rule;
}

std::optional<FaultRule> FaultRules::DrawLost(const std::string& path, const std::string& action, std::int64_t player) {
  if (lostShare_ <= 0 || sharePaused_ || (action != "Event" && action != "League")) return std::nullopt;
  const std::uint64_t take = lostTakes_[{path, action, player}]++;
  if (!Drawn(lostShare_, lostSeed_, path, action, player, take)) return std::nullopt;
  return FaultRule{path, action, FaultKind::CloseBeforeReply};
}

}  // namespace Vevidu::Tools::LocalServices
