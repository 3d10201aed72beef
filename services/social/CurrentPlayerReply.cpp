/*
 * Reads the player's own profile from a reply and lets the response count as successful only once
 * that profile is valid.
 */
#include "services/social/CurrentPlayerReply.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

void CurrentPlayerReply::Read(std::string_view text, CurrentPlayerResponse& response, Engine::Logger& log) {
  const auto reply = Accounts::ServiceCommand::ReadReply(text, response, log);
  // Here the response keeps the outcome ReadReply gave it, and MyProfile stays null.
  if (!reply || !response.Successful) return;
  // Success is withdrawn until the profile passes, so the early returns below need only set their
  // code.
  response.Successful = false;
  const auto player = reply->find("CurrentPlayer");
  if (player == reply->end()) {
    response.ErrorCode = SocialErrorCodes::FailedToRetrievePlayerProfile;
    return;
  }
  auto profile = PlayerProfile::Parse(*player);
  if (!profile) {
    log.Error("Failed to deserialize current player json correctly");
    response.ErrorCode = SocialErrorCodes::ResponseParseError;
    return;
  }
  if (!profile->IsValid()) {
    log.Error("Server returned an invalid profile");
    response.ErrorCode = SocialErrorCodes::ResponseParseError;
    return;
  }
  response.MyProfile = std::move(profile);
  response.Successful = true;
}

}  // namespace Vevidu::Services::Social
