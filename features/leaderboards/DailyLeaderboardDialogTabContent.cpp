/*
 * Fills one tab of the dialog, daily or weekly, and claims its board when that ends. Display
 * starts Render, which works out the cycle's type, loads the board and hands its members to
 * RefreshLeaderboardScroller; BuildRows turns them into row data, which the scroller reads back
 * through the cell methods at the end. Renders suspend while services answer, so they hold a
 * reference to the tab and a generation number, and stop when the tab is gone or a newer render
 * has begun. RenderTimer, called by the dialog, starts the claim, which renders again.
 */
#include "features/leaderboards/DailyLeaderboardDialogTabContent.h"

#include <algorithm>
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
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CellView.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/analytics/Stats.h"
#include "features/events/GameEventManager.h"
#include "features/leaderboards/DailyLeaderboardDialog.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leaderboards/DailyLeaderboardRows.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "schema/game/competitions/BaseEventReward.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/leaderboards/LeaderboardManager.h"
#include "ui/widgets/IScrollerCellView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Member = Services::Social::EventLeaderboardMember;
using CellType = DailyLeaderboardCellType;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DailyLeaderboardDialogTabContent"); }

// A missing service and one of another type both come out as null, so callers have one case to
// check.
DailyLeaderboardManager* Boards() {
  return dynamic_cast<DailyLeaderboardManager*>(ServiceLocator::DailyLeaderboardManager());
}
GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

const game::DailyLeaderboardState* State() {
  // Null stands for both no player and no stored state. Without the has check protobuf would hand
  // out an empty default state, which looks like a real one.
  const Player* player = GameState::Player();
  return player != nullptr && player->Record().has_daily_leaderboard_state()
             ? &player->Record().daily_leaderboard_state()
             : nullptr;
}

std::int64_t LocalPlayerId() {
  const Player* player = GameState::Player();
  return player != nullptr ? player->Record().id() : -1;
}

void SetAll(const std::vector<Engine::Ref<TextLabel>>& labels, const std::string& text) {
  for (const auto& label : labels) {
    if (label) label->SetText(text);
  }
}

constexpr std::int32_t Type(CellType type) { return static_cast<std::int32_t>(type); }

}  // namespace

// The stored index belongs to the board with the stored end. With index 4 and an end still ahead
// the answer is 4; from the end on it is 5, the board that comes next. It moves one step however
// long ago the end was, and callers wrap it by the length of the cycle.
std::int32_t DailyLeaderboardDialogTabContent::CycleIndex(const game::DailyLeaderboardState* state, bool weekly,
                                                          Common::DateTime now) {
  if (state == nullptr) return 0;
  const bool hasEnd = weekly ? state->has_weekly_leaderboard_end_time() : state->has_daily_leaderboard_end_time();
  if (!hasEnd) return 0;
  const Common::DateTime end =
      game::ToDateTime(weekly ? state->weekly_leaderboard_end_time() : state->daily_leaderboard_end_time());
  const std::int32_t index = weekly ? state->weekly_leaderboard_cycle_index() : state->daily_leaderboard_cycle_index();
  return end > now ? index : index + 1;
}

// The stored count stays in the record after the week ends, until a new weekly board or a new win
// resets it. Past the end it is therefore read as 0 here.
std::int32_t DailyLeaderboardDialogTabContent::WeeklyWins(const game::DailyLeaderboardState* state,
                                                          Common::DateTime now) {
  if (state == nullptr || !state->has_weekly_leaderboard_end_time()) return 0;
  if (game::ToDateTime(state->weekly_leaderboard_end_time()) < now) return 0;
  return state->num_weekly_wins();
}

// Orders from lowest to highest, because WithNeighbourhood walks the sorted list from the back.
// Equal scores go by the player id's remainder on division by 3, larger first: ids 4 and 5 leave 1
// and 2, so 5 sorts before 4 and ends up below it on screen. If that ties too, the local player
// sorts first, then the smaller position.
int DailyLeaderboardDialogTabContent::SortLeaderboardRecord(const Services::Social::LeaderboardRecord& a,
                                                            const Services::Social::LeaderboardRecord& b,
                                                            std::int64_t localPlayerId) {
  const auto compare = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
  if (a.Score != b.Score) return compare(a.Score, b.Score);
  if (a.PlayerId % 3 != b.PlayerId % 3) return compare(b.PlayerId % 3, a.PlayerId % 3);
  if (a.PlayerId == localPlayerId) return -1;
  if (b.PlayerId == localPlayerId) return 1;
  return compare(a.Position, b.Position);
}

// Makes one list out of the head of the board and the records around the player, for a player the
// board does not list. The records arrive by value because they are sorted here.
std::vector<Member> DailyLeaderboardDialogTabContent::WithNeighbourhood(
    const std::vector<Member>& members, std::int32_t myPosition,
    std::vector<Services::Social::LeaderboardRecord> records, std::int64_t localPlayerId) {
  std::vector<Member> adjusted;
  adjusted.reserve(151);
  for (std::size_t i = 0; i < members.size() && i < static_cast<std::size_t>(TopMembers); ++i)
    adjusted.push_back(members[i].Clone());
  const bool showRanks = myPosition != -1;
  // Ranks are counted, not read from the records. The best neighbour is taken to stand
  // NeighbourRecords places above the player, and the rows after it count up by one. If that
  // constant were 10, position 200 would start the block at rank 190.
  std::int32_t rank = myPosition - NeighbourRecords;
  std::stable_sort(records.begin(), records.end(), [localPlayerId](const auto& a, const auto& b) {
    return SortLeaderboardRecord(a, b, localPlayerId) < 0;
  });
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    Member member;
    member.PlayerId = record->PlayerId;
    // With the player's own position unknown, no neighbour can be ranked, and -1 marks that.
    member.Rank = showRanks ? rank : -1;
    member.Score = static_cast<std::int32_t>(record->Score);
    adjusted.push_back(member);
    ++rank;
  }
  return adjusted;
}

// Works from its inputs alone and touches no member of the tab. While rows are added, total is the
// height of what stands above the next row, and heightAtMe keeps that value for the player's own
// row.
DailyLeaderboardDialogTabContent::Rows DailyLeaderboardDialogTabContent::BuildRows(const RowInputs& in) {
  Rows rows;
  float total = 0;
  float heightAtMe = 0;
  // Without the callback rows have no height, and the scroll position comes out as 0.
  const auto size = [&in](CellType type) { return in.sizeOf ? in.sizeOf(Type(type)) : 0.0F; };
  // Unlike addBreak this does not add the row's height. The caller does so afterwards, because it
  // first has to note the height above the row if the row is the player's.
  const auto addPlayer = [&](const Member& member, std::optional<Common::PlayerProfile> profile,
                             const game::BaseEventReward* tier) {
    auto row = std::make_shared<DailyLeaderboardCellData>();
    row->type = Type(CellType::LeaderboardPlayer);
    row->LeaderboardCellData = std::make_shared<EventLeaderboardCellData>();
    row->LeaderboardCellData->Record = member;
    row->LeaderboardCellData->LoadedProfile = std::move(profile);
    row->LeaderboardCellData->Event = in.event;
    if (tier != nullptr) row->Reward = *tier;
    row->DailyLeaderboardType = in.type;
    rows.items.push_back(std::move(row));
  };
  const auto addBreak = [&] {
    auto row = std::make_shared<DailyLeaderboardCellData>();
    row->type = Type(CellType::LeaderboardBreak);
    row->DailyLeaderboardType = in.type;
    rows.items.push_back(std::move(row));
    total += size(CellType::LeaderboardBreak);
  };
  const auto profileOf = [&in](std::int64_t id) { return in.profileOf ? in.profileOf(id) : std::nullopt; };

  // A global board goes by the rank each member carries and may have gaps. Otherwise the members
  // are a complete list in order, and their place in it is their rank.
  if (in.isGlobal) {
    std::size_t tierIndex = 0;
    bool listed = false;
    const auto tierAt = [&]() -> const game::BaseEventReward* {
      // The index moves forward and stops at the last tier, so members have to come in ascending
      // rank. With tiers for ranks 1 and 2 to 3, the member of rank 0 gets the first and the
      // member of rank 1 moves on to the second.
      return in.rewards.empty() ? nullptr : &in.rewards[tierIndex];
    };
    for (std::size_t i = 0; i < in.members.size(); ++i) {
      const Member& member = in.members[i];
      // A break marks skipped ranks: 49 followed by 50 differs by 1 and gets none, 49 followed by
      // 120 gets one. Neighbours ranked -1 give a negative difference and so no break.
      if (i > 0 && member.Rank - in.members[i - 1].Rank >= 2) addBreak();
      // A row shows the tier the player would get there: tiers count from 1, ranks from 0.
      while (tierIndex + 1 < in.rewards.size() && !game::CoversLeaderboardRank(in.rewards[tierIndex], member.Rank + 1))
        ++tierIndex;
      addPlayer(member, profileOf(member.PlayerId), tierAt());
      if (member.PlayerId == in.localPlayerId) {
        heightAtMe = total;
        rows.myPosition = static_cast<std::int32_t>(i);
        listed = true;
      }
      total += size(CellType::LeaderboardPlayer);
    }
    // A player who has a score but is not among the members gets a row of their own at the end,
    // after a break. Its rank comes from the board and its tier is the one the loop reached last.
    if (!listed && in.ownScore) {
      addBreak();
      Member me;
      me.PlayerId = in.localPlayerId;
      me.Rank = in.boardMyPosition;
      me.Score = *in.ownScore;
      addPlayer(me, in.myProfile, tierAt());
      heightAtMe = total;
      total += size(CellType::LeaderboardPlayer);
    }
  } else {
    const auto count = static_cast<std::int32_t>(in.members.size());
    for (const game::BaseEventReward& tier : in.rewards) {
      // Ending the loop here relies on tiers sorted by their lowest rank. With 3 members and tiers
      // 1, 2 to 5 and 6 to 10, the second tier gives rows 2 and 3, and the third stops the loop.
      if (count < tier.min_rank()) break;
      // A tier without a lowest rank reads as 0, and starting at 1 keeps the index r - 1 from
      // going below zero. A member whose rank lies in no tier gets no row.
      for (std::int32_t r = std::max(tier.min_rank(), 1); r <= tier.max_rank() && r <= count; ++r) {
        const Member& member = in.members[static_cast<std::size_t>(r - 1)];
        addPlayer(member, profileOf(member.PlayerId), &tier);
        if (member.PlayerId == in.localPlayerId) {
          heightAtMe = total;
          rows.myPosition = r;
        }
        total += size(CellType::LeaderboardPlayer);
      }
    }
  }
  // The share of the height that lies above the player's row. For ten rows of height 80 with the
  // player in the fourth, 240 / 800 gives 0.3. The test avoids a division by zero when there are
  // no rows or no sizes.
  rows.scrollPosition = total > 0 ? heightAtMe / total : 0;
  return rows;
}

void DailyLeaderboardDialogTabContent::Init(TabButton& button) {
  TabContent::Init(button);
  if (ResultsScroller) {
    ResultsScroller->SetDelegate(this);
    ResultsScroller->Init();
  }
  for (Engine::CellView* cellTemplate :
       {LeaderboardBreakTemplate.Get(), LeaderboardCellTemplate.Get(), LeaderboardRewardTemplate.Get()}) {
    if (cellTemplate == nullptr) continue;
    // An identifier of its own keeps the cells of one template apart from those of another. The
    // template itself is hidden, since it is a model for cells and not a row.
    cellTemplate->cellIdentifier = Common::Guid::NewGuid();
    cellTemplate->GetNode().SetActive(false);
  }
  if (StateSwitch) StateSwitch->SetState(std::string());
}

void DailyLeaderboardDialogTabContent::Fade(float alpha) {
  // A fade still running from an earlier Hide or Display would go on writing the same alpha, so it
  // is ended first.
  _scrollerCGTween.Kill();
  if (ScrollerCG) _scrollerCGTween = Engine::PropertyTweens::Fade(*ScrollerCG, alpha, FadeSeconds);
}

void DailyLeaderboardDialogTabContent::Display() {
  TabContent::Display();
  // Lets the timer claim once more after the tab is shown again. The position goes back to -1,
  // which the view statistic reports if no board gets rendered.
  _isOver = false;
  _myPosition = -1;
  if (ScrollerCG) ScrollerCG->alpha = 0;
  Fade(1);
  // The render is not waited for. True makes this the call that counts a view; the render after a
  // claim passes false.
  Common::TaskExtensions::WrapErrors(Render(true));
}

void DailyLeaderboardDialogTabContent::Hide() {
  TabContent::Hide();
  Fade(0);
}

// The dialog calls this for the hidden tab as well. Once the end was seen, nothing more happens
// here until the next Display.
void DailyLeaderboardDialogTabContent::RenderTimer() {
  if (_isOver) return;
  const DailyLeaderboardManager* boards = Boards();
  // Mixing nullopt with the board makes the expression a temporary optional, and the reference
  // keeps it alive to the end of the method.
  const auto& board = boards == nullptr ? std::nullopt : (IsDaily ? boards->ActiveDaily() : boards->ActiveWeekly());
  if (!board || board->EventInstance == nullptr) {
    // The flag stays false here, so a board that turns up later gets its countdown on a following
    // tick.
    SetAll(TimerLabel, "");
    return;
  }
  const Services::Social::EventInstance* event = board->EventInstance;
  const Common::DateTime now = GameTime::Now();
  if (event->EndsOn > now) {
    SetAll(TimerLabel, Common::StringUtils::FormatTime(event->EndsOn - now, 2));
    return;
  }
  // Set before the claim starts: the claim can suspend, and the next tick would otherwise start a
  // second one.
  _isOver = true;
  Common::TaskExtensions::WrapErrors(ClaimAsync(event));
  SetAll(TimerLabel, Common::Loc::alize(game::General, "event_ended"));
}

Engine::Task<void> DailyLeaderboardDialogTabContent::Render(bool fireDisplayStat) {
  const Engine::Ref<DailyLeaderboardDialogTabContent> self(*this);
  // A higher number makes renders still waiting obsolete. If Display's render is suspended as
  // number 1 and a claim starts number 2, the first finds 1 against 2 when it resumes and leaves
  // the rows alone.
  const std::uint64_t generation = ++renderGeneration_;
  if (IsDaily) {
    co_await RenderDailyTab(generation);
  } else {
    co_await RenderWeeklyTab(generation);
  }
  // The generation is not checked here, so a display still counts as a view when a newer render
  // has taken over.
  if (!self || !fireDisplayStat) co_return;
  Stats::Count(StatsAction::view_ranking_popup,
               {{StatsProp::tab_name, IsDaily ? "daily" : "weekly"},
                {StatsProp::trigger, _parentDialog != nullptr ? _parentDialog->StatSource() : std::string()},
                {StatsProp::position, std::to_string(_myPosition)}});
}

void DailyLeaderboardDialogTabContent::SetTypeLabels(std::int32_t index) {
  const DailyLeaderboardManager* boards = Boards();
  if (boards == nullptr) return;
  SetAll(LeaderboardTypeLabel, boards->GetNameForDailyLeaderboardType(index, !IsDaily));
  SetAll(LederboardTypeDescLabel, boards->GetDescForDailyLeaderboardType(index, !IsDaily));
  SetAll(LederboardTypeLockedLabel, boards->GetLockedDescForDailyLeaderboardType(index, !IsDaily));
}

// Shown when there is no board to list: the tiers alone, from the top.
void DailyLeaderboardDialogTabContent::ShowRewardPreview(const std::vector<game::BaseEventReward>& rewards) {
  _cellData.clear();
  for (const game::BaseEventReward& tier : rewards) {
    auto row = std::make_shared<DailyLeaderboardResultHeaderCellData>();
    row->Reward = tier;
    _cellData.push_back(std::move(row));
  }
  if (ResultsScroller) ResultsScroller->ReloadData(0);
}

Engine::Task<void> DailyLeaderboardDialogTabContent::RenderDailyTab(std::uint64_t generation) {
  const Engine::Ref<DailyLeaderboardDialogTabContent> self(*this);
  // Set up front, so the early returns below leave the tab in this state. It changes once a board
  // has been loaded.
  if (StateSwitch) StateSwitch->SetState("invalid");
  DailyLeaderboardManager* boards = Boards();
  const game::DailyLeaderboardComponent* tuning = boards != nullptr ? boards->Tuning() : nullptr;
  if (tuning == nullptr) co_return;
  const std::int32_t index = CycleIndex(State(), false, GameTime::Now());
  // The test for an empty cycle also guards the remainder from a division by zero. Index 4 in a
  // cycle of three types picks entry 1.
  const game::DailyLeaderboardType type = tuning->daily_cycle().empty()
                                              ? game::DailyLeaderboardType_Wins
                                              : tuning->daily_cycle(index % tuning->daily_cycle_size());
  SetTypeLabels(index);
  const std::vector<game::BaseEventReward> rewards(tuning->daily_rewards().begin(), tuning->daily_rewards().end());
  const auto& active = boards->ActiveDaily();
  const Services::Social::EventInstance* event = active ? active->EventInstance : nullptr;
  const Services::Social::EventLeaderboard* board = event != nullptr ? event->Leaderboard() : nullptr;
  GameEventManager* events = Events();
  // A board that the player has no entry on is treated like no board, and the tab previews the
  // rewards instead.
  if (board == nullptr || !board->Me || events == nullptr) {
    ShowRewardPreview(rewards);
    co_return;
  }
  co_await events->Service().GetLeaderboardForEvent(*event);
  if (!self || generation != renderGeneration_) co_return;
  // The wait may have changed the services and the board, so what was checked before it is looked
  // up and checked again.
  boards = Boards();
  if (boards == nullptr || event->Leaderboard() == nullptr || !event->Leaderboard()->Me) co_return;
  if (StateSwitch) StateSwitch->SetState("leaderboard");
  // Two types are in use: the one from the event's configuration goes into the bots' scores, while
  // the rows are labelled with the one from the cycle.
  const game::DailyLeaderboardType boardType = DailyLeaderboardManager::GetLeaderboardTypeForEventAction(
      event->Configuration != nullptr ? static_cast<std::int32_t>(event->Configuration->Scope.Type) : 0);
  std::int32_t myRank = -1;
  _adjustedDailyLeaderboard = boards->GetLeaderboardWithBots(*event, boardType, myRank);
  co_await RefreshLeaderboardScroller(generation, rewards, event, _adjustedDailyLeaderboard, type);
}

Engine::Task<void> DailyLeaderboardDialogTabContent::RenderWeeklyTab(std::uint64_t generation) {
  const Engine::Ref<DailyLeaderboardDialogTabContent> self(*this);
  DailyLeaderboardManager* boards = Boards();
  const game::DailyLeaderboardComponent* tuning = boards != nullptr ? boards->Tuning() : nullptr;
  if (tuning == nullptr) co_return;
  const Common::DateTime now = GameTime::Now();
  const std::int32_t index = CycleIndex(State(), true, now);
  const game::DailyLeaderboardType type = tuning->weekly_cycle().empty()
                                              ? game::DailyLeaderboardType_Wins
                                              : tuning->weekly_cycle(index % tuning->weekly_cycle_size());
  SetTypeLabels(index);
  const std::int32_t wins = WeeklyWins(State(), now);
  // The weekly board stays locked until enough wins are made. With an unlock at 5 and 3 wins the
  // label says 2 are left. No board is loaded in that case.
  if (wins < tuning->weekly_wins_unlock()) {
    if (StateSwitch) StateSwitch->SetState("wins");
    _subs.clear();
    _subs["num"] = Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{tuning->weekly_wins_unlock() - wins});
    if (WeeklyWinsLockedLabel)
      WeeklyWinsLockedLabel->SetText(Common::Loc::alize(game::General, "weekly_wins_locked", {{"num", _subs["num"]}}));
    co_return;
  }
  const auto& active = boards->ActiveWeekly();
  const Services::Social::EventInstance* event = active ? active->EventInstance : nullptr;
  GameEventManager* events = Events();
  if (event != nullptr && events != nullptr) {
    co_await events->Service().GetLeaderboardForEvent(*event);
    if (!self || generation != renderGeneration_) co_return;
  }
  // Read after the wait, since loading may have put another board in place.
  const Services::Social::EventLeaderboard* board = event != nullptr ? event->Leaderboard() : nullptr;
  if (board == nullptr) {
    if (StateSwitch) StateSwitch->SetState("invalid");
    co_return;
  }
  std::vector<Member> members = board->Members;
  // The player is not on the loaded board, so the records around them are fetched separately. If
  // that query is impossible or brings nothing, the list holds the top members alone.
  if (!board->Me) {
    std::vector<Services::Social::LeaderboardRecord> records;
    events = Events();
    Services::Social::SocialManager* social = events != nullptr ? events->Service().Social() : nullptr;
    if (social != nullptr && social->Leaderboards() != nullptr) {
      const auto result =
          co_await social->Leaderboards()->QueryNeighborhood("", event->ScoreboardName(), NeighbourRecords, {});
      if (!self || generation != renderGeneration_) co_return;
      if (result) records = result->Records;
    }
    // The second wait may have replaced the board as well, so the earlier pointer is not used
    // again.
    board = event->Leaderboard();
    if (board == nullptr) co_return;
    _adjustedWeeklyLeaderboard =
        WithNeighbourhood(board->Members, board->GetMyPosition(), std::move(records), LocalPlayerId());
    members = _adjustedWeeklyLeaderboard;
  }
  if (StateSwitch) StateSwitch->SetState("leaderboard");
  const std::vector<game::BaseEventReward> rewards(tuning->weekly_rewards().begin(), tuning->weekly_rewards().end());
  co_await RefreshLeaderboardScroller(generation, rewards, event, std::move(members), type);
}

Engine::Task<void> DailyLeaderboardDialogTabContent::RefreshLeaderboardScroller(
    std::uint64_t generation, std::vector<game::BaseEventReward> rewards,
    const Services::Social::EventInstance* eventInstance, std::vector<Member> members,
    game::DailyLeaderboardType type) {
  const Engine::Ref<DailyLeaderboardDialogTabContent> self(*this);
  Common::IProfileManager* profiles = ServiceLocator::Profiles();
  if (profiles != nullptr) {
    std::vector<std::int64_t> missing;
    for (const Member& member : members) {
      // BuildRows reads profiles from the cache alone, so those it lacks are loaded beforehand in
      // one request. A profile that still cannot be found leaves its row without one.
      if (!profiles->GetCachedProfile(member.PlayerId)) missing.push_back(member.PlayerId);
    }
    if (!missing.empty()) {
      co_await profiles->LoadPlayerProfiles(std::move(missing));
      if (!self || generation != renderGeneration_) co_return;
      profiles = ServiceLocator::Profiles();
    }
  }
  RowInputs inputs;
  inputs.rewards = std::move(rewards);
  inputs.members = std::move(members);
  inputs.event = eventInstance;
  // An event without a configuration counts as not global, and its rows then follow the tiers.
  inputs.isGlobal = eventInstance != nullptr && eventInstance->Configuration != nullptr &&
                    eventInstance->Configuration->Scope.IsGlobal;
  inputs.type = type;
  inputs.localPlayerId = LocalPlayerId();
  inputs.profileOf = [profiles](std::int64_t id) -> std::optional<Common::PlayerProfile> {
    return profiles != nullptr ? profiles->GetCachedProfile(id) : std::nullopt;
  };
  if (profiles != nullptr) inputs.myProfile = profiles->Me();
  if (eventInstance != nullptr) {
    if (const Services::Social::EventLeaderboard* board = eventInstance->Leaderboard())
      inputs.boardMyPosition = board->GetMyPosition();
    GameEventManager* events = Events();
    const Services::Social::EventParticipant* me = events != nullptr ? events->Service().Me() : nullptr;
    const Services::Social::EventState* state = me != nullptr ? me->GetEventState(eventInstance->UniqueId) : nullptr;
    const auto score = state != nullptr ? state->Scores.find("Daily" + DailyLeaderboardManager::TypeName(type))
                                        : std::map<std::string, std::int32_t>::const_iterator{};
    // The state is tested first. Without one, score is a default iterator, which must not be
    // compared with the end of a real map.
    if (state != nullptr && score != state->Scores.end()) inputs.ownScore = score->second;
  }
  // Capturing the tab is fine because BuildRows calls this before it returns, with no wait in
  // between.
  inputs.sizeOf = [this](std::int32_t rowType) {
    const auto* view = dynamic_cast<const IScrollerCellView*>(TemplateOfType(rowType));
    return view != nullptr ? view->GetSize() : 0.0F;
  };
  Rows rows = BuildRows(inputs);
  // The new rows have to be in place before the reload, because the scroller asks for their
  // number, sizes and cells from this list.
  _cellData = std::move(rows.items);
  _myPosition = rows.myPosition;
  if (ResultsScroller) ResultsScroller->ReloadData(rows.scrollPosition);
}

Engine::Task<void> DailyLeaderboardDialogTabContent::ClaimAsync(const Services::Social::EventInstance* eventInstance) {
  const Engine::Ref<DailyLeaderboardDialogTabContent> self(*this);
  const game::DailyLeaderboardState* state = State();
  DailyLeaderboardManager* boards = Boards();
  if (state == nullptr || eventInstance == nullptr || boards == nullptr) co_return;
  const auto& states = IsDaily ? state->daily_leaderboard_event_states() : state->weekly_leaderboard_event_states();
  // A collect erases the entry, so a missing one means that the board was already paid or cleaned
  // up, and there is nothing to claim.
  if (!states.contains(eventInstance->UniqueId)) co_return;
  const DailyLeaderboardReward reward = boards->GetRewardForEvent(*eventInstance, IsDaily);
  // Without a tier there is no reward to show, but the tab is still rendered again, since its
  // board is over.
  if (reward.rewardTier != nullptr) {
    co_await boards->TriggerRewardSequence(*eventInstance, reward.rewardedRank, reward.rewardTier, IsDaily,
                                           reward.score);
    if (!self) co_return;
  }
  Common::TaskExtensions::WrapErrors(Render(false));
}

Engine::CellView* DailyLeaderboardDialogTabContent::TemplateOfType(std::int32_t type) const {
  switch (static_cast<CellType>(type)) {
    case CellType::LeaderboardBreak: return LeaderboardBreakTemplate.Get();
    case CellType::LeaderboardPlayer: return LeaderboardCellTemplate.Get();
    case CellType::LeaderboardRewardTier: return LeaderboardRewardTemplate.Get();
  }
  // Reached for a number that matches no cell type, as rows carry their type as a plain integer.
  return nullptr;
}

// The index is not checked here; it has to be below what GetNumberOfCells returned for the current
// rows. Null means that the type is unknown, its template is not assigned, or the template cannot
// take row data.
IScrollerCellView* DailyLeaderboardDialogTabContent::GetCellViewTemplate(int dataIndex) const {
  const std::int32_t type = _cellData[static_cast<std::size_t>(dataIndex)]->type;
  Engine::CellView* cellTemplate = TemplateOfType(type);
  if (cellTemplate == nullptr) {
    Log().Error("Unknown cell type: " + std::to_string(type));
    return nullptr;
  }
  auto* view = dynamic_cast<IScrollerCellView*>(cellTemplate);
  if (view == nullptr) Log().Error("Cell view is not a IScrollerCellView, type: " + std::to_string(type));
  return view;
}

int DailyLeaderboardDialogTabContent::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(_cellData.size());
}

float DailyLeaderboardDialogTabContent::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  const IScrollerCellView* view = GetCellViewTemplate(dataIndex);
  // BuildRows measures with the same GetSize of the same templates, which keeps its scroll share
  // in line with the heights the scroller lays out.
  return view != nullptr ? view->GetSize() : 0;
}

Engine::CellView* DailyLeaderboardDialogTabContent::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex,
                                                                int /*cellIndex*/) {
  // Casts back to the cell class, as the scroller makes cells from that one while the size and the
  // data go through the interface.
  auto* cellTemplate = dynamic_cast<Engine::CellView*>(GetCellViewTemplate(dataIndex));
  if (cellTemplate == nullptr) return nullptr;
  Engine::CellView* cell = scroller.GetCellView(*cellTemplate);
  // A recycled cell still shows the row it had before, so the data is set each time one is handed
  // out.
  if (auto* own = dynamic_cast<IScrollerCellView*>(cell)) own->Setup(_cellData[static_cast<std::size_t>(dataIndex)]);
  return cell;
}

}  // namespace Vevidu::Game
