#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/social/matches/BaseMatchCommand.h"

namespace Vevidu::Services::Social {

// "RefreshMatches": fetches the whole match state; its reply reloads the manager's cache before the post completes.
class RefreshMatchesCommand : public BaseMatchCommand {
 public:
  // Made right before it is posted, so it takes its place among the posts here.
  RefreshMatchesCommand(MatchManager& manager, bool cleanMissing);

  bool CleanMissing = false;
  std::uint64_t Order = 0;

  std::string MatchAction() const override { return "RefreshMatches"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
  // The exchange's details go to the log when the reply is unreadable.
  std::shared_ptr<Accounts::ServiceResponse> ParseHttpResponse(std::string_view text,
                                                               const Common::HttpResponse& response) const override;

 protected:
  void LoadMatchState(const Common::JsonValue& block) const override;
};

}  // namespace Vevidu::Services::Social
