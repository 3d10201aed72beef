#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "services/social/PlayerProfile.h"

namespace Vevidu::Services::Social {

// Sent by name ("QueryTop", "QueryNeighborhood").
enum class LeaderboardQueryType : std::int32_t { QueryTop = 0, QueryNeighborhood = 1 };

using LeaderboardParams = std::optional<std::map<std::string, std::string>>;

// The wire form: an object of texts, or null for none.
inline Common::JsonValue LeaderboardParamsJson(const LeaderboardParams& params) {
  if (!params) return nullptr;
  Common::JsonValue json = Common::JsonValue::object();
  for (const auto& [key, value] : *params) json[key] = value;
  return json;
}

// One question to the service. A board is named by `LeaderboardName` and its
// parameters, or by a name the service generated elsewhere (then the name is
// left empty).
struct LeaderboardQuery {
  std::string LeaderboardName;
  LeaderboardParams Params;
  // The first position wanted, and the position of the first row returned.
  std::int32_t QueryMin = 0;
  std::int32_t QueryMax = 0;
  std::int32_t QueryScore = 0;
  std::int32_t QuerySize = 0;
  LeaderboardQueryType QueryType = LeaderboardQueryType::QueryTop;
  std::optional<std::string> GeneratedLeaderboardName;
};

// The rows of one query in rank order; both lists always have one length.
struct LeaderboardQueryResponse {
  std::vector<std::int64_t> PlayerIds;
  std::vector<std::int64_t> Scores;
  LeaderboardQuery ForQuery;
};

struct LeaderboardRecord {
  std::int64_t PlayerId = 0;
  std::int64_t Score = 0;
  // Zero-based.
  std::int32_t Position = 0;
  // None when the profile did not come back.
  std::shared_ptr<PlayerProfile> LoadedProfile;
};

struct LeaderboardResults {
  LeaderboardQuery Query;
  std::vector<LeaderboardRecord> Records;
};

struct LeaderboardUpdate {
  std::string LeaderboardName;
  std::int64_t LeaderboardScore = 0;
  LeaderboardParams Params;
};

}  // namespace Vevidu::Services::Social
