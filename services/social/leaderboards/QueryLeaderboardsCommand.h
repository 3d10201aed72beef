#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/social/BaseSocialCommand.h"
#include "services/social/leaderboards/LeaderboardRecords.h"

namespace Vevidu::Services::Social {

struct QueryLeaderboardResponse : BaseSocialCommandResponse {
  // Keyed by query id, in the reply's order. A member the reply got wrong
  // answers its query with empty lists.
  std::vector<std::pair<std::string, LeaderboardQueryResponse>> Results;
};

// One or more leaderboard queries in one request, each under its own id. A
// reply that names an id not asked for fails whole, and so does a row that
// is not a whole number (the transport reports that one as unreadable).
class QueryLeaderboardsCommand : public BaseSocialCommand {
 public:
  // Under `id`, or a new GUID when none; a repeated id replaces its query in place. Gives the id.
  std::string AddQuery(LeaderboardQuery query, std::optional<std::string> id = std::nullopt);
  const std::vector<std::pair<std::string, LeaderboardQuery>>& Queries() const { return queries_; }

  std::string ActionName() const override { return "Query"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

 private:
  const LeaderboardQuery* Find(const std::string& id) const;

  std::vector<std::pair<std::string, LeaderboardQuery>> queries_;
};

}  // namespace Vevidu::Services::Social
