#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "features/teams/BaseChatMessage.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

class GameTeamManager;

// The cell of a help request the player posted: its title and text, the
// poster's name and picture, and the helps so far out of the most it takes,
// as a count and a bar, refreshed every second.
class ChatMessageMyRequest : public BaseChatMessage {
  ENGINE_COMPONENT(ChatMessageMyRequest)
  ENGINE_REFS(BaseChatMessage, CopyLabel, ProfilePicture, ScreenNameLabel, ProgressLabel, FillBar, RequestTypeLabel,
              RequestDescLabel)
 public:
  Engine::Ref<TextLabel> CopyLabel;
  Engine::Ref<Engine::Node> ProfilePicture;
  Engine::Ref<TextLabel> ScreenNameLabel;
  Engine::Ref<TextLabel> ProgressLabel;
  Engine::Ref<Engine::Image> FillBar;
  std::shared_ptr<ChatItemData> currRecord;
  float lastTick = 0;
  std::int64_t currPid = 0;
  Engine::Ref<TextLabel> RequestTypeLabel;
  Engine::Ref<TextLabel> RequestDescLabel;

  void OnNewDataReceived() override;
  virtual void Render();

 protected:
  void OnUpdate() override;
  // The team manager of the chat that built the row; null outside a chat.
  GameTeamManager* Teams() const;
};

}  // namespace Vevidu::Game
