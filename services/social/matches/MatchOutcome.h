#pragma once

#include <cstdint>
#include <map>

#include "common/Json.h"

namespace Vevidu::Services::Social {

class MatchOutcome;
class MatchStakes;

// One player's figures in one possible result of a stakes match.
struct MatchOutcomePerPlayer {
  std::int64_t Player = 0;
  std::int32_t BaseScore = 0;
  std::int32_t Delta = 0;
  // The outcome that holds this entry; not owned.
  const MatchOutcome* Outcome = nullptr;

  // Reads "BaseScore" and "Delta". Always true.
  bool BaseParse(const Common::JsonValue& raw, std::int64_t player, const MatchOutcome* outcome);
};

// The result of a stakes match should `WinningPlayer` win, as the service
// precomputed it: every player's figures by player id.
class MatchOutcome {
 public:
  MatchOutcome() = default;
  MatchOutcome(const MatchOutcome&) = delete;
  MatchOutcome& operator=(const MatchOutcome&) = delete;

  std::int64_t WinningPlayer = 0;
  // The stakes that hold this outcome; not owned.
  const MatchStakes* Stakes = nullptr;
  std::map<std::int64_t, MatchOutcomePerPlayer> Results;

  // False, with an error line, when "Results" is no object or one of its
  // entries has a key that is no player id or a value that is no object.
  bool BaseParse(const Common::JsonValue& raw, std::int64_t winningPlayer, const MatchStakes* stakes);
};

}  // namespace Vevidu::Services::Social
