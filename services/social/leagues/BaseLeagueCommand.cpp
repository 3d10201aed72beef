/*
 * Reads the reply of any league command and passes the player it carries to the league manager.
 * `ParseResponse` wraps `ReadResponse`, which checks the reply step by step and gives a response
 * on every path. Although these methods are const, they change the manager through
 * `OwningManager`.
 */
#include "services/social/leagues/BaseLeagueCommand.h"

#include <exception>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/PlayerProfile.h"
#include "services/social/leagues/LeagueManager.h"

namespace Vevidu::Services::Social {
namespace {

std::shared_ptr<BaseLeagueCommandResponse> Unreadable(std::shared_ptr<BaseLeagueCommandResponse> response) {
  response->Successful = false;
  response->ErrorCode = SocialErrorCodes::ResponseParseError;
  return response;
}

}  // namespace

void BaseLeagueCommand::AppendQueryArgs(Common::HttpFields& query) const {
  query.emplace_back("LeagueAction", LeagueAction());
}

std::shared_ptr<Accounts::ServiceResponse> BaseLeagueCommand::ParseResponse(std::string_view text) const {
  std::shared_ptr<BaseLeagueCommandResponse> response = ReadResponse(text);
  // Unreadable replies are summarised too, in addition to the error logged where reading stopped.
  if (LogsReply()) Log().Info(ReplySummary(LeagueAction(), text.size(), *response));
  return response;
}

std::shared_ptr<BaseLeagueCommandResponse> BaseLeagueCommand::ReadResponse(std::string_view text) const {
  auto response = std::make_shared<BaseLeagueCommandResponse>();
  Common::JsonValue reply;
  try {
    reply = Common::Json::Deserialize(text);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught parse exception ") + error.what());
    return Unreadable(std::move(response));
  }
  if (!reply.is_object()) {
    Log().Error("Failed to parse json correctly");
    return Unreadable(std::move(response));
  }
  const auto player = reply.find("Player");
  if (player == reply.end()) {
    Log().Error("Reply had no player");
    return Unreadable(std::move(response));
  }
  if (!player->is_object()) {
    Log().Error("Failed to deserialize current player json correctly");
    return Unreadable(std::move(response));
  }
  response->MyUpdatedState = PlayerProfile::Parse(*player);
  if (response->MyUpdatedState == nullptr) {
    Log().Error(BadProfileMessage());
    return Unreadable(std::move(response));
  }
  // Nothing reaches the manager until the profile has parsed. `ReadOwnKeys` comes after this, so
  // an override already finds the new player in the manager.
  OwningManager.UpdateMyState(response->MyUpdatedState);
  ReadOwnKeys(reply);
  // A reply without "Successful" counts as refused, and one without "ErrorCode" gets
  // `UnknownErrorCode`.
  response->Successful = Common::DictionaryExtensions::SafeGetBool(reply, "Successful", false);
  response->ErrorCode =
      Common::DictionaryExtensions::SafeGetInt(reply, "ErrorCode", SocialErrorCodes::UnknownErrorCode);
  return response;
}

}  // namespace Vevidu::Services::Social
