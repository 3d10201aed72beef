#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Signal.h"
#include "game/templates/content_localization.pb.h"
#include "services/social/chat/ChatEnums.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/chat/ChatSocketMessages.h"

namespace Vevidu::Services::Social {

class ChatManager;

// The argument of a room's presence event; `NewOnlinePlayers` is the room's own map.
struct TeamPresenceUpdate {
  std::string RoomId;
  std::int64_t Player = 0;
  bool Joined = false;
  const std::map<std::int64_t, OnlineUser>* NewOnlinePlayers = nullptr;
};

// A joined room: who is in it and its messages, each once. Every socket open
// joins again and replaces the manager's room with a new object; the old one
// is detached then: it stays valid for whoever still holds it, receives
// nothing more and sends nothing.
class ChatRoom {
 public:
  ChatRoom(std::string roomId, ChatManager* manager);
  ChatRoom(const ChatRoom&) = delete;
  ChatRoom& operator=(const ChatRoom&) = delete;

  // None for an unsuccessful result. The history first, then the orphaned
  // messages that the history does not hold, in arrival order.
  static std::shared_ptr<ChatRoom> ParseFromJoinResult(const ChatRoomJoinResultMessage& result,
                                                       ChatManager* containingManager,
                                                       const std::vector<ChatMessage>* orphanedMessages);

  const std::string& RoomId() const { return roomId_; }
  ChatRoomType RoomType() const { return roomType_; }
  const std::map<std::int64_t, OnlineUser>& PlayersCurrentlyHere() const { return playersCurrentlyHere_; }
  const std::vector<ChatMessage>& LoadedMessages() const { return loadedMessages_; }
  // Whether the manager still holds this object.
  bool IsAttached() const { return containingManager_ != nullptr; }

  bool IsPlayerOnline(std::int64_t playerId) const { return playersCurrentlyHere_.count(playerId) > 0; }

  void LeaveChatRoom();
  void SendUserMessage(const std::string& text);
  void SendUserMessageWithSubType(const std::string& text, ChatMessageSubType subType);
  void SendLocalizedTypedUserMessage(const game::LocalizationBlob* locBlob, ChatMessageSubType messageSubType);
  void SendTestMessage();

  // From the manager.
  void ReceiveMessage(const ChatMessage& message);
  void ReceiveTeamUpdateMessage(const ChatMessage& message) { ReceiveMessage(message); }
  void ReceivePresenceUpdate(const PresenceUpdateMessage& update);
  void Detach() { containingManager_ = nullptr; }

  Engine::Signal<const ChatMessage&> OnNewMessageReceived;
  Engine::Signal<const TeamPresenceUpdate&> OnPresenceChanged;

 private:
  // False when the id is already held.
  bool Index(const ChatMessage& message);

  std::string roomId_;
  ChatRoomType roomType_ = ChatRoomType::Public;
  std::map<std::int64_t, OnlineUser> playersCurrentlyHere_;
  std::vector<ChatMessage> loadedMessages_;
  std::unordered_map<std::string, std::size_t> uniqueMessages_;
  ChatManager* containingManager_ = nullptr;
};

}  // namespace Vevidu::Services::Social
