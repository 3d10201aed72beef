// The help-request half of the game team manager: posting, clicking and
// claiming, the cool-downs and the per-run bookkeeping the chat cells read.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "features/analytics/Stats.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/RecordRequestClaimedCommand.h"
#include "features/teams/RecordRequestClickedCommand.h"
#include "features/teams/RequestRewardCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/TeamMemberRequestState.h"

namespace Vevidu::Game {
namespace {

// Serves the free helpers below. Inside the member functions the name Log finds the class's own
// static Log first.
Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GameTeamManager"); }

// Seconds since the epoch with their fraction, which the gift age check needs. Now() cuts the
// fraction off, so 1000.9 becomes 1000.
double NowWithFraction() { return Common::DateTimeExtensions::ToUnixTime(GameTime::Now()); }
std::int64_t Now() { return static_cast<std::int64_t>(NowWithFraction()); }

game::PlayerCommandResult LoggedError(const std::string& text) {
  Log().Error(text);
  return game::PlayerCommandResultError(text);
}

// The service may answer with a reply of another kind, which carries no code to read.
std::string ErrorCodeOf(const Services::Social::BaseSocialCommandResponse* response) {
  // The number goes into the result's text as it is: code 15100 on a claim reads "Claim request
  // failed: 15100".
  return response != nullptr ? std::to_string(response->ErrorCode) : "no response";
}

// Returned when the lifetime token has expired after a wait. What the service or the command did
// by then is not undone; only the bookkeeping of the dead manager is left alone.
constexpr const char* GoneText = "The team manager went away before the answer came";

StatsProperties RequestProps(const std::string& type) { return {{StatsProp::request_type, type}}; }

}  // namespace

// Request "mine" and clicker 42 give "mine-42". The claim bookkeeping and the lookup in the player
// record share this form, so a change to it would make keys already in a saved record look unpaid.
std::string GameTeamManager::ClaimKey(const std::string& requestId, std::int64_t clickerId) {
  return requestId + "-" + std::to_string(clickerId);
}

const Services::Social::TeamRequestConfiguration* GameTeamManager::GetConfiguration(
    const std::string& requestType) const {
  return teams_.GetRequestConfiguration(requestType);
}

// Without a state the count is 0, so a player with no state is held back only by a limit of 0.
std::int32_t GameTeamManager::CountRequestsSinceTime(const std::string& requestType, std::int64_t time) const {
  const Services::Social::TeamMemberState* state = teams_.MyState();
  return state != nullptr ? state->RequestState.CountSendsSince(requestType, time) : 0;
}

std::int32_t GameTeamManager::CountClicksSinceTime(const std::string& requestType, std::int64_t time) const {
  const Services::Social::TeamMemberState* state = teams_.MyState();
  return state != nullptr ? state->RequestState.CountClicksSince(requestType, time) : 0;
}

// Counts the events inside a window that ends now and compares them with the limit. With 1 send
// per 28800 s, one send an hour ago gives 1 >= 1, a cool-down; with 5 clicks per 3600 s, four
// recent clicks still leave room. An unknown type counts as cooling down, so nothing is sent
// without known limits.
bool GameTeamManager::OnCoolDown(const std::string& requestType, bool sends) const {
  const auto* configuration = GetConfiguration(requestType);
  if (configuration == nullptr) {
    Log().Error("Failed to find configuration for request type " + requestType);
    return true;
  }
  if (sends) {
    return CountRequestsSinceTime(requestType, Now() - configuration->ReceiverLimitFreq) >=
           configuration->ReceiverLimitCount;
  }
  return CountClicksSinceTime(requestType, Now() - configuration->ClickerLimitFreq) >= configuration->ClickerLimitCount;
}

bool GameTeamManager::IsOnSendCoolDown(const std::string& requestType) const { return OnCoolDown(requestType, true); }

bool GameTeamManager::IsOnClickCoolDown(const std::string& requestType) const { return OnCoolDown(requestType, false); }

// Writes to the same state the cool-down counts read, so the event weighs in at once, without
// waiting for a refresh of the team.
void GameTeamManager::RecordOnState(const std::string& requestType, bool send) {
  Services::Social::TeamMemberState* state = teams_.MyState();
  if (state == nullptr) return;
  if (send) {
    state->RequestState.RecordSend(requestType, Now());
  } else {
    state->RequestState.RecordClick(requestType, Now());
  }
}

// The click cool-down is not part of this answer; IsOnClickCoolDown gives it separately.
bool GameTeamManager::CanClickRequest(const TeamMemberRequest& request) const {
  const std::int64_t me = MyId();
  if (request.PlayerId == me) return false;
  // One clicker of at most one is full (1 >= 1). The size is cast to a signed type so that the
  // comparison does not mix signs.
  if (static_cast<std::int64_t>(request.Clickers.size()) >= request.ClickersMax) return false;
  // The service's clickers cover helps it has counted; the session set covers clicks sent in this
  // run, the failed ones too, so a failed click keeps the request closed until the next run.
  if (request.Clickers.contains(me) || requestsClickedThisSession_.contains(request.UniqueId)) return false;
  const Team* team = MyTeamRecord();
  if (team == nullptr) return false;
  // A poster who has left the team can't be helped, and ClickRequest would refuse for the same
  // reason.
  return team->GetMember(request.PlayerId) != nullptr;
}

bool GameTeamManager::IsBeingClicked(const TeamMemberRequest& request) const {
  return requestsBeingClicked_.contains(request.UniqueId);
}

// Keyed by request and clicker, so the gifts of two clickers on one request can be claimed side by
// side.
bool GameTeamManager::IsBeingClaimed(const TeamMemberRequest& request, std::int64_t teamMemberId) const {
  return requestsBeingClaimed_.contains(ClaimKey(request.UniqueId, teamMemberId));
}

// Holds clicks that failed at the service or in the reward command. A click turned away before it
// was sent, for want of a team or a poster, is not noted.
bool GameTeamManager::ClickFailedThisSession(const TeamMemberRequest& request) const {
  return requestsClickedThisSessionFailed_.contains(request.UniqueId);
}

std::int32_t GameTeamManager::NumOutstandingClicks() const {
  const Team* team = MyTeamRecord();
  const TeamMember* me = team != nullptr ? team->GetMember(MyId()) : nullptr;
  if (me == nullptr) return 0;
  const double now = NowWithFraction();
  std::int32_t count = 0;
  for (const TeamMemberRequest& request : me->OutstandingRequests) {
    for (const auto& [clickerId, clicker] : request.Clickers) {
      // The limit is exclusive: a click 1'209'599 whole seconds old still counts, one of 1'209'600
      // does not. The fraction in `now` can't tip the first over, as it stays below one second.
      if (!clicker.Claimed && now - static_cast<double>(clicker.ClickedOn) < MaxClickDisplaySeconds) ++count;
    }
  }
  return count;
}

// Without a player record the answer is false, the same as for an unpaid gift. For a help given to
// a mate, the second half of the key is the poster's id.
bool GameTeamManager::IsGiftPaid(const std::string& requestId, std::int64_t clickerId) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return false;
  const auto& keys = record->recent_requests_clicked();
  return std::find(keys.begin(), keys.end(), ClaimKey(requestId, clickerId)) != keys.end();
}

// Works in two steps: first it collects the gifts with no suspension, then it sends them one at a
// time. Gifts whose claim or click is still running are left out, because their reward may be
// about to reach the record.
Engine::Task<void> GameTeamManager::SettleCountedGifts() {
  const Team* team = MyTeamRecord();
  const std::int64_t myId = MyId();
  if (team == nullptr || team->GetMember(myId) == nullptr) co_return;
  // Copies: each reply may replace the team record. The record keys a claim by the clicker, a click by the poster.
  std::vector<std::pair<TeamMemberRequest, std::int64_t>> claims;
  std::vector<TeamMemberRequest> clicks;
  for (const TeamMember& member : team->Roster) {
    for (const TeamMemberRequest& request : member.OutstandingRequests) {
      if (member.PlayerId == myId) {
        for (const auto& [clickerId, clicker] : request.Clickers) {
          if (clicker.Claimed && !IsGiftPaid(request.UniqueId, clickerId) && !IsBeingClaimed(request, clickerId)) {
            // A request with two unpaid clickers goes in twice, once for each gift.
            claims.emplace_back(request, clickerId);
          }
        }
      } else if (request.Clickers.contains(myId) && !IsGiftPaid(request.UniqueId, member.PlayerId) &&
                 !IsBeingClicked(request)) {
        clicks.push_back(request);
      }
    }
  }
  // The coroutine's frame can outlive the manager, so the token is held weakly and tested after
  // each wait, before a member is touched again.
  const std::weak_ptr<const int> alive = lifetime_;
  // The result is dropped, so one failure does not stop the rest. The key is logged before the
  // request is moved away. A gift already tried in this run and refused by the record is turned
  // back by ClaimRequest's session check.
  for (auto& [request, clickerId] : claims) {
    Log().Info("Claiming again the counted gift " + ClaimKey(request.UniqueId, clickerId));
    (void)co_await ClaimRequest(std::move(request), clickerId, "");
    if (alive.expired()) co_return;
  }
  for (TeamMemberRequest& request : clicks) {
    Log().Info("Clicking again the counted help " + ClaimKey(request.UniqueId, request.PlayerId));
    (void)co_await ClickRequest(std::move(request), "");
    if (alive.expired()) co_return;
  }
}

Engine::Task<std::shared_ptr<Services::Social::CreateRequestResponse>> GameTeamManager::PostTeamRequest(
    std::string requestType) {
  // The response is handed back on failure too, so the caller can read its error code. A refused
  // post records no send and so uses up none of the cool-down.
  const std::weak_ptr<const int> alive = lifetime_;
  auto response = co_await teams_.CreateRequest(requestType, "");
  if (alive.expired()) co_return response;
  if (response == nullptr || !response->Successful || response->NewRequest == nullptr) co_return response;
  RecordOnState(requestType, true);
  // Looked up only after the wait, since the team record may have been replaced meanwhile.
  if (Team* team = MyTeamRecord()) {
    if (TeamMember* me = team->GetMember(MyId())) {
      // The record may already hold the new request; a second copy would show it twice and count
      // its clickers twice in NumOutstandingClicks.
      if (me->GetTeamMemberRequest(response->NewRequest->UniqueId) == nullptr) {
        me->OutstandingRequests.push_back(*response->NewRequest);
      }
    }
  }
  Stats::Count(StatsAction::teams_request_create, RequestProps(response->NewRequest->Type));
  co_return response;
}

Engine::Task<game::PlayerCommandResult> GameTeamManager::ClickRequest(TeamMemberRequest request,
                                                                      std::string gameSpecificMeta) {
  // CanClickRequest is not asked here: it refuses a request the player has already clicked, and
  // SettleCountedGifts sends exactly those again.
  Team* team = MyTeamRecord();
  if (team == nullptr) co_return LoggedError("Wanted to click a request but was not in a team");
  const TeamMember* poster = team->GetMember(request.PlayerId);
  if (poster == nullptr) {
    co_return LoggedError("Wanted to click a request, but could not find the underlying player " +
                          std::to_string(request.PlayerId));
  }
  const std::string id = request.UniqueId;
  // Both marks are set before the first wait, so a second tap meanwhile finds CanClickRequest
  // false and the cell can show the click as running.
  requestsBeingClicked_[id] = id;
  requestsClickedThisSession_.insert(id);
  const std::weak_ptr<const int> alive = lifetime_;
  const auto response = co_await teams_.ClickRequest(*poster, request, std::move(gameSpecificMeta));
  if (alive.expired()) co_return game::PlayerCommandResultError(GoneText);
  // No response at all (a reply of another kind) is a failed click, never read.
  if (response == nullptr || !response->Successful || response->ClickerPayload.empty()) {
    // Only the running mark goes. The id stays in the session set, so the request remains closed
    // for this run, unlike a failed claim.
    requestsBeingClicked_.erase(id);
    requestsClickedThisSessionFailed_.insert(id);
    co_return game::PlayerCommandResultError("Click request failed: " + ErrorCodeOf(response.get()));
  }
  // The service has counted the help by now; this command brings the reward to the player record.
  // If the game dies in between, SettleCountedGifts finds a counted help with no paid key and asks
  // again.
  const game::PlayerCommandResult result = co_await game::Enqueue(
      RecordRequestClickedCommand::Create(id, response->ClickerPayload, request.PlayerId, response->Signature));
  if (alive.expired()) co_return game::PlayerCommandResultError(GoneText);
  // Cleared only once the command has finished. Any earlier, the help would look counted, unpaid
  // and idle, and SettleCountedGifts would send it a second time.
  requestsBeingClicked_.erase(id);
  if (!result.successful()) {
    requestsClickedThisSessionFailed_.insert(id);
    co_return game::PlayerCommandResultError("RecordRequestClickedCommand failed: " + result.error_message());
  }
  // The command can succeed and still have granted nothing, so successful() alone does not prove a
  // payment. Such a click is turned into an error and not counted as a donation.
  if (RequestRewardCommand::WasRefused(result)) {
    requestsClickedThisSessionFailed_.insert(id);
    co_return game::PlayerCommandResultError(GameTeamManager::RefusedRewardText);
  }
  Stats::Count(StatsAction::teams_request_donate, RequestProps(request.Type));
  co_return result;
}

Engine::Task<game::PlayerCommandResult> GameTeamManager::ClaimRequest(TeamMemberRequest request,
                                                                      std::int64_t clickingPlayerId,
                                                                      std::string gameSpecificMeta) {
  const std::string key = ClaimKey(request.UniqueId, clickingPlayerId);
  // The key is set before the service is asked, so a second tap during a running claim ends here
  // without a request.
  if (requestsClaimedThisSession_.contains(key)) {
    co_return game::PlayerCommandResultError("Already claimed request this session");
  }
  RecordOnState(request.Type, false);
  requestsClaimedThisSession_.insert(key);
  requestsBeingClaimed_[key] = request.UniqueId;
  // The service marks the clicker claimed on the team's own copy of the request.
  Team* team = MyTeamRecord();
  TeamMember* me = team != nullptr ? team->GetMember(MyId()) : nullptr;
  TeamMemberRequest* own = me != nullptr ? me->GetTeamMemberRequest(request.UniqueId) : nullptr;
  const std::weak_ptr<const int> alive = lifetime_;
  TeamMemberRequest& target = own != nullptr ? *own : request;
  // A gift the service counted but the record never paid is asked for again; the service answers it like the first.
  const auto clicker = target.Clickers.find(clickingPlayerId);
  // Three cases follow. An unclaimed gift takes the ordinary claim; one marked claimed but not in
  // the record takes the counted claim; one both claimed and paid, or an unknown clicker, takes
  // the ordinary claim and fails there.
  const bool counted = clicker != target.Clickers.end() && clicker->second.Claimed;
  Engine::Task<std::shared_ptr<Services::Social::ClaimRequestResponse>> claiming =
      counted && !IsGiftPaid(request.UniqueId, clickingPlayerId)
          ? teams_.ClaimCountedRequest(target, clickingPlayerId, std::move(gameSpecificMeta))
          : teams_.ClaimRequest(target, clickingPlayerId, std::move(gameSpecificMeta));
  const auto response = co_await claiming;
  if (alive.expired()) co_return game::PlayerCommandResultError(GoneText);
  // No response (an unknown or already claimed clicker) is a failed claim, never read.
  // The service granted nothing, so the gift may be claimed again.
  if (response == nullptr || !response->Successful) {
    // Taking the key out of the session set is what lets a retry through: after error 15100 the
    // next tap sends a new claim.
    requestsBeingClaimed_.erase(key);
    requestsClaimedThisSession_.erase(key);
    requestsClaimedThisSessionFailed_.insert(key);
    co_return game::PlayerCommandResultError("Claim request failed: " + ErrorCodeOf(response.get()));
  }
  const game::PlayerCommandResult result = co_await game::Enqueue(RecordRequestClaimedCommand::Create(
      request.UniqueId, response->ReceiverPayload, clickingPlayerId, response->Signature));
  if (alive.expired()) co_return game::PlayerCommandResultError(GoneText);
  requestsBeingClaimed_.erase(key);
  // From here on the session key stays even on failure, because the service has already used the
  // gift up. Another tap in this run gets "Already claimed request this session"; a new manager
  // starts with empty sets.
  if (!result.successful()) {
    requestsClaimedThisSessionFailed_.insert(key);
    co_return game::PlayerCommandResultError("RecordRequestClaimedCommand failed: " + result.error_message());
  }
  // With a wrong signature, for example, the wallet stays as it was, the caller gets an error and
  // no claim is counted.
  if (RequestRewardCommand::WasRefused(result)) {
    requestsClaimedThisSessionFailed_.insert(key);
    co_return game::PlayerCommandResultError(GameTeamManager::RefusedRewardText);
  }
  Stats::Count(StatsAction::teams_request_claim, RequestProps(request.Type));
  co_return result;
}

}  // namespace Vevidu::Game
