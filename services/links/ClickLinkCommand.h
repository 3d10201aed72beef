#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "services/links/BaseLinkCommand.h"

namespace Vevidu::Services::Links {

struct ClickLinkCommandResponse : LinkCommandResponse {};

// Resolves the id of an opened share link back into its link.
class ClickLinkCommand : public BaseLinkCommand {
 public:
  explicit ClickLinkCommand(std::string uniqueId) : UniqueID(std::move(uniqueId)) {}

  std::string LinkAction() const override { return "Click"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

  // Sent as "UniqueId"; the reply's link spells it "UniqueID".
  std::string UniqueID;
};

}  // namespace Vevidu::Services::Links
