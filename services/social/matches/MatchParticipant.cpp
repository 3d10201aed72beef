/*
 * Fills a participant record from the JSON state of a service reply, in one pass from top to
 * bottom. Three checks can end the pass early with false: the player id and the two lists of
 * texts. The fields below a failed check are then not read, so a record whose parse failed is only
 * partly filled. The rest tolerates bad elements by leaving them out.
 */
#include "services/social/matches/MatchParticipant.h"

#include <algorithm>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/matches/PlayerIdText.h"

namespace Vevidu::Services::Social {

namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.MatchParticipant"); }

// A missing list gives an empty vector. Elements that are no objects, or that
// ScheduledBotMatch::Parse turns down, are left out and the others keep their order.
std::vector<ScheduledBotMatch> ReadScheduled(const Common::JsonValue& rawState, std::string_view key) {
  std::vector<ScheduledBotMatch> matches;
  const Common::JsonValue* list = DictionaryExtensions::SafeGetList(rawState, key);
  if (list == nullptr) return matches;
  for (const Common::JsonValue& element : *list) {
    if (!element.is_object()) continue;
    if (auto match = ScheduledBotMatch::Parse(element)) matches.push_back(std::move(*match));
  }
  return matches;
}

}  // namespace

bool MatchParticipant::BaseParse(const Common::JsonValue& rawState, MatchManager* matchManager) {
  ContainingManager = matchManager;
  PlayerId = DictionaryExtensions::SafeGetLong(rawState, "PlayerId");
  // Zero passes, which is also what a state without the key gives.
  if (PlayerId < 0) {
    Log().Error("Failed to parse match participant bad player id");
    return false;
  }
  auto active = DictionaryExtensions::SafeGetList<std::string>(rawState, "ActiveMatches");
  // No value here means a list with a bad element; a missing key gives an empty list and passes.
  if (!active) {
    Log().Error("Failed to parse match participant active matches");
    return false;
  }
  ActiveMatches = std::move(*active);
  auto levels = DictionaryExtensions::SafeGetList<std::string>(rawState, "RecentLevels");
  if (!levels) {
    Log().Error("Failed to parse match participant recent levels");
    return false;
  }
  RecentLevels = std::move(*levels);
  RecentPlayerActivity =
      DictionaryExtensions::SafeGetPidList(rawState, "RecentPlayerActivity").value_or(std::vector<std::int64_t>{});
  MatchLimit = DictionaryExtensions::SafeGetInt(rawState, "MatchLimit");
  ScheduledBotMatches = ReadScheduled(rawState, "ScheduledBotMatches");
  InviteStrikes = DictionaryExtensions::SafeGetInt(rawState, "InviteStrikes");
  InvitesSinceSeen = DictionaryExtensions::SafeGetInt(rawState, "InvitesSinceSeen");
  LastInviteSent = DictionaryExtensions::SafeGetLong(rawState, "LastInviteSent");
  LastInviteReceived = DictionaryExtensions::SafeGetLong(rawState, "LastInviteReceived");
  LastQueuedForInvites = DictionaryExtensions::SafeGetLong(rawState, "LastQueuedForInvites");
  InviteAcceptStrikes = DictionaryExtensions::SafeGetInt(rawState, "InviteAcceptStrikes");
  if (const Common::JsonValue* invitations = DictionaryExtensions::SafeGetList(rawState, "PendingInvitations")) {
    for (const Common::JsonValue& element : *invitations) {
      if (!element.is_object()) continue;
      if (auto invitation = PendingInvitation::Parse(element)) PendingInvitations.push_back(std::move(*invitation));
    }
  }
  Scores.clear();
  if (const Common::JsonValue* scores = DictionaryExtensions::SafeGetDict(rawState, "Scores")) {
    for (const auto& [name, value] : scores->items()) {
      // Without this check get would throw on a text value and cut a fraction such as 2.5 down to
      // 2.
      if (value.is_number_integer()) Scores[name] = value.get<std::int64_t>();
    }
  } else {
    Log().Error("Match participant had no scores?");
  }
  if (const Common::JsonValue* blocked = DictionaryExtensions::SafeGetDict(rawState, "BlockList")) {
    for (const auto& [key, value] : blocked->items()) {
      // Only the key counts: {"23": 0} blocks player 23 just as {"23": true} does.
      if (const auto id = ParsePlayerIdText(key)) BlockedPlayers.push_back(*id);
    }
  }
  PreviouslyScheduledBotMatches = ReadScheduled(rawState, "PreviouslyScheduledBotMatches");
  return true;
}

// A linear search through the list, false when it is empty.
bool MatchParticipant::IsBlocked(std::int64_t playerId) const {
  return std::find(BlockedPlayers.begin(), BlockedPlayers.end(), playerId) != BlockedPlayers.end();
}

}  // namespace Vevidu::Services::Social
