#pragma once

#include "features/teams/ChatMessageMine.h"

namespace Vevidu::Game {

// A team mate's message: as the player's own, with a badge shown while the
// sender is in the team room (checked every second).
class ChatMessageOther : public ChatMessageMine {
  ENGINE_COMPONENT(ChatMessageOther)
  ENGINE_REFS(ChatMessageMine, OnlineBadge)
 public:
  Engine::Ref<Engine::Node> OnlineBadge;

  void OnNewDataReceived() override;
  void UpdateTimeStamp() override;
};

}  // namespace Vevidu::Game
