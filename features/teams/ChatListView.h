#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/teams/BaseChatMessage.h"
#include "features/teams/ChatItemData.h"

namespace Vevidu::Game {

// The team chat's list: one template a row kind, rows sized by their
// template, and the newest row kept in sight when the player adds one or the
// list was already (almost) at its end. It keeps its own copy of the rows.
class ChatListView : public Engine::Component, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(ChatListView)
  ENGINE_REFS(Component, Scroller, MyMessageTemplate, OtherMessageTemplate, TeamUpdateTemplate, SystemMessageTemplate,
              MyGiftRequestTemplate, OtherGiftRequestTemplate, ClickRequestTemplate, EmptyMessageTemplate)
 public:
  // From this far down (normalized) a team mate's new row still scrolls the list to its end.
  static constexpr float FollowThreshold = 0.95F;
  static constexpr float ScrollTweenSeconds = 0.2F;

  Engine::Ref<Engine::RecyclingScroller> Scroller;
  Engine::Ref<BaseChatMessage> MyMessageTemplate;
  Engine::Ref<BaseChatMessage> OtherMessageTemplate;
  Engine::Ref<BaseChatMessage> TeamUpdateTemplate;
  Engine::Ref<BaseChatMessage> SystemMessageTemplate;
  Engine::Ref<BaseChatMessage> MyGiftRequestTemplate;
  Engine::Ref<BaseChatMessage> OtherGiftRequestTemplate;
  // These two keep their authored identifiers, which differ from each other's.
  Engine::Ref<BaseChatMessage> ClickRequestTemplate;
  Engine::Ref<BaseChatMessage> EmptyMessageTemplate;

  // Gives six templates fresh identifiers and hides them, then takes the scroller.
  void Init();
  static void InitTemplate(BaseChatMessage* cellTemplate);

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;
  BaseChatMessage* GetCellTemplate(int dataIndex) const;
  BaseChatMessage* GetCellTemplate(const ChatItemData& row) const;

  // Shows the rows from the start, numbering them 0, 1, 2 ...
  void Populate(const std::vector<std::shared_ptr<ChatItemData>>& cellData);
  void Append(std::shared_ptr<ChatItemData> itemData, bool scrollToBottom);
  // `scrollerOffset` of 0 or less keeps the current normalized position as the offset.
  void ScrollToBottom(bool animate, float scrollerOffset);
  void SnapToCell(int index, std::function<void()> callback);
  void Refresh();
  const std::vector<std::shared_ptr<ChatItemData>>& Rows() const { return cellData_; }
  // Whose rows always scroll into sight; 0 reads the current player record.
  void SetLocalPlayerId(std::int64_t playerId) { localPlayerId_ = playerId; }

 private:
  std::int64_t LocalPlayerId() const;

  std::vector<std::shared_ptr<ChatItemData>> cellData_;
  std::int64_t localPlayerId_ = 0;
};

}  // namespace Vevidu::Game
