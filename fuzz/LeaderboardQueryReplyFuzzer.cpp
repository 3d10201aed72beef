// Reads arbitrary text as the reply to a leaderboard query of two ids. Only a
// row that is no whole number may fault (the transport turns it into 1003); a
// successful reply answers only the ids asked, each with as many scores as
// players, and a failed one answers nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "engine/core/Logger.h"
#include "services/social/leaderboards/QueryLeaderboardsCommand.h"

using Vevidu::Services::Social::QueryLeaderboardResponse;
using Vevidu::Services::Social::QueryLeaderboardsCommand;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  static const QueryLeaderboardsCommand command = [] {
    QueryLeaderboardsCommand made;
    made.AddQuery({.LeaderboardName = "weekly"}, "q1");
    made.AddQuery({.LeaderboardName = "daily"}, "q2");
    return made;
  }();
  std::shared_ptr<QueryLeaderboardResponse> response;
  try {
    response = std::dynamic_pointer_cast<QueryLeaderboardResponse>(
        command.ParseResponse(std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (!response) std::abort();
  if (!response->Successful && !response->Results.empty()) std::abort();
  for (const auto& [id, answer] : response->Results) {
    if (id != "q1" && id != "q2") std::abort();
    if (answer.PlayerIds.size() != answer.Scores.size()) std::abort();
    if (answer.ForQuery.LeaderboardName != (id == "q1" ? "weekly" : "daily")) std::abort();
  }
  return 0;
}
