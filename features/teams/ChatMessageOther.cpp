/*
 * Adds the online badge by overriding the timestamp refresh, which the base runs on binding and on
 * each tick.
 */
#include "features/teams/ChatMessageOther.h"

#include "engine/scene/Node.h"
#include "services/social/chat/ChatRoom.h"

namespace Vevidu::Game {

void ChatMessageOther::OnNewDataReceived() {
  // The base returns early without a row, so the badge goes off first.
  if (OnlineBadge) OnlineBadge->SetActive(false);
  ChatMessageMine::OnNewDataReceived();
}

void ChatMessageOther::UpdateTimeStamp() {
  ChatMessageMine::UpdateTimeStamp();
  if (!OnlineBadge || Data == nullptr) return;
  OnlineBadge->SetActive(Data->InChatRoom != nullptr && Data->InChatRoom->IsPlayerOnline(Data->Author));
}

}  // namespace Vevidu::Game
