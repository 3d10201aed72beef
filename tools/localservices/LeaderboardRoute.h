#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

class ServiceStore;

// The social service's named leaderboards: "RecordLeaderboard" keeps each
// player's best score per board, "Query" answers the top of a board from a
// position or the rows around the caller. A board is its name with its
// parameters (their order does not matter), or a name the service generated
// elsewhere; the two never meet. A query asks at most `MaxRows` rows. A
// request with any malformed entry is refused whole with 1002 and records
// nothing.
class LeaderboardRoute {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int64_t MaxRows = 100;

  explicit LeaderboardRoute(ServiceStore& store);

  static bool Serves(std::string_view action) { return action == "RecordLeaderboard" || action == "Query"; }

  // The reply of one of its actions for `playerId`, inside the social
  // service's transaction; `now` in Unix seconds of the service clock.
  Json Handle(sqlite3* db, std::int64_t playerId, std::int64_t now, std::string_view action, const Json& body) const;
};

}  // namespace Vevidu::Tools::LocalServices
