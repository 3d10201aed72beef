/*
 * Gives event commands one way to read a reply: decode the text, let the command read its own
 * keys, then read the shared flags. A reply that cannot be read still yields the command's
 * response object, marked unsuccessful with ResponseParseError, instead of null.
 */
#include "services/social/events/BaseEventCommand.h"

#include <exception>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

// Keys already read stay in the response; only the two flags are overwritten.
std::shared_ptr<BaseEventCommandResponse> Unreadable(std::shared_ptr<BaseEventCommandResponse> response) {
  response->Successful = false;
  response->ErrorCode = SocialErrorCodes::ResponseParseError;
  return response;
}

}  // namespace

void BaseEventCommand::AppendQueryArgs(Common::HttpFields& query) const {
  query.emplace_back("EventAction", EventAction());
}

std::shared_ptr<Accounts::ServiceResponse> BaseEventCommand::ParseResponse(std::string_view text) const {
  Common::JsonValue reply;
  try {
    reply = Common::Json::Deserialize(text);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught parse exception ") + error.what());
    return Unreadable(NewResponse());
  }
  std::shared_ptr<BaseEventCommandResponse> response = NewResponse();
  if (!reply.is_object()) {
    Log().Error(NotObjectMessage(text));
    return Unreadable(std::move(response));
  }
  if (!ReadOwnKeys(reply, *response)) return Unreadable(std::move(response));
  response->Successful = Common::DictionaryExtensions::SafeGetBool(reply, "Successful", false);
  // A reply without the code gets UnknownErrorCode even when "Successful" is true.
  response->ErrorCode =
      Common::DictionaryExtensions::SafeGetInt(reply, "ErrorCode", SocialErrorCodes::UnknownErrorCode);
  return response;
}

}  // namespace Vevidu::Services::Social
