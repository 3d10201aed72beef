#include "services/accounts/ServiceCommandPost.h"

#include <exception>
#include <regex>
#include <utility>

#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "services/accounts/ServiceCommand.h"

namespace Vevidu::Services::Accounts {

Engine::Task<ServiceCommandResult> ServiceCommandPost::Post(const Common::HttpRequestManager& requests,
                                                            const ServiceCommand& command, Request request,
                                                            Engine::Logger& log) {
  const std::string action = command.ActionName();
  Common::HttpFields query = {{std::string(ActionQueryStringArg), action}};
  for (auto& pair : request.ExtraQuery) query.push_back(std::move(pair));
  std::string body = command.PostBody();
  const Common::HttpResponse response = co_await requests.Post(
      std::move(request.Url), std::move(body), std::move(query), true, std::move(request.Headers), true, false);
  ServiceCommandResult result;
  if (!response.Success) {
    result.ErrorCode = ServiceErrorCodes::RequestTimedOutErrorCode;
    co_return result;
  }
  const std::string text = response.RawText.value_or("");
  try {
    result.Response = command.ParseResponse(text);
  } catch (const std::exception& error) {
    log.Error(std::string("Failed to parse response ") + error.what() + " raw text " + Masked(text));
    result.ErrorCode = ServiceErrorCodes::ResponseParseError;
    co_return result;
  }
  if (!result.Response) {
    log.Error(request.Log == NothingParsedLog::WithAction
                  ? "Failed to parse response for action " + action + " response " + Masked(text)
                  : "Failed to parse response " + Masked(text));
    result.ErrorCode = ServiceErrorCodes::ResponseParseError;
    co_return result;
  }
  result.Successful = result.Response->Successful;
  result.ErrorCode = result.Response->ErrorCode;
  co_return result;
}

std::string ServiceCommandPost::Masked(std::string_view reply) {
  // A member whose name holds "token", "hash", "password" or "credentialValue", in any case.
  static const std::regex secret(
      R"re(("[A-Za-z_]*(?:[Tt]oken|TOKEN|[Hh]ash|HASH|[Pp]assword|PASSWORD|credentialValue|CredentialValue)[A-Za-z_]*"\s*:\s*)"(?:[^"\\]|\\.)*")re");
  return std::regex_replace(std::string(reply), secret, "$1\"<masked>\"");
}

}  // namespace Vevidu::Services::Accounts
