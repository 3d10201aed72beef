#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/CellView.h"
#include "features/teams/ChatItemData.h"

namespace Vevidu::Game {

class ChatListView;

// The contract of every team chat cell: a row is rendered only when the cell
// is given a different row object, so binding the same row again draws
// nothing; a template answers the height of any row it would show.
class BaseChatMessage : public Engine::CellView {
  ENGINE_COMPONENT(BaseChatMessage)
 public:
  float CellHeight = 100;
  ChatListView* ContainingView = nullptr;
  std::shared_ptr<ChatItemData> Data;
  std::int32_t CellIndex = 0;

  virtual void SetData(std::shared_ptr<ChatItemData> data, ChatListView* containingView);
  virtual float GetCellHeight(const ChatItemData& data) const;
  virtual void OnNewDataReceived() {}
  virtual void Refresh() {}
};

}  // namespace Vevidu::Game
