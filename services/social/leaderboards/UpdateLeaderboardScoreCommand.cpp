/*
 * Writes the collected score updates as one "Scores" array and reads the reply for its outcome
 * alone. Two updates of the same board stay two entries, and no updates at all give an empty
 * array.
 */
#include "services/social/leaderboards/UpdateLeaderboardScoreCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string UpdateLeaderboardScoreCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  Common::JsonValue scores = Common::JsonValue::array();
  for (const auto& update : updates_) {
    Common::JsonValue entry = Common::JsonValue::object();
    entry["LeaderboardName"] = update.LeaderboardName;
    entry["LeaderboardScore"] = update.LeaderboardScore;
    entry["LeaderboardParams"] = LeaderboardParamsJson(update.Params);
    scores.push_back(std::move(entry));
  }
  body["Scores"] = std::move(scores);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> UpdateLeaderboardScoreCommand::ParseResponse(std::string_view text) const {
  // The parsed reply is dropped because this response has no keys of its own; what `ReadReply`
  // writes into `response` is the whole result.
  auto response = std::make_shared<UpdateLeaderboardResponse>();
  (void)ReadReply(text, *response, Engine::Logger::Get("Vevidu.Services.Social.UpdateLeaderboardScoreCommand"));
  return response;
}

}  // namespace Vevidu::Services::Social
