/*
 * Keeps the running daily and weekly boards, sends the player's scores to them, mixes bots into
 * the daily one and pays out ended ones. Update asks for a refresh when a board is missing or
 * over; RefreshCycle then finds a matching event and, for a new cycle, records it by command
 * before the board becomes active. The player's DailyLeaderboardState is the lasting record,
 * changed here only through commands, while active boards and shown bot scores live in memory.
 * Init has to run first: it fetches the feature template behind Tuning, and without tuning most
 * methods return early with an empty result.
 */
#include "features/leaderboards/DailyLeaderboardManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/random/IRandom.h"
#include "common/text/Loc.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "features/analytics/Stats.h"
#include "features/events/GameEventManager.h"
#include "features/events/IEventRewardPresenter.h"
#include "features/leaderboards/DailyLeaderboardCommands.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/rules/Feature.h"
#include "schema/game/competitions/BaseEventReward.h"
#include "schema/game/competitions/DailyLeaderboardComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/events/EventFacade.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventActionType;
using Services::Social::EventInstance;
using Services::Social::EventType;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DailyLeaderboardManager"); }

constexpr double kSecondsPerDay = 86'400;

// Null both without a record and without a leaderboard state. The pointer leads into the live
// record, so a command that runs during an await may change what it shows.
const game::DailyLeaderboardState* LeaderboardState() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && record->has_daily_leaderboard_state() ? &record->daily_leaderboard_state() : nullptr;
}

EventType ScopeOf(const EventInstance& event) {
  return event.Configuration != nullptr ? event.Configuration->Scope.Type : EventType::None;
}

// Used for logs and stats. A type without a name here comes out as its number, so the text is
// never empty.
std::string ScopeName(EventType type) {
  switch (type) {
    case EventType::DailyWins: return "DailyWins";
    case EventType::DailyBestTurn: return "DailyBestTurn";
    case EventType::DailyHighScore: return "DailyHighScore";
    case EventType::DailyTotalScore: return "DailyTotalScore";
    default: return std::to_string(static_cast<int>(type));
  }
}

}  // namespace

// The own generator is seeded even when the sources supply one; Random picks between them at each
// call.
DailyLeaderboardManager::DailyLeaderboardManager(Sources sources) : sources_(std::move(sources)) {
  ownRandom_.Init(Engine::Random::NextSeed());
}

// The update manager was given this object's address in Init, so it has to be taken back before
// the object goes.
DailyLeaderboardManager::~DailyLeaderboardManager() { Common::UpdateManager::Instance().Deregister(this); }

void DailyLeaderboardManager::Init() {
  if (Player* player = GameState::Player())
    featureEt_ = player->GetEntityTemplateById(KnownETs::FeatureDailyLeaderboards);
  Common::UpdateManager::Instance().Register(this);
}

GameEventManager* DailyLeaderboardManager::Events() const { return sources_.events ? sources_.events() : nullptr; }

const game::DailyLeaderboardComponent* DailyLeaderboardManager::Tuning() const {
  return featureEt_ != nullptr ? &featureEt_->components().daily_leaderboard() : nullptr;
}

Common::IRandom& DailyLeaderboardManager::Random() const {
  return sources_.random != nullptr ? *sources_.random : ownRandom_;
}

bool DailyLeaderboardManager::IsFeatureUnlocked() const {
  return Feature::IsUnlocked(KnownETs::FeatureDailyLeaderboards);
}

// Wins is also the answer for scopes outside the three listed, including None for an event without
// a configuration.
game::DailyLeaderboardType DailyLeaderboardManager::GetLeaderboardTypeForEventAction(std::int32_t eventScopeType) {
  switch (static_cast<EventType>(eventScopeType)) {
    case EventType::DailyTotalScore: return game::DailyLeaderboardType_TotalScore;
    case EventType::DailyHighScore: return game::DailyLeaderboardType_HighScore;
    case EventType::DailyBestTurn: return game::DailyLeaderboardType_BestTurn;
    default: return game::DailyLeaderboardType_Wins;
  }
}

std::string DailyLeaderboardManager::TypeText(std::int32_t index, bool isWeekly, const char* suffix) const {
  const game::DailyLeaderboardComponent* tuning = Tuning();
  if (tuning == nullptr) return {};
  const auto& cycle = isWeekly ? tuning->weekly_cycle() : tuning->daily_cycle();
  if (cycle.empty()) return {};
  const int length = cycle.size();
  // The cycle index keeps counting past the end of the list, so it is wrapped here. The second
  // modulo handles negatives: with a length of 3, index 7 gives 1, and index -1 gives (-1 + 3) % 3
  // = 2.
  const auto type = static_cast<game::DailyLeaderboardType>(cycle[((index % length) + length) % length]);
  // TypeName strips the enum prefix and this line puts it back, so the key has it exactly once, as
  // in DailyLeaderboardType_HighScore_desc.
  return Common::Loc::alize(game::General, "DailyLeaderboardType_" + TypeName(type) + suffix);
}

std::string DailyLeaderboardManager::TypeName(game::DailyLeaderboardType type) {
  static constexpr std::string_view Prefix = "DailyLeaderboardType_";
  std::string name = game::DailyLeaderboardType_Name(type);
  if (name.starts_with(Prefix)) name.erase(0, Prefix.size());
  return name;
}

std::string DailyLeaderboardManager::GetNameForDailyLeaderboardType(std::int32_t index, bool isWeekly) const {
  return TypeText(index, isWeekly, "");
}

std::string DailyLeaderboardManager::GetDescForDailyLeaderboardType(std::int32_t index, bool isWeekly) const {
  return TypeText(index, isWeekly, "_desc");
}

std::string DailyLeaderboardManager::GetLockedDescForDailyLeaderboardType(std::int32_t index, bool isWeekly) const {
  return TypeText(index, isWeekly, "_desc_locked");
}

// While a board is missing this asks for a refresh on each call. That is cheap to repeat, because
// RefreshCycle returns at once when a refresh of the same cycle is under way.
void DailyLeaderboardManager::Update() {
  GameEventManager* events = Events();
  if (events == nullptr || !events->Enabled()) return;
  const Common::DateTime now = GameTime::Now();
  if (!daily_ || daily_->EventInstance == nullptr || now > daily_->EventInstance->EndsOn) {
    Common::TaskExtensions::WrapErrors(RefreshDailyLeaderboard());
  }
  if (!weekly_ || weekly_->EventInstance == nullptr || now > weekly_->EventInstance->EndsOn) {
    Common::TaskExtensions::WrapErrors(RefreshWeeklyLeaderboard());
  }
  // Reached only once the events are enabled. Before that, stored ids could look as if their
  // events were gone, and their entries would be cleaned up.
  CleanupOldEvents();
}

// Serves both cycles; the two references below select the flag and the slot to work on. If the
// stored cycle still stands, the board is only put back into memory. If the cycle moves on, the
// board becomes active only after the command has recorded it.
Engine::Task<void> DailyLeaderboardManager::RefreshCycle(bool isWeekly) {
  bool& refreshing = isWeekly ? isRefreshingWeekly_ : isRefreshingDaily_;
  std::optional<ActiveDailyLeaderboard>& active = isWeekly ? weekly_ : daily_;
  const Common::DateTime now = GameTime::Now();
  if (refreshing) co_return;
  if (active && active->EventInstance != nullptr && now < active->EventInstance->EndsOn) co_return;
  const game::DailyLeaderboardComponent* tuning = Tuning();
  if (tuning == nullptr) co_return;
  // Set before the await below, so a call from a later Update returns early instead of sending a
  // second command for the same cycle.
  refreshing = true;
  const game::DailyLeaderboardState* state = LeaderboardState();
  const std::optional<std::int32_t> next =
      isWeekly ? game::GetNextWeeklyCycleIndex(state, now) : game::GetNextDailyCycleIndex(state, now);
  const bool isNew = next.has_value();
  const std::int32_t index =
      isNew ? *next : (isWeekly ? state->weekly_leaderboard_cycle_index() : state->daily_leaderboard_cycle_index());
  // An index of -1 means there is no cycle to show. The flag is released so that a later update
  // can try again.
  if (index == -1) {
    refreshing = false;
    co_return;
  }
  const auto& cycle = isWeekly ? tuning->weekly_cycle() : tuning->daily_cycle();
  if (cycle.empty()) {
    // The flag stays set: this cycle is not tried again in this run.
    Log().Error("The leaderboard cycle list is empty");
    co_return;
  }
  const std::optional<CycleBoard> found = FindCycleBoard(cycle, isWeekly, index, isNew);
  if (!found) {
    refreshing = false;
    co_return;
  }
  // The stored index already names this cycle, as after a restart within it, so there is nothing
  // to record and no new bot targets are drawn.
  if (!isNew) {
    active = found->board;
    refreshing = false;
    co_return;
  }
  const EventInstance& event = *found->board.EventInstance;
  std::int32_t estimate = 0;
  game::LeaderboardBotTargets targets;
  // Only daily boards have bots. A weekly command carries an estimate of 0 and empty targets.
  if (!isWeekly) targets = GetBotStatesForDailyLeaderboard(found->board.DailyLeaderboardType, estimate);
  // Sends found->index rather than index, since FindCycleBoard may have passed over types; the
  // next cycle then counts on from the board really taken.
  const game::PlayerCommandResult result = co_await game::Enqueue(
      SetDailyLeaderboardCommand::Create(event.UniqueId, isWeekly, event.EndsOn, found->index, estimate, &targets));
  // After a failed command the slot keeps its old value, so Update still sees a missing or ended
  // board and asks again.
  if (result.successful()) active = found->board;
  refreshing = false;
}

// Looks for a running event, starting at the given index. When the cycle moves on, each position
// of the list gets one try; otherwise only the stored one does, because taking another type would
// change the cycle without recording it. With 4 entries and index 5, if the types at 5 and 6 have
// no event but the one at 7 does, the result holds index 7, not wrapped.
std::optional<DailyLeaderboardManager::CycleBoard> DailyLeaderboardManager::FindCycleBoard(
    const google::protobuf::RepeatedField<int>& cycle, bool isWeekly, std::int32_t index, bool movesOn) const {
  const int tries = movesOn ? cycle.size() : 1;
  std::vector<game::DailyLeaderboardType> passedOver;
  for (int step = 0; step < tries; ++step) {
    const game::DailyLeaderboardType type = *game::GetCycleType(cycle, index + step);
    if (const EventInstance* event = FindFreeLeaderboard(type, isWeekly)) {
      // The warnings wait until a later type is found. When no type has an event the search ends
      // without a log line, as Update will repeat it.
      for (const game::DailyLeaderboardType passed : passedOver) {
        Log().Warn(std::string("The ") + (isWeekly ? "weekly" : "daily") + " cycle passes over " + TypeName(passed) +
                   ": no running event of that type lasts " + (isWeekly ? "a week" : "a day"));
      }
      return CycleBoard{{event, type}, index + step};
    }
    passedOver.push_back(type);
  }
  return std::nullopt;
}

// Skips nothing, so an event of any length counts. Score submission uses this search, while the
// cycles use FindFreeLeaderboard.
const EventInstance* DailyLeaderboardManager::FindActiveLeaderboard(game::DailyLeaderboardType type) const {
  return FindLeaderboard(type, [](const EventInstance&) { return false; });
}

const EventInstance* DailyLeaderboardManager::FindFreeLeaderboard(game::DailyLeaderboardType type,
                                                                  bool isWeekly) const {
  // A cycle takes only an event of its own length. An event the other cycle's record holds (a record from before
  // that rule, or content giving both cycles one length) is left to it, so that no end is paid twice.
  const game::DailyLeaderboardComponent* tuning = Tuning();
  const game::DailyLeaderboardState* state = LeaderboardState();
  // Returning true skips the event. Without tuning the length cannot be checked, so no event is
  // taken.
  return FindLeaderboard(type, [&](const EventInstance& event) {
    if (tuning == nullptr || !game::IsEventOfCycleLength(*tuning, isWeekly, event.EndsOn - event.StartsOn)) return true;
    if (state == nullptr) return false;
    return (isWeekly ? state->daily_leaderboard_event_states() : state->weekly_leaderboard_event_states())
        .contains(event.UniqueId);
  });
}

// The first active event that passes wins, so the order of GetActiveEvents decides between
// several. A match needs both the scope of the type and a registration action of its kind. A
// locked feature gives null, just like no match.
const EventInstance* DailyLeaderboardManager::FindLeaderboard(
    game::DailyLeaderboardType type, const std::function<bool(const EventInstance&)>& skipped) const {
  if (!IsFeatureUnlocked()) return nullptr;
  GameEventManager* events = Events();
  if (events == nullptr) return nullptr;
  const game::DailyLeaderboardEventKind kind = game::GetDailyLeaderboardEventKind(type);
  for (const EventInstance* event : events->GetActiveEvents()) {
    if (static_cast<std::int32_t>(ScopeOf(*event)) != kind.eventType || skipped(*event)) continue;
    for (const auto& action : event->Configuration->Registration.RegistrationActions) {
      if (static_cast<std::int32_t>(action.ActionType) == kind.actionType) return event;
    }
  }
  return nullptr;
}

bool DailyLeaderboardManager::HasActiveLeaderboard(game::DailyLeaderboardType type,
                                                   const EventInstance*& outEventInstance) const {
  outEventInstance = FindActiveLeaderboard(type);
  return outEventInstance != nullptr;
}

// The result tells the caller what to do with the score: NeverCounts means it can be dropped,
// NotYet that it is too early to decide, and Owed that it was handed to the service.
Engine::Task<ScoreSubmission> DailyLeaderboardManager::SubmitLeaderboardScore(game::DailyLeaderboardType type,
                                                                              std::int32_t newScore,
                                                                              const std::string& requestKey) {
  if (!IsFeatureUnlocked()) co_return ScoreSubmission::NeverCounts;
  const GameEventManager* events = Events();
  // Before the events are loaded no board can be found, though one may run.
  if (events == nullptr || !events->Enabled()) co_return ScoreSubmission::NotYet;
  const EventInstance* event = FindActiveLeaderboard(type);
  if (event == nullptr) co_return ScoreSubmission::NeverCounts;
  const EventType scope = ScopeOf(*event);
  std::int32_t amount = newScore;
  // Best-of boards hold the best value: only the gain over my event score goes out.
  if (scope == EventType::DailyHighScore || scope == EventType::DailyBestTurn) {
    // With an event score of 120, a new score of 150 sends 30, while 100 or 120 sends nothing.
    // Without an event state the current score is 0, so a first score goes out whole.
    const std::int32_t current = MyEventScore(*event);
    if (current >= newScore) co_return ScoreSubmission::NeverCounts;
    amount = newScore - current;
  }
  const auto action = static_cast<EventActionType>(game::GetDailyLeaderboardEventKind(type).actionType);
  const bool logged = co_await Services::Social::EventFacade::LogAction(action, nullptr, amount, requestKey);
  if (!logged) Log().Error("failed to submit score for event type " + ScopeName(scope));
  // A score the service did not acknowledge is in the owed list, sent again until it is.
  co_return ScoreSubmission::Owed;
}

// Reads the player's own event state and not the board, so it also works when the board does not
// list the player's row. A missing state or score name gives 0.
std::int32_t DailyLeaderboardManager::MyEventScore(const EventInstance& eventInstance) const {
  GameEventManager* events = Events();
  const auto* me = events != nullptr ? events->Service().Me() : nullptr;
  const auto* state = me != nullptr ? me->GetEventState(eventInstance.UniqueId) : nullptr;
  if (state == nullptr || eventInstance.Configuration == nullptr) return 0;
  const auto found = state->Scores.find(eventInstance.Configuration->Scoring.PrimaryScoreName);
  return found != state->Scores.end() ? found->second : 0;
}

// Works out the player's final or current rank and the tier it earns. A null rewardTier means
// there is nothing to pay, and callers test for that. Otherwise it points into the tuning and is
// not a copy.
DailyLeaderboardReward DailyLeaderboardManager::GetRewardForEvent(const EventInstance& eventInstance, bool isDaily) {
  DailyLeaderboardReward reward;
  GameEventManager* events = Events();
  const game::DailyLeaderboardComponent* tuning = Tuning();
  if (events == nullptr || tuning == nullptr) return reward;
  // An ended board ranks only from a load after its end: none yet, and the reward waits.
  const auto* board = eventInstance.HasEnded() ? events->Service().GetFinalLeaderboardForEventImmediate(eventInstance)
                                               : events->Service().GetLeaderboardForEventImmediate(eventInstance);
  if (board == nullptr) return reward;
  std::int32_t rank = -1;
  if (board->Me) {
    reward.score = board->Me->Score;
    rank = board->Me->Rank;
    if (isDaily) {
      // Called only for its effect on rank; the rows are dropped. A player whom the service puts
      // at rank 0 but who has two bots above comes out at rank 2.
      GetLeaderboardWithBots(eventInstance,
                             GetLeaderboardTypeForEventAction(static_cast<std::int32_t>(ScopeOf(eventInstance))), rank);
    }
  } else if (!isDaily && board->GetMyPosition() >= 0) {
    // The service lists only its top rows and sends my position apart. Weekly
    // boards have no bots, so that position is the rank; a daily one is ranked
    // among its bots, which needs my row.
    rank = board->GetMyPosition();
    reward.score = MyEventScore(eventInstance);
  } else {
    return reward;
  }
  // Ranks count from 0 and tiers from 1, so rank 2 is looked up as 3.
  reward.rewardedRank = rank + 1;
  for (const auto& tier : isDaily ? tuning->daily_rewards() : tuning->weekly_rewards()) {
    if (game::CoversLeaderboardRank(tier, reward.rewardedRank)) {
      // The first tier that covers the rank settles it. If that tier has no grants, the search
      // still stops and the reward stays empty.
      if (tier.grants_size() > 0) reward.rewardTier = &tier;
      break;
    }
  }
  return reward;
}

// Collects first and presents afterwards, so the screens show a payment that has already gone
// through. The event reference is used after the awaits, so the caller has to keep the event alive
// until the task ends.
Engine::Task<void> DailyLeaderboardManager::TriggerRewardSequence(const EventInstance& eventInstance,
                                                                  std::int32_t rewardedRank,
                                                                  const game::BaseEventReward* rewards, bool isDaily,
                                                                  std::int32_t score) {
  const game::DailyLeaderboardState* state = LeaderboardState();
  if (state == nullptr) co_return;
  const auto& events = isDaily ? state->daily_leaderboard_event_states() : state->weekly_leaderboard_event_states();
  // A reward can be collected only while the record still holds the event. The caller's list may
  // be older than the record, so this is checked again here.
  if (!events.contains(eventInstance.UniqueId)) co_return;
  const game::PlayerCommandResult result =
      co_await game::Enqueue(DailyLeaderboardCollectCommand::Create(eventInstance.UniqueId, rewardedRank, isDaily));
  // A refused command or an empty payment ends the sequence without screens and without a stat.
  if (!result.successful() || result.generic_grants_command_result().grants_size() == 0) co_return;
  const EventType scope = ScopeOf(eventInstance);
  if (sources_.presenter != nullptr) {
    game::BaseEventReward tier = rewards != nullptr ? *rewards : game::BaseEventReward();
    const auto type = GetLeaderboardTypeForEventAction(static_cast<std::int32_t>(scope));
    // This screen takes the rank counted from 0 and the chest overlay takes it from 1: for third
    // place they get 2 and 3.
    co_await sources_.presenter->ShowDailyLeaderboardOver(isDaily, tier, rewardedRank - 1, score, type);
    // The chest shows the grants from the command's result, not those listed in the tier, so it
    // matches what was paid.
    const auto& paid = result.generic_grants_command_result().grants();
    std::vector<game::Grant> grants(paid.begin(), paid.end());
    std::string eventType = isDaily ? "daily_leaderboard" : "weekly_leaderboard";
    co_await sources_.presenter->ShowChestOverlay(tier.chest_type(), std::move(grants), rewardedRank,
                                                  std::move(eventType));
  }
  // Counted once the screens are done, and also when there is no presenter.
  Stats::Count(StatsAction::view_ranking_finished, {{StatsProp::type, std::string(isDaily ? "daily" : "weekly")},
                                                    {StatsProp::position, rewardedRank},
                                                    {StatsProp::objective, ScopeName(scope)},
                                                    {StatsProp::score, score}});
}

void DailyLeaderboardManager::CleanupOldEvents() {
  if (checkedOldEvents_) return;
  // Set before the checks below, so the clean-up gets one attempt per manager, even if the state
  // is still missing at that point.
  checkedOldEvents_ = true;
  const game::DailyLeaderboardState* state = LeaderboardState();
  GameEventManager* events = Events();
  if (state == nullptr || events == nullptr) return;
  std::vector<std::int64_t> daily;
  std::vector<std::int64_t> weekly;
  for (const auto& [id, entry] : state->daily_leaderboard_event_states()) {
    // Ids are gathered first and removed by one command, which keeps the map unchanged while it is
    // iterated.
    if (events->GetEvent(id) == nullptr) daily.push_back(id);
  }
  for (const auto& [id, entry] : state->weekly_leaderboard_event_states()) {
    if (events->GetEvent(id) == nullptr) weekly.push_back(id);
  }
  if (daily.empty() && weekly.empty()) return;
  Common::TaskExtensions::WrapErrors(game::Enqueue(DailyLeaderboardCleanupCommand::Create(daily, weekly)));
}

// Works from the boards in memory, so a cycle without an active board schedules nothing.
void DailyLeaderboardManager::ScheduleLocalNotifications() {
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  const game::DailyLeaderboardComponent* tuning = Tuning();
  if (notifications == nullptr || tuning == nullptr || !IsFeatureUnlocked()) return;
  auto schedule = [&](Common::DateTime at, const char* key) {
    notifications->ScheduleLocalNotification(at, Common::Loc::alize(game::Notifications, key), "", "", "", "", "");
  };
  if (daily_ && daily_->EventInstance != nullptr) {
    for (const Common::DateTime at : game::GetDailyLeaderboardStartingTimes(*tuning, daily_->EventInstance->EndsOn)) {
      schedule(at, "daily_leaderboard_starting");
    }
  }
  if (weekly_ && weekly_->EventInstance != nullptr) {
    const Common::DateTime now = GameTime::Now();
    const Common::DateTime twoDays = weekly_->EventInstance->EndsOn.AddSeconds(-2 * kSecondsPerDay);
    const Common::DateTime oneDay = weekly_->EventInstance->EndsOn.AddSeconds(-kSecondsPerDay);
    // Reminders whose time has passed are left out. For a board ending Sunday at noon, a call on
    // Saturday at 9:00 schedules only the one for Saturday noon.
    if (twoDays > now) schedule(twoDays, "weekly_leaderboard_ending_2");
    if (oneDay > now) schedule(oneDay, "weekly_leaderboard_ending_1");
  }
}

// Gives the bots' target scores for a new daily board and, through the reference, the player's
// estimated score. The estimate has to come first, because the targets are drawn from it.
// RefreshCycle stores both with the board, and GetLeaderboardWithBots later uses them to work out
// the shown scores.
game::LeaderboardBotTargets DailyLeaderboardManager::GetBotStatesForDailyLeaderboard(
    game::DailyLeaderboardType type, std::int32_t& estimatedPlayerScore) {
  const game::DailyLeaderboardComponent* tuning = Tuning();
  const game::Player* record = GameState::PlayerRecord();
  estimatedPlayerScore = 0;
  if (tuning == nullptr) return {};
  const std::vector<std::int64_t>* bots = sources_.botIds ? sources_.botIds() : nullptr;
  const std::int32_t dayIndex = game::GetDailyLeaderboardDayIndex(GameTime::Now());
  if (bots == nullptr) {
    // Without bots the history is not consulted: the new player's value.
    estimatedPlayerScore = game::EstimatePlayerScore(nullptr, nullptr, type, *tuning, dayIndex);
    return {};
  }
  estimatedPlayerScore = game::EstimatePlayerScore(
      LeaderboardState(), record != nullptr ? &record->player_stats() : nullptr, type, *tuning, dayIndex);
  return game::MakeBotTargets(*bots, tuning->daily_bots_count(), estimatedPlayerScore, Random());
}

// Merges the service's rows with the bots stored for the event, sorts them and ranks them anew. It
// needs the board already loaded and with the player's row; otherwise the list is empty and myRank
// stays -1.
std::vector<Services::Social::EventLeaderboardMember> DailyLeaderboardManager::GetLeaderboardWithBots(
    const EventInstance& eventInstance, game::DailyLeaderboardType leaderboardType, std::int32_t& myRank) {
  myRank = -1;
  std::vector<game::DailyBoardRow> rows;
  GameEventManager* events = Events();
  const game::Player* record = GameState::PlayerRecord();
  const game::DailyLeaderboardComponent* tuning = Tuning();
  const auto* board = events != nullptr ? events->Service().GetLeaderboardForEventImmediate(eventInstance) : nullptr;
  if (board == nullptr || !board->Me || record == nullptr || tuning == nullptr) return {};
  const std::int64_t me = record->id();
  for (const auto& member : board->Members) {
    rows.push_back({member.PlayerId, member.Score, member.PlayerId == me});
  }
  const std::int32_t myScore = board->Me->Score;
  // Shown scores are kept per event, but the refresh times below are kept per bot. A bot that
  // appears in a new event therefore has no score there yet, even if its time is not due.
  auto& shown = cachedBotScores_[eventInstance.UniqueId];
  const game::DailyLeaderboardState* state = LeaderboardState();
  const auto* entry = state != nullptr && state->daily_leaderboard_event_states().contains(eventInstance.UniqueId)
                          ? &state->daily_leaderboard_event_states().at(eventInstance.UniqueId)
                          : nullptr;
  // Without a stored entry there are no bots, and the list holds just the service's rows.
  if (entry != nullptr) {
    const double now = Engine::Clock::Main().RealtimeSinceStartupPrecise();
    // The upper bound is excluded: a roll from 5 to 8 adds 0, 1 or 2 to 5 and gives 5, 6 or 7.
    const game::RollExclusive roll = [this](std::int32_t min, std::int32_t max) {
      return min + Random().Next(max - min);
    };
    // Id order, so that the draws do not depend on the map's hashing.
    std::map<std::int64_t, std::int32_t> targets(entry->bot_id_to_target_max_score().begin(),
                                                 entry->bot_id_to_target_max_score().end());
    for (const auto& [botId, target] : targets) {
      const auto due = updateBotScoresAt_.find(botId);
      // Between refreshes a bot keeps its shown score, even if the player's score changes. If 30
      // seconds are drawn at time 100, the next change comes after 130. The contains test covers a
      // bot not yet scored for this event.
      if (due == updateBotScoresAt_.end() || now > due->second || !shown.contains(botId)) {
        shown[botId] = game::GetBotShownScore(target, myScore, entry->estimated_player_score());
        updateBotScoresAt_[botId] = now + game::DrawBotScoreRefreshSeconds(*tuning, roll);
      }
      // Tested on each call after the refresh, so an unlisted bot keeps its cached score and can
      // appear once that score qualifies.
      if (!game::IsBotListedOnDailyBoard(*tuning, leaderboardType, shown[botId])) continue;
      rows.push_back({botId, shown[botId], false});
    }
  }
  game::SortDailyBoard(rows);
  std::vector<Services::Social::EventLeaderboardMember> members;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Services::Social::EventLeaderboardMember member;
    member.PlayerId = rows[i].playerId;
    member.Score = rows[i].score;
    // The rank is the position after sorting, counted from 0, and replaces the service's rank,
    // which leaves out the bots. Rows with equal scores still get different ranks.
    member.Rank = static_cast<std::int32_t>(i);
    if (rows[i].isMe) myRank = member.Rank;
    members.push_back(member);
  }
  return members;
}

}  // namespace Vevidu::Game
