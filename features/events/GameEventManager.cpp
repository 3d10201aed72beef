#include "features/events/GameEventManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/IPlayer.h"
#include "content/requirements/DictionaryRequirementsValueProvider.h"
#include "engine/core/Logger.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/Stats.h"
#include "features/events/LogEventRewardClaimedCommand.h"
#include "game/progression/tuning_achievements.pb.h"
#include "player/Player.h"
#include "player/commands/AddOwedServiceRequestsCommand.h"
#include "player/commands/SettleOwedServiceRequestsCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/competitions/OwedServiceRequest.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/IRequirementManager.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/push/PushNotificationManager.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventAction;
using Services::Social::EventActionType;
using Services::Social::EventType;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GameEventManager"); }

IRequirementManager::RequirementList ToList(const std::vector<game::Requirement>& requirements) {
  IRequirementManager::RequirementList list;
  for (const auto& requirement : requirements) *list.Add() = requirement;
  return list;
}

// An absent or empty list passes; without a player or a requirement manager a non-empty list fails.
bool PlayerPasses(const std::vector<game::Requirement>& requirements) {
  if (requirements.empty()) return true;
  IRequirementManager* manager = ServiceLocator::Requirements();
  IPlayer* player = GameState::PlayerAsIPlayer();
  if (manager == nullptr || player == nullptr) return false;
  return manager->CheckRequirements(ToList(requirements), *player, GameTime::Now()).Successful;
}

bool RegistrationPasses(const Services::Social::EventInstance& event) {
  return event.Configuration == nullptr || PlayerPasses(event.Configuration->Registration.Requirements);
}

// The highest threshold tier of the event that the player record has paid; 0 for none.
std::int32_t PaidThreshold(std::int64_t eventId) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return 0;
  const auto found = record->claimed_event_reward_thresholds().find(eventId);
  return found != record->claimed_event_reward_thresholds().end() ? found->second : 0;
}

EventType ScopeType(const Services::Social::EventInstance& event) {
  return event.Configuration != nullptr ? event.Configuration->Scope.Type : EventType::None;
}

// The events whose end a feature pays with its own command, whether or not the record still holds the entry: the
// home tab's collects, and the ranking challenge's result, which ranks the player among its bots.
bool EndIsCollected(EventType type) {
  switch (type) {
    case EventType::HighScore:
    case EventType::TotalScore:
    case EventType::DailyTotalScore:
    case EventType::DailyHighScore:
    case EventType::DailyWins:
    case EventType::DailyBestTurn:
    case EventType::RankingChallengeDaily:
    case EventType::RankingChallengeWeekly: return true;
    default: return false;
  }
}

// The requests the record owes of the events, oldest first; a copy, since sending them changes the record.
std::vector<game::OwedServiceRequest> OwedEventRequests() {
  std::vector<game::OwedServiceRequest> owed;
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return owed;
  for (const game::OwedServiceRequest& request : record->owed_service_requests()) {
    if (request.has_event_score() || request.has_event_registration()) owed.push_back(request);
  }
  return owed;
}

game::OwedServiceRequest RegistrationRequest(std::int64_t eventId) {
  game::OwedServiceRequest request;
  request.set_token(game::RegistrationToken(eventId));
  request.mutable_event_registration()->set_event_id(eventId);
  return request;
}

// A fresh token, or the one a request key makes for the event, the same at every rerun of the keyed step.
std::string ScoreToken(const std::string& requestKey, std::int64_t eventId) {
  return requestKey.empty() ? Common::Guid::NewGuid() : requestKey + "/" + std::to_string(eventId);
}

game::OwedServiceRequest ScoreRequest(const Services::Social::EventInstance& event, std::int32_t amount,
                                      std::string token = Common::Guid::NewGuid()) {
  game::OwedServiceRequest request;
  request.set_token(std::move(token));
  auto& score = *request.mutable_event_score();
  score.set_event_id(event.UniqueId);
  score.set_score_name(event.Configuration->Scoring.PrimaryScoreName);
  score.set_amount(amount);
  return request;
}

// A refusal that no resend turns: the event is not running or unknown. Not a request the service could not read
// (1002): it answers that also to a body changed on the way, which the same request sent again gets through; and
// a session it no longer takes waits for the next sign-in. What never comes through is let go at its event's end.
bool RefusedForGood(std::int32_t errorCode) {
  using Codes = Services::Social::SocialErrorCodes;
  return errorCode == Codes::EventNotRunning || errorCode == Codes::EventUnknown;
}

std::string Described(const game::OwedEventScore& score) {
  return std::to_string(score.amount()) + " " + score.score_name() + " of event " + std::to_string(score.event_id());
}

}  // namespace

GameEventManager::GameEventManager(Services::Social::EventManager& events,
                                   Services::Social::PushNotificationManager* push)
    : events_(events), push_(push) {
  // The participant came from the service: what it has not acknowledged is added back.
  HoldOwedScores();
}

GameEventManager::~GameEventManager() {
  Common::UpdateManager::Instance().Deregister(this);
  if (subscribedPlayer_ != nullptr && subscribedPlayer_ == GameState::Player()) {
    game::UnsubscribeCommandProcessedModelEvent(*subscribedPlayer_,
                                                ModelEventCallback(this, &GameEventManager::OnPlayerCommandProcessed));
  }
}

void GameEventManager::Init() {
  Common::UpdateManager::Instance().Register(this);
  if (Player* player = GameState::Player()) {
    subscribedPlayer_ = player;
    game::SubscribeCommandProcessedModelEvent(*player,
                                              ModelEventCallback(this, &GameEventManager::OnPlayerCommandProcessed));
  }
  Common::TaskExtensions::WrapErrors(RegisterIfRequired());
  SendOwedRequests();
}

void GameEventManager::OnPlayerCommandProcessed(game::ModelEvent&) {
  Common::TaskExtensions::WrapErrors(RegisterIfRequired());
}

bool GameEventManager::Enabled() const { return events_.IsEnabled(); }

bool GameEventManager::IsUnlocked() const { return Feature::IsUnlocked(KnownETs::FeatureEventManager); }

bool GameEventManager::EventsAvailable() const { return Enabled() && IsUnlocked(); }

Engine::Task<bool> GameEventManager::RegisterIfRequired() {
  if (!EventsAvailable() || events_.HasRegistered() || didRegister_) co_return false;
  // Set before the request goes out, so one manager tries once even when it fails.
  didRegister_ = true;
  co_await events_.DoGlobalRegistration();
  SubscribeTopic("_AllEvents");
  co_return true;
}

void GameEventManager::SubscribeTopic(std::string suffix) {
  if (push_ == nullptr) return;
  Common::TaskExtensions::WrapErrors(push_->SubscribeToTopic(std::to_string(push_->AppId()) + suffix));
}

std::vector<const Services::Social::EventInstance*> GameEventManager::FilterEvents(
    const std::vector<EventInstance*>& events) const {
  std::vector<const EventInstance*> kept;
  for (const EventInstance* event : events) {
    if (event->IsRegistered() || RegistrationPasses(*event)) kept.push_back(event);
  }
  return kept;
}

std::vector<const Services::Social::EventInstance*> GameEventManager::GetActiveEvents() const {
  if (!EventsAvailable()) return {};
  return FilterEvents(events_.GetCurrentActiveEvents());
}

std::vector<const Services::Social::EventInstance*> GameEventManager::GetEndedEvents() const {
  if (!EventsAvailable()) return {};
  auto events = FilterEvents(events_.GetEndedEvents());
  std::sort(events.begin(), events.end(), [](auto* a, auto* b) { return a->EndsOn > b->EndsOn; });
  return events;
}

std::vector<const Services::Social::EventInstance*> GameEventManager::GetUpcomingEvents() const {
  if (!EventsAvailable()) return {};
  auto events = FilterEvents(events_.GetUpcomingEvents());
  // By end, not by start: the strip shows what closes first.
  std::sort(events.begin(), events.end(), [](auto* a, auto* b) { return a->EndsOn < b->EndsOn; });
  return events;
}

std::optional<std::vector<const Services::Social::EventInstance*>> GameEventManager::GetActiveSeasonalEvent(
    const game::SeasonalAchievementComponent& component) const {
  if (!Enabled()) return std::nullopt;
  std::vector<const EventInstance*> seasonal;
  // Unlike the other lists, registered events must pass their requirements too.
  for (const EventInstance* event : events_.GetCurrentActiveEvents()) {
    if (ScopeType(*event) == EventType::Seasonal && RegistrationPasses(*event)) seasonal.push_back(event);
  }
  if (seasonal.empty()) return std::nullopt;
  const auto& names = component.valid_event_template_names();
  std::vector<const EventInstance*> listed;
  for (const EventInstance* event : seasonal) {
    if (std::find(names.begin(), names.end(), event->TemplateName) != names.end()) listed.push_back(event);
  }
  return listed;
}

Services::Social::EventInstance* GameEventManager::GetEvent(std::int64_t eventId) const {
  return events_.GetEventInstanceById(eventId);
}

std::vector<std::string> GameEventManager::GetActiveEventTemplateNames() const {
  std::vector<std::string> names;
  for (const EventInstance* event : GetActiveEvents()) names.push_back(event->TemplateName);
  return names;
}

bool GameEventManager::ActionMeetsRequirementsAt(EventActionType, const EventActionValues* actionValues,
                                                 const EventAction& eventAction, const Common::DateTime& now) {
  if (eventAction.Requirements.empty()) return true;
  IRequirementManager* manager = ServiceLocator::Requirements();
  if (manager == nullptr) return false;
  DictionaryRequirementsValueProvider values(actionValues != nullptr ? *actionValues : EventActionValues{}, *manager);
  return manager->CheckRequirements(ToList(eventAction.Requirements), values, now).Successful;
}

bool GameEventManager::ActionMeetsRequirements(EventActionType actionType, const EventActionValues* actionValues,
                                               const EventAction& eventAction) const {
  return ActionMeetsRequirementsAt(actionType, actionValues, eventAction, GameTime::Now());
}

Engine::Task<bool> GameEventManager::RecordRegistrationAction(EventActionType action,
                                                              const EventActionValues* actionValues) {
  if (!EventsAvailable()) co_return false;
  bool attempted = false;
  for (const EventInstance* event : GetActiveEvents()) {
    // An owed registration is the ticks' to send.
    if (event->IsRegistered() || event->Configuration == nullptr || IsRegistrationOwed(event->UniqueId)) continue;
    const auto& actions = event->Configuration->Registration.RegistrationActions;
    const bool qualifies = std::any_of(actions.begin(), actions.end(), [&](const EventAction& candidate) {
      return candidate.ActionType == action && ActionMeetsRequirements(action, actionValues, candidate);
    });
    if (!qualifies || !RegistrationPasses(*event)) continue;
    attempted = true;
    co_await BeginRegister(*GetEvent(event->UniqueId));
  }
  co_return attempted;
}

Engine::Task<bool> GameEventManager::BeginRegister(EventInstance& event) {
  const std::int64_t eventId = event.UniqueId;
  const bool registered = co_await event.BeginRegister();
  if (!registered) {
    // The instance posts once per start-up; the record keeps the registration owed till it holds.
    const EventInstance* now = RunningEvent(eventId);
    if (now != nullptr && !now->IsRegistered()) co_await OweRegistration(eventId);
    co_return false;
  }
  HoldOwedScores();
  SubscribeTopic("_EventParticipants_" + std::to_string(eventId));
  co_return true;
}

Engine::Task<void> GameEventManager::OweRegistration(std::int64_t eventId) {
  if (IsRegistrationOwed(eventId)) co_return;
  Log().Warn("The registration for event " + std::to_string(eventId) + " did not come through; it is kept owed");
  co_await game::Enqueue(AddOwedServiceRequestsCommand::Create({RegistrationRequest(eventId)}));
}

bool GameEventManager::IsRegistrationOwed(std::int64_t eventId) const {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && game::IsRegistrationOwed(*record, eventId);
}

Services::Social::EventInstance* GameEventManager::RunningEvent(std::int64_t eventId) const {
  EventInstance* event = EventsAvailable() ? GetEvent(eventId) : nullptr;
  return event != nullptr && event->HasStarted() && !event->HasEnded() ? event : nullptr;
}

Engine::Task<bool> GameEventManager::RegisterAgain(std::int64_t eventId, std::int32_t owed) {
  const EventInstance* event = RunningEvent(eventId);
  if (event == nullptr || event->IsRegistered()) co_return false;
  std::vector<game::OwedServiceRequest> requests = {RegistrationRequest(eventId)};
  if (owed > 0) requests.push_back(ScoreRequest(*event, owed));
  co_await game::Enqueue(AddOwedServiceRequestsCommand::Create(requests));
  co_return co_await SendOwed(game::RegistrationToken(eventId));
}

void GameEventManager::SendOwedRequests() {
  for (const game::OwedServiceRequest& request : OwedEventRequests())
    Common::TaskExtensions::WrapErrors(SendOwed(request.token()));
}

Engine::Task<bool> GameEventManager::SendOwed(const std::string& token) {
  return sending_.Join(token, [&] { return TrySendOwed(token); });
}

Engine::Task<bool> GameEventManager::TrySendOwed(std::string token) {
  const game::Player* record = GameState::PlayerRecord();
  const game::OwedServiceRequest* found = record != nullptr ? game::FindOwedRequest(*record, token) : nullptr;
  // Settled meanwhile: nothing left to send.
  if (found == nullptr) co_return true;
  // While the events are off (locked, disabled), the request waits for them.
  if (!EventsAvailable()) co_return false;
  if (found->has_event_registration()) co_return co_await SendOwedRegistration(*found);
  if (found->has_event_score()) co_return co_await SendOwedScore(*found);
  co_return false;
}

Engine::Task<bool> GameEventManager::SendOwedRegistration(game::OwedServiceRequest request) {
  const std::int64_t eventId = request.event_registration().event_id();
  EventInstance* event = GetEvent(eventId);
  // Ended or no longer listed: the scores it kept out go with their own sends.
  if (event == nullptr || event->HasEnded()) {
    co_await Settle(request, false);
    co_return false;
  }
  // Registered by another way, a lost reply whose registration the service made included: its scores go now.
  if (event->IsRegistered()) {
    co_await Settle(request, true);
    SendOwedRequests();
    co_return true;
  }
  if (!event->HasStarted()) co_return false;
  const bool registered = co_await event->RegisterAgain();
  if (!registered) co_return false;
  HoldOwedScores();
  SubscribeTopic("_EventParticipants_" + std::to_string(eventId));
  co_await Settle(request, true);
  SendOwedRequests();
  co_return true;
}

Engine::Task<bool> GameEventManager::SendOwedScore(game::OwedServiceRequest request) {
  const game::OwedEventScore& score = request.event_score();
  EventInstance* event = GetEvent(score.event_id());
  if (event == nullptr || event->HasEnded()) {
    Log().Warn("The owed score " + Described(score) + " is let go: its event has ended");
    co_await Settle(request, false);
    co_return false;
  }
  // A score waits for its event's registration.
  if (!event->HasStarted() || IsRegistrationOwed(score.event_id())) co_return false;
  if (!event->IsRegistered()) {
    co_await OweRegistration(score.event_id());
    co_return false;
  }
  const Services::Social::SocialCommandResult result = co_await event->PostScore(
      request.token(), score.score_name(), score.amount(), score.is_team_score_limit_leaderboard());
  if (result.Successful) {
    co_await Settle(request, true);
    co_return true;
  }
  if (RefusedForGood(result.ErrorCode)) {
    Log().Error("The score " + Described(score) + " was refused for good (" + std::to_string(result.ErrorCode) + ")");
    co_await Settle(request, false);
    co_return false;
  }
  if (result.ErrorCode == Services::Social::SocialErrorCodes::EventNotRegistered) {
    co_await OweRegistration(score.event_id());
    co_return false;
  }
  Log().Warn("Failed to submit the score " + Described(score) + " (" + std::to_string(result.ErrorCode) +
             "); it is kept and sent again");
  co_return false;
}

Engine::Task<void> GameEventManager::Settle(const game::OwedServiceRequest& request, bool counted) {
  if (!counted && request.has_event_score()) {
    const game::OwedEventScore& score = request.event_score();
    Services::Social::EventParticipant* me = events_.Me();
    Services::Social::EventState* state = me != nullptr ? me->GetEventState(score.event_id()) : nullptr;
    if (state != nullptr) state->Scores[score.score_name()] -= score.amount();
  }
  co_await game::Enqueue(SettleOwedServiceRequestsCommand::Create({request.token()}));
}

void GameEventManager::HoldOwedScores() {
  Services::Social::EventParticipant* me = events_.Me();
  if (me == nullptr) return;
  for (const game::OwedServiceRequest& request : OwedEventRequests()) {
    if (!request.has_event_score()) continue;
    const game::OwedEventScore& score = request.event_score();
    if (Services::Social::EventState* state = me->GetEventState(score.event_id()))
      state->Scores[score.score_name()] += score.amount();
  }
}

Engine::Task<bool> GameEventManager::RecordScoreAction(EventActionType action, const EventActionValues* actionValues,
                                                       std::int32_t scoreAmount, const std::string& requestKey) {
  bool matched = false;
  bool acknowledged = true;
  for (const EventInstance* listed : GetActiveEvents()) {
    // An event whose registration is owed is scored too: its points wait for the registration.
    const bool takesScores = listed->IsRegistered() || IsRegistrationOwed(listed->UniqueId);
    if (!takesScores || !listed->HasStarted() || listed->HasEnded()) continue;
    EventInstance& event = *GetEvent(listed->UniqueId);
    std::int32_t amount = 0;
    for (const EventAction& scoring : event.Configuration->Scoring.ScoringActions) {
      if (scoring.ActionType != action || !ActionMeetsRequirements(action, actionValues, scoring)) continue;
      matched = true;
      amount += scoreAmount;
    }
    if (amount < 1) continue;
    if (!co_await Score(event, amount, ScoreToken(requestKey, event.UniqueId))) acknowledged = false;
  }
  const bool sent = matched && acknowledged;
  co_return sent;
}

Engine::Task<bool> GameEventManager::Score(EventInstance& event, std::int32_t amount, std::string token) {
  // A keyed score the record holds already (a rerun after a kill) is counted in the figures: only its send is left.
  const game::Player* record = GameState::PlayerRecord();
  if (record != nullptr && game::FindOwedRequest(*record, token) != nullptr) co_return co_await SendOwed(token);
  if (Services::Social::EventLeaderboard* board = events_.GetLeaderboardForEventImmediate(event)) board->MarkDirty();
  const game::OwedServiceRequest request = ScoreRequest(event, amount, std::move(token));
  if (Services::Social::EventParticipant* me = events_.Me()) {
    if (Services::Social::EventState* state = me->GetEventState(event.UniqueId)) {
      state->Scores[request.event_score().score_name()] += amount;
    }
  }
  // On disk before it is sent: a kill between the two loses nothing, and the service counts the token once.
  co_await game::Enqueue(AddOwedServiceRequestsCommand::Create({request}));
  co_return co_await SendOwed(request.token());
}

std::int32_t GameEventManager::PrimaryScore(const EventInstance& event) const {
  if (event.Configuration == nullptr) return 0;
  if (!event.IsRegistered()) {
    const game::Player* record = GameState::PlayerRecord();
    return record != nullptr && IsRegistrationOwed(event.UniqueId)
               ? game::WaitingEventScore(*record, event.UniqueId, event.Configuration->Scoring.PrimaryScoreName)
               : 0;
  }
  const Services::Social::EventParticipant* me = events_.Me();
  const Services::Social::EventState* state = me != nullptr ? me->GetEventState(event.UniqueId) : nullptr;
  if (state == nullptr) return 0;
  const auto score = state->Scores.find(event.Configuration->Scoring.PrimaryScoreName);
  return score != state->Scores.end() ? score->second : 0;
}

std::vector<std::int64_t> GameEventManager::CheckForClaimableEvents(bool checkTeamEvents) const {
  std::vector<std::int64_t> ids;
  const Services::Social::EventParticipant* me = events_.Me();
  const game::Player* record = GameState::PlayerRecord();
  if (!EventsAvailable() || me == nullptr) return ids;
  for (const auto& [eventId, state] : me->ActiveEventState) {
    const EventInstance* event = GetEvent(state->EventId);
    if (event == nullptr || !event->HasEnded() || event->Configuration == nullptr) continue;
    if ((event->Configuration->TeamConfiguration != nullptr) != checkTeamEvents) continue;
    if (record != nullptr) {
      const auto& claimed = record->claimed_event_rewards();
      if (std::find(claimed.begin(), claimed.end(), eventId) != claimed.end()) continue;
    }
    ids.push_back(eventId);
  }
  return ids;
}

std::vector<std::int64_t> GameEventManager::CheckForRewardsDialogEvents() const {
  std::vector<std::int64_t> ids = CheckForClaimableEvents(false);
  std::erase_if(ids, [this](std::int64_t id) {
    const EventInstance* event = GetEvent(id);
    return event == nullptr || EndIsCollected(ScopeType(*event));
  });
  return ids;
}

Engine::Task<std::map<std::int64_t, Services::Social::EventRewardTier>>
GameEventManager::CheckForClaimableThresholdRewards() {
  std::map<std::int64_t, Services::Social::EventRewardTier> claimed;
  if (!EventsAvailable() || events_.Me() == nullptr) co_return claimed;
  // The lobby's look: what is owed goes first, so a tier those points reach is claimed now.
  for (const game::OwedServiceRequest& request : OwedEventRequests()) co_await SendOwed(request.token());
  Services::Social::EventParticipant* me = events_.Me();
  if (!EventsAvailable() || me == nullptr) co_return claimed;
  // Ids first: a claim's reply may replace the participant record.
  std::vector<std::int64_t> eventIds;
  for (const auto& [eventId, state] : me->ActiveEventState) eventIds.push_back(eventId);
  for (const std::int64_t eventId : eventIds) {
    Services::Social::EventState* state = events_.Me() != nullptr ? events_.Me()->GetEventState(eventId) : nullptr;
    const EventInstance* event = state != nullptr ? GetEvent(state->EventId) : nullptr;
    if (event == nullptr || !event->HasStarted() || ScopeType(*event) != EventType::Solo) continue;
    // An ended event claims no new tier, yet still pays one the service counted before the end.
    const bool ended = event->HasEnded();
    // Copied: the awaits below may replace the participant and the catalogue.
    const std::vector<Services::Social::EventRewardTier> tiers = event->Configuration->Rewards.PrizeTiers;
    const std::string scoreName = event->Configuration->Scoring.PrimaryScoreName;
    // A tier the service counted whose grant never ran (the manager went, or the game was killed, between the
    // count and the grant) is paid here, once: the grant command refuses a tier the record holds.
    const std::int32_t counted = std::min(state->HighestThresholdClaimed, static_cast<std::int32_t>(tiers.size()));
    for (std::int32_t owed = PaidThreshold(eventId) + 1; owed <= counted; ++owed) {
      co_await game::Enqueue(LogEventRewardClaimedCommand::Create(eventId, tiers[owed - 1].Rewards, owed));
      Stats::Count(StatsAction::event_reward_claimed, EventProperties(GetEvent(eventId)));
      claimed.insert_or_assign(eventId, tiers[owed - 1]);
    }
    if (ended) continue;
    state = events_.Me() != nullptr ? events_.Me()->GetEventState(eventId) : nullptr;
    if (state == nullptr) continue;
    const auto score = state->Scores.find(scoreName);
    if (score == state->Scores.end()) continue;
    // Only what the service counted reaches a tier: it refuses a claim that the owed points alone would reach.
    const game::Player* record = GameState::PlayerRecord();
    const std::int32_t acknowledged =
        score->second - (record != nullptr ? game::WaitingEventScore(*record, eventId, scoreName) : 0);
    std::optional<std::int32_t> tierNumber;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
      if (acknowledged >= tiers[i].EndThreshold && static_cast<std::int32_t>(i) >= state->HighestThresholdClaimed) {
        tierNumber = static_cast<std::int32_t>(i) + 1;
        break;
      }
    }
    if (!tierNumber) continue;
    const std::int32_t previous = state->HighestThresholdClaimed;
    const std::int32_t points = acknowledged;
    const Services::Social::EventRewardTier& tier = tiers[*tierNumber - 1];
    const bool ok = co_await events_.BeginClaimRewardTier(eventId, *tierNumber);
    if (!ok) {
      // The tier stays unclaimed here, so the next look claims it again: a reply
      // lost after the service counted the claim is then answered as a success.
      Log().Error("Failed to claim event reward for tier " + std::to_string(*tierNumber) +
                  " our existing high tier was " + std::to_string(previous) + " and our score was " +
                  std::to_string(points));
      continue;
    }
    if (Services::Social::EventState* now = events_.Me() != nullptr ? events_.Me()->GetEventState(eventId) : nullptr) {
      now->HighestThresholdClaimed = *tierNumber;
    }
    co_await game::Enqueue(LogEventRewardClaimedCommand::Create(eventId, tier.Rewards, *tierNumber));
    Stats::Count(StatsAction::event_reward_claimed, EventProperties(GetEvent(eventId)));
    claimed.insert_or_assign(eventId, tier);
  }
  co_return claimed;
}

void GameEventManager::Update() {
  RefreshAllLeaderboards();
  SendOwedRequests();
}

StatsProperties GameEventManager::EventProperties(const EventInstance* event) const {
  if (event == nullptr) return AnalyticsManager::GetEventProperties(nullptr);
  const Services::Social::EventParticipant* me = events_.Me();
  return AnalyticsManager::GetEventProperties(event, me != nullptr ? me->GetEventState(event->UniqueId) : nullptr,
                                              events_.GetLeaderboardForEventImmediate(*event));
}

void GameEventManager::RefreshAllLeaderboards() {
  for (const EventInstance* event : GetActiveEvents()) {
    if (!event->IsRegistered()) continue;
    const Services::Social::EventLeaderboard* board = events_.GetLeaderboardForEventImmediate(*event);
    // The dirty mark is not consulted: a score change waits for staleness.
    if (board == nullptr || board->IsStale())
      Common::TaskExtensions::WrapErrors(events_.GetLeaderboardForEvent(*event));
  }
}

}  // namespace Vevidu::Game
