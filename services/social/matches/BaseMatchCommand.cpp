/*
 * Shared half of the match commands: it adds the query key, writes optional body values and turns
 * reply text into records. A reply passes through ReadObject and then, in FillMatchReply, the
 * manager check, the blocks and last the flags. Records are parsed against Manager, so the check
 * has to come before the first block. A match or participant that fails to parse leaves its field
 * empty without touching the flags.
 */
#include "services/social/matches/BaseMatchCommand.h"

#include <exception>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/accounts/ServiceErrorCodes.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Services::Social {

// A reference cannot tell that its object is gone, so a weak pointer to the manager's lifetime
// token is kept beside it.
BaseMatchCommand::BaseMatchCommand(MatchManager& manager) : Manager(manager), managerAlive_(manager.Lifetime()) {}

bool BaseMatchCommand::RefuseWithoutManager(BaseSocialCommandResponse& response, Engine::Logger& log) const {
  if (!managerAlive_.expired()) return false;
  log.Error("The match client went away before its reply came");
  response.Successful = false;
  response.ErrorCode = Services::Accounts::ServiceErrorCodes::ResponseParseError;
  return true;
}

void BaseMatchCommand::AppendQueryArgs(Common::HttpFields& query) const {
  query.emplace_back("MatchAction", MatchAction());
}

Common::JsonValue BaseMatchCommand::Text(const std::optional<std::string>& value) {
  return value ? Common::JsonValue(*value) : Common::JsonValue(nullptr);
}

void BaseMatchCommand::AppendExpiryMessages(Common::JsonValue& body,
                                            const std::optional<std::vector<ExpiryNotification>>& notifications) {
  if (!notifications) return;
  Common::JsonValue list = Common::JsonValue::array();
  for (const ExpiryNotification& notification : *notifications) list.push_back(notification.ToJSONObject());
  body["ExpiryMessages"] = std::move(list);
}

std::optional<Common::JsonValue> BaseMatchCommand::ReadObject(std::string_view text,
                                                              BaseSocialCommandResponse& response,
                                                              Engine::Logger& log) {
  Common::JsonValue reply;
  try {
    // Text such as "{" throws here, while "[1]" parses and is turned away below; both end as
    // ResponseParseError.
    reply = Common::Json::Deserialize(text);
  } catch (const std::exception& error) {
    log.Error(std::string("Caught parse exception ") + error.what());
    response.Successful = false;
    response.ErrorCode = SocialErrorCodes::ResponseParseError;
    return std::nullopt;
  }
  if (!reply.is_object()) {
    RefuseNotObject(response, log);
    return std::nullopt;
  }
  return reply;
}

void BaseMatchCommand::RefuseNotObject(BaseSocialCommandResponse& response, Engine::Logger& log) {
  log.Error("Failed to parse json correctly");
  response.Successful = false;
  response.ErrorCode = SocialErrorCodes::ResponseParseError;
}

// A reply without Successful counts as failed, and one without ErrorCode gets UnknownErrorCode
// even when it succeeded, so test Successful first.
void BaseMatchCommand::ReadFlags(const Common::JsonValue& reply, BaseSocialCommandResponse& response) {
  using Common::DictionaryExtensions;
  response.Successful = DictionaryExtensions::SafeGetBool(reply, "Successful", false);
  response.ErrorCode = DictionaryExtensions::SafeGetInt(reply, "ErrorCode", SocialErrorCodes::UnknownErrorCode);
}

void BaseMatchCommand::ReadCommonBlock(MatchReplyBlock block, const Common::JsonValue& reply,
                                       BaseMatchCommandResponse& response, Engine::Logger& log) const {
  switch (block) {
    case MatchReplyBlock::NewMatch: {
      const Common::JsonValue* raw = Common::DictionaryExtensions::SafeGetDict(reply, "NewMatch");
      if (raw == nullptr) return;
      auto match = std::make_shared<Match>();
      // A match that fails to parse is dropped, and NewMatch keeps the value it had.
      if (match->Parse(*raw, &Manager)) response.NewMatch = std::move(match);
      return;
    }
    case MatchReplyBlock::MyState: {
      ParsedParticipant mine = ReadParticipant(reply, "MyState");
      if (!mine.present) log.Error("Reply carried no participant state");
      if (mine.present && !mine.record) log.Error("Failed to parse the participant state of the reply");
      // Assigned in every case, so a missing or broken block leaves null here.
      response.MyParticipant = std::move(mine.record);
      return;
    }
    case MatchReplyBlock::MatchState: {
      // The load may throw on a malformed block; the transport reports that as 1003.
      if (const Common::JsonValue* state = Common::DictionaryExtensions::SafeGetDict(reply, "MatchState")) {
        LoadMatchState(*state);
      }
      return;
    }
    case MatchReplyBlock::Opponent:
    // FillMatchReply handles these two, because it knows the response type and whether that has a
    // field for them.
    case MatchReplyBlock::SentInvitations: return;
  }
}

// Does nothing, so a command that asks for MatchState has to override this or the block is
// dropped.
void BaseMatchCommand::LoadMatchState(const Common::JsonValue& /*block*/) const {}

// There are three outcomes: a missing key gives present false and no record, an object that fails
// gives present true and no record, and an object that parses sets both. Callers need the first
// two apart to log the right thing.
BaseMatchCommand::ParsedParticipant BaseMatchCommand::ReadParticipant(const Common::JsonValue& reply,
                                                                      std::string_view key) const {
  ParsedParticipant parsed;
  const Common::JsonValue* raw = Common::DictionaryExtensions::SafeGetDict(reply, key);
  if (raw == nullptr) return parsed;
  parsed.present = true;
  auto participant = std::make_shared<MatchParticipant>();
  if (participant->BaseParse(*raw, &Manager)) parsed.record = std::move(participant);
  return parsed;
}

// Bad entries are skipped one by one: a list of a number, an object that Parse refuses and a good
// object gives one invitation. A missing list gives an empty vector.
std::vector<SentInvitation> BaseMatchCommand::ReadSentInvitations(const Common::JsonValue& reply, Engine::Logger& log) {
  std::vector<SentInvitation> kept;
  if (const Common::JsonValue* list = Common::DictionaryExtensions::SafeGetList(reply, "SentInvitations")) {
    for (const Common::JsonValue& element : *list) {
      if (!element.is_object()) continue;
      if (auto invitation = SentInvitation::Parse(element)) kept.push_back(std::move(*invitation));
    }
  }
  log.Error("Parsed " + std::to_string(kept.size()) + " sent invitations");
  return kept;
}

}  // namespace Vevidu::Services::Social
