#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/Json.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/ProfilesReply.h"

namespace Vevidu::Services::Social {

struct BaseSearchCommandResponse : ProfilesResponse {};

// The family of player searches: "Action" = "Search" and the family key
// "SearchAction"; a search names its type and its own arguments.
class BaseSearchCommand : public BaseSocialCommand {
 public:
  std::int32_t Count = 100;
  std::int32_t Offset = 0;

  virtual std::string SearchAction() const { return "FindPlayer"; }
  virtual std::string SearchType() const { return "ByScreenName"; }
  virtual Common::JsonValue QueryArgs() const { return Common::JsonValue::object(); }

  std::string ActionName() const override { return "Search"; }
  void AppendQueryArgs(Common::HttpFields& query) const override { query.emplace_back("SearchAction", SearchAction()); }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
