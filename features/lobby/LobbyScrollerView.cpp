/*
 * Turns the player's matches, suggestions and open events into a flat vector of row data and feeds
 * it to a recycling scroller. Init must run first: it hides the templates, makes this object the
 * scroller's delegate and subscribes to match changes. Every trigger ends in ReloadData, which
 * guards RunReload with flags; RunReload gathers matches through CollectMatches, has BuildRows
 * sort and lay them out, then tells the scroller to reload. The scroller calls back by row index,
 * and the row's type picks the template. The static methods hold the list's rules and touch no
 * member state.
 */
#include "features/lobby/LobbyScrollerView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CellView.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/lobby/LobbyGameSources.h"
#include "game/player/player.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/play/LocalMatch.h"
#include "player/Player.h"
#include "services/social/matches/Match.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/IScrollerCellView.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;

bool IsResolved(const game::Player& player, const std::string& matchId) {
  const auto& resolved = player.resolved_matches();
  return std::find(resolved.begin(), resolved.end(), matchId) != resolved.end();
}

std::shared_ptr<LobbyMatchCellData> MatchRow(const std::shared_ptr<Match>& match, LobbyMatchCellData::Status status,
                                             LobbyScrollerView* list) {
  auto row = std::make_shared<LobbyMatchCellData>();
  row->List = list;
  row->match = match;
  row->status = status;
  return row;
}

std::shared_ptr<LobbyHeaderCellData> Header(LobbyCellType type, const char* key) {
  auto row = std::make_shared<LobbyHeaderCellData>();
  row->type = static_cast<std::int32_t>(type);
  row->text = Common::Loc::alize(Common::Loc::GeneralSheet, key);
  return row;
}

// An unset source counts as no; calling an empty std::function would throw.
bool Ask(const std::function<bool()>& source) { return source && source(); }

}  // namespace

Engine::Logger& LobbyScrollerView::Log() { return Engine::Logger::Get("Vevidu.Game.LobbyScrollerView"); }

// The templates are switched off because they serve only as patterns for the scroller's views.
void LobbyScrollerView::Init() {
  cellDatas_.clear();
  if (spinnerPullDown) spinnerPullDown->SetActive(false);
  for (Engine::Ref<Engine::CellView>* cellTemplate :
       {&noActiveMatchesTemplate, &headerTemplate, &completedHeaderTemplate, &matchTemplate, &suggestedMatchTemplate,
        &eventTemplate, &carouselTemplate, &duelJourneyTemplate}) {
    if (!*cellTemplate) continue;
    // One pool per template in the scroller.
    (*cellTemplate)->cellIdentifier = Common::Guid::NewGuid();
    (*cellTemplate)->GetNode().SetActive(false);
  }
  if (scrollerLoadingScreen) scrollerLoadingScreen->HideInstanceImmediate();
  if (scroller) {
    scroller->SetDelegate(this);
    scroller->Init();
  }
  Subscribe();
  // Marked before the active check, so that a list initialised while its node is inactive still
  // loads at the next Refresh.
  matchesDirty_ = true;
  if (GetNode().ActiveInHierarchy()) Common::TaskExtensions::WrapErrors(ReloadData(true));
}

void LobbyScrollerView::Subscribe() {
  // Dropping the old subscriptions first keeps a second Init from hooking every signal twice.
  Unsubscribe();
  if (GameMatchManager* matches = ServiceLocator::GameMatches()) {
    subscriptions_.list.push_back(matches->OnMatchUpdated.Subscribe([this](const Match& match) {
      // An update for a match without a deserialized game state does not mark the list.
      if (match.DeserializedGameState() != nullptr) SetMatchesDirty();
    }));
    if (Services::Social::MatchManager* service = matches->Service())
      subscriptions_.list.push_back(service->OnMatchDataRefreshed.Subscribe([this] { SetMatchesDirty(); }));
  }
}

void LobbyScrollerView::Unsubscribe() { subscriptions_.list.clear(); }

// An inactive list only keeps the mark, and a later Refresh picks it up; an active one reloads at
// once.
void LobbyScrollerView::SetMatchesDirty() {
  matchesDirty_ = true;
  if (GetNode().ActiveInHierarchy()) Common::TaskExtensions::WrapErrors(ReloadData(true));
}

// A dirty list is always refreshed from the service, even when the caller passes false for
// refreshAllMatches; a clean one reloads only when forced.
void LobbyScrollerView::Refresh(bool force, bool refreshAllMatches) {
  if (!matchesDirty_ && !force) return;
  Common::TaskExtensions::WrapErrors(ReloadData(refreshAllMatches || matchesDirty_));
}

Engine::Task<void> LobbyScrollerView::ReloadData(bool refreshAllMatches) {
  if (isReloading_) {
    // A change before the running reload read the matches is among its rows;
    // its own refresh reports one, which must not cost a second reload.
    if (matchesRead_) reloadAgain_ = true;
    co_return;
  }
  isReloading_ = true;
  matchesRead_ = false;
  matchesDirty_ = false;
  // A faulted reload must not leave the guard set, or the list never reloads again.
  try {
    co_await RunReload(refreshAllMatches);
  } catch (...) {
    // The guard falls before the rethrow, and the queued follow-up is dropped with the failed
    // reload. The loading screen is hidden here because the exception skipped the hiding at the
    // end of RunReload.
    FinishReload();
    reloadAgain_ = false;
    if (scrollerLoadingScreen) scrollerLoadingScreen->HideInstanceImmediate();
    throw;
  }
  FinishReload();
  // The exchange clears the request before the follow-up starts, so that the nested reload can
  // record a new one of its own.
  if (!std::exchange(reloadAgain_, false)) co_return;
  // From the matches already here: a refresh from the service would mark the list again and again.
  if (GetNode().ActiveInHierarchy()) {
    co_await ReloadData(false);
  } else {
    // The node may have gone inactive during the awaits; the mark hands the follow-up over to the
    // next Refresh.
    matchesDirty_ = true;
  }
}

// Clears the mark a second time, since the reload's own service refresh sets it again after
// ReloadData cleared it. Otherwise the next unforced Refresh would reload once more.
void LobbyScrollerView::FinishReload() {
  isReloading_ = false;
  matchesDirty_ = false;
}

Engine::Task<void> LobbyScrollerView::RunReload(bool refreshAllMatches) {
  // Made anew for each reload, so the event flags and variants are those of now.
  sources_ = MakeSources ? MakeSources() : MakeGameLobbySources();
  if (refreshAllMatches) {
    if (scrollerLoadingScreen) co_await scrollerLoadingScreen->DisplayInstance();
    if (sources_.RefreshAllMatches) co_await sources_.RefreshAllMatches();
  }
  // The rows change here, but the scroller hears of it only after the wait below. In between it
  // can still ask with an old index, which is why GetCellViewTemplate checks the range.
  cellDatas_.clear();
  Player* player = GameState::Player();
  std::vector<std::int64_t> profilesToLoad;
  if (player != nullptr) {
    std::vector<MatchPtr> matches = CollectMatches(*player, sources_);
    cellDatas_ = BuildRows(player->Record(), sources_, std::move(matches), this, profilesToLoad);
  }
  // Nothing is awaited between collecting the matches and setting this, so no trigger on the same
  // thread can fall in the gap. Without a player the list stays empty and the reload still
  // completes.
  matchesRead_ = true;
  std::vector<Engine::Task<void>> waits;
  if (!profilesToLoad.empty() && sources_.LoadProfiles) waits.push_back(sources_.LoadProfiles(profilesToLoad));
  // The delay runs beside the profile load, not after it: profiles that take 120 ms still give a
  // wait of 300 ms, and ones that take 800 ms give 800.
  waits.push_back(Engine::Delay(MinimumReloadMilliseconds));
  co_await Engine::WhenAll(std::move(waits));
  if (scroller) scroller->ReloadData(0);
  if (spinnerPullDown) spinnerPullDown->SetActive(false);
  if (refreshAllMatches && scrollerLoadingScreen) co_await scrollerLoadingScreen->HideInstance();
}

void LobbyScrollerView::OnScrollValueChanged(Engine::Vec2 /*delta*/) {
  // ReloadData has its own guard, but further scroll events of the same pull would set
  // reloadAgain_ there and cost a second reload.
  if (isReloading_ || !scroller) return;
  Engine::Node* content = scroller->GetScrollRect().content.Get();
  if (content == nullptr) return;
  // Pulling down makes y negative: -149 does nothing, -150 reloads.
  if (content->Rect().AnchoredPosition().y > -PullToRefreshDistance) return;
  if (spinnerPullDown) spinnerPullDown->SetActive(true);
  Common::TaskExtensions::WrapErrors(ReloadData(true));
}

// A completed match needs at least two turns to be listed, so one that ended after a single turn
// is left out. Of the local matches only practice ones pass.
bool LobbyScrollerView::ShouldShow(const Match& match) {
  if (match.IsLocalMatch() && !match.IsPracticeMatch()) return false;
  if (match.Mode() == "ftue") return false;
  if (match.Status == Match::MatchStatus_Complete) return match.TurnCount >= 2;
  return true;
}

// Both conditions are needed: a completed match that is not yet among the resolved ones does not
// belong to the finished rows, and PlayerCanPlay can still claim it.
bool LobbyScrollerView::IsMatchComplete(const game::Player& player, const Match& match) {
  return match.Status == Match::MatchStatus_Complete && IsResolved(player, match.UniqueId);
}

bool LobbyScrollerView::PlayerCanPlay(const game::Player& player, const Match& match) {
  // A finished match whose end the player has not seen is played to see the result.
  return match.CanPlayerPlayNextRound() || (match.CheckComplete() && !IsResolved(player, match.UniqueId));
}

bool LobbyScrollerView::HasAcceptedMatch(const game::Player& player, const Match& match) {
  return player.player_turn_states().contains(match.UniqueId);
}

// Acceptance outranks time: an accepted match last moved at 100 comes before an unaccepted one at
// 900, while of two accepted ones the 900 comes first. Equal times give 0, and std::sort leaves
// the order of such matches open.
int LobbyScrollerView::CompareMatches(const game::Player& player, const Match& x, const Match& y) {
  const bool xAccepted = HasAcceptedMatch(player, x);
  const bool yAccepted = HasAcceptedMatch(player, y);
  if (xAccepted != yAccepted) return xAccepted ? -1 : 1;
  if (x.LastMoveOn == y.LastMoveOn) return 0;
  return x.LastMoveOn > y.LastMoveOn ? -1 : 1;
}

std::vector<LobbyScrollerView::MatchPtr> LobbyScrollerView::CollectMatches(Player& player,
                                                                           const LobbyListSources& sources) {
  std::vector<MatchPtr> matches;
  if (sources.ServerMatches) {
    // ServerMatches returns its vector by value, so moving the pointers out does not empty the
    // source's own list.
    for (MatchPtr& match : sources.ServerMatches())
      if (match != nullptr && ShouldShow(*match)) matches.push_back(std::move(match));
  }
  for (auto& [id, local] : *player.Record().mutable_local_matches()) {
    // Local matches are converted from the record at every reload, so their rows carry new Match
    // objects each time.
    auto match = std::make_shared<Match>(game::ToMatch(local));
    if (ShouldShow(*match)) matches.push_back(std::move(match));
  }
  return matches;
}

LobbyScrollerView::MatchLists LobbyScrollerView::GetMatchLists(
    const game::Player& player, std::vector<MatchPtr> matches,
    const std::function<bool(std::int64_t)>& hasCachedProfile) {
  // Sorting before the split gives all three lists the same order.
  std::sort(matches.begin(), matches.end(),
            [&player](const MatchPtr& x, const MatchPtr& y) { return CompareMatches(player, *x, *y) < 0; });
  MatchLists lists;
  for (MatchPtr& match : matches) {
    const std::int64_t opponent = match->OpponentId();
    // An opponent id of -1 asks for no profile. Without a cache check every other opponent is
    // requested, and one met in two matches is listed twice.
    if (opponent != -1 && !(hasCachedProfile && hasCachedProfile(opponent))) lists.profilesToLoad.push_back(opponent);
    // The order of the tests decides the list: finished and seen, then playable, and whatever is
    // left waits for the opponent.
    if (IsMatchComplete(player, *match)) {
      lists.completed.push_back(std::move(match));
    } else if (PlayerCanPlay(player, *match)) {
      lists.playerCanPlay.push_back(std::move(match));
    } else {
      lists.waitingForOpponent.push_back(std::move(match));
    }
  }
  return lists;
}

// profilesToLoad is overwritten, not extended; the ids of the suggested bots are then added
// without asking the cache.
LobbyScrollerView::CellList LobbyScrollerView::BuildRows(const game::Player& player, const LobbyListSources& sources,
                                                         std::vector<MatchPtr> matches, LobbyScrollerView* list,
                                                         std::vector<std::int64_t>& profilesToLoad) {
  MatchLists lists = GetMatchLists(player, std::move(matches), sources.HasCachedProfile);
  profilesToLoad = std::move(lists.profilesToLoad);
  CellList rows;
  const auto canPlay = static_cast<std::int32_t>(lists.playerCanPlay.size());
  if (sources.CarouselUnlocked) rows.push_back(std::make_shared<LobbyCarouselData>());
  for (const MatchPtr& match : lists.playerCanPlay)
    rows.push_back(MatchRow(match, LobbyMatchCellData::Status::PlayerCanPlay, list));

  // With the carousel unlocked and the variant at 0, neither suggestions nor events are listed.
  if (sources.LobbyThingsVariant > 0 || !sources.CarouselUnlocked) {
    const std::vector<SuggestedMatch> suggestions =
        sources.Suggestions ? sources.Suggestions(canPlay) : std::vector<SuggestedMatch>{};
    bool highScore = Ask(sources.HighScoreFreePlay);
    bool totalScore = Ask(sources.TotalScoreFreePlay);
    bool duelJourney = sources.DuelJourneyAdoptionVariant > 0 && Ask(sources.DuelJourneyOpen);
    bool eventTurn = suggestions.empty();
    std::size_t next = 0;
    // Can-play matches use up the four places, so four or more leave none. Suggestions and events
    // alternate, a suggestion first, and when one kind runs out the other fills the rest. With one
    // can-play match, two suggestions and both score events open, slots 1 to 3 become the first
    // suggestion, the high score event and the second suggestion; the total score event finds no
    // place.
    for (std::int32_t slot = canPlay; slot < 4; ++slot) {
      const bool anyEvent = highScore || totalScore || duelJourney;
      if (eventTurn && anyEvent) {
        // The duel journey goes before the high score event, and that before the total score
        // event. The flag of the row just placed is cleared, so each appears at most once.
        if (duelJourney) {
          auto row = std::make_shared<LobbyDuelJourneyData>();
          row->List = list;
          rows.push_back(std::move(row));
        } else {
          auto row = std::make_shared<LobbyEventCellData>();
          row->type =
              static_cast<std::int32_t>(highScore ? LobbyCellType::HighScoreEvent : LobbyCellType::TotalScoreEvent);
          (highScore ? highScore : totalScore) = false;
          rows.push_back(std::move(row));
        }
        eventTurn = next >= suggestions.size();
        duelJourney = false;
      } else if (next < suggestions.size()) {
        rows.push_back(std::make_shared<LobbySuggestedMatchCellData>(suggestions[next]));
        profilesToLoad.push_back(suggestions[next].BotId);
        ++next;
        eventTurn = highScore || totalScore || duelJourney;
      }
    }
  }

  if (!lists.waitingForOpponent.empty()) {
    rows.push_back(Header(LobbyCellType::Header, "lobby_header_opponent_turn"));
    for (const MatchPtr& match : lists.waitingForOpponent)
      rows.push_back(MatchRow(match, LobbyMatchCellData::Status::WaitingForOpponent, list));
  }
  if (!lists.completed.empty()) {
    rows.push_back(Header(LobbyCellType::CompletedHeader, "lobby_header_completed"));
    for (const MatchPtr& match : lists.completed)
      rows.push_back(MatchRow(match, LobbyMatchCellData::Status::Completed, list));
  }
  return rows;
}

// Null for an index out of range, for a template that is not set and, with a logged error, for a
// row type that has no template.
Engine::CellView* LobbyScrollerView::GetCellViewTemplate(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(cellDatas_.size())) return nullptr;
  const std::int32_t type = cellDatas_[static_cast<std::size_t>(dataIndex)]->type;
  switch (static_cast<LobbyCellType>(type)) {
    case LobbyCellType::NoActiveMatches: return noActiveMatchesTemplate.Get();
    case LobbyCellType::Header: return headerTemplate.Get();
    case LobbyCellType::CompletedHeader: return completedHeaderTemplate.Get();
    case LobbyCellType::Match: return matchTemplate.Get();
    case LobbyCellType::SuggestedMatch: return suggestedMatchTemplate.Get();
    case LobbyCellType::HighScoreEvent:
    case LobbyCellType::TotalScoreEvent: return eventTemplate.Get();
    case LobbyCellType::Carousel: return carouselTemplate.Get();
    case LobbyCellType::DuelJourneyEvent: return duelJourneyTemplate.Get();
    case LobbyCellType::DailyChallenge:
    case LobbyCellType::Lexora: break;
  }
  Log().Error("Unknown cell type: " + std::to_string(type));
  return nullptr;
}

int LobbyScrollerView::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(cellDatas_.size());
}

// The size is read from the template, as no live view need exist yet; a row without a usable
// template gets 0.
float LobbyScrollerView::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  const auto* cell = dynamic_cast<const IScrollerCellView*>(GetCellViewTemplate(dataIndex));
  return cell != nullptr ? cell->GetSize() : 0;
}

Engine::CellView* LobbyScrollerView::GetCellView(Engine::RecyclingScroller& list, int dataIndex, int /*cellIndex*/) {
  Engine::CellView* cellTemplate = GetCellViewTemplate(dataIndex);
  // A non-null template also proves the index is in range, so the direct accesses to cellDatas_
  // below rely on this check.
  if (cellTemplate == nullptr) return nullptr;
  if (dynamic_cast<IScrollerCellView*>(cellTemplate) == nullptr) {
    Log().Error("Cell view is not a IScrollerCellView, type: " +
                std::to_string(cellDatas_[static_cast<std::size_t>(dataIndex)]->type));
    return nullptr;
  }
  Engine::CellView* view = list.GetCellView(*cellTemplate);
  // Setup runs at every request, so a view taken from the pool shows this row's data and not that
  // of an earlier one.
  if (auto* cell = dynamic_cast<IScrollerCellView*>(view)) cell->Setup(cellDatas_[static_cast<std::size_t>(dataIndex)]);
  return view;
}

Engine::CellView* LobbyScrollerView::GetCellViewForType(LobbyCellType type) const {
  if (!scroller) return nullptr;
  // The search ends at the first row of the type; if the scroller has no view for it, later rows
  // of that type are not tried.
  for (std::size_t i = 0; i < cellDatas_.size(); ++i) {
    if (cellDatas_[i]->type == static_cast<std::int32_t>(type))
      return scroller->GetCellViewAtDataIndex(static_cast<int>(i));
  }
  return nullptr;
}

}  // namespace Vevidu::Game
