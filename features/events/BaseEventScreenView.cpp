/*
 * Runs the screen of a score event from showing to claiming. OnShowing starts Render, which loads
 * the leaderboard, picks the play button's state and then fills either the reward slots or the
 * result list. For the list, RefreshLeaderboardScroller fetches missing profiles, lets BuildRows
 * lay out the rows into _cellData and reloads the scroller, which reads that data back through the
 * delegate methods. OnUpdate calls UpdateTime about once a second until the event ends, and
 * _isOver then stops the ticks while the claim runs.
 */
#include "features/events/BaseEventScreenView.h"

#include <utility>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/IProfileManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CellView.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/events/BaseEventRewardTier.h"
#include "features/events/EventResultCells.h"
#include "features/events/GameEventManager.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/IScrollerCellView.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.BaseEventScreenView"); }

// Null when there is no event service or it is of another type; Render then goes on without
// loading a leaderboard.
GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

// Real time paces the ticks and claim retries; whether the event has ended is decided by GameTime
// instead.
float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

// The lobby's tab of the events, which the player left for this screen.
constexpr const char* EventsTab = "events";

// A null reward leaves the header's Reward at its default, which marks the section of ranks after
// the last tier.
std::shared_ptr<BaseScrollerCellData> Header(const game::BaseEventReward* reward) {
  auto header = std::make_shared<EventHighScoreResultHeaderCellData>();
  header->type = BaseEventScreenView::RewardTierHeader;
  if (reward != nullptr) header->Reward = *reward;
  return header;
}

}  // namespace

// The order of the checks is the priority: an ended event wins over a free try, and a free try
// over "rv".
const char* BaseEventScreenView::PlayButtonState(bool ended, bool freePlay, bool rv) {
  if (ended) return "ended";
  if (freePlay) return "free";
  if (rv) return "rv";
  return "ticket";
}

// Walks the tiers and the members together and adds up row heights on the way. Example: tiers for
// ranks 1, 2, 3 and 4 to 10, five members, headers 40 high and rows 100. The result is three place
// rows, a header and ranks 4 and 5, 540 in all. For a local player at rank 5 the height above is
// 440, so the list opens at 440 / 540, about 0.81.
BaseEventScreenView::Rows BaseEventScreenView::BuildRows(
    const std::vector<game::BaseEventReward>& rewards,
    const std::vector<Services::Social::EventLeaderboardMember>& members, const Services::Social::EventInstance* event,
    const std::function<std::optional<Common::PlayerProfile>(std::int64_t)>& profileOf, std::int64_t localPlayerId,
    const std::function<float(std::int32_t)>& sizeOf) {
  Rows rows;
  float totalHeight = 0;
  float heightAtMe = 0;
  const auto count = static_cast<std::int32_t>(members.size());
  const auto addRow = [&](std::int32_t rank, std::int32_t type, const game::BaseEventReward* reward) {
    // The rank must lie between 1 and count, which the callers below ensure, because it is turned
    // straight into an index.
    const Services::Social::EventLeaderboardMember& member = members[static_cast<std::size_t>(rank - 1)];
    auto row = std::make_shared<EventHighScoreResultLeaderboardCellData>();
    row->type = type;
    if (reward != nullptr) row->Reward = *reward;
    row->LeaderboardCellData = std::make_shared<EventLeaderboardCellData>();
    row->LeaderboardCellData->Record = member;
    row->LeaderboardCellData->LoadedProfile = profileOf(member.PlayerId);
    row->LeaderboardCellData->Event = event;
    // Taken before this row's own height is added, so it marks the top of the player's row. It
    // stays 0 when the player is not listed, and the list opens at its start.
    if (member.PlayerId == localPlayerId) heightAtMe = totalHeight;
    totalHeight += sizeOf(type);
    rows.items.push_back(std::move(row));
  };
  const auto addHeader = [&](const game::BaseEventReward* reward) {
    rows.items.push_back(Header(reward));
    totalHeight += sizeOf(RewardTierHeader);
  };

  std::int32_t lastShown = -1;
  for (const game::BaseEventReward& tier : rewards) {
    // Tiers ending at rank 3 or above get no header: each gives one row of its place's own cell
    // type, and that row carries the reward.
    if (tier.max_rank() <= 3) {
      const std::int32_t r = tier.max_rank();
      // Leaving the loop here, and at the min_rank check below, relies on tiers sorted by rising
      // rank: once one lies past the last member, so do those after it.
      if (count < r) break;
      const std::int32_t type = r == 1   ? LeaderboardPlayerFirst
                                : r == 2 ? LeaderboardPlayerSecond
                                         : LeaderboardPlayerThird;
      // A top place below 1 names no member.
      if (r >= 1) addRow(r, type, &tier);
      continue;
    }
    if (tier.min_rank() > count) break;
    addHeader(&tier);
    // Starting at 1 or later keeps a tier with min_rank 0 from asking for rank 0, which would
    // index before the first member.
    for (std::int32_t r = std::max(tier.min_rank(), 1); r <= tier.max_rank() && r <= count; ++r) {
      addRow(r, LeaderboardPlayer, nullptr);
      lastShown = r;
    }
  }
  // Members ranked after the last banded tier follow under a header without a reward. If that tier
  // ends at 10 and there are 14 members, ranks 11 to 14 are added here.
  if (lastShown >= 1 && lastShown + 1 <= count) {
    addHeader(nullptr);
    for (std::int32_t r = lastShown + 1; r <= count; ++r) addRow(r, LeaderboardPlayer, nullptr);
  }
  // Without rows, or with sizes that are all 0, there is nothing to divide by.
  rows.scrollPosition = totalHeight > 0 ? heightAtMe / totalHeight : 0;
  return rows;
}

Engine::Task<void> BaseEventScreenView::Setup(std::any args) {
  // The pointer form of any_cast gives null for another type instead of throwing, so wrong
  // arguments become an Args without an event. The copy must be made before args is moved on to
  // the base.
  const Args* given = std::any_cast<Args>(&args);
  _screenArgs = given != nullptr ? *given : Args{};
  co_await ScreenView::Setup(std::move(args));
}

void BaseEventScreenView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  // Hidden before Render starts, since Render waits on loading and the slots would show the
  // previous visit's tiers until then.
  for (const Engine::Ref<BaseEventRewardTier>& slot : RewardBandScrollItem) {
    if (slot) slot->GetNode().SetActive(false);
  }
  Common::TaskExtensions::WrapErrors(Render());
}

void BaseEventScreenView::OnHidding(bool back) {
  ScreenView::OnHidding(back);
  // OnUpdate checks this flag, so a hidden screen neither counts down nor starts a claim.
  _isShowing = false;
}

void BaseEventScreenView::Back() {
  // Set before the base class leaves the screen, so that the choice of tab is in place when the
  // lobby opens.
  ILobbyTabSwitch::SetAutoOpenTab(EventsTab);
  ScreenView::Back();
}

void BaseEventScreenView::OnHomeClicked() {
  ILobbyTabSwitch::SetAutoOpenTab(EventsTab);
  ShowScreen(MainScene::LobbyScreenViewId);
}

// The match is looked up under the subclass's key and counts only if it belongs to this very
// event, is not "Complete" and still has a saved turn state. A match left under the same key by
// another event is therefore ignored.
bool BaseEventScreenView::HasUnfinishedLocalMatch() const {
  const Player* player = GameState::Player();
  if (player == nullptr || _eventInstance == nullptr) return false;
  const std::string key = GetEventLocalMatchId();
  const auto& matches = player->Record().local_matches();
  const auto match = matches.find(key);
  return match != matches.end() && match->second.event_id() == _eventInstance->UniqueId &&
         match->second.status() != "Complete" && player->Record().player_turn_states().contains(key);
}

Engine::Task<void> BaseEventScreenView::Render() {
  BusyOverlayHold overlay;
  co_await overlay.Display("", 0, 0, LoadingScreen::DefaultAsset);
  _isShowing = true;
  if (TicketResourceWidget) TicketResourceWidget->Init(KnownETs::ResourceEventTicket);
  _eventInstance = _screenArgs.EventInstance;
  // Cleared on each showing so that the ticks run again; UpdateTime at the end sets it once more
  // if the event is over.
  _isOver = false;
  GameEventManager* events = Events();
  if (_eventInstance != nullptr && events != nullptr) {
    // Must finish before the board is read below, because both the choice of view and the play
    // button depend on the player's score.
    co_await events->Service().GetLeaderboardForEvent(*_eventInstance);
  }
  const Services::Social::EventLeaderboard* board = _eventInstance != nullptr ? _eventInstance->Leaderboard() : nullptr;
  // A score of 0 counts as no score and shows the reward tiers.
  const bool hasScore = board != nullptr && board->Me.has_value() && board->Me->Score > 0;
  if (StateSwitch) StateSwitch->SetState(hasScore ? ResultsState : RewardState);
  const std::string cost = Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{GetTicketCost()});
  for (const Engine::Ref<TextLabel>& label : TicketCostLabel) {
    if (label) label->SetText(cost);
  }
  // An unfinished match makes the button free whatever the subclass says, and IsRvPlay is given
  // that combined answer.
  const bool freePlay = IsFreePlay(hasScore) || HasUnfinishedLocalMatch();
  const bool rv = IsRvPlay(freePlay);
  const bool ended = (_eventInstance != nullptr && _eventInstance->HasEnded()) || _isOver;
  if (PlayButtonSwitch) PlayButtonSwitch->SetState(PlayButtonState(ended, freePlay, rv));
  std::vector<game::BaseEventReward> rewards = GetEventRewards();
  if (hasScore) {
    if (ResultsScroller) {
      ResultsScroller->SetDelegate(this);
      ResultsScroller->Init();
    }
    // The templates get their identifiers before the refresh below reloads the scroller, which
    // asks for cells made from them.
    for (Engine::CellView* cellTemplate :
         {ResultHeaderTemplate.Get(), LeaderboardCellTemplate.Get(), Leaderboard1CellTemplate.Get(),
          Leaderboard2CellTemplate.Get(), Leaderboard3CellTemplate.Get()}) {
      InitTemplate(cellTemplate);
    }
    Common::TaskExtensions::WrapErrors(RefreshLeaderboardScroller(rewards));
  } else {
    for (std::size_t i = 0; i < RewardBandScrollItem.size(); ++i) {
      const Engine::Ref<BaseEventRewardTier>& slot = RewardBandScrollItem[i];
      if (!slot) continue;
      // With five slots and three tiers, the last two slots stay hidden; tiers beyond the number
      // of slots are not shown.
      slot->GetNode().SetActive(i < rewards.size());
      if (i < rewards.size()) slot->Setup(rewards[i]);
    }
  }
  // Restarts the interval, as the direct call to UpdateTime fills the label at once.
  lastTick = Now();
  UpdateTime();
  co_await overlay.Hide();
}

// The rewards come by value, so the coroutine keeps its own copy across the wait for profiles.
Engine::Task<void> BaseEventScreenView::RefreshLeaderboardScroller(std::vector<game::BaseEventReward> eventRewards) {
  const Engine::Ref<BaseEventScreenView> self(*this);
  const std::uint64_t generation = ++refreshGeneration_;
  const Services::Social::EventInstance* event = _eventInstance;
  const Services::Social::EventLeaderboard* board = event != nullptr ? event->Leaderboard() : nullptr;
  Common::IProfileManager* profiles = ServiceLocator::Profiles();
  if (board != nullptr && profiles != nullptr) {
    std::vector<std::int64_t> missing;
    for (const auto& member : board->Members) {
      // Only profiles missing from the cache are requested; with none missing there is no wait and
      // the rows are built straight away.
      if (!profiles->GetCachedProfile(member.PlayerId)) missing.push_back(member.PlayerId);
    }
    if (!missing.empty()) {
      co_await profiles->LoadPlayerProfiles(std::move(missing));
      // The screen may be gone or a newer refresh started during the wait. self has to be tested
      // first, because refreshGeneration_ is a member of the screen.
      if (!self || generation != refreshGeneration_) co_return;
      // Read again, since the board and the service fetched before the wait may have been replaced
      // in the meantime.
      board = event->Leaderboard();
      profiles = ServiceLocator::Profiles();
    }
  }
  const Player* player = GameState::Player();
  const std::vector<Services::Social::EventLeaderboardMember> none;
  Rows rows = BuildRows(
      eventRewards, board != nullptr ? board->Members : none, event,
      [profiles](std::int64_t id) -> std::optional<Common::PlayerProfile> {
        return profiles != nullptr ? profiles->GetCachedProfile(id) : std::nullopt;
      },
      player != nullptr ? player->Record().id() : -1,
      [this](std::int32_t type) {
        // Heights come from the same templates that GetCellViewSize measures, so the scroll
        // fraction fits the list as laid out. A type without a usable template counts as 0.
        const auto* view = dynamic_cast<const IScrollerCellView*>(GetCellViewTemplateOfType(type));
        return view != nullptr ? view->GetSize() : 0.0F;
      });
  // The rows must be complete before ReloadData, because the scroller reads counts, sizes and
  // cells from _cellData.
  _cellData.clear();
  for (auto& item : rows.items) _cellData.push_back(std::move(item));
  if (ResultsScroller) ResultsScroller->ReloadData(rows.scrollPosition);
}

void BaseEventScreenView::OnUpdate() {
  ScreenView::OnUpdate();
  // Once _isOver is set no further tick comes, so the claim is not started again unless
  // ClaimAgainLater clears the flag.
  if (!_isShowing || _isOver || _eventInstance == nullptr) return;
  if (Now() - lastTick <= TickSeconds) return;
  lastTick = Now();
  UpdateTime();
}

void BaseEventScreenView::UpdateTime() {
  if (_eventInstance == nullptr) return;
  const Common::DateTime now = GameTime::Now();
  if (_eventInstance->EndsOn > now) {
    if (TimeLabel) TimeLabel->SetText(Common::StringUtils::FormatTime(_eventInstance->EndsOn - now, 2147483647));
    return;
  }
  // Set before the claim starts: if ClaimAsync calls ClaimAgainLater before returning, that call
  // clears the flag, and setting it afterwards would cancel the retry.
  _isOver = true;
  Common::TaskExtensions::WrapErrors(ClaimAsync());
  if (TimeLabel) TimeLabel->SetText(Common::Loc::alize(game::General, "event_ended"));
}

void BaseEventScreenView::ClaimAgainLater() {
  _isOver = false;
  // Puts the last tick into the future so that the usual check fires late. With 5 and 1 seconds it
  // becomes now + 4, and a difference above 1 is first reached just after 5 seconds.
  lastTick = Now() + ClaimRetrySeconds - TickSeconds;
}

Engine::CellView* BaseEventScreenView::GetCellViewTemplateOfType(std::int32_t type) const {
  switch (type) {
    case RewardTierHeader: return ResultHeaderTemplate.Get();
    case LeaderboardPlayer: return LeaderboardCellTemplate.Get();
    case LeaderboardPlayerFirst: return Leaderboard1CellTemplate.Get();
    case LeaderboardPlayerSecond: return Leaderboard2CellTemplate.Get();
    case LeaderboardPlayerThird: return Leaderboard3CellTemplate.Get();
    default: return nullptr;
  }
}

// dataIndex must be a valid position in _cellData. An unknown type and a template that is unset or
// lacks the interface are logged separately, and both give null.
IScrollerCellView* BaseEventScreenView::GetCellViewTemplate(int dataIndex) const {
  const std::int32_t type = _cellData[static_cast<std::size_t>(dataIndex)]->type;
  Engine::CellView* cellTemplate = GetCellViewTemplateOfType(type);
  if (type < RewardTierHeader || type > LeaderboardPlayerThird) {
    Log().Error("Unknown cell type: " + std::to_string(type));
    return nullptr;
  }
  auto* view = dynamic_cast<IScrollerCellView*>(cellTemplate);
  if (view == nullptr) Log().Error("Cell view is not a IScrollerCellView, type: " + std::to_string(type));
  return view;
}

// A new identifier tells this template's cells from those of the others, and switching its node
// off keeps the template itself out of sight.
void BaseEventScreenView::InitTemplate(Engine::CellView* cellTemplate) {
  if (cellTemplate == nullptr) return;
  cellTemplate->cellIdentifier = Common::Guid::NewGuid();
  cellTemplate->GetNode().SetActive(false);
}

int BaseEventScreenView::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(_cellData.size());
}

float BaseEventScreenView::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  const IScrollerCellView* view = GetCellViewTemplate(dataIndex);
  // A row without a usable view takes no height, and GetCellView returns null for it.
  return view != nullptr ? view->GetSize() : 0;
}

Engine::CellView* BaseEventScreenView::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex,
                                                   int /*cellIndex*/) {
  IScrollerCellView* view = GetCellViewTemplate(dataIndex);
  // Casts across from the interface to the cell class of the same object; a null view stays null
  // and is caught by the next line.
  auto* cellTemplate = dynamic_cast<Engine::CellView*>(view);
  if (cellTemplate == nullptr) return nullptr;
  Engine::CellView* cell = scroller.GetCellView(*cellTemplate);
  // The template only says which kind of cell to get; the row's data goes into the cell the
  // scroller hands back.
  if (auto* own = dynamic_cast<IScrollerCellView*>(cell)) own->Setup(_cellData[static_cast<std::size_t>(dataIndex)]);
  return cell;
}

}  // namespace Vevidu::Game
