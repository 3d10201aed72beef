#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/teams/ChatMessageMyRequest.h"
#include "ui/widgets/AnimatedTextLabel.h"

namespace game {
class Grant;
}

namespace Vevidu::Game {

// A team mate's help request: as the player's own, with the help button, its
// inactive look once the player may not help, or the sending panel while a
// help is on its way. A help's coins fly into the dialog's counter.
class ChatMessageOtherRequest : public ChatMessageMyRequest {
  ENGINE_COMPONENT(ChatMessageOtherRequest)
  ENGINE_REFS(ChatMessageMyRequest, SendingState, HelpButton, HelpInvalidButton, SendingText)
 public:
  Engine::Ref<Engine::Node> SendingState;
  Engine::Ref<Engine::Node> HelpButton;
  Engine::Ref<Engine::Node> HelpInvalidButton;
  Engine::Ref<AnimatedTextLabel> SendingText;

  void OnNewDataReceived() override;
  void Render() override;
  void OnHelpClicked();
  void OnHelpInvalidClicked();
  Engine::Task<void> BeginHelp();

 private:
  void CoinsForAHelp(const game::Grant& grant, const std::string& startId);
  bool ShowsRequest(const std::string& requestId) const;
};

}  // namespace Vevidu::Game
