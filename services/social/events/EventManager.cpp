/*
 * Loads the player's event state, the catalogue and the leaderboards from the social start-up
 * response, then answers queries about them and posts the event commands. `Init` has to run before
 * a command can reach the service; until then each post is answered as timed out. The event lists
 * stay empty unless both a participant and a catalogue were loaded. Boards and events are owned
 * here and handed out as raw pointers, and event windows are measured on the game clock.
 */
#include "services/social/events/EventManager.h"

#include <utility>

#include "common/DictionaryExtensions.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Logger.h"
#include "services/social/SocialManager.h"
#include "services/social/events/ClaimEventRewardCommand.h"
#include "services/social/events/ClaimEventThresholdRewardCommand.h"
#include "services/social/events/EventCatalog.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/events/GlobalRegisterEventCommand.h"
#include "services/social/events/RefreshleaderboardCommand.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.EventManager"); }

}  // namespace

// Defined here, where the includes complete the types that the manager owns through smart
// pointers.
EventManager::EventManager() = default;
EventManager::~EventManager() = default;

Engine::Task<bool> EventManager::Init(SocialManager& socialManager, const InitSocialResult& result,
                                      const Game::ITimeManager* time) {
  social_ = &socialManager;
  time_ = time;
  // Initialised means only that start-up has run. A response without event data leaves the manager
  // initialised but not enabled.
  isInitialized_ = true;
  isEnabled_ = false;
  const JsonValue* eventInit = DictionaryExtensions::SafeGetDict(result.RawResponse, "EventInit");
  if (eventInit != nullptr) Load(*eventInit);
  isEnabled_ = me_ != nullptr && catalog_ != nullptr;
  // All the work is done by now, so the task is returned already finished and the response need
  // not outlive the call.
  return Engine::Task<bool>::FromResult(isEnabled_);
}

void EventManager::Load(const JsonValue& eventInit) {
  // The participant has to load before the boards: each board asks `PlayerId` during its parse,
  // and without a participant no row would be marked as the player's.
  if (const JsonValue* state = DictionaryExtensions::SafeGetDict(eventInit, "MyEventState")) {
    auto participant = std::make_shared<EventParticipant>();
    if (participant->BaseParse(*state, this)) me_ = std::move(participant);
  }
  if (const JsonValue* catalog = DictionaryExtensions::SafeGetDict(eventInit, "Catalog")) {
    // The parse's answer is dropped, so the catalogue stays in place, and counts as loaded in
    // `Init`, even when that answer is false.
    catalog_ = std::make_unique<EventCatalog>();
    (void)catalog_->Parse(*catalog, this);
  }
  const auto addBoards = [this, &eventInit](std::string_view key, bool team) {
    const JsonValue* boards = DictionaryExtensions::SafeGetList(eventInit, key);
    if (boards == nullptr) return;
    for (const JsonValue& board : *boards) {
      if (board.is_object()) (void)AddLoadedLeaderboard(board, team);
    }
  };
  addBoards("Leaderboards", false);
  addBoards("TeamLeaderboards", true);
}

void EventManager::InitDisabled() {
  isEnabled_ = false;
  isInitialized_ = true;
}

Common::DateTime EventManager::Now() const {
  // Converted to UTC because the event windows are built from Unix seconds.
  return time_ != nullptr ? time_->GameTime().ToUniversalTime() : Common::DateTime::UtcNow();
}

bool EventManager::HasRegistered() const { return me_ != nullptr && me_->HasRegistered; }

std::optional<std::int64_t> EventManager::PlayerId() const {
  if (me_ == nullptr) return std::nullopt;
  return me_->PlayerId;
}

// Replaces the participant whole, without merging, so anything set only on the earlier one is
// lost.
void EventManager::UpdateSelfData(std::shared_ptr<EventParticipant> participant) { me_ = std::move(participant); }

EventInstance* EventManager::GetEventInstanceById(std::int64_t uniqueId) const {
  // Unlike the lists below, this lookup does not ask whether events are enabled.
  return catalog_ == nullptr ? nullptr : catalog_->Find(uniqueId);
}

// Shared filter of the three lists. The events are tested on every call, so a list is a snapshot
// that the passing clock can make out of date.
template <class Keep>
std::vector<EventInstance*> EventManager::EventsWhere(Keep keep) const {
  std::vector<EventInstance*> found;
  if (!isEnabled_ || catalog_ == nullptr) return found;
  for (const auto& instance : catalog_->AllEvents()) {
    if (keep(*instance)) found.push_back(instance.get());
  }
  return found;
}

std::vector<EventInstance*> EventManager::GetCurrentActiveEvents() const {
  // The start belongs to the window and the end does not: an event from 100 to 200 is active at
  // 100 and ended at 200.
  return EventsWhere([](const EventInstance& event) { return event.HasStarted() && !event.HasEnded(); });
}

std::vector<EventInstance*> EventManager::GetEndedEvents() const {
  return EventsWhere([](const EventInstance& event) { return event.HasEnded(); });
}

std::vector<EventInstance*> EventManager::GetUpcomingEvents() const {
  return EventsWhere([](const EventInstance& event) { return !event.HasStarted(); });
}

// Passes the command on by reference, so it must live until the returned task is done. The callers
// here keep it as a local in their own coroutine while they await.
Engine::Task<SocialCommandResult> EventManager::Post(BaseSocialCommand& command) {
  if (social_ == nullptr) {
    SocialCommandResult offline;
    offline.ErrorCode = SocialErrorCodes::RequestTimedOutErrorCode;
    return Engine::Task<SocialCommandResult>::FromResult(std::move(offline));
  }
  return social_->PostCommand(command);
}

Engine::Task<bool> EventManager::DoGlobalRegistration() {
  Log().Info("Beginning global registration");
  GlobalRegisterEventCommand command;
  const SocialCommandResult result = co_await Post(command);
  // The participant is looked at after the await, since it may have been replaced while the
  // request was out.
  if (result.Successful && me_ != nullptr) me_->HasRegistered = true;
  co_return result.Successful;
}

Engine::Task<EventCompletionResult> EventManager::BeginClaimEvent(std::int64_t eventId) {
  ClaimEventRewardCommand command(*this, eventId);
  const SocialCommandResult result = co_await Post(command);
  EventCompletionResult completion;
  completion.ErrorCode = result.ErrorCode;
  const auto reply = std::dynamic_pointer_cast<ClaimEventRewardResponse>(result.Response);
  // The error code is copied before this exit, so the caller can read why a claim failed. A
  // successful post whose response has another type also ends here, with `Successful` left unset.
  if (!result.Successful || !reply) co_return completion;
  completion.Successful = true;
  completion.Rank = reply->Rank;
  completion.EventInfo = reply->InstanceDetails;
  completion.RewardTier = reply->RewardTier;
  co_return completion;
}

Engine::Task<bool> EventManager::BeginClaimRewardTier(std::int64_t eventId, std::int32_t thresholdClaimed) {
  ClaimEventThresholdRewardCommand command(*this, eventId, thresholdClaimed);
  const SocialCommandResult result = co_await Post(command);
  if (!result.Successful) {
    Log().Error("Failed to claim reward threshold for event id " + std::to_string(eventId) + " threshold " +
                std::to_string(thresholdClaimed) + " error code " + std::to_string(result.ErrorCode));
    co_return false;
  }
  co_return true;
}

Engine::Task<EventLeaderboard*> EventManager::GetLeaderboardForEvent(const EventInstance& instance) {
  // Copied before the await, so the lookup afterwards does not depend on the instance still being
  // there.
  const std::int64_t eventId = instance.UniqueId;
  RefreshleaderboardCommand command(*this, eventId);
  (void)co_await Post(command);
  // The post's outcome is not examined: after a failed refresh this finds the board of an earlier
  // load, or null if there never was one. Callers who need standings from after the end use the
  // final variant.
  const auto found = leaderboards_.find(eventId);
  co_return found == leaderboards_.end() ? nullptr : found->second.get();
}

EventLeaderboard* EventManager::GetLeaderboardForEventImmediate(const EventInstance& instance) const {
  const auto found = leaderboards_.find(instance.UniqueId);
  return found == leaderboards_.end() ? nullptr : found->second.get();
}

Engine::Task<EventLeaderboard*> EventManager::GetFinalLeaderboardForEvent(const EventInstance& instance) {
  if (instance.EndsOn > Now()) co_return nullptr;
  // A board already loaded since the end spares the request.
  if (EventLeaderboard* final = GetFinalLeaderboardForEventImmediate(instance)) co_return final;
  const std::int64_t eventId = instance.UniqueId;
  const Common::DateTime endsOn = instance.EndsOn;
  RefreshleaderboardCommand command(*this, eventId);
  (void)co_await Post(command);
  const auto found = leaderboards_.find(eventId);
  // The load time decides, not the answer to the post. For an event that ended at 200, a board
  // loaded at 190 stays unusable if the refresh fails, and the result is null.
  if (found == leaderboards_.end() || !found->second->LoadedSince(endsOn)) co_return nullptr;
  co_return found->second.get();
}

EventLeaderboard* EventManager::GetFinalLeaderboardForEventImmediate(const EventInstance& instance) const {
  // The same rule as above without a request; null can mean that the event still runs or that no
  // late enough board is held.
  if (instance.EndsOn > Now()) return nullptr;
  EventLeaderboard* board = GetLeaderboardForEventImmediate(instance);
  return board != nullptr && board->LoadedSince(instance.EndsOn) ? board : nullptr;
}

EventLeaderboard* EventManager::GetTeamLeaderboardForEventImmediate(const EventInstance& instance) const {
  const auto found = teamLeaderboards_.find(instance.UniqueId);
  return found == teamLeaderboards_.end() ? nullptr : found->second.get();
}

bool EventManager::AddLoadedLeaderboard(const JsonValue& raw, bool isTeamLeaderboard,
                                        std::optional<Common::DateTime> askedOn) {
  const std::int64_t eventId = DictionaryExtensions::SafeGetLong(raw, "EventId", -1);
  if (eventId < 0) {
    Log().Error("Leaderboard was missing event id");
    return false;
  }
  const JsonValue* scores = DictionaryExtensions::SafeGetList(raw, "Scores");
  if (scores == nullptr) {
    Log().Error("Missing scores");
    return false;
  }
  // Reached only after both checks, so refused data leaves no empty entry behind. The reference is
  // to the map's own slot, and a board already there is reused so that pointers handed out earlier
  // stay valid.
  std::unique_ptr<EventLeaderboard>& board = (isTeamLeaderboard ? teamLeaderboards_ : leaderboards_)[eventId];
  if (board == nullptr) {
    board = std::make_unique<EventLeaderboard>();
    board->EventId = eventId;
  }
  // Read apart from the rows because the player may stand below the part of the list that was
  // sent.
  board->ParseMyPosition(DictionaryExtensions::SafeGetLong(raw, "MyPosition", -1));
  const bool parsed = board->Parse(*scores, this);
  // `askedOn` is when the request was sent; without it the current game time is used. For an event
  // that ends at 200, a board asked for at 199 and received at 201 is stamped 199 and does not
  // count as final. A parse that answers false clears the stamp, so a partly loaded board cannot
  // count either.
  board->GameTimeLoaded = parsed ? std::optional<Common::DateTime>(askedOn.value_or(Now())) : std::nullopt;
  return parsed;
}

}  // namespace Vevidu::Services::Social
