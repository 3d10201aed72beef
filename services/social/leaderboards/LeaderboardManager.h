#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/social/leaderboards/LeaderboardRecords.h"

namespace Vevidu::Services::Social {

class SocialManager;

// Scores on the service's named leaderboards and queries of them, with the
// profiles of the players found. Nothing is cached: every call goes to the
// service. Disabled (offline), it posts nothing: updates answer false and
// queries answer empty.
class LeaderboardManager {
 public:
  void Init(SocialManager& socialManager, std::int64_t playerId);
  void InitDisabled(SocialManager& socialManager);

  bool IsEnabled() const { return isEnabled_; }
  SocialManager* Social() const { return socialManager_; }
  // 0 when disabled from the start.
  std::int64_t PlayerId() const { return playerId_; }

  Engine::Task<bool> UpdateScore(std::string boardName, std::int64_t score, LeaderboardParams subParams);
  Engine::Task<bool> UpdateScores(std::vector<LeaderboardUpdate> updates);

  // Keyed by the index of each query in `queries`; a query the reply did not
  // answer is absent. None when the request failed.
  Engine::Task<std::optional<std::map<std::size_t, LeaderboardQueryResponse>>> PerformQuery(
      std::vector<LeaderboardQuery> queries);
  // Records numbered from `startPos`.
  Engine::Task<std::optional<LeaderboardResults>> QueryTop(std::string boardName,
                                                           std::optional<std::string> generatedBoardName,
                                                           std::int32_t numRecords, std::int32_t startPos,
                                                           LeaderboardParams subParams);
  // Records around the player's own, numbered from 0.
  Engine::Task<std::optional<LeaderboardResults>> QueryNeighborhood(std::string boardName,
                                                                    std::optional<std::string> generatedBoardName,
                                                                    std::int32_t numRecords,
                                                                    LeaderboardParams subParams);
  // The rows as records with the profiles that came back.
  Engine::Task<LeaderboardResults> LoadResults(LeaderboardQuery query, LeaderboardQueryResponse response);

 private:
  Engine::Task<std::optional<LeaderboardResults>> QueryOne(LeaderboardQuery query);

  SocialManager* socialManager_ = nullptr;
  std::int64_t playerId_ = 0;
  bool isEnabled_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
