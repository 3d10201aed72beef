/*
 * Reads one event from the service's JSON and posts its registration and score requests. The
 * clock, the boards and the posting all come from the manager, reached through the catalogue given
 * to the parse; without a catalogue the device clock is used and nothing is posted. A registration
 * reply may carry a new participant, which goes to the manager, and that participant is what the
 * registered check reads.
 */
#include "services/social/events/EventInstance.h"

#include <exception>
#include <optional>
#include <utility>

#include "common/DictionaryExtensions.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventCatalog.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/events/IncrementScoreEventCommand.h"
#include "services/social/events/RegisterForEventCommand.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.EventInstance"); }

bool Fail(const std::string& reason) {
  Log().Error(reason);
  return false;
}

// Whole Unix seconds as a date-time; none when negative or beyond the calendar.
std::optional<Common::DateTime> UnixTime(std::int64_t seconds) {
  // The parse passes -1 for a missing key, so absence ends here too. 0, the epoch itself, is a
  // valid time.
  if (seconds < 0) return std::nullopt;
  try {
    return Common::DateTimeExtensions::FromUnixTime(seconds);
  } catch (const std::exception&) {
    // A thrown range error becomes none, so one bad time fails the parse of its event instead of
    // escaping from it.
    return std::nullopt;
  }
}

// On success the service's participant becomes the manager's.
Engine::Task<bool> PostRegistration(EventManager& manager, std::int64_t eventId) {
  RegisterForEventCommand command(manager, eventId);
  const SocialCommandResult result = co_await manager.Post(command);
  if (!result.Successful) co_return false;
  // The cast gives null for an absent response or one of another type. The post still counts as
  // successful then, but no participant is replaced here, so a true answer alone does not prove
  // that `IsRegistered` has turned true.
  const auto reply = std::dynamic_pointer_cast<BaseEventCommandResponse>(result.Response);
  if (reply && reply->MyUpdatedState) manager.UpdateSelfData(reply->MyUpdatedState);
  co_return true;
}

}  // namespace

// Fields fill in order and the first failure returns, leaving the earlier ones set. A new instance
// whose end time is missing has its id and start but a null configuration, so the caller must heed
// the result.
bool EventInstance::Parse(const Common::JsonValue& raw, const EventCatalog* containingCatalog) {
  // Set first, so that the instance already leads to its manager when it is handed to the
  // configuration below.
  catalog_ = containingCatalog;
  UniqueId = DictionaryExtensions::SafeGetLong(raw, "UniqueId", -1);
  if (UniqueId < 0) return Fail("No unique id for event");
  const auto startsOn = UnixTime(DictionaryExtensions::SafeGetLong(raw, "StartsOn", -1));
  if (!startsOn) return Fail("No start time for event");
  StartsOn = *startsOn;
  const auto endsOn = UnixTime(DictionaryExtensions::SafeGetLong(raw, "EndsOn", -1));
  if (!endsOn) return Fail("No end time for event");
  EndsOn = *endsOn;
  TemplateName = DictionaryExtensions::SafeGetString(raw, "TemplateName");
  if (TemplateName.empty()) return Fail("No template name for event id " + std::to_string(UniqueId));
  const Common::JsonValue* configuration = DictionaryExtensions::SafeGetDict(raw, "Configuration");
  if (configuration == nullptr) {
    return Fail("Couldn't find configuration for event " + TemplateName + " " + std::to_string(UniqueId));
  }
  // Owned before it is parsed, so after a failed `BaseParse` the pointer is set and does not show
  // that the event is usable.
  Configuration = std::make_unique<EventConfiguration>();
  return Configuration->BaseParse(*configuration, this);
}

EventManager* EventInstance::Manager() const { return catalog_ == nullptr ? nullptr : catalog_->Manager; }

Common::DateTime EventInstance::Now() const {
  const EventManager* manager = Manager();
  return manager != nullptr ? manager->Now() : Common::DateTime::UtcNow();
}

bool EventInstance::IsRegistered() const {
  const EventManager* manager = Manager();
  // Looked up on each call rather than kept, so a participant that a reply has just replaced
  // counts at once. Before any participant is loaded the answer is false.
  return manager != nullptr && manager->Me() != nullptr && manager->Me()->GetEventState(UniqueId) != nullptr;
}

const std::string& EventInstance::ScoreboardName() const {
  // Built at the first call and then kept, so that call belongs after the parse. Id 12 with the
  // primary score "Wins" gives "12-Wins-Score". A built name holds at least the id and the dashes,
  // so empty can stand for not yet built.
  if (scoreboardName_.empty()) {
    const std::string primary = Configuration ? Configuration->Scoring.PrimaryScoreName : std::string();
    scoreboardName_ = std::to_string(UniqueId) + "-" + primary + "-Score";
  }
  return scoreboardName_;
}

const Game::ITimeManager* EventInstance::TimeProvider() const {
  const EventManager* manager = Manager();
  return manager == nullptr ? nullptr : manager->TimeProvider();
}

EventLeaderboard* EventInstance::Leaderboard() const {
  EventManager* manager = Manager();
  return manager == nullptr ? nullptr : manager->GetLeaderboardForEventImmediate(*this);
}

EventLeaderboard* EventInstance::TeamLeaderboard() const {
  EventManager* manager = Manager();
  return manager == nullptr ? nullptr : manager->GetTeamLeaderboardForEventImmediate(*this);
}

Engine::Task<bool> EventInstance::BeginRegister() {
  EventManager* manager = Manager();
  // No await lies between this check and the mark below, so a second call made while the first
  // post is under way is turned away as well. Without a manager the attempt is not used up.
  if (hasRegisteredThisSession_ || manager == nullptr) co_return false;
  Log().Info("Starting registration for event " + std::to_string(UniqueId));
  // Marked before the post, so a failed attempt waits for the next start-up.
  hasRegisteredThisSession_ = true;
  co_return co_await PostRegistration(*manager, UniqueId);
}

Engine::Task<bool> EventInstance::RegisterAgain() {
  EventManager* manager = Manager();
  // The participant's state is the only guard and the session mark stays as it was. That state
  // changes when a reply arrives, so a caller should await one attempt before making another.
  if (manager == nullptr || IsRegistered()) co_return false;
  Log().Info("Registering again for event " + std::to_string(UniqueId));
  co_return co_await PostRegistration(*manager, UniqueId);
}

Engine::Task<bool> EventInstance::UpdateScore(std::int32_t amount, bool isTeamScoreLimitLeaderboard) {
  // This overload is no coroutine: it moves the name into the by-value parameter of the other one,
  // whose task then owns it.
  std::string primary = Configuration ? Configuration->Scoring.PrimaryScoreName : std::string();
  return UpdateScore(std::move(primary), amount, isTeamScoreLimitLeaderboard);
}

Engine::Task<bool> EventInstance::UpdateScore(std::string scoreName, std::int32_t amount,
                                              bool isTeamScoreLimitLeaderboard) {
  const SocialCommandResult result =
      co_await PostScore(std::string(), std::move(scoreName), amount, isTeamScoreLimitLeaderboard);
  co_return result.Successful;
}

Engine::Task<SocialCommandResult> EventInstance::PostScore(std::string adToken, std::string scoreName,
                                                           std::int32_t amount, bool isTeamScoreLimitLeaderboard) {
  EventManager* manager = Manager();
  if (manager == nullptr) {
    SocialCommandResult offline;
    // The same code as the manager gives when it has no social service, so a caller sees a lost
    // request, not a refusal.
    offline.ErrorCode = SocialErrorCodes::RequestTimedOutErrorCode;
    co_return offline;
  }
  // Logged before the name is moved into the command below.
  Log().Info("Updating score " + scoreName + " for event " + std::to_string(UniqueId) + " by amount " +
             std::to_string(amount));
  IncrementScoreEventCommand command;
  command.EventId = UniqueId;
  command.AdToken = std::move(adToken);
  command.Amount = amount;
  command.ScoreName = std::move(scoreName);
  command.IsTeamScoreLimitLeaderboard = isTeamScoreLimitLeaderboard;
  co_return co_await manager->Post(command);
}

}  // namespace Vevidu::Services::Social
