/*
 * Loads a board and spreads its rows over two places: the fixed items take the first ones and the
 * scrolling list the rest. Setup empties the list and shows the loading screen, waits for the
 * manager, then builds all rows in one vector and cuts the fixed items' share off its front. The
 * player's index is found in the whole vector and shifted by the same amount.
 */
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardView.h"

#include <optional>
#include <string>
#include <utility>

#include "common/view/SafeSetExtensions.h"
#include "engine/anim/Ease.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardItem.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

Engine::Task<void> RankingChallengeLeaderboardView::Setup(const Services::Social::EventInstance* weeklyEvent,
                                                          const Services::Social::EventInstance* dailyEvent) {
  const Engine::Ref<RankingChallengeLeaderboardView> self = *this;
  const std::int32_t setup = ++setups_;
  const Services::Social::EventInstance* weekly = weeklyEvent;
  const Services::Social::EventInstance* daily = dailyEvent;
  SafeSetExtensions::SafeSetActive(playerContainer.Get(), false);
  if (ScrollingListView* list = scrollingListView.Get()) {
    // Init runs once for the view; later setups only empty the list.
    if (!listReady_) list->Init();
    listReady_ = true;
    list->Populate({});
  }
  listRows_.clear();
  scrollIndex_ = -1;
  SafeSetExtensions::SafeSetActive(loadingScreen.Get(), true);

  std::optional<RankingChallengeManager::Leaderboard> board;
  if (RankingChallengeManager* manager = RankingChallengeManager::Installed()) {
    board = co_await manager->GetLeaderboard(weekly, daily);
  }
  // With two setups under way the counter stands at 2, so the first, which holds 1, returns here
  // and leaves the loading screen to the second.
  if (!self || setup != self->setups_) co_return;
  SafeSetExtensions::SafeSetActive(loadingScreen.Get(), false);

  const Services::Social::EventInstance* target = daily != nullptr ? daily : weekly;
  Rows rows;
  std::int32_t scrollIndex = -1;
  if (board) {
    for (const RankingChallengeManager::Member& member : board->members) {
      auto row = std::make_shared<RankingChallengeLeaderboardItemData>();
      row->eventInstance = target;
      row->member = member;
      row->rank = member.Rank + 1;
      if (board->playerMember && member.PlayerId == board->playerMember->PlayerId)
        scrollIndex = static_cast<std::int32_t>(rows.size());
      rows.push_back(std::move(row));
    }
    // No row on the board is the player's, for instance because the manager cut the board above
    // it, so the separate row stands in. Dots show when no place is known at all.
    if (scrollIndex == -1) {
      SafeSetExtensions::SafeSetActive(playerContainer.Get(), true);
      if (PlayerProfileWidget* me = playerProfileWidget.Get()) me->SetupAsMe();
      const auto& mine = board->playerMember;
      // The player's own row prints the stored position as it is.
      SafeSetExtensions::SafeSetText(playerRankLabel, mine ? std::to_string(mine->Rank) : std::string("..."));
      SafeSetExtensions::SafeSetText(playerScoreLabel, mine ? std::to_string(mine->Score) : std::string("..."));
    }
  }
  // Reached both without a board and with an empty one. These rows have no member, so their items
  // take the "empty" state.
  if (rows.empty()) {
    for (std::int32_t rank = 1; rank <= PlaceholderRows; ++rank) {
      auto row = std::make_shared<RankingChallengeLeaderboardItemData>();
      row->eventInstance = target;
      row->rank = rank;
      rows.push_back(std::move(row));
    }
  }

  // A fixed item without a row shows an empty one after the last rank.
  std::size_t used = 0;
  for (const auto& item : topLeaderboardItems) {
    std::shared_ptr<RankingChallengeLeaderboardItemData> row;
    if (used < rows.size()) {
      row = rows[used];
    } else {
      row = std::make_shared<RankingChallengeLeaderboardItemData>();
      row->eventInstance = target;
      row->rank = static_cast<std::int32_t>(used) + 1;
    }
    ++used;
    if (item) item->SetData(row, nullptr);
  }
  // With 3 fixed items and 10 rows, 7 rows go to the list and a player at index 5 moves to 2. With
  // only 2 rows this is 2, as erasing 3 would run past the end.
  const std::size_t fixed = std::min(used, rows.size());
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(fixed));
  if (scrollIndex >= 0) scrollIndex -= static_cast<std::int32_t>(fixed);

  listRows_ = rows;
  // List row 0 is at the top already, and a negative index means that the player has a fixed item
  // or no row; none of these needs a scroll.
  scrollIndex_ = scrollIndex >= 1 ? scrollIndex : -1;
  ScrollingListView* list = scrollingListView.Get();
  if (list == nullptr) co_return;
  list->Populate({listRows_.begin(), listRows_.end()});
  if (scrollIndex_ >= 1 && list->Scroller) {
    list->Scroller->JumpToDataIndex(scrollIndex_, 0.5F, 0.5F, true, Engine::Ease::InOutCubic, ScrollSeconds);
  }
}

}  // namespace Vevidu::Game
