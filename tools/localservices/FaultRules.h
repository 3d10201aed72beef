#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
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
  // The rules with uses left: a test sees when a request has taken its rule, that is, reached the host.
  std::size_t RulesLeft();
  enum class Match { AnyAction, NamedOnly };
  std::optional<FaultRule> Take(const std::string& path, const std::string& action, std::int64_t player = 0,
                                Match match = Match::AnyAction, const std::string& familyAction = {});
  // Besides the rules, `share` of the takes that no rule matches draw one of
  // the common faults (a delay, an error status, a body that is not JSON or
  // cut short, a closed connection), so a walk of the game meets them where
  // it happens to be. Whether the n-th take of a path and action faults, and
  // how, follows from `seed`, the path, the action and n alone: takes of
  // other requests racing it on other connections change nothing, so a
  // seeded walk meets the same faults each time. 0 turns it off.
  void SetRandomShare(double share, std::uint64_t seed);
  // Besides them, `share` of the takes of the event and league actions ("Event", "League") are cut before the
  // services handle them (`CloseBeforeReply`), so the services never count what they carried. Drawn as the random
  // share is, from `seed`, the path, the action and the count alone. 0 turns it off.
  void SetLostShare(double share, std::uint64_t seed);
  // Holds the random and the lost shares back (the rules still apply) until resumed.
  void PauseRandomShare(bool paused);

 private:
  std::optional<FaultRule> Draw(const std::string& path, const std::string& action, std::int64_t player);
  std::optional<FaultRule> DrawLost(const std::string& path, const std::string& action, std::int64_t player);

  std::mutex mutex_;
  std::vector<FaultRule> rules_;
  double share_ = 0;
  bool sharePaused_ = false;
  std::uint64_t seed_ = 0;
  // The random share's takes so far, by path, action and player.
  std::map<std::tuple<std::string, std::string, std::int64_t>, std::uint64_t> takes_;
  double lostShare_ = 0;
  std::uint64_t lostSeed_ = 0;
  std::map<std::tuple<std::string, std::string, std::int64_t>, std::uint64_t> lostTakes_;
};

}  // namespace Vevidu::Tools::LocalServices
