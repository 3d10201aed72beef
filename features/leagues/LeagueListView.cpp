/*
 * Shows the league table in a recycling scroller and moves the player's row from the rank last
 * seen to the live one. A render fills cellData_, stores the rank shown and reloads the scroller,
 * which calls back for row sizes and views. For the move, a render with usePlayersLast has to come
 * first; AnimatePlayerToSpot then flies a copy of the row over the list while the rows between
 * shift, and ends with a render of the live table. moveStart_ and moveTarget_ are shared by the
 * steps of that move and tell every view being placed how far to shift.
 */
#include "features/leagues/LeagueListView.h"

#include <algorithm>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/IProfileManager.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;
using Services::Social::EventLeaderboardMember;
using Services::Social::LeagueTier;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeagueListView"); }

// -1 without a player; the row lookups then search for that as an id.
std::int64_t CurrentPlayerId() {
  Player* player = GameState::Player();
  return player != nullptr ? player->Record().id() : -1;
}

// Null when there is no league service or it is of another type, so callers check the result.
GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

void PrepareTemplate(BaseLeagueItem* cellTemplate) {
  if (cellTemplate == nullptr) return;
  // Each template gets an identifier of its own, which tells member rows and breakers apart in
  // recycling. The template itself stays hidden, but row heights are still read from it.
  cellTemplate->cellIdentifier = Common::Guid::NewGuid();
  cellTemplate->GetNode().SetActive(false);
}

constexpr float kCentre = 0.5F;
// How long the match end waits for its league points to reach the service.
constexpr int kCatchUpStepMs = 100;
// At 100 ms a step this allows 300 waits.
constexpr int kCatchUpLimitMs = 30000;

}  // namespace

void LeagueListView::Init() {
  PrepareTemplate(PlayerCell.Get());
  PrepareTemplate(BreakerCell.Get());
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) {
    // Set before Init and ReloadData, since the scroller gets its row count, sizes and views from
    // the delegate. RenderLeaderboard also tests for it to tell whether the list is ready.
    scroller->SetDelegate(this);
    scroller->Init();
    // Rows rendered before the list was initialised show now.
    scroller->ReloadData(0);
  }
}

std::shared_ptr<LeagueLeaderboardCellData> LeagueListView::GetCellData(const EventLeaderboardMember& record,
                                                                       const LeagueTier* tier,
                                                                       std::int32_t recordsCount) const {
  // The index is the number of rows held now, so the zone is that of a row appended next. Nothing
  // is appended here.
  return std::make_shared<LeagueLeaderboardCellData>(
      LeagueLeaderboardRows::MemberRow(record, tier, static_cast<std::int64_t>(cellData_.size()), recordsCount));
}

void LeagueListView::RenderLeaderboard(const Members& records, const LeagueTier* tier, std::int32_t startIndex) {
  cellData_.clear();
  // Ends any move before the reload, so that the views it fetches are not shifted or hidden by
  // indexes of the old table.
  moveStart_ = moveTarget_ = -1;
  for (const LeagueLeaderboardCellData& row : LeagueLeaderboardRows::Build(records, tier, startIndex)) {
    cellData_.push_back(std::make_shared<LeagueLeaderboardCellData>(row));
  }
  const std::int64_t me = CurrentPlayerId();
  // The row rules take plain values, while cellData_ holds shared pointers that are handed to the
  // views. `mine` points into this copy.
  std::vector<LeagueLeaderboardCellData> plain;
  plain.reserve(cellData_.size());
  for (const auto& row : cellData_) plain.push_back(*row);
  if (const LeagueLeaderboardCellData* mine = LeagueLeaderboardRows::FindPlayerRow(plain, me)) {
    // Stores the rank as shown. With the player put back at the last seen rank this writes that
    // same rank again; the live render that ends the move stores the new one.
    Common::TaskExtensions::WrapErrors(
        game::Enqueue(SetCounterCommand::Create(LastSeenRankCounter, mine->Record.Rank)));
  }
  // Before Init the rows are only kept in cellData_, and Init's own reload shows them.
  if (Engine::RecyclingScroller* scroller = Scroller.Get(); scroller != nullptr && scroller->Delegate() == this) {
    scroller->ReloadData(0);
  }
  // Without a tier the list has been emptied, and the badge and message stay as they were.
  if (tier == nullptr) return;
  if (GameLeagueManager* leagues = Leagues()) {
    if (const LeagueTier* current = leagues->CurrentTier()) SafeSetExtensions::SafeSetState(BadgeSwitch, current->Id);
  }
  // Cleared first, so a player without a row, who gets an empty key, doesn't keep the message of
  // an earlier render.
  SafeSetExtensions::SafeSetText(MessageLabel, "");
  const LeagueCoachingMessage message = LeagueLeaderboardRows::CoachingMessage(plain, *tier, me);
  if (message.Key.empty() || MessageLabel.Get() == nullptr) return;
  SafeSetExtensions::SafeSetText(
      MessageLabel, Common::Loc::alize(Common::Loc::GeneralSheet, message.Key, {{"score", message.Score}}));
}

void LeagueListView::RenderLeaderboard(std::int32_t playerScoreOffset, bool usePlayersLast) {
  // Reset before the early return, so that AnimatePlayerToSpot does nothing unless this render
  // really used the last seen rank.
  usingPlayersLast_ = false;
  GameLeagueManager* leagues = Leagues();
  // The conditional with nullptr gives a value of its own, not a reference into the service, and
  // the reference keeps it alive to the end of the method. A board that isn't null also means that
  // `leagues` isn't.
  const auto& board = leagues != nullptr ? leagues->Service().LeagueLeaderboard() : nullptr;
  if (board == nullptr) return;
  Members records = board->Members;
  if (Common::IProfileManager* profiles = ServiceLocator::Profiles()) {
    std::vector<std::int64_t> ids;
    for (const auto& record : records) ids.push_back(record.PlayerId);
    Common::TaskExtensions::WrapErrors(profiles->LoadPlayerProfiles(std::move(ids)));
  }
  const LeagueTier* tier = leagues->CurrentTier();
  if (tier == nullptr) Log().Error("Failed to find current tier");
  Player* player = GameState::Player();
  if (usePlayersLast && player != nullptr && board->Me.has_value()) {
    const auto& counters = player->Record().counters();
    const auto lastSeen = counters.find(LastSeenRankCounter);
    // Without a stored rank there is no old place to start from, so the live table is shown and no
    // move follows.
    if (lastSeen != counters.end()) {
      // The offset takes off points the player is yet to be shown gaining: a score of 500 with an
      // offset of 200 shows as 300.
      records = ModifyRecordsSoPlayerIsAtGivenRank(lastSeen->second, records, playerScoreOffset);
      usingPlayersLast_ = true;
    }
  }
  RenderLeaderboard(records, tier, 0);
  ScrollToMyPosition(true);
}

LeagueListView::Members LeagueListView::ModifyRecordsSoPlayerIsAtGivenRank(std::int32_t playerRank,
                                                                           const Members& records,
                                                                           std::int32_t playerScoreOffset) const {
  GameLeagueManager* leagues = Leagues();
  const auto& board = leagues != nullptr ? leagues->Service().LeagueLeaderboard() : nullptr;
  // Without the player's own entry there is nothing to place, so the list comes back unchanged.
  if (board == nullptr || !board->Me.has_value()) return records;
  return LeagueLeaderboardRows::ModifyRecordsSoPlayerIsAtGivenRank(playerRank, records, *board->Me, playerScoreOffset);
}

int LeagueListView::PlayerRowIndex() const {
  const std::int64_t me = CurrentPlayerId();
  // An index into the rows shown, breakers included, so it can be higher than the rank. The last
  // match wins, as in FindPlayerRow.
  int found = -1;
  for (std::size_t i = 0; i < cellData_.size(); ++i) {
    const auto& row = *cellData_[i];
    if (row.DataType == LeagueListItemDataType::Player && row.Record.PlayerId == me) found = static_cast<int>(i);
  }
  return found;
}

void LeagueListView::ScrollToMyPosition(bool immediate) {
  const int index = PlayerRowIndex();
  Engine::RecyclingScroller* scroller = Scroller.Get();
  if (index < 0 || scroller == nullptr) return;
  if (immediate) {
    scroller->JumpToDataIndex(index, kCentre, kCentre, true);
  } else {
    // Waits 0.2 s, then scrolls for 0.5 s, without holding up the caller.
    Common::TaskExtensions::WrapErrors(DelayScroll(index, 0.2F, kCentre, kCentre, 0.5F));
  }
}

Engine::Task<void> LeagueListView::DelayScroll(std::int32_t index, float delay, float scrollerOffset, float cellOffset,
                                               float scrollTime) {
  co_await Engine::Delay(static_cast<int>(delay * 1000));
  // The view can be destroyed during the wait, so this comes before any member is touched. The
  // scroller is fetched only afterwards for the same reason.
  if (IsDestroyed()) co_return;
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) {
    scroller->JumpToDataIndex(index, scrollerOffset, cellOffset, true, Engine::Ease::InOutCubic, scrollTime);
  }
}

LeagueLeaderboardCell* LeagueListView::GetPlayerCell() const {
  const int index = PlayerRowIndex();
  const Engine::RecyclingScroller* scroller = Scroller.Get();
  // Null when the player has no row or the list gives no view for it, so callers check.
  if (index < 0 || scroller == nullptr) return nullptr;
  return dynamic_cast<LeagueLeaderboardCell*>(scroller->GetCellViewAtDataIndex(index));
}

Engine::Node* LeagueListView::PlayerScoreMarker() const {
  const LeagueLeaderboardCell* cell = GetPlayerCell();
  return cell != nullptr ? cell->MyScoreIcon.Get() : nullptr;
}

void LeagueListView::SetPlayerScore(std::int32_t score) {
  // The row's record too: a later redraw of the row (a rival's profile arriving) would bring the old score back.
  if (const int index = PlayerRowIndex(); index >= 0) cellData_[static_cast<std::size_t>(index)]->Record.Score = score;
  // Only the score changes: rows are not rebuilt, so order, zones and the coaching message stay
  // until the next render.
  if (LeagueLeaderboardCell* cell = GetPlayerCell()) cell->SetScore(score);
}

std::int32_t LeagueListView::MyScore() const {
  GameLeagueManager* leagues = Leagues();
  const auto& board = leagues != nullptr ? leagues->Service().LeagueLeaderboard() : nullptr;
  // Read from the service's board, not from the rows, so neither a score offset nor SetPlayerScore
  // shows here. 0 also stands for no board or no entry.
  return board != nullptr && board->Me.has_value() ? board->Me->Score : 0;
}

Engine::Task<bool> LeagueListView::CatchUpWithTheLeague() {
  // The table refreshes only every few seconds once points land, so a match's
  // points would otherwise land on the score from before the match.
  for (int waited = 0; Leagues() != nullptr && Leagues()->HasAwardsOut(); waited += kCatchUpStepMs) {
    // Counts the steps waited, not clock time. The service is asked again on each pass, since
    // awards can land during the wait.
    if (waited >= kCatchUpLimitMs) co_return false;
    co_await Engine::Delay(kCatchUpStepMs);
    if (IsDestroyed()) co_return false;
  }
  GameLeagueManager* leagues = Leagues();
  const auto& board = leagues != nullptr ? leagues->Service().LeagueLeaderboard() : nullptr;
  // False here means there was nothing to refresh. True is returned only after a refresh that
  // succeeded with this view still alive.
  if (board == nullptr || !board->IsDirty) co_return false;
  const bool refreshed = co_await leagues->RefreshLeaderboard();
  co_return refreshed && !IsDestroyed();
}

float LeagueListView::RowTop(int index) {
  Engine::RecyclingScroller* scroller = Scroller.Get();
  // Measured downwards from the top of the list. With padding 10, spacing 5 and rows 100 high, row
  // 2 starts at 10 + 2 * 105 = 220.
  float top = scroller != nullptr ? scroller->paddingStart : 0;
  for (int i = 0; i < index; ++i) {
    top += GetCellViewSize(*scroller, i) + (scroller != nullptr ? scroller->spacing : 0);
  }
  return top;
}

int LeagueListView::LiveRowIndexOfThePlayer() const {
  GameLeagueManager* leagues = Leagues();
  const auto& board = leagues != nullptr ? leagues->Service().LeagueLeaderboard() : nullptr;
  if (board == nullptr) return -1;
  // Built just as the final render builds it, from startIndex 0 with the current tier, so the
  // index is the one the row will have there. Without a tier there are no rows and the result is
  // -1.
  const std::vector<LeagueLeaderboardCellData> live =
      LeagueLeaderboardRows::Build(board->Members, leagues->CurrentTier(), 0);
  const LeagueLeaderboardCellData* mine = LeagueLeaderboardRows::FindPlayerRow(live, CurrentPlayerId());
  return mine != nullptr ? static_cast<int>(mine - live.data()) : -1;
}

Engine::Task<void> LeagueListView::AnimatePlayerToSpot() {
  if (!usingPlayersLast_) co_return;
  GameLeagueManager* leagues = Leagues();
  const auto& board = leagues != nullptr ? leagues->Service().LeagueLeaderboard() : nullptr;
  Engine::RecyclingScroller* scroller = Scroller.Get();
  if (board == nullptr || !board->Me.has_value() || scroller == nullptr) co_return;
  // The row lands where the live table shown at the end puts the player, so that nothing jumps when that table
  // comes: on its own place when the place is kept.
  const int start = PlayerRowIndex();
  const int target = LiveRowIndexOfThePlayer();
  // Heights and views for the move come from the rows now shown, so a live place past their end
  // can't be used.
  if (start < 0 || target < 0 || target >= static_cast<int>(cellData_.size())) co_return;
  // The move needs a view to copy; the render before it has already jumped to this row.
  auto* source = dynamic_cast<LeagueLeaderboardCell*>(scroller->GetCellViewAtDataIndex(start));
  if (source == nullptr) co_return;

  Engine::Node& sourceNode = source->GetNode();
  const Engine::Vec2 size = sourceNode.Rect().Size();
  const float h = size.y * 0.5F;
  Engine::Node& copy = Engine::Node::Clone(sourceNode, &sourceNode);
  // The copy only carries the look: it must not take part in recycling.
  if (auto* cell = copy.GetComponent<BaseLeagueItem>()) cell->cellIdentifier.clear();
  copy.Rect().SetAnchors({0.5F, 1}, {0.5F, 1});
  copy.Rect().SetPivot({0.5F, 0.5F});
  copy.Rect().SetSizeDelta(size);
  // Half the height below the top anchor puts the centred pivot on the middle of the source row,
  // the copy's parent for now: a row 120 high gives -60.
  copy.Rect().SetAnchoredPosition({0, -h});
  if (auto* copied = copy.GetComponent<LeagueLeaderboardCell>(); copied != nullptr && copied->Content.Get()) {
    copied->Content->alpha = 1;
  }
  // Hidden by alpha, not deactivated, so the row keeps its place in the list. Done after cloning,
  // so the copy is not taken from a hidden row.
  if (Engine::CanvasGroup* content = source->Content.Get()) content->alpha = 0;
  copy.SetParent(&scroller->GetNode(), true);
  // Tells after each wait whether the copy still exists; the plain reference can't.
  const Engine::Ref<Engine::Node> copyRef(&copy);

  co_await Engine::PropertyTweens::Scale(copy, 1.1F, 0.5F).SetEase(Engine::Ease::OutCubic).Completion();
  if (IsDestroyed() || copyRef.Get() == nullptr) co_return;

  // The rows between the two places close up behind the copy and open the place it lands in, as it comes: in
  // view now or scrolled in on the way, each row stands where the live table puts it, over no other row.
  moveStart_ = start;
  // Both ends are set before any row is placed, since ShiftForTheMove reads them. From here on,
  // GetCellView also shifts the rows that scroll in.
  moveTarget_ = target;
  for (int i = 0; i < static_cast<int>(cellData_.size()); ++i) {
    if (auto* cell = dynamic_cast<LeagueLeaderboardCell*>(scroller->GetCellViewAtDataIndex(i)))
      PlaceForTheMove(*cell, i, 0.5F);
  }
  // The copy lands where the jump below leaves the target row: centred in the view, or short of that at
  // either end of the list, where the jump stops.
  const float rowCentre = RowTop(target) + GetCellViewSize(*scroller, target) * 0.5F;
  // With a viewport of 600, a row centre at 1000 scrolls to 700 and the copy lands at -300,
  // mid-view. A centre at 200 would need -100, is held at 0, and the copy lands at -200.
  const float scrolledTo =
      std::clamp(rowCentre - scroller->ViewportSize() * 0.5F, 0.0F, std::max(scroller->ScrollSize(), 0.0F));
  // Same length and easing as the jump below, so copy and list travel together. It is not awaited:
  // the jump's callback marks the end of both.
  Engine::PropertyTweens::AnchorPosY(copy, scrolledTo - rowCentre, 1.0F).SetEase(Engine::Ease::InOutCubic);
  Engine::Promise<void> scrolled;
  scroller->JumpToDataIndex(target, kCentre, kCentre, true, Engine::Ease::InOutCubic, 1.0F,
                            [scrolled]() mutable { scrolled.TrySetResult(); });
  co_await scrolled.GetTask();
  if (IsDestroyed()) co_return;
  if (copyRef.Get() == nullptr) {
    // Without the copy there is nothing left to land, so rows fetched later must not be shifted or
    // hidden for it.
    moveStart_ = moveTarget_ = -1;
    co_return;
  }

  co_await Engine::PropertyTweens::Scale(copy, 1.0F, 0.5F).SetEase(Engine::Ease::InCubic).Completion();
  // Comes before the check on this view, because the copy hangs on the scroller's node and has to
  // go in either case.
  if (copyRef.Get() != nullptr) Engine::Object::Destroy(copyRef.Get());
  if (IsDestroyed()) co_return;
  // Draws the live table, which ends the move, shows the player's real row again and stores the
  // new rank. It also clears usingPlayersLast_, so a second call does not repeat the move.
  RenderLeaderboard(0, false);
  if (auto* landed = dynamic_cast<LeagueLeaderboardCell*>(scroller->GetCellViewAtDataIndex(target))) {
    if (Engine::Node* rank = landed->RankContainer.Get()) {
      // The rank starts enlarged and shrinks back over a second. This is not awaited, so the task
      // ends as it begins.
      rank->Rect().SetLocalScale({1.3F, 1.3F, 1});
      Engine::PropertyTweens::Scale(*rank, 1.0F, 1.0F).SetEase(Engine::Ease::InCubic);
    }
  }
}

float LeagueListView::ShiftForTheMove(int dataIndex) {
  if (moveStart_ < 0 || dataIndex == moveStart_) return 0;
  const auto isMember = [this](int i) {
    return cellData_[static_cast<std::size_t>(i)]->DataType == LeagueListItemDataType::Player;
  };
  // Breakers stand still: their places follow from the member count and the tier, not from who
  // holds which rank.
  if (!isMember(dataIndex)) return 0;
  // Moving up, the rows from the target to the player's old place go down a place; moving down, those after it
  // to the target go up one. A place is the next member row's, past a breaker between.
  const int last = static_cast<int>(cellData_.size()) - 1;
  if (moveTarget_ < moveStart_ && dataIndex >= moveTarget_ && dataIndex < moveStart_) {
    int next = dataIndex + 1;
    while (next < last && !isMember(next)) ++next;
    // Negative, so downwards, as RowTop grows down the list. With rows 100 high and no spacing the
    // shift is -100; with a breaker 40 high in between it is -140.
    return RowTop(dataIndex) - RowTop(next);
  }
  if (moveTarget_ > moveStart_ && dataIndex > moveStart_ && dataIndex <= moveTarget_) {
    int previous = dataIndex - 1;
    while (previous > 0 && !isMember(previous)) --previous;
    // The mirror case: the row before starts higher up, so the shift is positive and the row moves
    // up.
    return RowTop(dataIndex) - RowTop(previous);
  }
  return 0;
}

void LeagueListView::PlaceForTheMove(LeagueLeaderboardCell& cell, int dataIndex, float seconds) {
  Engine::CanvasGroup* group = cell.Content.Get();
  if (group == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(cellData_.size())) return;
  Engine::Node& content = group->GetNode();
  // A view the list hands another row keeps no move of the row it showed.
  Engine::Tweens::KillTarget(content);
  // Outside a move, stopping the old tween is all there is to do.
  if (moveStart_ < 0) return;
  // The copy stands for the player's row wherever the list shows it.
  if (dataIndex == moveStart_) group->alpha = 0;
  const float y = ShiftForTheMove(dataIndex);
  // Zero seconds is for views fetched while scrolling, which have to be in place at once. Rows
  // already in view glide there.
  if (seconds <= 0) {
    content.Rect().SetAnchoredPosition({content.Rect().AnchoredPosition().x, y});
    return;
  }
  Engine::PropertyTweens::AnchorPosY(content, y, seconds).SetEase(Engine::Ease::OutCubic);
}

LeagueLeaderboardCell* LeagueListView::TemplateFor(int dataIndex) const {
  // An index out of range falls to the breaker template, so both callers below check the range
  // again before they read cellData_.
  if (dataIndex < 0 || dataIndex >= static_cast<int>(cellData_.size())) return BreakerCell.Get();
  return cellData_[static_cast<std::size_t>(dataIndex)]->DataType == LeagueListItemDataType::Breaker ? BreakerCell.Get()
                                                                                                     : PlayerCell.Get();
}

int LeagueListView::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(cellData_.size());
}

float LeagueListView::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  if (dataIndex < 0) return 0;
  const LeagueLeaderboardCell* cellTemplate = TemplateFor(dataIndex);
  if (cellTemplate == nullptr || dataIndex >= static_cast<int>(cellData_.size())) return 0;
  // Asked of the template with the row's data, so rows without a view have a height too. RowTop
  // relies on this for its sums.
  return cellTemplate->GetCellHeight(*cellData_[static_cast<std::size_t>(dataIndex)]);
}

Engine::CellView* LeagueListView::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int /*cellIndex*/) {
  const LeagueLeaderboardCell* cellTemplate = TemplateFor(dataIndex);
  if (cellTemplate == nullptr) return nullptr;
  auto* view = dynamic_cast<BaseLeagueItem*>(scroller.GetCellView(*cellTemplate));
  if (view != nullptr && dataIndex >= 0 && dataIndex < static_cast<int>(cellData_.size())) {
    // Has to come before the placing below: rendering the data puts the content back at full alpha
    // and in place, which would undo the shift and show the player's row beside its copy.
    view->SetData(cellData_[static_cast<std::size_t>(dataIndex)], this);
    if (auto* cell = dynamic_cast<LeagueLeaderboardCell*>(view); cell != nullptr && moveStart_ >= 0)
      PlaceForTheMove(*cell, dataIndex, 0);
  }
  return view;
}

void LeagueListView::OnUpdate() {
  if (TimerLabel.Get() == nullptr) return;
  GameLeagueManager* leagues = Leagues();
  // With leagues missing or switched off the label keeps its last text.
  if (leagues == nullptr || !leagues->IsEnabled()) return;
  const Common::TimeSpan left = leagues->TimeTillNextLeague();
  SafeSetExtensions::SafeSetText(TimerLabel,
                                 left.TotalSeconds() <= 0 ? "Soon!" : Common::StringUtils::FormatTime(left, 2));
}

}  // namespace Vevidu::Game
