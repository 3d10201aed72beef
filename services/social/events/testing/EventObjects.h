#pragma once

// Test support: hand-made event payloads in the service's form, each the
// smallest that parses, for tests to change one key at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Json.h"

namespace Vevidu::Services::Social::EventObjects {

// A ruleset's JSON text listing one action by name.
inline std::string Ruleset(const std::string& action) {
  return Common::JsonValue{{"Actions", Common::JsonValue::array({action})}}.dump();
}

// A solo event configuration: registers and scores on high-score games, ranks by "Points", no tiers.
inline Common::JsonValue Configuration() {
  return {{"Registration", {{"Ruleset", Ruleset("HighScoreEvent")}}},
          {"Scope", {{"Solo", Common::JsonValue::object()}}},
          {"Scoring", {{"PrimaryScoreName", "Points"}, {"Ruleset", Ruleset("HighScoreEvent")}}},
          {"Presentation", Common::JsonValue::object()},
          {"RewardStructure", {{"Tiers", Common::JsonValue::array()}}}};
}

// One catalogue entry; times are Unix seconds.
inline Common::JsonValue Event(std::int64_t id, std::int64_t startsOn, std::int64_t endsOn,
                               const std::string& templateName = "solo_high_score") {
  return {{"UniqueId", id},
          {"StartsOn", startsOn},
          {"EndsOn", endsOn},
          {"TemplateName", templateName},
          {"Configuration", Configuration()}};
}

// A ranked tier for positions `start` to `end` granting 50 of nothing in particular.
inline Common::JsonValue Tier(std::int32_t start, std::int32_t end) {
  return {{"ThresholdType", 0},
          {"StartThreshold", start},
          {"EndThreshold", end},
          {"Presentation", "UI/Icons/Trophy"},
          {"Rewards",
           {{"ChestType", "gold"},
            {"Grants", Common::JsonValue::array({{{"grantType", "ResourceGrant"}, {"grantAmount", 50}}})}}}};
}

// The states come as a list, not a JSON value: compilers disagree on whether a braced single JSON value is
// that value or an array of it.
inline Common::JsonValue Participant(std::int64_t playerId, const std::vector<Common::JsonValue>& states = {}) {
  Common::JsonValue list = Common::JsonValue::array();
  for (const Common::JsonValue& state : states) list.push_back(state);
  return {{"Registered", false},
          {"ParticipantId", 900 + playerId},
          {"PlayerId", playerId},
          {"ActiveEventState", std::move(list)}};
}

inline Common::JsonValue State(std::int64_t eventId, std::int32_t points) {
  return {{"EventId", eventId}, {"RegisteredOn", 1'700'000'000}, {"Scores", {{"Points", points}}}};
}

// A board of rows (player id, score) in ranking order.
inline Common::JsonValue Board(std::int64_t eventId,
                               std::initializer_list<std::pair<std::int64_t, std::int32_t>> rows) {
  Common::JsonValue scores = Common::JsonValue::array();
  for (const auto& [player, score] : rows) scores.push_back({{"PlayerId", player}, {"Score", score}});
  return {{"EventId", eventId}, {"Scores", std::move(scores)}};
}

}  // namespace Vevidu::Services::Social::EventObjects
