/*
 * Fills the leaderboard tabs in two passes: the cached board is drawn first, then a dirty or stale
 * one is refreshed by the service and drawn again. The base tab runs the load, while the derived
 * tabs choose the board and fetch player profiles or team summaries before drawing. Loads are
 * coroutines that may outlast the tab or its event, so a Ref to the tab is tested after the waits.
 */
#include "features/teams/TeamEventViewTabs.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "features/events/GameEventManager.h"
#include "features/teams/GameTeamManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventManager.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

std::vector<std::int64_t> MemberIds(const Services::Social::EventLeaderboard& board) {
  std::vector<std::int64_t> ids;
  ids.reserve(board.Members.size());
  for (const auto& member : board.Members) ids.push_back(member.PlayerId);
  return ids;
}

}  // namespace

// The list is set up before the load starts, because the load ends by populating it. A null event
// clears the tab's event and starts nothing.
void TeamEventLeaderboardTab::Init(TeamEventView* view, const Services::Social::EventInstance* event) {
  _teamEventView = view;
  _activeEventInstance = event;
  if (LeaderboardContents) LeaderboardContents->Init();
  if (_activeEventInstance != nullptr) StartLoad();
}

void TeamEventLeaderboardTab::Render() {
  if (_activeEventInstance != nullptr) StartLoad();
}

// Showing the tab again starts a new load, which picks up a board that went stale in the meantime.
void TeamEventLeaderboardTab::Display() {
  TabContent::Display();
  Render();
}

// Nobody awaits the load here, so its task is kept and handed to WrapErrors to have its errors
// dealt with.
void TeamEventLeaderboardTab::StartLoad() {
  lastLoad_ = LoadAndRenderLeaderboard();
  Common::TaskExtensions::WrapErrors(lastLoad_);
}

Services::Social::EventLeaderboard* TeamEventLeaderboardTab::Board(const Services::Social::EventInstance& event) const {
  return event.Leaderboard();
}

// The id is passed separately so that the check need not read through `event`, which may be gone
// after a wait.
bool TeamEventLeaderboardTab::StillShows(const Services::Social::EventInstance* event, std::int64_t eventId) const {
  // A catalogue refresh may have replaced the event the load began with.
  const GameEventManager* events = Events();
  return event == _activeEventInstance && (events == nullptr || events->GetEvent(eventId) == event);
}

Engine::Task<void> TeamEventLeaderboardTab::LoadAndRenderLeaderboard() {
  const Engine::Ref<TeamEventLeaderboardTab> self(*this);
  // Remembers the event this load is for; the member may point to another one by the time a wait
  // is over.
  const Services::Social::EventInstance* event = _activeEventInstance;
  if (event == nullptr) co_return;
  Services::Social::EventLeaderboard* board = Board(*event);
  if (board == nullptr) {
    if (LoadedLeaderboardState) LoadedLeaderboardState->SetState(StateFailed);
    co_return;
  }
  const std::int64_t eventId = event->UniqueId;
  co_await LoadDetailsAndRender(*board);
  if (!self || !StillShows(event, eventId)) co_return;
  // Set after the first pass, so cached rows are visible while a refresh is still under way.
  if (LoadedLeaderboardState) LoadedLeaderboardState->SetState(StateLoaded);
  // A board that is neither dirty nor stale ends the load without a request.
  if (!board->IsDirty && !board->IsStale()) co_return;
  GameEventManager* events = Events();
  if (events == nullptr) co_return;
  // The service refreshes the cached board in place.
  co_await events->Service().GetLeaderboardForEvent(*event);
  // The board belongs to the event, so the event is checked again before the second pass reads it.
  if (!self || !StillShows(event, eventId)) co_return;
  co_await LoadDetailsAndRender(*board);
}

// The plain tab has nothing to fetch; the co_return makes this a coroutine like its overrides.
Engine::Task<void> TeamEventLeaderboardTab::LoadDetailsAndRender(const Services::Social::EventLeaderboard& board) {
  RenderRows(board, [](EventLeaderboardCellData&) {});
  co_return;
}

// Builds the rows afresh on each pass. `addDetails` is called before this returns, so callers may
// capture their locals by reference. _cells shares ownership of the rows with the list.
void TeamEventLeaderboardTab::RenderRows(const Services::Social::EventLeaderboard& board,
                                         const std::function<void(EventLeaderboardCellData&)>& addDetails) {
  _cells.clear();
  std::vector<std::shared_ptr<ListCellData>> rows;
  for (const auto& member : board.Members) {
    auto row = std::make_shared<EventLeaderboardCellData>();
    row->Record = member;
    row->Event = _activeEventInstance;
    addDetails(*row);
    _cells.push_back(row);
    rows.push_back(std::move(row));
  }
  if (LeaderboardContents) LeaderboardContents->Populate(rows);
}

Engine::Task<void> TeamEventViewTab_TeamLeaderboardView::LoadDetailsAndRender(
    const Services::Social::EventLeaderboard& board) {
  const Engine::Ref<TeamEventViewTab_TeamLeaderboardView> self(*this);
  _playerIds = MemberIds(board);
  std::map<std::int64_t, Common::PlayerProfile> profiles;
  if (Common::IProfileManager* manager = ServiceLocator::Profiles()) {
    // A copy is moved into the call, which leaves _playerIds intact.
    std::vector<std::int64_t> ids = _playerIds;
    profiles = co_await manager->LoadPlayerProfiles(std::move(ids));
  }
  if (!self) co_return;
  // A player without a loaded profile still gets a row, just without the profile.
  RenderRows(board, [&profiles](EventLeaderboardCellData& row) {
    const auto found = profiles.find(row.Record.PlayerId);
    if (found != profiles.end()) row.LoadedProfile = found->second;
  });
}

Services::Social::EventLeaderboard* TeamEventViewTab_GlobalLeaderboardView::Board(
    const Services::Social::EventInstance& event) const {
  return event.TeamLeaderboard();
}

Engine::Task<void> TeamEventViewTab_GlobalLeaderboardView::LoadDetailsAndRender(
    const Services::Social::EventLeaderboard& board) {
  const Engine::Ref<TeamEventViewTab_GlobalLeaderboardView> self(*this);
  // Members of this board are teams, so their PlayerId holds a team id.
  _teamIds = MemberIds(board);
  GameTeamManager::TeamSummaries summaries;
  if (auto* teams = dynamic_cast<GameTeamManager*>(ServiceLocator::Teams())) {
    std::vector<std::int64_t> ids = _teamIds;
    summaries = co_await teams->GetTeamSummaries(std::move(ids));
  }
  if (!self) co_return;
  // Rows hold pointers into this map. It is refilled completely before RenderRows takes new ones,
  // with no wait in between, so the old rows are replaced in the same step.
  _teamSummaries.clear();
  if (summaries.has_value()) {
    for (const auto& summary : *summaries) _teamSummaries[summary.TeamId] = summary;
  }
  RenderRows(board, [this](EventLeaderboardCellData& row) {
    const auto found = _teamSummaries.find(row.Record.PlayerId);
    if (found != _teamSummaries.end()) row.LoadedTeamProfile = &found->second;
  });
}

}  // namespace Vevidu::Game
