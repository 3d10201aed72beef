#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "common/Json.h"
#include "services/social/matches/MatchOutcome.h"

namespace Vevidu::Services::Social {

class Match;

// The possible results of a stakes match as the service precomputed them: one
// outcome per player who might win. The first bad entry fails the whole object.
class MatchStakes {
 public:
  MatchStakes() = default;
  MatchStakes(const MatchStakes&) = delete;
  MatchStakes& operator=(const MatchStakes&) = delete;

  std::map<std::int64_t, std::unique_ptr<MatchOutcome>> Outcomes;

  bool BaseParse(const Common::JsonValue& raw, const Match& match);
};

}  // namespace Vevidu::Services::Social
