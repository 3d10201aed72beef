/*
 * Declares the command that reports a sent link. Its reply is just success or an error code, so it
 * uses the plain link response and not the one that holds a link.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "services/links/BaseLinkCommand.h"

namespace Vevidu::Services::Links {

// Records that a share link was sent, and through what.
class LogLinkSendCommand : public BaseLinkCommand {
 public:
  LogLinkSendCommand(std::string uniqueId, std::string source)
      : UniqueID(std::move(uniqueId)), Source(std::move(source)) {}

  std::string LinkAction() const override { return "LogSend"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

  std::string UniqueID;
  // Free text from the caller, such as "sms"; it is not checked here.
  std::string Source;
};

}  // namespace Vevidu::Services::Links
