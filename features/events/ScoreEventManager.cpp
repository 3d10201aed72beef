/*
 * Connects the running score event of one kind to the player's record, the match service, the
 * leaderboard and the device's reminders. Init looks up the tuning template and registers for
 * updates; most queries then start from GetActiveEvent and StateOf, which return null when there
 * is nothing to work on. A match score goes out through SubmitLeaderboardScore, and once an event
 * is over GetRewardForEvent supplies the rank and tier that TriggerRewardSequence takes. The
 * record is only read here: collects and cleanups are enqueued as commands.
 */
#include "features/events/ScoreEventManager.h"

#include <numeric>
#include <optional>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/TimeSpan.h"
#include "engine/core/Logger.h"
#include "features/events/GameEventManager.h"
#include "features/events/IEventRewardPresenter.h"
#include "features/events/ScoreEventCommands.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/rules/Feature.h"
#include "services/social/events/EventFacade.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"

namespace Vevidu::Game {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
// The ending reminder goes out half an hour before the end, and only when that is more than five minutes away.
constexpr double kEndingLeadSeconds = 1'800;
constexpr double kEndingMinimumAheadSeconds = 300;
// Counts reminders scheduled, not days looked at.
constexpr int kStartingReminders = 5;

}  // namespace

// Only stores the sources. Updates do not start until Init registers the object.
template <class Kind>
ScoreEventManager<Kind>::ScoreEventManager(Sources sources) : sources_(std::move(sources)) {}

// The update manager was handed this object's address, so it must be told to drop it before the
// object goes away.
template <class Kind>
ScoreEventManager<Kind>::~ScoreEventManager() {
  Common::UpdateManager::Instance().Deregister(this);
}

// The template is looked up only here. If no player exists yet, eventEt_ stays null, and later
// calls then see 0 free tries and no reward tier.
template <class Kind>
void ScoreEventManager<Kind>::Init() {
  if (Player* player = GameState::Player()) eventEt_ = player->GetEntityTemplateById(Kind::FeatureEtid);
  Common::UpdateManager::Instance().Register(this);
}

// Asks the source on each call instead of keeping the pointer, so a manager that comes up later is
// picked up.
template <class Kind>
GameEventManager* ScoreEventManager<Kind>::Events() const {
  return sources_.events ? sources_.events() : nullptr;
}

// Null means either no record or no entry for the event. The record is const, so the lookup cannot
// insert an entry.
template <class Kind>
const typename Kind::State* ScoreEventManager<Kind>::StateOf(std::int64_t eventId) const {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return nullptr;
  const auto& states = Kind::States(*record);
  const auto found = states.find(eventId);
  return found != states.end() ? &found->second : nullptr;
}

template <class Kind>
bool ScoreEventManager<Kind>::IsFeatureUnlocked() const {
  return Feature::IsUnlocked(Kind::FeatureEtid);
}

template <class Kind>
const Services::Social::EventInstance* ScoreEventManager<Kind>::GetActiveEvent() const {
  GameEventManager* events = Events();
  if (events == nullptr) return nullptr;
  // Release builds only: the developer-template filter of other builds does not apply.
  for (const EventInstance* event : events->GetActiveEvents()) {
    // An event must match on scope and also list the kind's action among its registration actions.
    // Either one alone is not enough.
    if (event->Configuration == nullptr || event->Configuration->Scope.Type != Kind::Scope) continue;
    for (const auto& action : event->Configuration->Registration.RegistrationActions) {
      if (action.ActionType == Kind::Action) return event;
    }
  }
  return nullptr;
}

template <class Kind>
bool ScoreEventManager<Kind>::HasActiveLeaderboard(const EventInstance*& outEventInstance) const {
  // Written on both outcomes, so after a false return the caller holds null and not an old
  // pointer.
  outEventInstance = GetActiveEvent();
  return outEventInstance != nullptr;
}

template <class Kind>
bool ScoreEventManager<Kind>::HasFreePlay() const {
  if (!IsFeatureUnlocked()) return false;
  const EventInstance* event = GetActiveEvent();
  if (event == nullptr) return false;
  // A score above 0 on the board rules out a free play even when the local record has no entry for
  // the event.
  if (const auto* board = Events()->Service().GetLeaderboardForEventImmediate(*event)) {
    if (board->Me && board->Me->Score > 0) return false;
  }
  const typename Kind::State* state = StateOf(event->UniqueId);
  // With 1 free try, an entry at num_tries 1 gives 1 < 1, so no free play is left.
  const std::int32_t freeTries = eventEt_ != nullptr ? Kind::Tuning(*eventEt_).num_free_tries() : 0;
  return state == nullptr || state->num_tries() < freeTries;
}

// Callers must tell three results apart: boardSeen false (rank unknown), boardSeen true with rank
// -1 (no row), and a rank with a null tier (nothing to pay).
template <class Kind>
ScoreEventReward ScoreEventManager<Kind>::GetRewardForEvent(const EventInstance& eventInstance) const {
  ScoreEventReward reward;
  GameEventManager* events = Events();
  if (events == nullptr) return reward;
  // An ended event ranks only from a load after its end: none yet, and the reward waits.
  const auto* board = eventInstance.HasEnded() ? events->Service().GetFinalLeaderboardForEventImmediate(eventInstance)
                                               : events->Service().GetLeaderboardForEventImmediate(eventInstance);
  reward.boardSeen = board != nullptr;
  // The position of the latest load: the service sends it apart from the rows it lists.
  const std::int32_t position = board != nullptr ? board->GetMyPosition() : -1;
  if (position < 0) return reward;
  // Board positions count from 0 and tiers from 1, so position 0 becomes rank 1.
  reward.rewardedRank = position + 1;
  if (eventEt_ == nullptr) return reward;
  for (const auto& tier : Kind::Tuning(*eventEt_).rewards()) {
    if (game::CoversScoreEventRank(tier, reward.rewardedRank)) {
      // The first tier covering the rank ends the search even when it has no grants; the tier then
      // stays null. The pointer leads into the template and is valid only as long as that is.
      if (tier.grants_size() > 0) reward.rewardTier = &tier;
      break;
    }
  }
  return reward;
}

template <class Kind>
Engine::Task<void> ScoreEventManager<Kind>::Play(std::string source, std::int64_t eventId, bool isRv,
                                                 std::optional<std::string> skipItSource) {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) {
    Engine::Logger::Get(std::string("Vevidu.Game.") + Kind::Name + "Manager").Error("No match manager to play in");
    return Engine::CompletedTask();
  }
  // BeginPlayMatch is a pointer to a member function, so each kind opens its own match through the
  // same call.
  return (pellmora->*Kind::BeginPlayMatch)(std::move(source), eventId, isRv, std::move(skipItSource));
}

template <class Kind>
Engine::Task<ScoreSubmission> ScoreEventManager<Kind>::SubmitLeaderboardScore(std::int32_t newScore,
                                                                              const std::string& requestKey) {
  const EventInstance* event = GetActiveEvent();
  if (event == nullptr) {
    // With the service enabled and no event running, the score can never count. Without a manager,
    // or before it is enabled, that is not known yet, so the caller is told NotYet.
    const GameEventManager* events = Events();
    co_return events != nullptr && events->Enabled() ? ScoreSubmission::NeverCounts : ScoreSubmission::NotYet;
  }
  std::int32_t amount = newScore;
  // Sends only the gain: with 300 held, a score of 420 sends 120, and 300 or less sends nothing.
  // If any lookup below finds nothing, held stays 0 and the full score goes out. The total-score
  // kind skips this block and sends newScore as it is.
  if constexpr (Kind::SubmitsBest) {
    std::int32_t held = 0;
    if (const auto* me = Events()->Service().Me()) {
      if (const auto* state = me->GetEventState(event->UniqueId)) {
        const auto found = state->Scores.find(event->Configuration->Scoring.PrimaryScoreName);
        if (found != state->Scores.end()) held = found->second;
      }
    }
    if (newScore <= held) co_return ScoreSubmission::NeverCounts;
    amount = newScore - held;
  }
  const bool logged = co_await Services::Social::EventFacade::LogAction(Kind::Action, nullptr, amount, requestKey);
  if (!logged) {
    Engine::Logger::Get(std::string("Vevidu.Game.") + Kind::Name + "Manager").Error(Kind::SubmitFailure);
  }
  // A score the service did not acknowledge is in the owed list, sent again until it is.
  co_return ScoreSubmission::Owed;
}

template <class Kind>
Engine::Task<void> ScoreEventManager<Kind>::TriggerRewardSequence(const EventInstance& eventInstance,
                                                                  std::int32_t rewardedRank,
                                                                  const game::BaseEventReward* rewardTier) {
  const std::int64_t eventId = eventInstance.UniqueId;
  // No entry means the event was never begun or was already collected, so there is nothing to
  // claim.
  if (StateOf(eventId) == nullptr) co_return;
  // The command is given the rank, not the tier, and the steps below rely on what it reports as
  // paid. rewardTier is read after this await, so it must stay valid until then.
  const game::PlayerCommandResult result =
      co_await game::Enqueue(ScoreEventCollectCommand<Kind>::Create(eventId, rewardedRank));
  // A collect that found the entry gone (another payer's went first) answers OK with nothing paid: the win is
  // that payer's to score.
  if (!result.successful() || !result.has_generic_grants_command_result() ||
      result.generic_grants_command_result().grants_size() < 1) {
    co_return;
  }
  // The win is scored before the presenter check, so first place counts even when there is nothing
  // to show the reward with.
  if (rewardedRank == 1) {
    if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
      co_await achievements->TryScore(Kind::WinAction, std::nullopt, 1);
    }
  }
  if (sources_.presenter == nullptr) co_return;
  // Shows the grants the command paid; rewardTier supplies only the chest type. The reference
  // stays valid across the await because result lives in the coroutine's frame.
  const auto& paid = result.generic_grants_command_result().grants();
  // Locals, not temporaries of the await: g++ 12 mishandles conditional temporaries there.
  std::string chestType = rewardTier != nullptr ? rewardTier->chest_type() : std::string();
  std::vector<game::Grant> grants(paid.begin(), paid.end());
  co_await sources_.presenter->ShowChestOverlay(std::move(chestType), std::move(grants), rewardedRank,
                                                Kind::ChestEventType);
}

// Only the time of day of the returned value matters to the scheduler, since its date may lie
// several repeats after the start.
template <class Kind>
Common::DateTime ScoreEventManager<Kind>::FindReminderTime(Common::DateTime startsOnLocal,
                                                           std::int64_t durationSeconds) {
  // Stepping by the duration reaches only the times of day a whole cycle of
  // it visits; past that cycle nothing new turns up.
  const std::int64_t step = ((durationSeconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  const std::int64_t candidates = kSecondsPerDay / std::gcd(step, kSecondsPerDay);
  Common::DateTime t = startsOnLocal;
  for (std::int64_t i = 0; i < candidates; ++i) {
    if (t.Hour() >= 13 && t.Hour() <= 19) return t;
    t = t.AddSeconds(static_cast<double>(durationSeconds));
  }
  return startsOnLocal;
}

template <class Kind>
void ScoreEventManager<Kind>::ScheduleLocalNotifications() {
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (notifications == nullptr || !IsFeatureUnlocked()) return;
  const EventInstance* event = GetActiveEvent();
  if (event == nullptr) return;
  const Common::DateTime now = GameTime::Now();
  // Only a player with an entry is reminded of the ending; the starting reminders below go out
  // either way.
  if (StateOf(event->UniqueId) != nullptr) {
    const Common::DateTime at = event->EndsOn.AddSeconds(-kEndingLeadSeconds);
    // An event ending at 18:00 is announced at 17:30, provided it is not yet 17:25.
    if (at > now.AddSeconds(kEndingMinimumAheadSeconds)) {
      notifications->ScheduleLocalNotification(at, Common::Loc::alize(game::Notifications, Kind::EndingKey), "", "", "",
                                               "", "");
    }
  }
  const auto duration = static_cast<std::int64_t>((event->EndsOn - event->StartsOn).TotalSeconds());
  const Common::DateTime reminder = FindReminderTime(event->StartsOn.ToLocalTime(), duration);
  // Begins tomorrow at the chosen local time, so no reminder falls on the current day.
  Common::DateTime day = GameTime::NowLocal().Date().Add(reminder.TimeOfDay()).AddDays(1);
  for (int scheduled = 0; scheduled < kStartingReminders; day = day.AddDays(1)) {
    // Keeps even days of the month, while the loop header still moves on to the next day. Starting
    // from the 29th of a 31-day month, this schedules the 30th, 2nd, 4th, 6th and 8th.
    if (day.Day() % 2 != 0) continue;
    // The days are stepped in local time and converted to UTC only here, so the reminder is chosen
    // by the player's own clock.
    notifications->ScheduleLocalNotification(
        day.ToUniversalTime(), Common::Loc::alize(game::Notifications, Kind::StartingKey), "", "", "", "", "");
    ++scheduled;
  }
}

template <class Kind>
void ScoreEventManager<Kind>::Update() {
  if (checkedOldEvents_) return;
  GameEventManager* events = Events();
  const game::Player* record = GameState::PlayerRecord();
  // Returns before the flag is set, so the check is put off to a later update, not dropped.
  if (events == nullptr || record == nullptr || !events->Enabled()) return;
  // Set before the work, so the check runs once per object whatever it finds and however the
  // command ends.
  checkedOldEvents_ = true;
  const auto& states = Kind::States(*record);
  if (states.empty()) return;
  // The ids are gathered first and the entries removed by the command, so the map is not changed
  // by this loop.
  std::vector<std::int64_t> stale;
  for (const auto& [eventId, state] : states) {
    if (events->GetEvent(eventId) == nullptr) stale.push_back(eventId);
  }
  // Sent even when no id is stale, as cleanup accepts an empty list. Update cannot await, so the
  // task goes to WrapErrors.
  Common::TaskExtensions::WrapErrors(game::Enqueue(ScoreEventCleanupCommand<Kind>::Create(stale)));
}

// The member bodies are in this source file and the header declares these instances extern, so a
// new kind needs a line in both places or its users will not link.
template class ScoreEventManager<HighScoreEventKind>;
template class ScoreEventManager<TotalScoreEventKind>;

}  // namespace Vevidu::Game
