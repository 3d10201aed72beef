#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/IndexedOrderedMap.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/templates/content_localization.pb.h"
#include "services/social/chat/ChatClient.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/chat/ChatRoom.h"
#include "services/social/chat/ChatRoomMembership.h"
#include "services/social/chat/IChatClientOwner.h"
#include "services/social/chat/IChatSocket.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class SocialManager;
struct InitSocialResult;

// The chat service as the game sees it ("Chat" of the initial reply): the
// rooms the player should be in and those joined, joined again on every
// socket open; kicks; presence; user and localized messages; messages for
// rooms not joined yet, replayed when they load; and the data updates that
// go to the match manager. Disabled, it sends nothing and answers offline.
class ChatManager : public IChatClientOwner {
 public:
  // Messages kept for rooms that never load: per room, and rooms at once.
  static constexpr std::size_t MaxOrphansPerRoom = 100;
  static constexpr std::size_t MaxOrphanRooms = 32;

  ChatManager();
  // Tests give the sockets.
  explicit ChatManager(ChatSocketFactory makeSocket);
  ~ChatManager() override;
  ChatManager(const ChatManager&) = delete;
  ChatManager& operator=(const ChatManager&) = delete;

  // False at once without a usable "Chat" block; otherwise completes (true)
  // only when the first connection ends.
  Engine::Task<bool> Init(SocialManager& socialManager, std::string gameSessionToken, const InitSocialResult& result,
                          const Common::ITimeProvider* timeProvider);
  void InitDisabled();

  bool IsEnabled() const { return enabled_; }
  bool IsInitialized() const { return isInitialized_; }
  bool IsConnected() const { return isConnected_; }
  std::string SocketStatus() const { return client_ ? client_->SocketStatus() : "Disconnected"; }
  std::int32_t LastCCUCount() const { return lastCCUCount_; }
  std::optional<std::chrono::system_clock::duration> LastLatencyReading() const { return lastLatencyReading_; }
  ChatClient* Client() const { return client_.get(); }

  void JoinRoomIfRequired(const ChatRoomMembership& membership);
  Engine::Task<void> BeginJoinRoomIfRequired(ChatRoomMembership membership);
  // Null when no join result came (time-out or another answer).
  Engine::Task<std::shared_ptr<ChatRoomJoinResultMessage>> JoinRoom(ChatRoomMembership membership);
  void LeaveChatRoom(const std::string& roomId);

  // The presence response's map, or none without one. Players whose
  // subscription went unanswered are asked for again until an answer comes:
  // at once while connected, else on the next open.
  Engine::Task<std::optional<std::map<std::int64_t, bool>>> DoPresenceSubscribe(std::int64_t playerId);
  Engine::Task<std::optional<std::map<std::int64_t, bool>>> DoPresenceSubscribe(
      std::vector<std::int64_t> playersToSubscribeTo);
  bool IsPlayerOnline(std::int64_t playerId) const;

  std::shared_ptr<ChatRoom> GetFirstRoomByType(ChatRoomType type) const;
  std::shared_ptr<ChatRoom> LoadedRoom(const std::string& roomId) const;
  bool IsDesired(const std::string& roomId) const { return desiredChatRooms_.count(roomId) > 0; }
  // The messages held for a room that is not loaded.
  std::size_t OrphanedMessageCount(const std::string& roomId) const;

  // The new message's unique id; the room gets it when the service delivers it.
  std::string SendUserMessage(const std::string& message, const std::string& roomId, const std::string& format,
                              bool persist, bool shouldCensor, const std::string& messageSubType);
  // Empty, and nothing sent, without a blob.
  std::string SendLocalizedTypedUserMessage(const game::LocalizationBlob* locBlob, const std::string& roomId,
                                            const std::string& messageSubType, const std::string& message,
                                            const std::string& format, bool persist, bool shouldCensor);
  void SendTestMessage();

  // From the client.
  void OnConnected() override;
  void OnDisconnected() override;
  void OnMessageReceived(const std::shared_ptr<BaseChatSocketMessage>& message) override;
  void ProcessPongReply(const PongChatMessage& pong, std::chrono::system_clock::duration duration) override;

  Engine::Signal<const std::shared_ptr<ChatRoom>&> OnChatRoomLoaded;
  Engine::Signal<const std::shared_ptr<ChatRoom>&> OnChatRoomLeft;
  Engine::Signal<std::int64_t, bool> OnPresenceChanged;
  Engine::Signal<> OnPresenceSubscriptionChanged;

 private:
  Engine::Task<void> JoinAllRooms();
  Engine::Task<void> BeginJoinRoom(ChatRoomMembership membership);
  void ProcessJoinResult(const std::shared_ptr<ChatRoomJoinResultMessage>& result);
  void StoreLoadedRoom(const std::shared_ptr<ChatRoom>& room);
  void ForgetRoom(const std::string& roomId);
  void ReceiveNewMessage(const ChatMessage& message);
  void ReceiveUserMessage(const ChatMessage& message);
  void ReceiveDataUpdate(const ChatMessage& message);
  void ReceivePresenceUpdate(const PresenceUpdateMessage& update);
  // One subscription request; its answer goes into the presence map, its silence into the unanswered players.
  Engine::Task<std::optional<std::map<std::int64_t, bool>>> SubscribeOnce(std::vector<std::int64_t> players);
  Engine::Task<void> ResendUnansweredPresence();
  void KeepOrphan(const ChatMessage& message);
  void CountSent(const std::string& roomId, bool canned, const std::string& message,
                 const std::string& messageSubType) const;
  std::int64_t CurrentPlayerId() const;

  ChatSocketFactory makeSocket_;
  SocialManager* socialManager_ = nullptr;
  std::string sessionToken_;
  const Common::ITimeProvider* timeProvider_ = nullptr;
  std::string baseServiceUrl_;
  std::unique_ptr<ChatClient> client_;
  bool enabled_ = false;
  bool isInitialized_ = false;
  bool isConnected_ = false;
  Common::IndexedOrderedMap<std::string, ChatRoomMembership> desiredChatRooms_;
  Common::IndexedOrderedMap<std::string, std::shared_ptr<ChatRoom>> loadedChatRooms_;
  Common::IndexedOrderedMap<std::string, std::vector<ChatMessage>> orphanedMessages_;
  std::map<std::int64_t, bool> presencePlayers_;
  std::set<std::int64_t> unansweredPresence_;
  bool resendingPresence_ = false;
  std::int32_t lastCCUCount_ = 0;
  std::optional<std::chrono::system_clock::duration> lastLatencyReading_;
  // Expires with the manager, so flows resumed later touch nothing.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
