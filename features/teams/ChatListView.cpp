/*
 * Feeds team chat rows to a recycling scroller. Init prepares the templates and registers this
 * object as the delegate; after that the scroller asks for the row count, each row's height and
 * its cell, all answered from the stored rows. Populate and Append change those rows and then
 * reload the scroller, keeping each CellIndex equal to the row's position.
 */
#include "features/teams/ChatListView.h"

#include <cmath>
#include <utility>

#include "common/Guid.h"
#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "game/player/player.pb.h"

namespace Vevidu::Game {
// An id set explicitly wins over the player record; without either the result is 0.
std::int64_t ChatListView::LocalPlayerId() const {
  if (localPlayerId_ != 0) return localPlayerId_;
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

// Templates are prepared before the scroller starts, and even when there is no scroller.
void ChatListView::Init() {
  for (auto* cellTemplate :
       {MyMessageTemplate.Get(), OtherMessageTemplate.Get(), TeamUpdateTemplate.Get(), SystemMessageTemplate.Get(),
        MyGiftRequestTemplate.Get(), OtherGiftRequestTemplate.Get()}) {
    InitTemplate(cellTemplate);
  }
  if (!Scroller) return;
  Scroller->SetDelegate(this);
  Scroller->Init();
}

void ChatListView::InitTemplate(BaseChatMessage* cellTemplate) {
  if (cellTemplate == nullptr) return;
  cellTemplate->cellIdentifier = Common::Guid::NewGuid();
  cellTemplate->GetNode().SetActive(false);
}

int ChatListView::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(cellData_.size());
}

// The template answers for the row, so a height is available before any cell shows it. A bad index
// or missing template counts as 0.
float ChatListView::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(cellData_.size())) return 0;
  const ChatItemData& row = *cellData_[static_cast<std::size_t>(dataIndex)];
  BaseChatMessage* cellTemplate = GetCellTemplate(row);
  return cellTemplate != nullptr ? cellTemplate->GetCellHeight(row) : 0;
}

// Binds the recycled cell to the row; SetData skips the redraw if it already held that row. Unlike
// the size query, an index out of range throws here.
Engine::CellView* ChatListView::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int /*cellIndex*/) {
  const auto& row = cellData_.at(static_cast<std::size_t>(dataIndex));
  BaseChatMessage* cellTemplate = GetCellTemplate(*row);
  if (cellTemplate == nullptr) return nullptr;
  auto* cell = dynamic_cast<BaseChatMessage*>(scroller.GetCellView(*cellTemplate));
  if (cell != nullptr) cell->SetData(row, this);
  return cell;
}

BaseChatMessage* ChatListView::GetCellTemplate(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(cellData_.size())) return EmptyMessageTemplate.Get();
  return GetCellTemplate(*cellData_[static_cast<std::size_t>(dataIndex)]);
}

BaseChatMessage* ChatListView::GetCellTemplate(const ChatItemData& row) const {
  switch (row.ItemType) {
    case ChatItemType::MyMessage: return MyMessageTemplate.Get();
    case ChatItemType::OtherMessage: return OtherMessageTemplate.Get();
    case ChatItemType::MyRequest: return MyGiftRequestTemplate.Get();
    case ChatItemType::OtherRequest: return OtherGiftRequestTemplate.Get();
    case ChatItemType::TeamUpdate: return TeamUpdateTemplate.Get();
    case ChatItemType::SystemMessage: return SystemMessageTemplate.Get();
    case ChatItemType::ClickerMessage: return ClickRequestTemplate.Get();
    default: return EmptyMessageTemplate.Get();
  }
}

// The row objects are shared with the caller, who therefore sees the new indices. Do not pass
// Rows() itself, as it is cleared before the loop reads it.
void ChatListView::Populate(const std::vector<std::shared_ptr<ChatItemData>>& cellData) {
  cellData_.clear();
  for (const auto& row : cellData) {
    row->CellIndex = static_cast<std::int32_t>(cellData_.size());
    cellData_.push_back(row);
  }
  if (Scroller) Scroller->ReloadData(0);
}

void ChatListView::Append(std::shared_ptr<ChatItemData> itemData, bool scrollToBottom) {
  // Both positions are read before the reload, which goes back to the start.
  const float position = Scroller ? Scroller->ScrollPosition() : 0;
  const float normalized = Scroller ? Scroller->NormalizedScrollPosition() : 0;
  itemData->CellIndex = static_cast<std::int32_t>(cellData_.size());
  // Copied now because the move below empties `itemData`.
  const std::int64_t author = itemData->Author;
  cellData_.push_back(std::move(itemData));
  if (!Scroller) return;
  Scroller->ReloadData(0);
  // For a team mate's row, a position of 0.96 scrolls and 0.90 does not; the local player's own
  // row scrolls from anywhere.
  if (scrollToBottom && (author == LocalPlayerId() || normalized >= FollowThreshold)) {
    // Restores the earlier place so that the animation starts there and not at the top.
    Scroller->SetScrollPosition(position);
    ScrollToBottom(true, normalized);
  }
}

void ChatListView::ScrollToBottom(bool animate, float scrollerOffset) {
  if (cellData_.empty() || !Scroller) return;
  const float offset = scrollerOffset > 0 ? scrollerOffset : Scroller->NormalizedScrollPosition();
  // The callback holds its own reference instead of `this`, as it can run after the tween.
  Engine::Ref<Engine::RecyclingScroller> scroller = Scroller;
  Scroller->JumpToDataIndex(
      static_cast<int>(cellData_.size()) - 1, offset, 1.0F, true, Engine::Ease::Linear,
      animate ? ScrollTweenSeconds : 0.0F,
      [scroller] {
        if (!scroller) return;
        const float reached = scroller->NormalizedScrollPosition();
        // An infinite or zero position after the jump is answered with a reload from the start.
        if (std::isinf(reached) || reached == 0) scroller->ReloadData(0);
      },
      Engine::RecyclingScroller::LoopJumpDirection::Closest);
}

// The tween time is 0, so the jump is not animated.
void ChatListView::SnapToCell(int index, std::function<void()> callback) {
  if (!Scroller) return;
  Scroller->JumpToDataIndex(index, 0, 0, true, Engine::Ease::Linear, 0, std::move(callback),
                            Engine::RecyclingScroller::LoopJumpDirection::Closest);
}

void ChatListView::Refresh() {
  if (!Scroller) return;
  for (int i = 0; i < static_cast<int>(cellData_.size()); ++i) {
    // Rows that have no cell at the moment are skipped.
    if (auto* cell = dynamic_cast<BaseChatMessage*>(Scroller->GetCellViewAtDataIndex(i))) cell->Refresh();
  }
}

}  // namespace Vevidu::Game
