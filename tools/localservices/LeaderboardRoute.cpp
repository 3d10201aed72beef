/*
 * Turns a leaderboard request into reads or writes on a LeaderboardStore and the result into a
 * JSON reply. Handle opens the store on the transaction's handle and picks RunQuery or Record;
 * both read the whole body into plain values first and touch the store afterwards. The readers
 * signal a bad entry by throwing Refusal, which Handle alone catches and turns into the error
 * reply. The constructor migrates the schema, so it has to run before the first Handle.
 */
#include "tools/localservices/LeaderboardRoute.h"

#include <algorithm>
#include <map>
#include <vector>

#include "tools/localservices/LeaderboardStore.h"
#include "tools/localservices/ServiceStore.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = LeaderboardRoute::Json;

struct Refusal {};

// The board of a named entry: its name and its parameters sorted by key.
std::string NamedBoard(const Json& entry) {
  const auto name = entry.find("LeaderboardName");
  if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) throw Refusal{};
  // A std::map, because the body keeps its keys in the order they were sent and the board key must
  // not depend on it.
  std::map<std::string, std::string> params;
  if (const auto found = entry.find("LeaderboardParams"); found != entry.end() && !found->is_null()) {
    if (!found->is_object()) throw Refusal{};
    for (const auto& [key, value] : found->items()) {
      if (!value.is_string()) throw Refusal{};
      params[key] = value.get<std::string>();
    }
  }
  // For weekly with b=2 and a=1 this gives named:weekly:{"a":"1","b":"2"}; missing, null and empty
  // parameters all give named:weekly:{}. Rows are stored under this text, so a changed format
  // would cut them off from their board.
  return "named:" + name->get<std::string>() + ":" + nlohmann::json(params).dump();
}

// A generated name that is present and not null decides alone; LeaderboardName is then not even
// checked.
std::string QueryBoard(const Json& query) {
  const auto generated = query.find("GeneratedLeaderboardName");
  if (generated == query.end() || generated->is_null()) return NamedBoard(query);
  if (!generated->is_string() || generated->get_ref<const std::string&>().empty()) throw Refusal{};
  return "generated:" + generated->get<std::string>();
}

// A missing key reads as 0, but null, text or a fraction is refused.
std::int64_t WholeNumber(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return 0;
  if (!found->is_number_integer()) throw Refusal{};
  return found->get<std::int64_t>();
}

struct Query {
  std::string Board;
  bool Neighborhood = false;
  std::int64_t Start = 0;
  std::int64_t Size = 0;
};

Query ReadQuery(const Json& raw) {
  if (!raw.is_object()) throw Refusal{};
  Query query{.Board = QueryBoard(raw)};
  const auto type = raw.find("QueryType");
  if (type == raw.end() || !type->is_string()) throw Refusal{};
  if (*type == "QueryNeighborhood") {
    query.Neighborhood = true;
  } else if (*type != "QueryTop") {
    throw Refusal{};
  }
  query.Start = WholeNumber(raw, "QueryRangeMin");
  query.Size = WholeNumber(raw, "QueryRangeSize");
  // A size of 0 is valid and answers no rows. The start is checked for a neighbourhood query too,
  // although Answer does not use it there.
  if (query.Start < 0 || query.Size < 0 || query.Size > LeaderboardRoute::MaxRows) throw Refusal{};
  return query;
}

// The window of `size` rows around the caller's own, kept inside the board;
// none when the caller has no score there.
std::optional<std::int64_t> NeighborhoodStart(const LeaderboardStore& store, const std::string& board,
                                              std::int64_t playerId, std::int64_t size) {
  const auto rank = store.RankOf(board, playerId);
  if (!rank) return std::nullopt;
  const std::int64_t last = std::max<std::int64_t>(0, store.Size(board) - size);
  // In a board of 10, rank 5 with size 4 starts at 3, and rank 9 with size 3 would start at 8 but
  // is held at 7. The max above keeps the upper bound from going below 0 on a board shorter than
  // the window, which std::clamp does not allow.
  return std::clamp<std::int64_t>(*rank - size / 2, 0, last);
}

Json Answer(const LeaderboardStore& store, const Query& query, std::int64_t playerId) {
  std::vector<LeaderboardStore::Row> rows;
  const std::optional<std::int64_t> start =
      query.Neighborhood ? NeighborhoodStart(store, query.Board, playerId, query.Size) : query.Start;
  if (start && query.Size > 0) rows = store.Ranked(query.Board, *start, query.Size);
  Json ids = Json::array();
  Json scores = Json::array();
  for (const auto& row : rows) {
    ids.push_back(row.PlayerId);
    scores.push_back(row.Score);
  }
  // Two parallel lists: the score at an index belongs to the player at the same index.
  return Json{{"PlayerIds", std::move(ids)}, {"Scores", std::move(scores)}};
}

Json Succeeded() { return Json{{"Successful", true}, {"ErrorCode", 0}}; }

Json RunQuery(LeaderboardStore& store, std::int64_t playerId, const Json& body) {
  const auto queries = body.find("Queries");
  if (queries == body.end() || !queries->is_object()) throw Refusal{};
  std::vector<std::pair<std::string, Query>> read;
  // All queries are read before the first is answered, so one bad query refuses the others too.
  for (const auto& [id, raw] : queries->items()) read.emplace_back(id, ReadQuery(raw));
  Json answers = Json::object();
  for (const auto& [id, query] : read) answers[id] = Answer(store, query, playerId);
  Json reply = Succeeded();
  reply["Queries"] = std::move(answers);
  return reply;
}

Json Record(LeaderboardStore& store, std::int64_t playerId, std::int64_t now, const Json& body) {
  const auto scores = body.find("Scores");
  if (scores == body.end() || !scores->is_array()) throw Refusal{};
  std::vector<std::pair<std::string, std::int64_t>> read;
  for (const auto& entry : *scores) {
    if (!entry.is_object()) throw Refusal{};
    const auto score = entry.find("LeaderboardScore");
    if (score == entry.end() || !score->is_number_integer()) throw Refusal{};
    read.emplace_back(NamedBoard(entry), score->get<std::int64_t>());
  }
  // Writing starts once the last entry has been read; done in the loop above, a bad third entry
  // would leave the first two recorded.
  for (const auto& [board, score] : read) store.Record(board, playerId, score, now);
  return Succeeded();
}

}  // namespace

LeaderboardRoute::LeaderboardRoute(ServiceStore& store) {
  store.MigrateSchema("leaderboard", LeaderboardStore::Migrations());
}

LeaderboardRoute::Json LeaderboardRoute::Handle(sqlite3* db, std::int64_t playerId, std::int64_t now,
                                                std::string_view action, const Json& body) const {
  LeaderboardStore store(db);
  try {
    return action == "Query" ? RunQuery(store, playerId, body) : Record(store, playerId, now, body);
  } catch (const Refusal&) {
    // Any exception other than a Refusal passes on to the caller.
    return Json{{"Successful", false}, {"ErrorCode", RequestParseError}};
  }
}

}  // namespace Vevidu::Tools::LocalServices
