/*
 * Declares the command that carries an address and its app-link flag to the service, and its
 * reply, which holds the new link.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "services/links/BaseLinkCommand.h"

namespace Vevidu::Services::Links {

struct CreateLinkCommandResponse : LinkCommandResponse {};

// Turns an address the game shares into a new share link.
class CreateLinkCommand : public BaseLinkCommand {
 public:
  CreateLinkCommand(std::string url, bool isAppLink) : URL(std::move(url)), IsAppLink(isAppLink) {}

  std::string LinkAction() const override { return "Create"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

  // Sent as given: an empty address is not caught before the request goes out.
  std::string URL;
  bool IsAppLink = false;
};

}  // namespace Vevidu::Services::Links
