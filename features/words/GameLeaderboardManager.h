#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/templates/content.pb.h"
#include "services/social/PlayerProfile.h"

namespace Vevidu::Services::Social {
class LeaderboardManager;
}

namespace Vevidu::Game {

// Word-mode progress on the social service's named boards, and the players
// found on the stages around one. Keeps no state between calls; the player's
// values are read from the current player when a call starts.
class GameLeaderboardManager {
 public:
  static constexpr const char* Leaderboard_LevelAttempt = "level_attempt";
  static constexpr const char* Leaderboard_RecentStage = "recent_stage";
  static constexpr const char* Leaderboard_HighestLevel = "highest_level";
  static constexpr const char* Leaderboard_RecentLevelGlobal = "recent_level_global";
  static constexpr const char* Leaderboard_RecentLevel = "recent_level";
  static constexpr const char* Leaderboard_CompleteSpeed = "level_complete_speed";
  static constexpr const char* Leaderboard_WordSubmitted = "word_submitted";
  static constexpr const char* Leaderboard_ProgressionScore = "progression_score";
  static constexpr const char* LevelNameParam = "LEVEL_NAME";
  static constexpr const char* StageNameParam = "STAGE_NAME";
  // Stages queried on either side of the one asked about, and players taken from each.
  static constexpr int StagesAround = 10;
  static constexpr int PlayersPerStage = 5;

  // Without a client of its own it uses the service locator's social manager's.
  explicit GameLeaderboardManager(Services::Social::LeaderboardManager* leaderboards = nullptr)
      : leaderboards_(leaderboards) {}

  // Each posts its updates in one call; false when leaderboards are off or the post fails.
  Engine::Task<bool> RecordLevelBegan(const game::EntityTemplate& levelET);
  Engine::Task<bool> RecordStageCompleted(const game::EntityTemplate& stageEt);
  Engine::Task<bool> RecordLevelCompleted(const game::EntityTemplate& level, std::int64_t durationInMilliseconds);
  Engine::Task<bool> UpdateValidWordSubmittedAndProgressionScore();

  // Players by the stage they are on now (one past the stage they completed
  // last), each under the highest queried stage whose top five hold them; the
  // local player never. Empty when a request fails.
  Engine::Task<std::map<std::int32_t, std::vector<Common::PlayerProfile>>> FetchWorldMapAroundStage(
      std::int32_t aroundStage);

  // The stages a fetch around `aroundStage` queries, in order.
  static std::vector<std::int32_t> StagesToQuery(std::int32_t aroundStage);

 private:
  Services::Social::LeaderboardManager& Leaderboards() const;

  Services::Social::LeaderboardManager* leaderboards_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
