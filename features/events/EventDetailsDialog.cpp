/*
 * Opens the details dialog of an event with a leaderboard and fills its list in up to two passes.
 * Display hands the event and a promise to the UI manager through the parameters; Show passes them
 * on to the base class and starts the rendering coroutine. That coroutine draws the board at hand
 * and, if it is dirty or stale, asks the event service for it and draws again. The dialog or its
 * board may go away during a wait, so both are checked anew after each co_await.
 */
#include "features/events/EventDetailsDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "engine/scene/Node.h"
#include "features/events/EventLeaderboardCell.h"
#include "features/events/GameEventManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/ScrollingListView.h"

namespace Vevidu::Game {
namespace {

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

std::vector<std::int64_t> Ids(const std::vector<Services::Social::EventLeaderboardMember>& members) {
  std::vector<std::int64_t> ids;
  ids.reserve(members.size());
  for (const auto& member : members) ids.push_back(member.PlayerId);
  return ids;
}

// Takes the ids by value so that the coroutine owns them while it is suspended. Without a profile
// manager the map is empty and the rows are drawn without loaded profiles.
Engine::Task<std::map<std::int64_t, Common::PlayerProfile>> Profiles(std::vector<std::int64_t> ids) {
  Common::IProfileManager* profiles = ServiceLocator::Profiles();
  if (profiles == nullptr) co_return std::map<std::int64_t, Common::PlayerProfile>{};
  co_return co_await profiles->LoadPlayerProfiles(std::move(ids));
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> EventDetailsDialog::Display(const Services::Social::EventInstance& instance) {
  auto parameters = std::make_shared<EventDetailsDialogParams>();
  // Only the address is kept, so the event must outlive the dialog.
  parameters->Instance = &instance;
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // The task has to be taken here, because the move below leaves parameters empty.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void EventDetailsDialog::Show() {
  const auto* parameters = dynamic_cast<const EventDetailsDialogParams*>(BaseParameters().get());
  if (parameters == nullptr) return;
  // Must come first: it sets _instance, which BeginRenderLeaderboard reads.
  ShowEvent(parameters->Instance, parameters->Promise);
  Common::TaskExtensions::WrapErrors(BeginRenderLeaderboard());
}

Engine::Task<void> EventDetailsDialog::BeginRenderLeaderboard() {
  const Engine::Ref<EventDetailsDialog> self(*this);
  if (LeaderboardContents) LeaderboardContents->Init();
  const Services::Social::EventLeaderboard* board = _instance != nullptr ? _instance->Leaderboard() : nullptr;
  if (board == nullptr) {
    SetActive(EventLeaderboardFailedState, true);
    SetActive(LoadingScreen, false);
    SetActive(LoadedState, false);
    co_return;
  }
  const Common::IProfileManager* cache = ServiceLocator::Profiles();
  bool allCached = true;
  // One profile missing from the cache is enough to show the loading state. An empty board counts
  // as cached.
  for (const auto& member : board->Members) {
    if (cache == nullptr || !cache->GetCachedProfile(member.PlayerId)) allCached = false;
  }
  if (!allCached) {
    SetActive(EventLeaderboardFailedState, false);
    SetActive(LoadingScreen, true);
    SetActive(LoadedState, false);
  }
  std::map<std::int64_t, Common::PlayerProfile> profiles = co_await Profiles(Ids(board->Members));
  if (!self) co_return;
  // The board may have been replaced during the wait, so the earlier pointer isn't reused.
  board = _instance->Leaderboard();
  if (board == nullptr) co_return;
  SetActive(LoadedState, true);
  RenderLeaderboard(board->Members, profiles);
  SetActive(EventLeaderboardFailedState, false);
  if (!board->IsDirty && !board->IsStale()) {
    SetActive(LoadingScreen, false);
    co_return;
  }
  SetActive(LoadingScreen, true);
  // With another kind of events service nothing is requested, and the board at hand is simply
  // drawn again.
  if (auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events())) {
    co_await events->Service().GetLeaderboardForEvent(*_instance);
    if (!self) co_return;
  }
  board = _instance->Leaderboard();
  if (board != nullptr) {
    profiles = co_await Profiles(Ids(board->Members));
    if (!self) co_return;
    board = _instance->Leaderboard();
    if (board != nullptr) RenderLeaderboard(board->Members, profiles);
  }
  // Also reached when no board is left after the refresh; the rows of the first pass then stay.
  SetActive(LoadingScreen, false);
}

void EventDetailsDialog::RenderLeaderboard(const std::vector<Services::Social::EventLeaderboardMember>& records,
                                           const std::map<std::int64_t, Common::PlayerProfile>& loadedProfiles) {
  std::vector<std::shared_ptr<ListCellData>> cells;
  cells.reserve(records.size());
  for (const auto& record : records) {
    auto cell = std::make_shared<EventLeaderboardCellData>();
    cell->Record = record;
    cell->Event = _instance;
    // A player without a profile still gets a row.
    const auto profile = loadedProfiles.find(record.PlayerId);
    if (profile != loadedProfiles.end()) cell->LoadedProfile = profile->second;
    cells.push_back(std::move(cell));
  }
  if (LeaderboardContents) LeaderboardContents->Populate(cells);
}

}  // namespace Vevidu::Game
