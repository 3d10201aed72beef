#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/leagues/LeagueLeaderboardRows.h"
#include "match/screen/ILeagueListView.h"

namespace Vevidu::Game {

class BaseLeagueItem;
class LeagueLeaderboardCell;
class StateSwitch;
class TextLabel;

// One league leaderboard as a scrolling table over the recycling scroller:
// a row per member in rank order with its zone and reward, the promotion and
// demotion lines, the player's coaching message, the season countdown, and
// the move of the player's row from the rank last seen to the live one,
// which the match end plays with the points the match earned.
// Every render replaces the rows whole.
class LeagueListView : public Engine::Component, public Engine::ScrollerDelegate, public ILeagueListView {
  ENGINE_COMPONENT(LeagueListView)
  ENGINE_REFS(Component, Scroller, PlayerCell, BreakerCell, TimerLabel, MessageLabel, BadgeSwitch)
 public:
  using Members = std::vector<Services::Social::EventLeaderboardMember>;
  static constexpr const char* LastSeenRankCounter = "league_last_seen_rank";

  void Init() override;
  void RenderLeaderboard(const Members& records, const Services::Social::LeagueTier* tier, std::int32_t startIndex);
  // The live board; with `usePlayersLast` the player stands at the rank last
  // seen with `playerScoreOffset` fewer points.
  void RenderLeaderboard(std::int32_t playerScoreOffset, bool usePlayersLast) override;
  Members ModifyRecordsSoPlayerIsAtGivenRank(std::int32_t playerRank, const Members& records,
                                             std::int32_t playerScoreOffset) const;
  void ScrollToMyPosition(bool immediate) override;
  Engine::Task<void> DelayScroll(std::int32_t index, float delay, float scrollerOffset, float cellOffset,
                                 float scrollTime);
  std::shared_ptr<LeagueLeaderboardCellData> GetCellData(const Services::Social::EventLeaderboardMember& record,
                                                         const Services::Social::LeagueTier* tier,
                                                         std::int32_t recordsCount) const;
  // Null when the player's row is not in the table or not on screen.
  LeagueLeaderboardCell* GetPlayerCell() const;
  Engine::Task<void> AnimatePlayerToSpot() override;
  // The `MyScoreIcon` of the player's row; null as `GetPlayerCell`.
  Engine::Node* PlayerScoreMarker() const override;
  void SetPlayerScore(std::int32_t score) override;
  // `Me` of the live board; 0 without.
  std::int32_t MyScore() const override;
  Engine::Task<bool> CatchUpWithTheLeague() override;

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  const std::vector<std::shared_ptr<LeagueLeaderboardCellData>>& Rows() const { return cellData_; }
  bool UsingPlayersLast() const { return usingPlayersLast_; }

  Engine::Ref<Engine::RecyclingScroller> Scroller;
  Engine::Ref<LeagueLeaderboardCell> PlayerCell;
  Engine::Ref<LeagueLeaderboardCell> BreakerCell;
  Engine::Ref<TextLabel> TimerLabel;
  Engine::Ref<TextLabel> MessageLabel;
  Engine::Ref<StateSwitch> BadgeSwitch;

 protected:
  void OnUpdate() override;

 private:
  LeagueLeaderboardCell* TemplateFor(int dataIndex) const;
  // The player's member row (the last one); -1 without.
  int PlayerRowIndex() const;
  // Distance from the content's start to the row's top.
  float RowTop(int index);
  // Where the live table puts the player's row; -1 when it has none.
  int LiveRowIndexOfThePlayer() const;
  // While the player's row moves, how far a row's content stands off its place in the list (up is positive):
  // a place towards the player's old one for the rows between the two places, 0 for any other.
  float ShiftForTheMove(int dataIndex);
  // Takes a row there over `seconds` (at once for 0).
  void PlaceForTheMove(LeagueLeaderboardCell& cell, int dataIndex, float seconds);

  std::vector<std::shared_ptr<LeagueLeaderboardCellData>> cellData_;
  bool usingPlayersLast_ = false;
  // While the player's row moves: the row it left and the row it lands on; -1 otherwise.
  int moveStart_ = -1;
  int moveTarget_ = -1;
};

}  // namespace Vevidu::Game
