#pragma once

#include <memory>
#include <string>

#include "services/social/BaseSocialCommand.h"

namespace Vevidu::Services::Social {

struct BasePlayerReportingResponse : BaseSocialCommandResponse {};

// The family of player reports: "Action" = "PlayerReporting" and the family
// key "ReportAction". The reply carries no payload.
class BasePlayerReportingCommand : public BaseSocialCommand {
 public:
  // The report's kind, sent under "ReportAction".
  virtual std::string MatchAction() const = 0;

  std::string ActionName() const override { return "PlayerReporting"; }
  void AppendQueryArgs(Common::HttpFields& query) const override { query.emplace_back("ReportAction", MatchAction()); }
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
