/*
 * Binds a row to a chat cell and calls the render hook only when the row object differs.
 */
#include "features/teams/BaseChatMessage.h"

#include <utility>

namespace Vevidu::Game {

void BaseChatMessage::SetData(std::shared_ptr<ChatItemData> data, ChatListView* containingView) {
  ContainingView = containingView;
  // Must be compared before the move empties `data`.
  const bool changed = data != Data;
  Data = std::move(data);
  CellIndex = Data != nullptr ? Data->CellIndex : 0;
  if (changed) OnNewDataReceived();
}

float BaseChatMessage::GetCellHeight(const ChatItemData& /*data*/) const { return CellHeight; }

}  // namespace Vevidu::Game
