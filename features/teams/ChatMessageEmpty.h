#pragma once

#include "features/teams/BaseChatMessage.h"

namespace Vevidu::Game {

// A placeholder row without content, of the template's fixed height.
class ChatMessageEmpty : public BaseChatMessage {
  ENGINE_COMPONENT(ChatMessageEmpty)
};

}  // namespace Vevidu::Game
