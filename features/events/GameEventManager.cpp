#include "features/events/GameEventManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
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

}  // namespace

GameEventManager::GameEventManager(Services::Social::EventManager& events,
                                   Services::Social::PushNotificationManager* push)
    : events_(events), push_(push) {}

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
    if (event->IsRegistered() || event->Configuration == nullptr) continue;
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
  const bool registered = co_await event.BeginRegister();
  if (!registered) co_return false;
  SubscribeTopic("_EventParticipants_" + std::to_string(event.UniqueId));
  co_return true;
}

Services::Social::EventInstance* GameEventManager::RunningEvent(std::int64_t eventId) const {
  EventInstance* event = EventsAvailable() ? GetEvent(eventId) : nullptr;
  return event != nullptr && event->HasStarted() && !event->HasEnded() ? event : nullptr;
}

Engine::Task<bool> GameEventManager::RegisterAgain(std::int64_t eventId, std::int32_t owed) {
  const EventInstance* event = RunningEvent(eventId);
  if (event == nullptr || event->IsRegistered()) co_return false;
  // The latest call's amount: it was reckoned from what the event holds now, with the registration still lost.
  lostRegistrations_[eventId].owed = owed;
  const auto running = [&]() -> std::optional<Engine::Task<bool>> {
    const auto lost = lostRegistrations_.find(eventId);
    if (lost == lostRegistrations_.end() || !lost->second.attempt || lost->second.attempt->IsCompleted())
      return std::nullopt;
    return lost->second.attempt;
  }();
  const Engine::Task<bool> attempt = running ? *running : StartLostRegistration(eventId);
  co_return co_await attempt;
}

Engine::Task<bool> GameEventManager::StartLostRegistration(std::int64_t eventId) {
  Engine::Task<bool> attempt = TryLostRegistration(eventId);
  // Kept while under way, so that neither a tick nor a call posts a second one; one that ended at once is tried
  // again at the next tick.
  if (const auto lost = lostRegistrations_.find(eventId); lost != lostRegistrations_.end())
    lost->second.attempt = attempt;
  return attempt;
}

Engine::Task<bool> GameEventManager::TryLostRegistration(std::int64_t eventId) {
  EventInstance* event = RunningEvent(eventId);
  if (event == nullptr) co_return false;
  const bool registered = co_await event->RegisterAgain();
  if (!registered) co_return false;
  SubscribeTopic("_EventParticipants_" + std::to_string(eventId));
  const auto lost = lostRegistrations_.find(eventId);
  const std::int32_t owed = lost != lostRegistrations_.end() ? lost->second.owed : 0;
  if (lost != lostRegistrations_.end()) lostRegistrations_.erase(lost);
  // Looked up again: the catalogue may have been read anew while the registration was on its way.
  if (EventInstance* now = GetEvent(eventId); now != nullptr && owed > 0) co_await Score(*now, owed);
  co_return true;
}

void GameEventManager::RetryLostRegistrations() {
  std::vector<std::int64_t> ids;
  for (const auto& [eventId, lost] : lostRegistrations_) {
    if (!lost.attempt || lost.attempt->IsCompleted()) ids.push_back(eventId);
  }
  for (const std::int64_t eventId : ids) {
    const EventInstance* event = GetEvent(eventId);
    // Ended, no longer listed, or registered by another way (whose own score then counted): nothing left to do.
    if (event == nullptr || event->HasEnded() || event->IsRegistered()) {
      lostRegistrations_.erase(eventId);
      continue;
    }
    // While the events are off (locked, disabled), the registration waits for them.
    if (RunningEvent(eventId) != nullptr) Common::TaskExtensions::WrapErrors(StartLostRegistration(eventId));
  }
}

Engine::Task<bool> GameEventManager::RecordScoreAction(EventActionType action, const EventActionValues* actionValues,
                                                       std::int32_t scoreAmount) {
  bool matched = false;
  for (const EventInstance* listed : GetActiveEvents()) {
    if (!listed->IsRegistered() || !listed->HasStarted() || listed->HasEnded()) continue;
    EventInstance& event = *GetEvent(listed->UniqueId);
    std::int32_t amount = 0;
    for (const EventAction& scoring : event.Configuration->Scoring.ScoringActions) {
      if (scoring.ActionType != action || !ActionMeetsRequirements(action, actionValues, scoring)) continue;
      matched = true;
      amount += scoreAmount;
    }
    if (amount < 1) continue;
    co_await Score(event, amount);
  }
  co_return matched;
}

Engine::Task<void> GameEventManager::Score(EventInstance& event, std::int32_t amount) {
  if (Services::Social::EventLeaderboard* board = events_.GetLeaderboardForEventImmediate(event)) board->MarkDirty();
  if (Services::Social::EventParticipant* me = events_.Me()) {
    if (Services::Social::EventState* state = me->GetEventState(event.UniqueId)) {
      state->Scores[event.Configuration->Scoring.PrimaryScoreName] += amount;
    }
  }
  co_await event.UpdateScore(amount, false);
}

std::int32_t GameEventManager::PrimaryScore(const EventInstance& event) const {
  if (!event.IsRegistered() || event.Configuration == nullptr) return 0;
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
    std::optional<std::int32_t> tierNumber;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
      if (score->second >= tiers[i].EndThreshold && static_cast<std::int32_t>(i) >= state->HighestThresholdClaimed) {
        tierNumber = static_cast<std::int32_t>(i) + 1;
        break;
      }
    }
    if (!tierNumber) continue;
    const std::int32_t previous = state->HighestThresholdClaimed;
    const std::int32_t points = score->second;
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
  RetryLostRegistrations();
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
