#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "features/teams/BaseChatMessage.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// The cell of the player's own message: the text, the sender's name and
// picture, and the message's age, which it refreshes every second. Its
// height follows the row's text.
class ChatMessageMine : public BaseChatMessage {
  ENGINE_COMPONENT(ChatMessageMine)
  ENGINE_REFS(BaseChatMessage, TextLabelRT, TextLabel, ProfilePicture, SentOnLabel, ScreenNameLabel)
 public:
  float BaseHeight = 120;
  Engine::Ref<Engine::Node> TextLabelRT;
  Engine::Ref<Vevidu::Game::TextLabel> TextLabel;
  Engine::Ref<Engine::Node> ProfilePicture;
  Engine::Ref<Vevidu::Game::TextLabel> SentOnLabel;
  Engine::Ref<Vevidu::Game::TextLabel> ScreenNameLabel;
  std::shared_ptr<ChatItemData> currRecord;
  float lastTick = 0;
  std::int64_t currPid = 0;

  float GetCellHeight(const ChatItemData& data) const override;
  void OnNewDataReceived() override;
  virtual void UpdateTimeStamp();

 protected:
  void OnUpdate() override;
};

}  // namespace Vevidu::Game
