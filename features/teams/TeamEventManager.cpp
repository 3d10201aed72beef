#include "features/teams/TeamEventManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "features/events/GameEventManager.h"
#include "features/events/LogEventRewardClaimedCommand.h"
#include "features/teams/TeamEventCommands.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/SocialErrorCodes.h"
#include "services/social/events/EventFacade.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TeamEventManager"); }

// The player's best under the event's primary score; 0 when the service holds none.
std::int32_t CurrentBest(GameEventManager* events, const Services::Social::EventInstance& instance) {
  if (events == nullptr) return 0;
  const auto* me = events->Service().Me();
  const auto* state = me != nullptr ? me->GetEventState(instance.UniqueId) : nullptr;
  if (state == nullptr || instance.Configuration == nullptr) return 0;
  const auto found = state->Scores.find(instance.Configuration->Scoring.PrimaryScoreName);
  return found != state->Scores.end() ? found->second : 0;
}

// Only the two team kinds log an action, so only they can name a failure.
std::string_view TeamKindName(Services::Social::EventType type) {
  return type == Services::Social::EventType::TeamEventBest ? "TeamEventBest" : "TeamEventTotal";
}

bool EndPaid(const game::Player& record, std::int64_t eventId) {
  const auto& paid = record.claimed_event_rewards();
  return std::find(paid.begin(), paid.end(), eventId) != paid.end();
}

std::vector<game::Grant> TierRewards(const Services::Social::EventCompletionResult& result) {
  return result.RewardTier ? result.RewardTier->Rewards : std::vector<game::Grant>{};
}

}  // namespace

TeamEventManager::TeamEventManager(std::function<GameEventManager*()> events) : events_(std::move(events)) {}

TeamEventManager::~TeamEventManager() { Common::UpdateManager::Instance().Deregister(this); }

void TeamEventManager::Init() { Common::UpdateManager::Instance().Register(this); }

const TeamEventManager::EventInstance* TeamEventManager::TryGetEvent(const std::vector<const EventInstance*>& events,
                                                                     EventType eventType,
                                                                     EventActionType evenActionType) {
  for (const EventInstance* event : events) {
    if (event == nullptr || event->Configuration == nullptr || event->Configuration->Scope.Type != eventType) continue;
    for (const auto& action : event->Configuration->Registration.RegistrationActions) {
      if (action.ActionType == evenActionType) return event;
    }
  }
  return nullptr;
}

const TeamEventManager::EventInstance* TeamEventManager::TryGetActiveEvent(EventType eventType,
                                                                           EventActionType evenActionType) const {
  GameEventManager* events = Events();
  return events != nullptr ? TryGetEvent(events->GetActiveEvents(), eventType, evenActionType) : nullptr;
}

const TeamEventManager::EventInstance* TeamEventManager::TryGetUpcomingEvent(EventType eventType,
                                                                             EventActionType evenActionType) const {
  GameEventManager* events = Events();
  return events != nullptr ? TryGetEvent(events->GetUpcomingEvents(), eventType, evenActionType) : nullptr;
}

Engine::Task<void> TeamEventManager::SubmitLeaderboardScore(EventType eventType, EventActionType evenActionType,
                                                            std::int32_t newScore) {
  const EventInstance* event = TryGetActiveEvent(eventType, evenActionType);
  if (event == nullptr) co_return;
  co_await SubmitLeaderboardScore(*event, evenActionType, newScore);
}

Engine::Task<void> TeamEventManager::SubmitLeaderboardScore(const EventInstance& eventInstance,
                                                            EventActionType evenActionType, std::int32_t newScore) {
  // An instance whose configuration has not loaded names no kind of team event.
  if (eventInstance.Configuration == nullptr) {
    Log().Error("No configuration for team event " + std::to_string(eventInstance.UniqueId));
    co_return;
  }
  const EventType type = eventInstance.Configuration->Scope.Type;
  const std::int64_t eventId = eventInstance.UniqueId;
  const std::int32_t best = type == EventType::TeamEventBest ? CurrentBest(Events(), eventInstance) : 0;
  if (type == EventType::TeamEventBest && newScore <= best) co_return;
  // The mark is made before the score goes out: a game that goes while the services count it still claims the end
  // at its next run, and a mark whose score never counted is refused for good at the claim and let go.
  co_await game::Enqueue(TeamEventBeginCommand::Create(eventId));
  bool logged = true;
  if (type == EventType::TeamEventBest) {
    logged = co_await Services::Social::EventFacade::LogAction(evenActionType, nullptr, newScore - best);
  } else if (type == EventType::TeamEventTotal) {
    logged = co_await Services::Social::EventFacade::LogAction(evenActionType, nullptr, newScore);
  }
  if (!logged) {
    Log().Error("failed to submit team event score type " + std::string(TeamKindName(type)) + " action " +
                std::string(Services::Social::EventActionTypeName(evenActionType)));
  }
}

bool TeamEventManager::WillNeverPay(const Services::Social::EventCompletionResult& result) {
  using Codes = Services::Social::SocialErrorCodes;
  return !result.Successful &&
         (result.ErrorCode == Codes::EventUnknown || result.ErrorCode == Codes::EventNotRegistered);
}

Engine::Task<void> TeamEventManager::ClaimTeamEvent(std::int64_t eventId) {
  const game::Player* record = GameState::PlayerRecord();
  GameEventManager* events = Events();
  if (record == nullptr || !record->team_event_states().contains(eventId) || events == nullptr) co_return;
  // Paid before the game went, with the mark still there: only the mark is left to drop.
  if (EndPaid(*record, eventId)) {
    co_await game::Enqueue(TeamEventCleanupCommand::Create(eventId));
    co_return;
  }
  const auto result = co_await events->Service().BeginClaimEvent(eventId);
  if (!result.Successful) {
    const std::string code = std::to_string(result.ErrorCode);
    if (WillNeverPay(result)) {
      Log().Warn("Team event " + std::to_string(eventId) + " will never be paid: the service refused it, error code " +
                 code);
      // Let go at once, whichever claim met the refusal: a kept mark would be claimed again at every tick.
      co_await game::Enqueue(TeamEventCleanupCommand::Create(eventId));
      co_return;
    }
    Log().Warn("Kept team event " + std::to_string(eventId) + " for a later claim: error code " + code);
    co_return;
  }
  // Nothing else pays a team event's end. The service answers a repeated claim as the first, so a payment lost
  // with the game is made by the next claim, and the command pays one end once.
  const auto paid = co_await game::Enqueue(LogEventRewardClaimedCommand::Create(eventId, TierRewards(result), -1));
  if (!paid.successful()) co_return;
  co_await game::Enqueue(TeamEventCleanupCommand::Create(eventId));
}

Engine::Task<void> TeamEventManager::ClaimAllTeamEvents() {
  GameEventManager* events = Events();
  if (events == nullptr) co_return;
  for (const std::int64_t eventId : events->CheckForClaimableEvents(true)) co_await ClaimTeamEvent(eventId);
}

void TeamEventManager::Update() {
  GameEventManager* events = Events();
  if (claiming_ || events == nullptr || GameState::PlayerRecord() == nullptr || !events->Service().IsEnabled()) return;
  Common::TaskExtensions::WrapErrors(ClaimWhatIsOwed());
}

Engine::Task<void> TeamEventManager::ClaimWhatIsOwed() {
  claiming_ = true;
  if (!checkedOldEvents_) {
    checkedOldEvents_ = true;
    co_await CleanUpOldEvents();
  }
  co_await ClaimAllTeamEvents();
  claiming_ = false;
}

Engine::Task<void> TeamEventManager::CleanUpOldEvents() {
  GameEventManager* events = Events();
  const game::Player* record = GameState::PlayerRecord();
  if (events == nullptr || record == nullptr || record->team_event_states().empty()) co_return;
  std::vector<std::int64_t> stale;
  for (const auto& [eventId, state] : record->team_event_states()) {
    if (events->GetEvent(eventId) == nullptr) stale.push_back(eventId);
  }
  // The catalogue no longer lists them, yet the service may still pay them: each mark is claimed, and the claim
  // drops it once paid or refused for good. Any other failure keeps it for the next run's clean-up, since the tick
  // claims only the events the catalogue lists.
  for (const std::int64_t eventId : stale) co_await ClaimTeamEvent(eventId);
}

}  // namespace Vevidu::Game
