/*
 * Asks for the match state and passes the block that comes back to the manager. The constructor
 * takes a post order from the manager, and LoadMatchState hands it back with the data.
 */
#include "services/social/matches/RefreshMatchesCommand.h"

#include <exception>

#include "engine/core/Logger.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.RefreshMatchesCommand"); }

}  // namespace

std::string RefreshMatchesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();

  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> RefreshMatchesCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<FindMatchResponse>(text, {MatchReplyBlock::MatchState}, Log());
}

// Parses the text here instead of calling ReadMatchReply, because the log needs the HTTP
// response's details when parsing throws. The block asked for must stay the same as in
// ParseResponse.
std::shared_ptr<Accounts::ServiceResponse> RefreshMatchesCommand::ParseHttpResponse(
    std::string_view text, const Common::HttpResponse& response) const {
  auto reply = std::make_shared<FindMatchResponse>();
  Common::JsonValue parsed;
  try {
    parsed = Common::Json::Deserialize(text);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught parse exception ") + error.what());
    Log().Error("xJSON parse exception response details " + response.ErrorDetails());
    reply->Successful = false;
    reply->ErrorCode = SocialErrorCodes::ResponseParseError;
    // Returns before FillMatchReply, so nothing of an unreadable reply is read.
    return reply;
  }
  FillMatchReply(parsed, *reply, {MatchReplyBlock::MatchState}, Log());
  return reply;
}

// The order is drawn at construction, not at posting: of two commands, the one made first has the
// earlier draw.
RefreshMatchesCommand::RefreshMatchesCommand(MatchManager& manager, bool cleanMissing)
    : BaseMatchCommand(manager), CleanMissing(cleanMissing), Order(manager.NextPostOrder()) {}

void RefreshMatchesCommand::LoadMatchState(const Common::JsonValue& block) const {
  Manager.LoadRawMatchData(block, CleanMissing, Order);
}

}  // namespace Vevidu::Services::Social
