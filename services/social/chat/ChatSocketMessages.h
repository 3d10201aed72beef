#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "services/social/chat/ChatEnums.h"
#include "services/social/chat/ChatMessage.h"

namespace Vevidu::Services::Social {

// A message from the chat socket, read from its payload text. A bare one
// with `TimedOut` set answers a request that got no reply.
class BaseChatSocketMessage {
 public:
  virtual ~BaseChatSocketMessage() = default;
  // False, after its log line, when the payload is not the message's.
  virtual bool Parse(std::string_view /*payload*/) { return false; }

  bool TimedOut = false;
};

// A player in a room, with the presence data the service keeps for him.
struct OnlineUser {
  std::int64_t PlayerId = 0;
  std::string GameMeta;

  bool Parse(const Common::JsonValue& raw);
};

class ChatRoomJoinResultMessage : public BaseChatSocketMessage {
 public:
  static constexpr std::string_view MessageType = "RoomJoinResult";
  bool Parse(std::string_view payload) override;

  bool Successful = false;
  std::int32_t ErrorCode = 0;
  std::string RoomId;
  std::vector<OnlineUser> OtherPlayers;
  ChatRoomType RoomType = ChatRoomType::Public;
  std::vector<ChatMessage> History;
};

class LeaveRoomResultMessage : public BaseChatSocketMessage {
 public:
  static constexpr std::string_view MessageType = "LeaveRoomResult";
  bool Parse(std::string_view payload) override;

  std::string RoomId;
};

class KickedFromRoomMessage : public BaseChatSocketMessage {
 public:
  static constexpr std::string_view MessageType = "KickedFromRoom";
  bool Parse(std::string_view payload) override;

  std::string RoomId;
};

class NewMessage : public BaseChatSocketMessage {
 public:
  static constexpr std::string_view MessageType = "NewMessage";
  bool Parse(std::string_view payload) override;

  ChatMessage Message;
  std::string RoomId;
};

class PresenceUpdateMessage : public BaseChatSocketMessage {
 public:
  static constexpr std::string_view MessageType = "PresenceUpdate";
  bool Parse(std::string_view payload) override;

  std::int64_t PlayerId = 0;
  bool Joined = false;
  // Empty for a subscribed player's presence, else the room whose occupancy changed.
  std::string RoomId;
  std::string PresenceMeta;
};

class PresenceResponseChatMessage : public BaseChatSocketMessage {
 public:
  static constexpr std::string_view MessageType = "PresenceResponse";
  bool Parse(std::string_view payload) override;

  // Online players true, then offline ones false: an id in both lists ends offline.
  std::map<std::int64_t, bool> PresenceMap;
};

class PongChatMessage : public BaseChatSocketMessage {
 public:
  static constexpr std::string_view MessageType = "Pong";
  bool Parse(std::string_view payload) override;

  std::string Payload;
  // The number of users connected to the chat service.
  std::int32_t CCU = 0;
};

}  // namespace Vevidu::Services::Social
