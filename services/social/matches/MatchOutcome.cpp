/*
 * Reads one outcome of a match's stakes from JSON into a map of figures by player id. The outcome
 * walks the "Results" object and hands each value to the per-player parse, together with a pointer
 * to itself. The first bad entry ends the walk with false, and entries read before it stay in the
 * map.
 */
#include "services/social/matches/MatchOutcome.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/matches/PlayerIdText.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.MatchOutcome"); }

}  // namespace

bool MatchOutcomePerPlayer::BaseParse(const Common::JsonValue& raw, std::int64_t player, const MatchOutcome* outcome) {
  using Common::DictionaryExtensions;
  Player = player;
  Outcome = outcome;
  BaseScore = DictionaryExtensions::SafeGetInt(raw, "BaseScore");
  Delta = DictionaryExtensions::SafeGetInt(raw, "Delta");
  return true;
}

bool MatchOutcome::BaseParse(const Common::JsonValue& raw, std::int64_t winningPlayer, const MatchStakes* stakes) {
  WinningPlayer = winningPlayer;
  Stakes = stakes;
  Results.clear();
  const Common::JsonValue* results = Common::DictionaryExtensions::SafeGetDict(raw, "Results");
  if (results == nullptr) {
    Log().Error("Outcome had no results");
    return false;
  }
  for (const auto& [key, value] : results->items()) {
    const auto player = ParsePlayerIdText(key);
    if (!player) {
      Log().Error("Failed to parse player id on result");
      return false;
    }
    if (!value.is_object()) {
      Log().Error("Failed to convert outcome per player data");
      return false;
    }
    // operator[] creates the entry inside the map, so a repeated id would overwrite its figures.
    Results[*player].BaseParse(value, *player, this);
  }
  return true;
}

}  // namespace Vevidu::Services::Social
