#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/matches/ExpiryNotification.h"
#include "services/social/matches/MatchCommandResponses.h"

namespace Vevidu::Services::Social {

class MatchManager;

// What a match reply may carry besides its flags.
enum class MatchReplyBlock { NewMatch, MyState, Opponent, SentInvitations, MatchState };

// The base of the match family: the action "Match", the family query key
// "MatchAction", and the one way every match reply is read. Unlike the other
// social replies, the blocks are read before the flags and whatever
// "Successful" says, and a missing or broken block never fails the reply.
class BaseMatchCommand : public BaseSocialCommand {
 public:
  explicit BaseMatchCommand(MatchManager& manager);

  std::string ActionName() const final { return "Match"; }
  void AppendQueryArgs(Common::HttpFields& query) const final;
  virtual std::string MatchAction() const = 0;

  // The manager every parsed record belongs to.
  MatchManager& Manager;

 protected:
  template <std::derived_from<BaseMatchCommandResponse> Response>
  std::shared_ptr<Response> ReadMatchReply(std::string_view text, std::initializer_list<MatchReplyBlock> blocks,
                                           Engine::Logger& log) const;
  // The blocks, then the flags, of a parsed reply; one that is no object fails as unreadable.
  template <std::derived_from<BaseMatchCommandResponse> Response>
  void FillMatchReply(const Common::JsonValue& reply, Response& response, std::initializer_list<MatchReplyBlock> blocks,
                      Engine::Logger& log) const;

  // A string field never set goes out as null.
  static Common::JsonValue Text(const std::optional<std::string>& value);
  // Written only when the command holds a list, then always (also when empty).
  static void AppendExpiryMessages(Common::JsonValue& body,
                                   const std::optional<std::vector<ExpiryNotification>>& notifications);

  // The reply as an object; none after the log line and with 1003 in `response`.
  static std::optional<Common::JsonValue> ReadObject(std::string_view text, BaseSocialCommandResponse& response,
                                                     Engine::Logger& log);
  static void ReadFlags(const Common::JsonValue& reply, BaseSocialCommandResponse& response);
  static void RefuseNotObject(BaseSocialCommandResponse& response, Engine::Logger& log);
  // True when the manager is gone (a restart while the request was out): the reply then fails, unread.
  bool RefuseWithoutManager(BaseSocialCommandResponse& response, Engine::Logger& log) const;
  // The "MatchState" block; only the refresh reads it.
  virtual void LoadMatchState(const Common::JsonValue& block) const;

 private:
  struct ParsedParticipant {
    std::shared_ptr<MatchParticipant> record;
    // The key held an object, parsed or not.
    bool present = false;
  };

  void ReadCommonBlock(MatchReplyBlock block, const Common::JsonValue& reply, BaseMatchCommandResponse& response,
                       Engine::Logger& log) const;
  ParsedParticipant ReadParticipant(const Common::JsonValue& reply, std::string_view key) const;

  std::weak_ptr<const int> managerAlive_;
  static std::vector<SentInvitation> ReadSentInvitations(const Common::JsonValue& reply, Engine::Logger& log);
};

template <std::derived_from<BaseMatchCommandResponse> Response>
std::shared_ptr<Response> BaseMatchCommand::ReadMatchReply(std::string_view text,
                                                           std::initializer_list<MatchReplyBlock> blocks,
                                                           Engine::Logger& log) const {
  auto response = std::make_shared<Response>();
  if (const auto reply = ReadObject(text, *response, log)) FillMatchReply(*reply, *response, blocks, log);
  return response;
}

template <std::derived_from<BaseMatchCommandResponse> Response>
void BaseMatchCommand::FillMatchReply(const Common::JsonValue& reply, Response& response,
                                      std::initializer_list<MatchReplyBlock> blocks, Engine::Logger& log) const {
  if (RefuseWithoutManager(response, log)) return;
  if (!reply.is_object()) {
    RefuseNotObject(response, log);
    return;
  }
  for (const MatchReplyBlock block : blocks) {
    if (block == MatchReplyBlock::Opponent) {
      if constexpr (requires { response.Opponent; }) {
        ParsedParticipant opponent = ReadParticipant(reply, "Opponent");
        if (opponent.present && !opponent.record) log.Error("Failed to parse opponent correctly for new match");
        response.Opponent = std::move(opponent.record);
      }
    } else if (block == MatchReplyBlock::SentInvitations) {
      if constexpr (requires { response.SentInvites; }) response.SentInvites = ReadSentInvitations(reply, log);
    } else {
      ReadCommonBlock(block, reply, response, log);
    }
  }
  ReadFlags(reply, response);
}

}  // namespace Vevidu::Services::Social
