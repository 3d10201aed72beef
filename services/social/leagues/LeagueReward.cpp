/*
 * Reads a finished season's reward, and any league leaderboard block, from the service's JSON. The
 * reward's parse copies the plain values first, then hands a present board block to the free
 * loader with itself as the container, and reads the tier last. A failed tier therefore returns
 * false with the other fields already filled.
 */
#include "services/social/leagues/LeagueReward.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.LeagueReward"); }

}  // namespace

void LoadLeagueLeaderboardBlock(const JsonValue& block, const ILeaderboardContainer& container,
                                std::shared_ptr<EventLeaderboard>& held, std::string_view failMessage,
                                Engine::Logger& log) {
  // A missing id becomes -1 and takes the same exit as a negative one; 0 is accepted.
  const std::int64_t eventId = DictionaryExtensions::SafeGetLong(block, "EventId", -1);
  if (eventId < 0) {
    log.Error("Leaderboard was missing event id");
    return;
  }
  const JsonValue* scores = DictionaryExtensions::SafeGetList(block, "Scores");
  if (scores == nullptr) {
    log.Error("Missing scores");
    return;
  }
  held = std::make_shared<EventLeaderboard>();
  held->EventId = eventId;
  if (!held->Parse(*scores, &container)) log.Error(std::string(failMessage));
}

bool LeagueReward::Parse(std::int64_t owningPlayer, const JsonValue& raw) {
  // Must be set before the board is loaded, since the loader gets this object as the container and
  // PlayerId() returns this value.
  OwningPlayer = owningPlayer;
  Claimed = DictionaryExtensions::SafeGetBool(raw, "Claimed");
  Season = DictionaryExtensions::SafeGetInt(raw, "Season");
  Position = DictionaryExtensions::SafeGetInt(raw, "Position");
  NewLeague = DictionaryExtensions::SafeGetString(raw, "NewLeague");
  CompletedLeague = DictionaryExtensions::SafeGetString(raw, "CompletedLeague");
  DidDemote = DictionaryExtensions::SafeGetBool(raw, "DidDemote");
  DidPromote = DictionaryExtensions::SafeGetBool(raw, "DidPromote");
  Note = DictionaryExtensions::SafeGetString(raw, "Note");
  if (const JsonValue* board = DictionaryExtensions::SafeGetDict(raw, "FinalLeaderboard")) {
    LoadLeagueLeaderboardBlock(*board, *this, FinalLeaderboard, "Failed to parse league leaderboard in rewards", Log());
  }
  const JsonValue* tier = DictionaryExtensions::SafeGetDict(raw, "RewardTier");
  if (tier == nullptr) return true;
  // Parsed into a local, so Reward changes only after a full read.
  EventRewardTier parsed;
  if (!parsed.BaseParse(0, *tier)) {
    Log().Error("Failed to parse a league reward");
    return false;
  }
  Reward = std::move(parsed);
  return true;
}

}  // namespace Vevidu::Services::Social
