/*
 * Puts the social chat client behind null checks and relays its room events. Init registers with
 * the update scheduler, then hooks the client's two signals with handlers that capture this
 * object, so their subscriptions are kept in a member. Without a client, chat counts as off and no
 * team room is found.
 */
#include "features/teams/GameChatManager.h"

#include "common/UpdateManager.h"
#include "services/social/chat/ChatEnums.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/chat/ChatRoom.h"

namespace Vevidu::Game {

GameChatManager::GameChatManager(Services::Social::ChatManager* chat) : chat_(chat) {}

GameChatManager::~GameChatManager() {
  // Only a manager that ran Init has a registration to take back.
  if (registered_) Common::UpdateManager::Instance().Deregister(this);
}

void GameChatManager::Init() {
  Common::UpdateManager::Instance().Register(this);
  registered_ = true;
  if (chat_ == nullptr) return;
  subscriptions_.push_back(chat_->OnChatRoomLoaded.Subscribe(
      [this](const std::shared_ptr<ChatRoom>& room) { OnChatRoomLoaded.Raise(room); }));
  subscriptions_.push_back(
      chat_->OnChatRoomLeft.Subscribe([this](const std::shared_ptr<ChatRoom>& room) { OnChatRoomLeft.Raise(room); }));
}

bool GameChatManager::Enabled() const { return chat_ != nullptr && chat_->IsEnabled(); }

std::shared_ptr<GameChatManager::ChatRoom> GameChatManager::TeamChat() const {
  return chat_ != nullptr ? chat_->GetFirstRoomByType(Services::Social::ChatRoomType::Team) : nullptr;
}

void GameChatManager::PostGameplayUpdate(const std::string& message) {
  const std::shared_ptr<ChatRoom> room = TeamChat();
  if (room == nullptr) return;
  (void)chat_->SendUserMessage(message, room->RoomId(), "GameplayUpdate", false, false, "");
}

}  // namespace Vevidu::Game
