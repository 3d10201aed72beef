/*
 * Posts score updates and leaderboard queries through the social manager and turns the replies
 * into rows for the caller. A query of a single board runs through QueryOne, which filters the
 * reply with SuccessfulReply and passes the rows to LoadResults to be numbered and joined with
 * player profiles; PerformQuery stops at the raw rows. The posting paths test isEnabled_ before
 * they use socialManager_, so nothing is sent until Init has run. The coroutines take their
 * arguments by value, because they may resume after the caller's own objects are gone.
 */
#include "services/social/leaderboards/LeaderboardManager.h"

#include <utility>

#include "engine/core/Logger.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leaderboards/QueryLeaderboardsCommand.h"
#include "services/social/leaderboards/UpdateLeaderboardScoreCommand.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.LeaderboardManager"); }

// The query reply of a post that went through; none after its log line.
std::shared_ptr<QueryLeaderboardResponse> SuccessfulReply(const SocialCommandResult& result) {
  // The checks go from the outside in: the post, the type of the response, then the service's own
  // flag. Callers get null for each, so the log text is what tells the causes apart.
  if (!result.Successful) {
    Log().Error("Failed to query leaderboard successfully");
    return nullptr;
  }
  auto reply = result.ResponseAs<QueryLeaderboardResponse>();
  if (!reply) {
    Log().Error("Failed to query leaderboard successfully - response failed to be parsed");
    return nullptr;
  }
  if (!reply->Successful) {
    Log().Error("Failed to query leaderboard successfully - response was not successful");
    return nullptr;
  }
  return reply;
}

}  // namespace

void LeaderboardManager::Init(SocialManager& socialManager, std::int64_t playerId) {
  // Keeps a plain pointer and no ownership, so the social manager has to outlive this object.
  socialManager_ = &socialManager;
  playerId_ = playerId;
  isEnabled_ = true;
}

void LeaderboardManager::InitDisabled(SocialManager& socialManager) {
  socialManager_ = &socialManager;
  // playerId_ is left alone: 0 on a fresh object, the former id if Init ran before.
  isEnabled_ = false;
}

Engine::Task<bool> LeaderboardManager::UpdateScore(std::string boardName, std::int64_t score,
                                                   LeaderboardParams subParams) {
  std::vector<LeaderboardUpdate> updates;
  // A single score is a batch of one, which leaves the enabled check and the post in one place.
  updates.push_back(
      {.LeaderboardName = std::move(boardName), .LeaderboardScore = score, .Params = std::move(subParams)});
  co_return co_await UpdateScores(std::move(updates));
}

Engine::Task<bool> LeaderboardManager::UpdateScores(std::vector<LeaderboardUpdate> updates) {
  if (!isEnabled_) co_return false;
  UpdateLeaderboardScoreCommand command;
  for (auto& update : updates) command.AddUpdate(std::move(update));
  // The command is a local of the coroutine, so it stays alive while the post is awaited. An empty
  // list is posted too.
  const SocialCommandResult result = co_await socialManager_->PostCommand(command);
  co_return result.Successful;
}

Engine::Task<std::optional<std::map<std::size_t, LeaderboardQueryResponse>>> LeaderboardManager::PerformQuery(
    std::vector<LeaderboardQuery> queries) {
  std::map<std::size_t, LeaderboardQueryResponse> answers;
  if (!isEnabled_) {
    // Gives each query an entry that names it and has no rows, so a caller can look up its index
    // as it would online.
    for (std::size_t i = 0; i < queries.size(); ++i) answers[i] = {.ForQuery = queries[i]};
    co_return answers;
  }
  QueryLeaderboardsCommand command;
  std::map<std::string, std::size_t> indexOfId;
  // Each query goes out under a generated id, and the map leads from that id back to its position.
  // The rows for queries[2] therefore land in answers[2] whatever the order of the reply.
  for (std::size_t i = 0; i < queries.size(); ++i) indexOfId[command.AddQuery(queries[i])] = i;
  const SocialCommandResult result = co_await socialManager_->PostCommand(command);
  const auto reply = SuccessfulReply(result);
  if (!reply) co_return std::nullopt;
  // at() would throw for an id that was not sent, but the parser has already failed such a reply
  // as a whole.
  for (auto& [id, response] : reply->Results) answers[indexOfId.at(id)] = std::move(response);
  co_return answers;
}

Engine::Task<std::optional<LeaderboardResults>> LeaderboardManager::QueryTop(
    std::string boardName, std::optional<std::string> generatedBoardName, std::int32_t numRecords,
    std::int32_t startPos, LeaderboardParams subParams) {
  LeaderboardQuery query{.LeaderboardName = std::move(boardName),
                         .Params = std::move(subParams),
                         .QueryMin = startPos,
                         .QuerySize = numRecords,
                         .QueryType = LeaderboardQueryType::QueryTop,
                         .GeneratedLeaderboardName = std::move(generatedBoardName)};
  co_return co_await QueryOne(std::move(query));
}

Engine::Task<std::optional<LeaderboardResults>> LeaderboardManager::QueryNeighborhood(
    std::string boardName, std::optional<std::string> generatedBoardName, std::int32_t numRecords,
    LeaderboardParams subParams) {
  // QueryMin keeps its default here, and LoadResults numbers the rows from it.
  LeaderboardQuery query{.LeaderboardName = std::move(boardName),
                         .Params = std::move(subParams),
                         .QuerySize = numRecords,
                         .QueryType = LeaderboardQueryType::QueryNeighborhood,
                         .GeneratedLeaderboardName = std::move(generatedBoardName)};
  co_return co_await QueryOne(std::move(query));
}

Engine::Task<std::optional<LeaderboardResults>> LeaderboardManager::QueryOne(LeaderboardQuery query) {
  // Offline gives a present result that repeats the query, which keeps it distinct from a failed
  // request.
  if (!isEnabled_) co_return LeaderboardResults{.Query = std::move(query)};
  QueryLeaderboardsCommand command;
  command.AddQuery(std::move(query));
  const SocialCommandResult result = co_await socialManager_->PostCommand(command);
  const auto reply = SuccessfulReply(result);
  if (!reply) co_return std::nullopt;
  // A reply can succeed without answering the query, and front() on an empty list is undefined.
  // PerformQuery reports the same reply as an empty map.
  if (reply->Results.empty()) {
    Log().Error("Failed to query leaderboard successfully");
    co_return std::nullopt;
  }
  LeaderboardQueryResponse first = std::move(reply->Results.front().second);
  // Copied out before the call, because the order in which arguments are initialised is
  // unspecified and moving `first` could otherwise empty the query before it is read.
  LeaderboardQuery answered = first.ForQuery;
  co_return co_await LoadResults(std::move(answered), std::move(first));
}

Engine::Task<LeaderboardResults> LeaderboardManager::LoadResults(LeaderboardQuery query,
                                                                 LeaderboardQueryResponse response) {
  LeaderboardResults results{.Query = std::move(query)};
  // Index into `Records`; a repeated player keeps the later record.
  std::map<std::int64_t, std::size_t> byPlayer;
  std::vector<std::int64_t> ids;
  for (std::size_t i = 0; i < response.PlayerIds.size(); ++i) {
    // Scores must be at least as long as PlayerIds. With QueryMin 50 the rows get positions 50, 51
    // and 52.
    results.Records.push_back({.PlayerId = response.PlayerIds[i],
                               .Score = response.Scores[i],
                               .Position = results.Query.QueryMin + static_cast<std::int32_t>(i)});
    // Players 5, 5, 6 leave the map as 5 to 1 and 6 to 2, so Records[0] gets no profile.
    byPlayer[response.PlayerIds[i]] = i;
    ids.push_back(response.PlayerIds[i]);
  }
  if (results.Records.empty()) co_return results;
  // This method has no enabled check, so the pointer may still be null; the records then come back
  // without profiles.
  ProfileManager* profiles = socialManager_ != nullptr ? socialManager_->Profiles() : nullptr;
  std::size_t found = 0;
  if (profiles != nullptr) {
    const auto loaded = co_await profiles->ResolvePlayerProfiles(std::move(ids));
    for (const auto& [id, profile] : loaded) {
      const auto record = byPlayer.find(id);
      if (record == byPlayer.end()) {
        Log().Error("Resolve returned an unknown profile " + std::to_string(id));
        continue;
      }
      results.Records[record->second].LoadedProfile = profile;
      ++found;
    }
  }
  if (found < results.Records.size()) Log().Error("Leaderboard resolve returned fewer profiles than was asked for");
  co_return results;
}

}  // namespace Vevidu::Services::Social
