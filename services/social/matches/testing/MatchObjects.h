#pragma once

// Test support: match objects, participant states and match-state blocks as
// the social service writes them, for the match client's tests and
// benchmarks. Each builder gives a complete, valid object; a test breaks it
// by changing or erasing one key.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Json.h"

namespace Vevidu::Services::Social::MatchObjects {

inline Common::JsonValue StorageUrl(const std::string& action, const std::string& blob) {
  return Common::JsonValue{{"Action", action},
                           {"BlobName", blob},
                           {"BlobId", blob + "-id"},
                           {"FullUrl", "https://storage.test/Blob/" + blob + "?sig=signature"},
                           {"ExpiresOn", 4'000'000'000}};
}

inline Common::JsonValue ChatRoom(const std::string& matchId) {
  return Common::JsonValue{{"RoomId", "match-" + matchId}, {"MaxHistory", 50}, {"Signature", "room-signature"},
                           {"RoomType", "GameRoom"},       {"Language", "en"}, {"GameMetaData", matchId}};
}

// The protobuf JSON of a state, written once more as a JSON string literal.
inline std::string SerializedState(const std::string& stateJson) { return Common::JsonValue(stateJson).dump(); }

// A turn-based match of two players in progress, in the "Default" format,
// with a game state of its own id.
inline Common::JsonValue Match(const std::string& id, std::int64_t me, std::int64_t them,
                               std::int64_t lastMoveOn = 1'700'000'000) {
  const std::string state = R"({"matchId":")" + id + R"(","mode":"classic","players":[{"playerId":")" +
                            std::to_string(me) + R"("},{"playerId":")" + std::to_string(them) + R"("}]})";
  return Common::JsonValue{{"UniqueId", id},
                           {"Players", {me, them}},
                           {"ActivePlayer", me},
                           {"CreatedBy", them},
                           {"Status", "InProgress"},
                           {"CreatedOn", lastMoveOn - 600},
                           {"LastMoveOn", lastMoveOn},
                           {"TurnCount", 3},
                           {"Difficulty", "Medium"},
                           {"SerializedGameState", SerializedState(state)},
                           {"ReadStorageURL", StorageUrl("Get", "match-" + id)},
                           {"WriteStorageURL", StorageUrl("Post", "match-" + id)},
                           {"ChatRoomConfiguration", ChatRoom(id)}};
}

inline Common::JsonValue Participant(std::int64_t playerId, const std::vector<std::string>& activeMatches) {
  Common::JsonValue active = Common::JsonValue::array();
  for (const std::string& id : activeMatches) active.push_back(id);
  return Common::JsonValue{{"PlayerId", playerId},
                           {"ActiveMatches", active},
                           {"RecentLevels", Common::JsonValue::array()},
                           {"Scores", {{"Default", 1500}}},
                           {"MatchLimit", 20}};
}

inline Common::JsonValue Format(const std::string& name, std::int32_t expirySeconds) {
  return Common::JsonValue{{"FormatName", name},
                           {"BotsEnabled", true},
                           {"EnableExpiry", expirySeconds > 0},
                           {"ExpirySeconds", expirySeconds},
                           {"ExpiryNotifications", {3600, 600}},
                           {"GracePeriod", 300}};
}

inline Common::JsonValue Profile(std::int64_t playerId) {
  return Common::JsonValue{{"PlayerId", playerId}, {"ScreenName", "Player" + std::to_string(playerId) + "#1234"}};
}

// A match-state block of the player's matches against the given opponents,
// with the formats, expiry settings and one profile per opponent.
inline Common::JsonValue MatchState(std::int64_t me, const std::vector<std::pair<std::string, std::int64_t>>& matches,
                                    std::int64_t lastMoveOn = 1'700'000'000) {
  Common::JsonValue data = Common::JsonValue::object();
  Common::JsonValue profiles = Common::JsonValue::object();
  std::vector<std::string> ids;
  for (const auto& [id, opponent] : matches) {
    data[id] = Match(id, me, opponent, lastMoveOn);
    profiles[std::to_string(opponent)] = Profile(opponent);
    ids.push_back(id);
  }
  return Common::JsonValue{{"Formats", {{"Default", Format("Default", 86400)}, {"Fast", Format("Fast", 3600)}}},
                           {"ExpiryEnabled", true},
                           {"ExpirySeconds", 86400},
                           {"ExpiryReminders", {3600, 600}},
                           {"MatchParticipant", Participant(me, ids)},
                           {"MatchData", data},
                           {"PlayerProfiles", profiles}};
}

}  // namespace Vevidu::Services::Social::MatchObjects
