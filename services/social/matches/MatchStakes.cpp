/*
 * Turns a JSON object keyed by player id text into the outcomes map, stopping with one log line at
 * the first entry that cannot be read.
 */
#include "services/social/matches/MatchStakes.h"

#include "engine/core/Logger.h"
#include "services/social/matches/PlayerIdText.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.MatchStakes"); }

}  // namespace

bool MatchStakes::BaseParse(const Common::JsonValue& raw, const Match& /*match*/) {
  // Cleared before the shape check, so a failed parse keeps nothing from an earlier one. Entries
  // stored before a bad one do stay, so go by the return value.
  Outcomes.clear();
  if (!raw.is_object()) return false;
  for (const auto& [key, value] : raw.items()) {
    const auto winner = ParsePlayerIdText(key);
    if (!winner) {
      Log().Error("Failed to parse player id on outcome");
      return false;
    }
    if (!value.is_object()) {
      Log().Error("Failed to convert outcome to dictionary");
      return false;
    }
    auto outcome = std::make_unique<MatchOutcome>();
    if (!outcome->BaseParse(value, *winner, this)) {
      Log().Error("Failed to parse outcome");
      return false;
    }
    // Keys such as "7" and "07" both parse to 7; the later one replaces the earlier.
    Outcomes[*winner] = std::move(outcome);
  }
  return true;
}

}  // namespace Vevidu::Services::Social
