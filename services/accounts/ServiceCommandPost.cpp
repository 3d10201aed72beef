#include "services/accounts/ServiceCommandPost.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "services/accounts/ServiceCommand.h"

namespace Vevidu::Services::Accounts {

Engine::Task<ServiceCommandResult> ServiceCommandPost::Post(const Common::HttpRequestManager& requests,
                                                            const ServiceCommand& command, Request request,
                                                            Engine::Logger& log) {
  const NothingParsedLog nothingParsed = request.Log;
  const Common::HttpResponse response = co_await Send(requests, command, std::move(request));
  co_return Read(command, response, nothingParsed, log);
}

Engine::Task<Common::HttpResponse> ServiceCommandPost::Send(const Common::HttpRequestManager& requests,
                                                            const ServiceCommand& command, Request request) {
  Common::HttpFields query = {{std::string(ActionQueryStringArg), command.ActionName()}};
  for (auto& pair : request.ExtraQuery) query.push_back(std::move(pair));
  std::string body = request.Body ? std::move(*request.Body) : command.PostBody();
  return requests.Post(std::move(request.Url), std::move(body), std::move(query), true, std::move(request.Headers),
                       true, false);
}

ServiceCommandResult ServiceCommandPost::Read(const ServiceCommand& command, const Common::HttpResponse& response,
                                              NothingParsedLog nothingParsed, Engine::Logger& log) {
  ServiceCommandResult result;
  if (!response.Success) {
    result.ErrorCode = ServiceErrorCodes::RequestTimedOutErrorCode;
    return result;
  }
  const std::string text = response.RawText.value_or("");
  try {
    result.Response = command.ParseResponse(text);
  } catch (const std::exception& error) {
    log.Error(std::string("Failed to parse response ") + error.what() + " raw text " + Masked(text));
    result.ErrorCode = ServiceErrorCodes::ResponseParseError;
    return result;
  }
  if (!result.Response) {
    log.Error(nothingParsed == NothingParsedLog::WithAction
                  ? "Failed to parse response for action " + command.ActionName() + " response " + Masked(text)
                  : "Failed to parse response " + Masked(text));
    result.ErrorCode = ServiceErrorCodes::ResponseParseError;
    return result;
  }
  result.Successful = result.Response->Successful;
  result.ErrorCode = result.Response->ErrorCode;
  return result;
}

std::string ServiceCommandPost::Masked(std::string_view body) {
  // A body that is no text (a compressed reply) is logged by its size: there is nothing in it to mask.
  const std::string readable = Common::HttpResponse::Readable(body);
  const std::string_view reply = readable;
  std::string out;
  out.reserve(reply.size());
  std::size_t i = 0;
  // The end of the string that opens at `from`, past its closing quote (or the text's end).
  auto stringEnd = [&](std::size_t from) {
    std::size_t at = from + 1;
    while (at < reply.size() && reply[at] != '"') at += reply[at] == '\\' ? 2 : 1;
    return std::min(at + 1, reply.size());
  };
  auto skipSpace = [&](std::size_t at) {
    while (at < reply.size() && std::isspace(static_cast<unsigned char>(reply[at])) != 0) ++at;
    return at;
  };
  while (i < reply.size()) {
    if (reply[i] != '"') {
      out += reply[i++];
      continue;
    }
    const std::size_t end = stringEnd(i);
    const std::string_view name = reply.substr(i, end - i);
    out += name;
    i = end;
    const std::size_t colon = skipSpace(i);
    if (colon >= reply.size() || reply[colon] != ':' || !IsSecretName(name)) continue;
    const std::size_t value = skipSpace(colon + 1);
    if (value >= reply.size() || reply[value] != '"') continue;
    out += reply.substr(i, value - i);
    out += "\"<masked>\"";
    i = stringEnd(value);
  }
  return out;
}

bool ServiceCommandPost::IsSecretName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string_view secret : {"token", "hash", "password", "credentialvalue", "fullurl", "signature"}) {
    if (lower.find(secret) != std::string::npos) return true;
  }
  return false;
}

}  // namespace Vevidu::Services::Accounts
