/*
 * Turns a set of leaderboard queries into one request body and reads the matching reply.
 * `AddQuery` files each query under an id, `PostBody` writes them all as members of "Queries", and
 * `ParseResponse` uses the same ids to pair each answer with the query it belongs to. The stored
 * queries must therefore stay unchanged between sending and parsing. Errors have three reaches: a
 * malformed member empties its own answer, an unknown id fails the whole response, and a row that
 * is not an integer throws out of `ParseResponse`.
 */
#include "services/social/leaderboards/QueryLeaderboardsCommand.h"

#include <stdexcept>

#include "common/Guid.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.QueryLeaderboardsCommand"); }

const char* TypeName(LeaderboardQueryType type) {
  return type == LeaderboardQueryType::QueryNeighborhood ? "QueryNeighborhood" : "QueryTop";
}

Common::JsonValue QueryJson(const LeaderboardQuery& query) {
  Common::JsonValue json = Common::JsonValue::object();
  json["LeaderboardName"] = query.LeaderboardName;
  // Absent parameters and an absent generated name are sent as null, so the member always has the
  // same eight keys.
  json["LeaderboardParams"] = LeaderboardParamsJson(query.Params);
  json["QueryType"] = TypeName(query.QueryType);
  json["QueryRangeMin"] = query.QueryMin;
  json["QueryRangeMax"] = query.QueryMax;
  json["QueryRangeScore"] = query.QueryScore;
  json["QueryRangeSize"] = query.QuerySize;
  json["GeneratedLeaderboardName"] =
      query.GeneratedLeaderboardName ? Common::JsonValue(*query.GeneratedLeaderboardName) : Common::JsonValue(nullptr);
  return json;
}

// Every row must be a whole number: anything else makes the reply unreadable.
void AppendIntegers(const Common::JsonValue& list, std::vector<std::int64_t>& into) {
  for (const auto& item : list) {
    // The test is on the JSON type, so 5.0 is refused as well as "5".
    if (!item.is_number_integer()) throw std::runtime_error("A leaderboard row was not an integer");
    into.push_back(item.get<std::int64_t>());
  }
}

// Fills one answer; a bad member logs its reason and leaves the lists empty.
void ReadMember(const Common::JsonValue& value, LeaderboardQueryResponse& answer) {
  if (!value.is_object()) return Log().Error("Query returned null results");
  const auto ids = value.find("PlayerIds");
  if (ids == value.end()) return Log().Error("Query was missing playerIds");
  const auto scores = value.find("Scores");
  if (scores == value.end()) return Log().Error("Query was missing scores");
  if (!ids->is_array()) return Log().Error("Query player ids was null");
  if (!scores->is_array()) return Log().Error("Scores was null");
  // Ids and scores are paired by index, so the lengths are compared before anything is appended;
  // three ids with two scores leave both lists empty.
  if (ids->size() != scores->size()) return Log().Error("Jagged array returned");
  AppendIntegers(*ids, answer.PlayerIds);
  AppendIntegers(*scores, answer.Scores);
}

}  // namespace

std::string QueryLeaderboardsCommand::AddQuery(LeaderboardQuery query, std::optional<std::string> id) {
  std::string key = id ? std::move(*id) : Common::Guid::NewGuid();
  for (auto& [existing, stored] : queries_) {
    // Adding "a", "b" and then "a" again leaves two queries, "a" still first but with the newer
    // content. This keeps ids unique, so no query overwrites another in `PostBody`.
    if (existing == key) {
      stored = std::move(query);
      return key;
    }
  }
  queries_.emplace_back(key, std::move(query));
  return key;
}

// The pointer leads into `queries_` and may dangle after the next `AddQuery`; `ParseResponse`
// copies the query at once.
const LeaderboardQuery* QueryLeaderboardsCommand::Find(const std::string& id) const {
  for (const auto& [key, query] : queries_) {
    if (key == id) return &query;
  }
  return nullptr;
}

std::string QueryLeaderboardsCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  Common::JsonValue queries = Common::JsonValue::object();
  for (const auto& [id, query] : queries_) queries[id] = QueryJson(query);
  body["Queries"] = std::move(queries);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> QueryLeaderboardsCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<QueryLeaderboardResponse>();
  const auto reply = ReadReply(text, *response, Log());
  if (!reply || !response->Successful) return response;
  // Clears the answers already read, so a failed response never carries part of the results.
  const auto fail = [&](const char* message) {
    Log().Error(message);
    response->Successful = false;
    response->ErrorCode = SocialErrorCodes::ResponseParseError;
    response->Results.clear();
    return response;
  };
  const auto results = reply->find("Queries");
  if (results == reply->end()) return fail("No query results were returned");
  if (!results->is_object()) return fail("query results were null");
  // The loop follows the reply, not the request: a query the reply leaves out gets no entry and
  // raises no error.
  for (const auto& [id, value] : results->items()) {
    const LeaderboardQuery* query = Find(id);
    if (query == nullptr) return fail("Unknown query results returned");
    // The entry is added before its member is read, so a malformed member still leaves an answer
    // with its query and empty lists.
    response->Results.emplace_back(id, LeaderboardQueryResponse{.ForQuery = *query});
    ReadMember(value, response->Results.back().second);
  }
  response->Successful = true;
  return response;
}

}  // namespace Vevidu::Services::Social
