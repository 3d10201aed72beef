/*
 * Builds the bodies for posting, clicking and claiming a team help request, and reads the replies
 * into the matching response objects. Each ReadReply takes the success flag and the error code
 * first and stops there when the action was refused. False is returned only for a successful
 * create or click reply whose request cannot be read. Create and click share ReadNewRequest, while
 * claim takes just a payload and a signature.
 */
#include "services/social/teams/TeamRequestCommands.h"

#include <memory>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

// The request of a successful reply; null (logged) when it is missing or refused.
std::shared_ptr<TeamMemberRequest> ReadNewRequest(const Common::JsonValue& reply, Engine::Logger& log) {
  const Common::JsonValue* raw = DictionaryExtensions::SafeGetDict(reply, "NewRequest");
  if (raw == nullptr) {
    log.Error("Failed to parse response correctly, reply did not have a new request attached to it");
    return nullptr;
  }
  auto request = std::make_shared<TeamMemberRequest>();
  // A request that fails to parse is dropped whole, so callers handle it like a missing one.
  if (!request->BaseParse(*raw)) {
    log.Error("Failed to parse json correctly - new team couldn't be parsed properly");
    return nullptr;
  }
  return request;
}

}  // namespace

std::string CreateRequestCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["RequestType"] = RequestType;
  body["GameSpecificData"] = GameSpecificData;
  return Write(body);
}

bool CreateRequestCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  ReadSuccessful(reply, response);
  ReadErrorCode(reply, response);
  // A refusal is still a readable reply, so this returns true and leaves NewRequest untouched.
  if (!response.Successful) return true;
  auto request = ReadNewRequest(reply, Log());
  if (request == nullptr) return false;
  // The cast relies on NewResponse creating a CreateRequestResponse; the two must change together.
  static_cast<CreateRequestResponse&>(response).NewRequest = std::move(request);
  return true;
}

std::string ClickRequestCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["RequestType"] = RequestType;
  body["GameSpecificData"] = GameSpecificData;
  body["RequestId"] = RequestId;
  body["OwningPlayerId"] = OwningPlayerId;
  return Write(body);
}

bool ClickRequestCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  ReadSuccessful(reply, response);
  ReadErrorCode(reply, response);
  if (!response.Successful) return true;
  auto request = ReadNewRequest(reply, Log());
  if (request == nullptr) return false;
  // Reached only with a parsed request, so the payload and signature are not filled in without
  // one.
  auto& click = static_cast<ClickRequestResponse&>(response);
  click.NewRequest = std::move(request);
  // The key is "ClickPayload", unlike the field. Neither string is checked, so they cannot fail
  // the reply.
  click.ClickerPayload = DictionaryExtensions::SafeGetString(reply, "ClickPayload");
  click.Signature = DictionaryExtensions::SafeGetString(reply, "Signature");
  return true;
}

std::string ClaimRequestRewardCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["ClickingPlayer"] = ClickingPlayerId;
  body["GameSpecificData"] = GameSpecificData;
  body["RequestId"] = RequestId;
  return Write(body);
}

bool ClaimRequestRewardCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  ReadSuccessful(reply, response);
  ReadErrorCode(reply, response);
  if (!response.Successful) return true;
  // No request is expected here, so this reply has no path that returns false.
  auto& claim = static_cast<ClaimRequestResponse&>(response);
  claim.ReceiverPayload = DictionaryExtensions::SafeGetString(reply, "Payload");
  claim.Signature = DictionaryExtensions::SafeGetString(reply, "Signature");
  return true;
}

}  // namespace Vevidu::Services::Social
