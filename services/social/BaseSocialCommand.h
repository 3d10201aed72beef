#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/Json.h"
#include "common/net/HttpResponse.h"
#include "services/accounts/ServiceCommand.h"
#include "services/accounts/ServiceCommandResult.h"
#include "services/accounts/ServiceResponse.h"
#include "services/social/SocialErrorCodes.h"

namespace Vevidu::Services::Social {

// The reply base of every social command; 0 until a reply was read.
struct BaseSocialCommandResponse : Accounts::ServiceResponse {
  BaseSocialCommandResponse() { ErrorCode = SocialErrorCodes::OK; }
};

// The base of every social command. The session fields are empty when a
// command is made: the social manager writes them right before sending, so a
// command never carries values of another session.
class BaseSocialCommand : public Accounts::ServiceCommand {
 public:
  std::string DeviceId;
  std::string Platform;
  std::int64_t AppId = 0;
  std::string GameSessionToken;
  std::string UserSessionToken;
  std::string AppVersion;
  // Sent as "Language": the two-letter device language.
  std::string DeviceLanguage;

  // Pairs after "Action"; a family base puts its family key here.
  virtual void AppendQueryArgs(Common::HttpFields& /*query*/) const {}

  // The reply with its exchange, which the social manager reads; only a
  // command that needs the exchange itself (its headers) overrides it.
  virtual std::shared_ptr<Accounts::ServiceResponse> ParseHttpResponse(std::string_view text,
                                                                       const Common::HttpResponse& /*response*/) const {
    return ParseResponse(text);
  }

  // A new object with the seven session keys, in their wire order; a
  // command's body starts from it and may overwrite a key in its place.
  Common::JsonValue BaseArgs() const;

  // The log line of a reply read: its action, outcome and size, never its
  // text, which may carry a credential (a team's chat room signature) and the
  // logs are uploaded.
  static std::string ReplySummary(std::string_view action, std::size_t bytes, const Accounts::ServiceResponse& read);
};

using SocialCommandResult = Accounts::ServiceCommandResult;

}  // namespace Vevidu::Services::Social
