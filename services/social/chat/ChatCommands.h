#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Json.h"
#include "services/social/chat/ChatEnums.h"
#include "services/social/chat/ChatRoomMembership.h"

namespace Vevidu::Services::Social {

// One command frame to the chat socket. The request id is made with the
// command and never changes, also while it waits in the send queue; the
// send time is set when the frame is written.
class BaseChatCommand {
 public:
  BaseChatCommand();
  virtual ~BaseChatCommand() = default;
  BaseChatCommand(const BaseChatCommand&) = default;
  BaseChatCommand& operator=(const BaseChatCommand&) = default;

  std::string RequestId;
  std::chrono::system_clock::time_point SentOn;

  virtual Common::JsonValue JsonBody() const = 0;
  virtual std::string Target() const = 0;
  virtual std::string CommandType() const = 0;
  virtual ChatScope Scope() const = 0;
  virtual int TimeoutSeconds() const { return 10; }
  // The frame: the envelope with the body as JSON text in "Payload".
  std::string Serialize() const;
};

// Asks to enter a room with the service's ticket for it.
class JoinChatRoomCommand : public BaseChatCommand {
 public:
  JoinChatRoomCommand() = default;
  explicit JoinChatRoomCommand(const ChatRoomMembership& membership);

  std::string RoomId;
  std::int32_t MaxHistory = 0;
  std::string Signature;
  ChatRoomType RoomType = ChatRoomType::Public;
  std::string Language;
  std::string RoomName;
  std::string GameMeta;
  std::int64_t CreatedOn = 0;
  std::string RoomSubject;
  bool Censored = false;

  Common::JsonValue JsonBody() const override;
  std::string Target() const override { return {}; }
  std::string CommandType() const override { return "JoinRoom"; }
  ChatScope Scope() const override { return ChatScope::Region; }
};

class LeaveChatRoomCommand : public BaseChatCommand {
 public:
  std::string RoomId;

  Common::JsonValue JsonBody() const override;
  std::string Target() const override { return {}; }
  std::string CommandType() const override { return "LeaveRoom"; }
  ChatScope Scope() const override { return ChatScope::Region; }
};

class PingChatCommand : public BaseChatCommand {
 public:
  Common::JsonValue JsonBody() const override;
  std::string Target() const override { return {}; }
  std::string CommandType() const override { return "Ping"; }
  ChatScope Scope() const override { return ChatScope::Self; }
};

// Asks for the presence of these players, now and as it changes.
class SubscribeForPresenceCommand : public BaseChatCommand {
 public:
  std::vector<std::int64_t> PersonsOfInterest;

  Common::JsonValue JsonBody() const override;
  std::string Target() const override { return {}; }
  std::string CommandType() const override { return "RegisterForPresence"; }
  ChatScope Scope() const override { return ChatScope::Self; }
};

// A player's message to a room; `UniqueId` becomes the message's id on every receiver.
class PostUserChatMessageCommand : public BaseChatCommand {
 public:
  std::string UniqueId;
  std::string Text;
  std::string Room;
  std::string Language;
  std::string Format;
  bool Persist = false;
  bool ShouldCensor = false;
  // Empty or a sub type's name.
  std::string MessageSubType;

  Common::JsonValue JsonBody() const override;
  std::string Target() const override { return Room; }
  std::string CommandType() const override { return "PostUserMessage"; }
  ChatScope Scope() const override { return ChatScope::Room; }
};

// A message that receivers show from its localization blob.
class PostUserLocalizedTypedChatMessageCommand : public PostUserChatMessageCommand {
 public:
  // The blob's JSON text.
  std::string LocBlob;

  Common::JsonValue JsonBody() const override;
  std::string CommandType() const override { return "PostUserLocalizedTypedMessage"; }
};

}  // namespace Vevidu::Services::Social
