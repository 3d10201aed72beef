/*
 * Builds a room from a successful join result, then keeps its messages and player list current
 * from what the manager passes in. Messages are stored in arrival order beside an index by unique
 * id, which is what filters out repeats. Sends and leaving go the other way: they add the room id
 * and call the manager, and do nothing once the room is detached.
 */
#include "services/social/chat/ChatRoom.h"

#include <utility>

#include "common/Guid.h"
#include "services/social/chat/ChatManager.h"

namespace Vevidu::Services::Social {

ChatRoom::ChatRoom(std::string roomId, ChatManager* manager)
    : roomId_(std::move(roomId)), containingManager_(manager) {}

std::shared_ptr<ChatRoom> ChatRoom::ParseFromJoinResult(const ChatRoomJoinResultMessage& result,
                                                        ChatManager* containingManager,
                                                        const std::vector<ChatMessage>* orphanedMessages) {
  if (!result.Successful) return nullptr;
  auto room = std::make_shared<ChatRoom>(result.RoomId, containingManager);
  // Players are keyed by id, so for a repeated id the last entry wins.
  for (const OnlineUser& user : result.OtherPlayers) room->playersCurrentlyHere_[user.PlayerId] = user;
  for (const ChatMessage& message : result.History) {
    // A repeated id keeps both copies; the later one holds the index.
    room->uniqueMessages_[message.UniqueId] = room->loadedMessages_.size();
    room->loadedMessages_.push_back(message);
  }
  if (orphanedMessages) {
    // Goes through `Index`, which skips messages the history already delivered. No event is raised
    // for them, as nobody can have subscribed yet.
    for (const ChatMessage& message : *orphanedMessages) room->Index(message);
  }
  room->roomType_ = result.RoomType;
  return room;
}

bool ChatRoom::Index(const ChatMessage& message) {
  // `emplace` inserts only when the id is new. The size before the push is the position the
  // message is about to get, so this has to come before `push_back`.
  if (!uniqueMessages_.emplace(message.UniqueId, loadedMessages_.size()).second) return false;
  loadedMessages_.push_back(message);
  return true;
}

void ChatRoom::ReceiveMessage(const ChatMessage& message) {
  // Subscribers get a reference into `loadedMessages_`, which the next stored message may move;
  // keep a copy, not the reference.
  if (Index(message)) OnNewMessageReceived.Raise(loadedMessages_.back());
}

void ChatRoom::ReceivePresenceUpdate(const PresenceUpdateMessage& update) {
  const auto present = playersCurrentlyHere_.find(update.PlayerId);
  if (update.Joined) {
    if (present != playersCurrentlyHere_.end()) {
      // A repeated join only refreshes the metadata and raises no event, since nobody's presence
      // changed.
      present->second.GameMeta = update.PresenceMeta;
      return;
    }
    playersCurrentlyHere_[update.PlayerId] = OnlineUser{update.PlayerId, update.PresenceMeta};
  } else {
    if (present == playersCurrentlyHere_.end()) return;
    playersCurrentlyHere_.erase(present);
  }
  // Raised after the map has changed, so subscribers already see the new player list.
  if (OnPresenceChanged.SubscriberCount() > 0) {
    OnPresenceChanged.Raise(TeamPresenceUpdate{roomId_, update.PlayerId, update.Joined, &playersCurrentlyHere_});
  }
}

void ChatRoom::LeaveChatRoom() {
  if (containingManager_) containingManager_->LeaveChatRoom(roomId_);
}

void ChatRoom::SendUserMessage(const std::string& text) {
  if (containingManager_) containingManager_->SendUserMessage(text, roomId_, "", true, true, "");
}

void ChatRoom::SendUserMessageWithSubType(const std::string& text, ChatMessageSubType subType) {
  if (containingManager_) {
    containingManager_->SendUserMessage(text, roomId_, "", true, true, std::string(NameOf(subType)));
  }
}

void ChatRoom::SendLocalizedTypedUserMessage(const game::LocalizationBlob* locBlob, ChatMessageSubType messageSubType) {
  if (containingManager_) {
    containingManager_->SendLocalizedTypedUserMessage(locBlob, roomId_, std::string(NameOf(messageSubType)), "", "",
                                                      true, true);
  }
}

void ChatRoom::SendTestMessage() {
  if (containingManager_) {
    containingManager_->SendUserMessage("Test message - " + Common::Guid::NewGuid(), roomId_, "", true, true, "");
  }
}

}  // namespace Vevidu::Services::Social
