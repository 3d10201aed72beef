/*
 * Gathers the tab's rows from its sources and serves them to a recycling scroller. Init prepares
 * the sources, the scroller and the row templates; Display and finished claims go through
 * NeedsRebuild to Render. Render collects into a list of its own, since fetching leaderboards may
 * suspend it, and replaces the shown rows only when that list is complete. The scroller then asks
 * back by index for the number of rows, their sizes and their views. A generation counter decides
 * which of several overlapping renders may publish.
 */
#include "features/lobby/EventsTabContent.h"

#include <utility>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/analytics/Stats.h"
#include "features/events/EventsTutorialDialog.h"
#include "features/lobby/EventsTabHeaderItem.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyDuelJourneyView.h"
#include "features/lobby/RankingChallengeEventTabItem.h"
#include "features/lobby/ScoreEventTabItem.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "services/social/events/EventInstance.h"
#include "ui/widgets/ResourceWidget.h"

namespace Vevidu::Game {
namespace {

using Rows = std::vector<std::shared_ptr<EventsTabCellData>>;

std::shared_ptr<EventsTabCellData> ScoreRow(EventsTabCellType type, std::int64_t eventId, bool active) {
  auto row = std::make_shared<EventsTabCellData>(type);
  row->EventInstanceId = eventId;
  row->IsActive = active;
  return row;
}

std::shared_ptr<EventsTabCellData> HeaderRow(const char* key) {
  auto row = std::make_shared<EventsTabCellData>(EventsTabCellType::Header);
  row->HeaderText = Common::Loc::alize(game::General, key, {});
  return row;
}

// Calls a source if it is set and gives the fallback otherwise, so a caller may fill in just some
// of the functions. The fallback takes the source's own return type, which lets nullptr stand for
// any pointer result.
template <class F>
auto Ask(const F& source, decltype(source()) fallback) {
  return source ? source() : fallback;
}

// The rows of one score-event kind: those of the player's states whose
// leaderboard can still be fetched, then the running event when it has no state.
// Copies its inputs: it runs on after the caller's frame.
Engine::Task<bool> AddScoreRows(EventsTabSources::ScoreEvents events, EventsTabCellType type,
                                std::shared_ptr<Rows> rows) {
  // A locked kind adds no rows and counts as not running, even if the player still has states for
  // it.
  if (!Ask(events.featureUnlocked, false)) co_return false;
  // The event manager may replace its instances while a leaderboard loads: keep the running one's id.
  const EventsTabSources::EventInstance* runningEvent = Ask(events.runningEvent, nullptr);
  const std::optional<std::int64_t> running =
      runningEvent != nullptr ? std::optional<std::int64_t>(runningEvent->UniqueId) : std::nullopt;
  bool runningListed = false;
  const std::vector<std::int64_t> ids = Ask(events.stateIds, std::vector<std::int64_t>{});
  // Keeps the order of the ids. With states 3, 7 and 9 and event 7 running, the rows are 3, 7, 9
  // with only 7 active; 3 and 9 appear only if their leaderboards are fetched. With states 3 and 7
  // and event 12 running, 12 is added last.
  for (const std::int64_t id : ids) {
    // An empty optional equals no id, so when nothing runs each state takes the path below. The
    // running event needs no fetch to be listed.
    if (running == id) {
      rows->push_back(ScoreRow(type, id, true));
      runningListed = true;
      continue;
    }
    const EventsTabSources::EventInstance* event = events.getEvent ? events.getEvent(id) : nullptr;
    // A state whose event the manager no longer knows gets no row, and the remaining states are
    // still tried.
    if (event == nullptr || !events.fetchLeaderboard) continue;
    const bool fetched = co_await events.fetchLeaderboard(*event);
    if (fetched) rows->push_back(ScoreRow(type, id, false));
  }
  if (running && !runningListed) rows->push_back(ScoreRow(type, *running, true));
  // Tells whether an event of this kind runs, not whether rows were added: ended events alone give
  // false, and Render uses the result for the "active" header.
  co_return running.has_value();
}

}  // namespace

void EventsTabContent::Init(TabButton& button) {
  BaseHomeTabContent::Init(button);
  // This one function marks the whole set as given. A test that brings its own sources must set
  // it, or all of them are replaced here.
  if (!sources.duelJourneyUnlocked) sources = MakeGameEventsTabSources();
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) {
    scroller->SetDelegate(this);
    scroller->Init();
  }
  if (ResourceWidget* tickets = TicketsWidget.Get()) tickets->Init(KnownETs::ResourceEventTicket);
  for (Engine::CellView* row : std::initializer_list<Engine::CellView*>{
           HighScoreEventItemTemplate.Get(), TotalScoreEventItemTemplate.Get(), DuelJourneyEventItemTemplate.Get(),
           RankingChallengeEventItemTemplate.Get(), HeaderItemTemplate.Get()}) {
    if (row == nullptr) continue;
    // One pool per template: a view recycled from another kind of row would keep its own look in this row's place.
    row->cellIdentifier = Common::Guid::NewGuid();
    // The templates are patterns for the scroller's views and are not rows themselves, so their
    // own nodes stay hidden.
    row->GetNode().SetActive(false);
  }
}

void EventsTabContent::Display() {
  // The rebuild is not awaited, so the tab can appear with its previous rows until Render has
  // finished.
  NeedsRebuild();
  BaseHomeTabContent::Display();
  Stats::Count(StatsAction::events_tab_viewed, {});
  if (EventsTutorialDialog::ShouldDisplay()) EventsTutorialDialog::Display();
  // Stores the game time of this visit under the badge's timer flag, again at each display.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetTimerCommand::Create(EventsTabBadgeTimerFlag, GameTime::Now())));
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) {
    game::ViewEvent event;
    event.mutable_events_tab_shown();
    bus->RaiseEvent(std::move(event), false);
  }
}

void EventsTabContent::NeedsRebuild() { Common::TaskExtensions::WrapErrors(Render()); }

Engine::Task<void> EventsTabContent::Render() {
  // Each render takes the next number. If render 4 is waiting for a leaderboard when a claim
  // starts render 5, the counter reads 5 once 4 resumes, and 4 returns without touching the shown
  // rows.
  const std::uint64_t generation = ++renderGeneration_;
  const Engine::Ref<EventsTabContent> self(this);
  const EventsTabSources gathered = sources;
  // Shared with the coroutines that add the score rows, so the list stays alive while they run
  // even if the tab is destroyed.
  auto rows = std::make_shared<Rows>();
  bool anyActive = false;
  // A variant above 0 puts the duel journey at the top of the list; 0 puts it after the score
  // events.
  const bool djFirst = Ask(gathered.duelJourneyAdoption, 0) > 0;
  const bool djUnlocked = Ask(gathered.duelJourneyUnlocked, false);
  if (djFirst && djUnlocked) {
    AddDuelJourneyRow(*rows);
    anyActive = true;
  }
  if (Ask(gathered.rankingChallengeActive, false)) {
    auto row = std::make_shared<EventsTabCellData>(EventsTabCellType::RankingChallenge);
    row->ContainingView = this;
    row->IsActive = true;
    rows->push_back(std::move(row));
    anyActive = true;
  }
  // The two kinds are gathered one after the other, never side by side, so all high-score rows
  // come before the total-score rows however long a fetch takes.
  const bool highScoreRunning = co_await AddScoreRows(gathered.highScore, EventsTabCellType::HighScoreEvent, rows);
  // The tab may have been destroyed during the wait. The reference is tested first because reading
  // the counter needs a living tab.
  if (!self || generation != renderGeneration_) co_return;
  const bool totalScoreRunning = co_await AddScoreRows(gathered.totalScore, EventsTabCellType::TotalScoreEvent, rows);
  if (!self || generation != renderGeneration_) co_return;
  anyActive = anyActive || highScoreRunning || totalScoreRunning;
  if (!djFirst && djUnlocked) {
    AddDuelJourneyRow(*rows);
    anyActive = true;
  }
  AddHeaders(*rows, anyActive);
  // Nothing suspends from the last check to the reload, so the scroller is told of the new rows
  // before another render can step in.
  cellData_ = std::move(*rows);
  ReloadList();
}

void EventsTabContent::AddDuelJourneyRow(Rows& rows) {
  auto row = std::make_shared<EventsTabCellData>(EventsTabCellType::DuelJourney);
  row->ContainingView = this;
  row->IsActive = Ask(sources.duelJourneyRunning, false);
  rows.push_back(std::move(row));
}

void EventsTabContent::AddHeaders(Rows& rows, bool anyActive) {
  // With no rows at all, a single header says so and neither of the other two is added.
  if (rows.empty()) {
    rows.push_back(HeaderRow("events_tab_none"));
    return;
  }
  if (anyActive) rows.insert(rows.begin(), HeaderRow("events_tab_active"));
  // Rows A (active), B and C (both ended) become "active", A, "complete", B, C. The insertion
  // invalidates the iterator, so the loop must end right after it, which also keeps the "complete"
  // header to one.
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if ((*it)->Type() != EventsTabCellType::Header && !(*it)->IsActive) {
      rows.insert(it, HeaderRow("events_tab_complete"));
      return;
    }
  }
}

void EventsTabContent::ReloadList() {
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) scroller->ReloadData(0);
}

// Null when the row's template isn't set or its stored type matches no enumerator; callers must
// check for it.
Engine::CellView* EventsTabContent::TemplateFor(const EventsTabCellData& row) const {
  switch (row.Type()) {
    case EventsTabCellType::HighScoreEvent: return HighScoreEventItemTemplate.Get();
    case EventsTabCellType::Header: return HeaderItemTemplate.Get();
    case EventsTabCellType::TotalScoreEvent: return TotalScoreEventItemTemplate.Get();
    case EventsTabCellType::DuelJourney: return DuelJourneyEventItemTemplate.Get();
    case EventsTabCellType::RankingChallenge: return RankingChallengeEventItemTemplate.Get();
  }
  return nullptr;
}

int EventsTabContent::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(cellData_.size());
}

// Sizes are read from the templates, so no view has to exist for a row to be measured. An index
// out of range or an unset template gives 0.
float EventsTabContent::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(cellData_.size())) return 0;
  const EventsTabCellData& row = *cellData_[static_cast<std::size_t>(dataIndex)];
  switch (row.Type()) {
    case EventsTabCellType::HighScoreEvent:
    case EventsTabCellType::TotalScoreEvent:
      // Casting a null template yields null as well, so an unset one ends up at the 0 below.
      if (const ScoreEventTabItem* item = dynamic_cast<const ScoreEventTabItem*>(TemplateFor(row)))
        return item->GetSize();
      return 0;
    case EventsTabCellType::Header: return HeaderItemTemplate ? HeaderItemTemplate->GetSize() : 0;
    case EventsTabCellType::DuelJourney:
      return DuelJourneyEventItemTemplate ? DuelJourneyEventItemTemplate->GetSize() : 0;
    case EventsTabCellType::RankingChallenge:
      return RankingChallengeEventItemTemplate ? RankingChallengeEventItemTemplate->GetSize() : 0;
  }
  return 0;
}

Engine::CellView* EventsTabContent::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int /*cellIndex*/) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(cellData_.size())) return nullptr;
  const std::shared_ptr<EventsTabCellData>& row = cellData_[static_cast<std::size_t>(dataIndex)];
  Engine::CellView* cellTemplate = TemplateFor(*row);
  if (cellTemplate == nullptr) return nullptr;
  Engine::CellView* view = scroller.GetCellView(*cellTemplate);
  // The class of the view decides how it is filled. Both score-event kinds share one class, so the
  // row's type picks the functions, and they are assigned before Setup so that it works with those
  // of its own row.
  if (auto* score = dynamic_cast<ScoreEventTabItem*>(view)) {
    score->events = row->Type() == EventsTabCellType::TotalScoreEvent ? sources.totalScore : sources.highScore;
    score->Setup(row);
  } else if (auto* header = dynamic_cast<EventsTabHeaderItem*>(view)) {
    header->Setup(row);
  } else if (auto* ranking = dynamic_cast<RankingChallengeEventTabItem*>(view)) {
    ranking->dailyEventSource = sources.rankingChallengeDailyEvent;
    ranking->Setup(row);
  } else if (auto* journey = dynamic_cast<LobbyDuelJourneyView*>(view)) {
    // The lobby list's journey row; a claim here rebuilds this tab instead of the match list.
    auto data = std::make_shared<LobbyDuelJourneyData>();
    // The claim may finish after the tab is gone.
    data->OnClaimed = [self = Engine::Ref<EventsTabContent>(this)] {
      if (self) self->NeedsRebuild();
    };
    journey->Setup(data);
  }
  return view;
}

}  // namespace Vevidu::Game
