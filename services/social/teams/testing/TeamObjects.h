/*
 * Builds JSON records that nest: clickers go into a request, requests into a member and members
 * into a team's roster, while the summary and the chat room stand alone. Each function returns a
 * new value with fixed defaults for what its parameters don't set. Ids are written as given, so a
 * test must itself give a request and the member holding it the same player id.
 */
#pragma once

// Test support: the team records as the social service sends them, valid
// unless a test changes a key.

#include <cstdint>
#include <string>

#include "common/Json.h"

namespace Vevidu::Services::Social::TeamObjects {

// JSON kept as text: Request stores it as a string value, not as a nested object.
inline constexpr const char* CoinsPayload =
    R"({"Grants":[{"grantType":"ResourceGrant","grantSubjectId":105191,"grantAmount":25}]})";

inline Common::JsonValue Clicker(std::int64_t playerId, std::int64_t clickedOn = 100, bool claimed = false) {
  return {{"PlayerId", playerId}, {"ClickedOn", clickedOn}, {"MetaData", ""}, {"Claimed", claimed}};
}

// Without clickers the key still holds an empty array, not null. The limit does not trim the list
// passed in. The default times fit together: posted at 50, clicked at 100, expiring at 5000.
inline Common::JsonValue Request(const std::string& uniqueId, std::int64_t poster,
                                 Common::JsonValue clickers = Common::JsonValue::array(), std::int32_t clickerMax = 3) {
  return {{"UniqueId", uniqueId},
          {"PlayerId", poster},
          {"PostedOn", 50},
          {"ExpiresOn", 5000},
          {"Type", "CoinRequest"},
          {"ClickerPayload", CoinsPayload},
          {"ReceiverPayload", CoinsPayload},
          {"ClickerMax", clickerMax},
          {"GameSpecificMetaData", "meta"},
          {"GameSpecificUserData", "user"},
          {"Clickers", std::move(clickers)}};
}

inline Common::JsonValue Member(std::int64_t playerId, std::int32_t role = 0,
                                Common::JsonValue requests = Common::JsonValue::array()) {
  return {{"PlayerId", playerId},
          {"Role", role},
          {"JoinedOn", 10},
          {"GameSpecificData", "g"},
          {"OutstandingRequests", std::move(requests)}};
}

// Some keys differ from those of Summary: MaxCapacity here is MemberCapacity there, and Emblem is
// TeamEmblem.
inline Common::JsonValue Team(std::int64_t teamId, Common::JsonValue roster = Common::JsonValue::array(),
                              const std::string& name = "Otters#7") {
  return {{"TeamId", teamId},
          {"AppId", 5},
          {"Country", "SE"},
          {"Language", "EN"},
          {"TeamName", name},
          {"Emblem", "Wave"},
          {"MinLevel", 3},
          {"MaxCapacity", 20},
          {"NewbieGuild", false},
          {"JoinPolicy", 1},
          {"PendingRequests", Common::JsonValue::array()},
          {"TotalProgressionScore", 700},
          {"WeeklyRequestVolume", 4},
          {"Roster", std::move(roster)}};
}

// Carries each key that TeamSummary::BaseParse requires; TeamNameWithoutSuffix turns the default
// name into "Otters".
inline Common::JsonValue Summary(std::int64_t teamId, const std::string& name = "Otters#7") {
  return {{"TeamId", teamId},          {"TeamName", name},         {"MemberCount", 2},     {"MemberCapacity", 20},
          {"IsAwaiting", false},       {"TeamLanguage", "EN"},     {"TeamEmblem", "Wave"}, {"IsNewbie", false},
          {"TeamJoinPolicy", 0},       {"WeeklyRequestVolume", 1}, {"MinLevel", 2},        {"TeamCountry", "SE"},
          {"TotalProgressionScore", 9}};
}

inline Common::JsonValue ChatRoom(const std::string& roomId) {
  return {{"RoomId", roomId},   {"MaxHistory", 25}, {"Signature", "sig"},
          {"RoomType", "Team"}, {"Language", "EN"}, {"RoomName", "Otters"}};
}

}  // namespace Vevidu::Services::Social::TeamObjects
