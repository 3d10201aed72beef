/*
 * Posts word-game progress to the social leaderboards and reads the recent-stage boards back for
 * the world map. The record methods turn templates and the player's totals into score updates,
 * sent together in one call. FetchWorldMapAroundStage queries the boards that RecordStageCompleted
 * writes, so both must build the stage parameter in the same way. Missing leaderboards or a
 * missing player throw.
 */
#include "features/words/GameLeaderboardManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leaderboards/LeaderboardManager.h"

namespace Vevidu::Game {
namespace {

using Services::Social::LeaderboardParams;
using Services::Social::LeaderboardQuery;
using Services::Social::LeaderboardQueryType;
using Services::Social::LeaderboardUpdate;

// The map form carries one named parameter; updates for a board without parameters pass nullopt
// instead.
LeaderboardParams Param(const char* name, std::string value) {
  return std::map<std::string, std::string>{{name, std::move(value)}};
}

// Board parameters are keys shared by every device, so they are plain digits whatever the culture:
// "1500", never "1,500" or "1.500".
std::string BoardNumber(std::int32_t number) { return std::to_string(number); }

LeaderboardParams LevelName(const game::EntityTemplate& level) {
  return Param(GameLeaderboardManager::LevelNameParam,
               BoardNumber(level.components().word_level_reference().level_id()));
}

Player& CurrentPlayer() {
  Player* player = GameState::Player();
  if (player == nullptr) throw std::logic_error("No player to record word leaderboards for");
  return *player;
}

}  // namespace

// A manager held by this object wins over the one found through the service locator. The lookup is
// repeated on each call, so the social service may be installed later than this object.
Services::Social::LeaderboardManager& GameLeaderboardManager::Leaderboards() const {
  if (leaderboards_ != nullptr) return *leaderboards_;
  auto* social = dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
  if (social == nullptr || social->Leaderboards() == nullptr) {
    throw std::logic_error("No social leaderboards for the word leaderboards");
  }
  return *social->Leaderboards();
}

Engine::Task<bool> GameLeaderboardManager::RecordLevelBegan(const game::EntityTemplate& levelET) {
  return Leaderboards().UpdateScores({{Leaderboard_LevelAttempt, 0, LevelName(levelET)}});
}

Engine::Task<bool> GameLeaderboardManager::RecordStageCompleted(const game::EntityTemplate& stageEt) {
  return Leaderboards().UpdateScores(
      {{Leaderboard_RecentStage, 0, Param(StageNameParam, BoardNumber(stageEt.components().word_stage().stage_id()))}});
}

// The total is read when this is called, so the level must already be counted in the player's
// history for the highest-level score to include it. A missing player throws at the call itself,
// not through the task.
Engine::Task<bool> GameLeaderboardManager::RecordLevelCompleted(const game::EntityTemplate& level,
                                                                std::int64_t durationInMilliseconds) {
  const std::int64_t levelsCompleted = CurrentPlayer().Record().player_history().total_levels_completed();
  return Leaderboards().UpdateScores({
      {Leaderboard_HighestLevel, levelsCompleted, std::nullopt},
      {Leaderboard_RecentLevelGlobal, 0, std::nullopt},
      {Leaderboard_RecentLevel, 0, LevelName(level)},
      {Leaderboard_CompleteSpeed, durationInMilliseconds, LevelName(level)},
  });
}

Engine::Task<bool> GameLeaderboardManager::UpdateValidWordSubmittedAndProgressionScore() {
  Player& player = CurrentPlayer();
  const std::int64_t words = player.Record().player_history().total_words_found();
  const std::int64_t score = player.GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now(), true);
  return Leaderboards().UpdateScores({
      {Leaderboard_WordSubmitted, words, std::nullopt},
      {Leaderboard_ProgressionScore, score, std::nullopt},
  });
}

// Lists the neighbours in ascending order and leaves out the stage itself and numbers below 1.
// With a StagesAround of 2, stage 2 gives 1, 3, 4. The fetch relies on the ascending order to find
// each player's highest stage.
std::vector<std::int32_t> GameLeaderboardManager::StagesToQuery(std::int32_t aroundStage) {
  std::vector<std::int32_t> stages;
  for (std::int32_t stage = aroundStage - StagesAround; stage < aroundStage; ++stage) {
    if (stage >= 1) stages.push_back(stage);
  }
  for (std::int32_t stage = aroundStage + 1; stage <= aroundStage + StagesAround; ++stage) stages.push_back(stage);
  return stages;
}

Engine::Task<std::map<std::int32_t, std::vector<Common::PlayerProfile>>>
GameLeaderboardManager::FetchWorldMapAroundStage(std::int32_t aroundStage) {
  std::map<std::int32_t, std::vector<Common::PlayerProfile>> result;
  Services::Social::LeaderboardManager& leaderboards = Leaderboards();
  const std::vector<std::int32_t> stages = StagesToQuery(aroundStage);
  std::vector<LeaderboardQuery> queries;
  for (const std::int32_t stage : stages) {
    LeaderboardQuery query;
    query.LeaderboardName = Leaderboard_RecentStage;
    query.QueryType = LeaderboardQueryType::QueryTop;
    query.QuerySize = PlayersPerStage;
    query.QueryMin = 0;
    query.Params = Param(StageNameParam, BoardNumber(stage));
    queries.push_back(std::move(query));
  }
  // Responses are keyed by a query's position, so queries and stages must stay in the same order.
  // No response at all gives an empty map, and a single missing one skips only its stage.
  const auto responses = co_await leaderboards.PerformQuery(std::move(queries));
  if (!responses) co_return result;

  // Each player at the highest stage whose board holds them, in order of first appearance.
  std::vector<std::int64_t> order;
  // Stages ascend, so a later write replaces a lower stage: a player on the boards of stages 4 and
  // 6 ends at 6 but keeps the place in the order from stage 4.
  std::map<std::int64_t, std::int32_t> stageOf;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const auto response = responses->find(i);
    if (response == responses->end()) continue;
    for (const std::int64_t id : response->second.PlayerIds) {
      if (stageOf.count(id) == 0) order.push_back(id);
      stageOf[id] = stages[i];
    }
  }
  // The current player is removed before the profiles are loaded, so the map shows only others.
  const std::int64_t me = CurrentPlayer().Record().id();
  order.erase(std::remove(order.begin(), order.end(), me), order.end());

  Services::Social::SocialManager* social = leaderboards.Social();
  if (social == nullptr || social->Profiles() == nullptr) throw std::logic_error("No profiles for the world map");
  const auto profiles = co_await social->Profiles()->LoadPlayerProfiles(order);
  for (const std::int64_t id : order) {
    const auto profile = profiles.find(id);
    // The boards record completed stages, and the result is keyed one higher: a player last found
    // on stage 6 is listed under 7. Ids without a loaded profile are left out, and a stage without
    // players gets no key.
    if (profile != profiles.end()) result[stageOf[id] + 1].push_back(profile->second);
  }
  co_return result;
}

}  // namespace Vevidu::Game
