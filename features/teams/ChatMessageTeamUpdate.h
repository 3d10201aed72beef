#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "features/teams/BaseChatMessage.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// A team notice without a sender: its text and age; the height follows the text.
class ChatMessageTeamUpdate : public BaseChatMessage {
  ENGINE_COMPONENT(ChatMessageTeamUpdate)
  ENGINE_REFS(BaseChatMessage, TextLabelRT, TextLabel, SentOnLabel)
 public:
  float BaseHeight = 60;
  Engine::Ref<Engine::Node> TextLabelRT;
  Engine::Ref<Vevidu::Game::TextLabel> TextLabel;
  Engine::Ref<Vevidu::Game::TextLabel> SentOnLabel;
  std::shared_ptr<ChatItemData> currRecord;
  float lastTick = 0;

  float GetCellHeight(const ChatItemData& data) const override;
  void OnNewDataReceived() override;
  void UpdateTimeStamp();

 protected:
  void OnUpdate() override;
};

}  // namespace Vevidu::Game
