#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/IUpdateable.h"
#include "engine/core/Signal.h"

namespace Vevidu::Services::Social {
class ChatManager;
class ChatRoom;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

// The team chat's small facade over the social chat client: which room is the
// team's, whether chat is on, and the client's room-loaded and room-left
// events relayed for the screens. Made by the social start-up step after the
// team manager; main thread only.
class GameChatManager : public Common::IUpdateable {
 public:
  using ChatRoom = Services::Social::ChatRoom;

  explicit GameChatManager(Services::Social::ChatManager* chat);
  ~GameChatManager() override;
  GameChatManager(const GameChatManager&) = delete;
  GameChatManager& operator=(const GameChatManager&) = delete;

  void Init();
  // The scheduler's tick has no work.
  void Update() override {}
  float UpdateFrequencySeconds() const override { return 15.0F; }

  Services::Social::ChatManager* Service() const { return chat_; }
  bool Enabled() const;
  // The first loaded room of the team type; null before the team room is loaded.
  std::shared_ptr<ChatRoom> TeamChat() const;
  // Dropped when the team room is not loaded.
  void PostGameplayUpdate(const std::string& message);

  Engine::Signal<const std::shared_ptr<ChatRoom>&> OnChatRoomLoaded;
  Engine::Signal<const std::shared_ptr<ChatRoom>&> OnChatRoomLeft;

 private:
  Services::Social::ChatManager* chat_;
  std::vector<Engine::Subscription> subscriptions_;
  bool registered_ = false;
};

}  // namespace Vevidu::Game
