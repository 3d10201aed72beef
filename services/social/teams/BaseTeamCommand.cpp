/*
 * Adds a team command's family key to the query and turns the reply text into a response object.
 * ParseResponse first checks that the manager is still there, then ReadResponse parses the JSON
 * and passes it to the command's own ReadReply, which can use the protected helpers to read the
 * common keys, apply a new team or join a chat room. Text that cannot be read still gives a
 * response, marked as failed.
 */
#include "services/social/teams/BaseTeamCommand.h"

#include <exception>
#include <stdexcept>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/chat/ChatRoomMembership.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamManager.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

std::shared_ptr<BaseSocialCommandResponse> Unreadable(std::shared_ptr<BaseSocialCommandResponse> response) {
  response->Successful = false;
  response->ErrorCode = SocialErrorCodes::ResponseParseError;
  return response;
}

}  // namespace

void BaseTeamCommand::AppendQueryArgs(Common::HttpFields& query) const {
  query.emplace_back("TeamAction", TeamAction());
}

BaseTeamCommand::BaseTeamCommand(TeamManager* owningManager) : OwningManager(owningManager) {
  if (owningManager != nullptr) {
    // An empty weak_ptr also counts as expired, so the flag tells a manager that has ended from
    // one that was never watched, such as one assigned to OwningManager later.
    ownerAlive_ = owningManager->Lifetime();
    watchesOwner_ = true;
  }
}

std::shared_ptr<Accounts::ServiceResponse> BaseTeamCommand::ParseResponse(std::string_view text) const {
  // The helpers call through OwningManager, so this test has to come before any reading.
  if (OwningManager != nullptr && watchesOwner_ && ownerAlive_.expired())
    throw std::runtime_error("The team manager went away before its reply came");
  std::shared_ptr<BaseSocialCommandResponse> response = ReadResponse(text);
  Log().Debug(ReplySummary(TeamAction(), text.size(), *response));
  return response;
}

std::shared_ptr<BaseSocialCommandResponse> BaseTeamCommand::ReadResponse(std::string_view text) const {
  std::shared_ptr<BaseSocialCommandResponse> response = NewResponse();
  Common::JsonValue reply;
  try {
    reply = Common::Json::Deserialize(text);
  } catch (const std::exception&) {
    // A null value fails the object check below, so broken text and a JSON array end in the same
    // branch.
    reply = nullptr;
  }
  try {
    if (!reply.is_object()) {
      Log().Error("Failed to parse json correctly");
      return Unreadable(std::move(response));
    }
    if (!ReadReply(reply, *response)) return Unreadable(std::move(response));
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught parse exception ") + error.what());
    // ReadReply may have filled part of the response before it threw, so a fresh one is returned.
    return Unreadable(NewResponse());
  }
  return response;
}

Engine::Logger& BaseTeamCommand::Log() const {
  return Engine::Logger::Get(std::string("Vevidu.Services.Social.") + ClassName());
}

void BaseTeamCommand::ReadSuccessful(const Common::JsonValue& reply, BaseSocialCommandResponse& response) {
  response.Successful = DictionaryExtensions::SafeGetBool(reply, "Successful");
}

void BaseTeamCommand::ReadErrorCode(const Common::JsonValue& reply, BaseSocialCommandResponse& response) {
  response.ErrorCode = DictionaryExtensions::SafeGetInt(reply, "ErrorCode", SocialErrorCodes::UnknownErrorCode);
}

bool BaseTeamCommand::ApplyNewTeam(const Common::JsonValue& reply) const {
  const Common::JsonValue* raw = DictionaryExtensions::SafeGetDict(reply, "NewTeam");
  if (raw == nullptr) return true;
  auto team = std::make_shared<Team>();
  if (!team->BaseParse(*raw)) {
    Log().Error("Failed to parse json correctly - new team couldn't be parsed properly");
    return false;
  }
  // Without a manager the team is still parsed, so a refused one gives false either way.
  if (OwningManager != nullptr) OwningManager->UpdateMyTeam(std::move(team), TeamAction());
  return true;
}

void BaseTeamCommand::JoinChatRoom(const Common::JsonValue& reply) const {
  const Common::JsonValue* raw = DictionaryExtensions::SafeGetDict(reply, "ChatRoom");
  if (raw == nullptr) return;
  ChatRoomMembership membership;
  if (membership.Parse(*raw) && OwningManager != nullptr) OwningManager->JoinTeamChat(membership);
}

}  // namespace Vevidu::Services::Social
