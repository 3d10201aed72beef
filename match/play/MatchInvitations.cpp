/*
 * Runs quiet invitations on top of the match manager, which supplies the service, the clock, the
 * match list and match creation. Two passes are gates in front of a request:
 * EnqueueForQuietInvitesIfNecessary leads to RegisterForInvitations and is closed to power users,
 * while SendQuietInvitesIfNecessary leads to SendInvites and is closed to everyone else.
 * ActivatePendingInvitations works on received invitations and makes matches of them through
 * ActivateInvite. Both activation coroutines check the manager's lifetime token after a wait,
 * because the manager may be gone by then.
 */
#include "match/play/MatchInvitations.h"

#include <string>
#include <utility>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/IProfileManager.h"
#include "engine/core/Logger.h"
#include "game/player/player.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/play/PassGuard.h"
#include "player/Player.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {

using Services::Social::Match;
using Services::Social::PendingInvitation;

MatchInvitations::MatchInvitations(GameMatchManager& matches, ProgressionLevel progressionLevel)
    : matches_(matches),
      progressionLevel_(std::move(progressionLevel)),
      log_(Engine::Logger::Get(GameMatchManager::LoggerName)) {}

// Without a preferences manager the result is empty, which differs from InvitationLocale, so both
// quiet passes stop at their locale check.
std::string MatchInvitations::Locale() {
  const IPlayerPreferencesManager* preferences = ServiceLocator::Preferences();
  return preferences != nullptr ? preferences->Locale() : std::string();
}

// Compares completed turns per dau_count with the tuned threshold, and reaching it is enough: 40
// turns over 4 give 10, which passes a threshold of 10. The check for a count of 0 or less has to
// come before the division.
bool MatchInvitations::IsPowerUser() const {
  if (!progressionLevel_ || progressionLevel_() != AdProgressionLevel::High) return false;
  const game::Player* record = GameState::PlayerRecord();
  Player* player = GameState::Player();
  // A player without a day of play has no rate yet.
  if (record == nullptr || player == nullptr || record->dau_count() <= 0) return false;
  return record->turns_completed() / record->dau_count() >= player->Tuning().invitation_power_user_threshold();
}

bool MatchInvitations::InSilentInviteMatch() const {
  for (const auto& [id, match] : matches_.AllMatches()) {
    if (match->Status == Match::MatchStatus_InProgress && match->WasSilentInvite) return true;
  }
  return false;
}

bool MatchInvitations::HasPendingInvitation() const {
  const Services::Social::MatchManager* service = matches_.Service();
  return service != nullptr && service->Me() != nullptr && !service->Me()->PendingInvitations.empty();
}

// A pending invitation stops the registration even with `force`, which lifts just the retry time.
// True means that the request was made and awaited, not that the service agreed.
Engine::Task<bool> MatchInvitations::RegisterForInvitations(std::int32_t delay, bool force) {
  Services::Social::MatchManager& service = matches_.RequireService();
  Player* player = GameState::Player();
  if (HasPendingInvitation()) {
    log_.Info("Player already had a pending invitation");
    co_return false;
  }
  if (!force && service.Me() != nullptr && player != nullptr) {
    const double since = matches_.NowUnixSeconds() - static_cast<double>(service.Me()->LastQueuedForInvites);
    if (since < player->Tuning().invitation_queue_retry_seconds()) {
      log_.Info("Not re-registering for invites since its only been " + std::to_string(since) +
                " since we last reqeueud");
      co_return false;
    }
  }
  // With no player there is no tuning to ask, so a negative delay becomes 0.
  if (delay < 0) delay = player != nullptr ? player->Tuning().invitation_default_delay_seconds() : 0;
  co_await service.RegisterForInvitations(delay);
  co_return true;
}

Engine::Task<bool> MatchInvitations::EnqueueForQuietInvitesIfNecessary() {
  const Services::Social::MatchManager* service = matches_.Service();
  Player* player = GameState::Player();
  const game::Player* record = GameState::PlayerRecord();
  // Has to stay ahead of the rest: the tuning and participant references taken below dereference
  // these pointers.
  if (service == nullptr || service->Me() == nullptr || player == nullptr || record == nullptr) co_return false;
  if (!Feature::IsUnlocked(KnownETs::QuietInvitesQueue) || Locale() != InvitationLocale) co_return false;
  const auto& tuning = player->Tuning();
  const auto& me = *service->Me();
  if (record->dau_count() < tuning.invitation_queue_retention_days()) co_return false;
  if (IsPowerUser()) co_return false;
  if (me.InviteStrikes >= tuning.invitation_strike_limit()) co_return false;
  if (InSilentInviteMatch() || HasPendingInvitation()) co_return false;
  // Strikes lengthen the wait: with a rate of 100 and 2 strikes it is 100 * (1 + 2) = 300 seconds
  // after the last invitation received. A time of 0 or less skips the cooldown altogether.
  if (me.LastInviteReceived > 0) {
    const double until = static_cast<double>(me.LastInviteReceived) +
                         static_cast<double>(tuning.invitation_receive_cooldown_rate()) * (1 + me.InviteStrikes);
    if (matches_.NowUnixSeconds() < until) co_return false;
  }
  // The -1 asks for the tuned delay and the false keeps the retry time in force, so a player who
  // gets through the gates above can still end with false.
  co_return co_await RegisterForInvitations(-1, false);
}

Engine::Task<std::shared_ptr<Services::Social::SendInvitationsResponse>> MatchInvitations::SendInvites(
    std::int32_t batchSize) {
  log_.Info("Sending invitations");
  Player* player = GameState::Player();
  if (batchSize < 1 && player != nullptr) batchSize = player->Tuning().invitation_batch_size();
  std::string name;
  if (const Common::IProfileManager* profiles = ServiceLocator::Profiles()) {
    name = profiles->Me().ScreenNameWithoutSuffix();
  }
  std::string title = Common::Loc::alize(Common::Loc::GeneralSheet, "quiet_invite_title", {{"screenName", name}});
  std::string body = Common::Loc::alize(Common::Loc::GeneralSheet, "quiet_invite_body");
  co_return co_await matches_.RequireService().SendInvites(batchSize, std::move(title), std::move(body));
}

Engine::Task<bool> MatchInvitations::SendQuietInvitesIfNecessary() {
  const Services::Social::MatchManager* service = matches_.Service();
  Player* player = GameState::Player();
  const game::Player* record = GameState::PlayerRecord();
  if (service == nullptr || service->Me() == nullptr || player == nullptr || record == nullptr) co_return false;
  if (!Feature::IsUnlocked(KnownETs::QuietInvitesSend) || Locale() != InvitationLocale) co_return false;
  const auto& tuning = player->Tuning();
  const auto& me = *service->Me();
  if (record->dau_count() < tuning.invitation_queue_retention_days()) co_return false;
  // The reverse of the power-user test in the enqueue pass, so a player qualifies for at most one
  // of the two passes at a time.
  if (!IsPowerUser()) co_return false;
  if (me.InviteAcceptStrikes >= tuning.invitation_accept_strike_limit()) co_return false;
  if (InSilentInviteMatch()) co_return false;
  // Built like the receiving cooldown, but counted from the last invitation sent and stretched by
  // InviteAcceptStrikes.
  if (me.LastInviteSent > 0) {
    const double until = static_cast<double>(me.LastInviteSent) +
                         static_cast<double>(tuning.invitation_send_cooldown_rate()) * (1 + me.InviteAcceptStrikes);
    if (matches_.NowUnixSeconds() < until) co_return false;
  }
  const auto reply = co_await SendInvites(tuning.invitation_batch_size());
  co_return reply != nullptr && reply->Successful;
}

Engine::Task<std::int32_t> MatchInvitations::ActivatePendingInvitations() {
  // isActivating_ is the flag that IsActivating() reports. The guard lives in the coroutine's
  // frame, so it spans the waits inside the loop too.
  const PassGuard guard(isActivating_, matches_.Lifetime());
  std::int32_t count = 0;
  const Services::Social::MatchManager* service = matches_.Service();
  // A copy: replies during the pass replace the participant record.
  std::vector<PendingInvitation> pending;
  if (service != nullptr && service->Me() != nullptr) pending = service->Me()->PendingInvitations;
  const auto alive = matches_.Lifetime();
  for (PendingInvitation& invite : pending) {
    // Refused ones are skipped before the count: three pending with one refused earlier give 2.
    if (refusedThisRun_.count(invite.UniqueId) > 0) continue;
    ++count;
    co_await ActivateInvite(std::move(invite));
    // Once the manager has gone, members such as refusedThisRun_ must not be read again. The count
    // lives in the coroutine's frame and can still be returned.
    if (alive.expired()) co_return count;
  }
  co_return count;
}

Engine::Task<bool> MatchInvitations::ActivateInvite(PendingInvitation invite) {
  const std::string invitationId = invite.UniqueId;
  const auto alive = matches_.Lifetime();
  const GameMatchManager::CreateMatchResult created = co_await matches_.CreateCustomMatch(
      invite.FromPlayer, InvitationSource, Locale(), false, GameMatchManager::GameFormatDefault, 0, invite.UniqueId);
  if (alive.expired()) co_return false;
  // A refusal is a missing match together with an error code. A missing match with code 0 is not
  // remembered, so the next pass tries that invitation again.
  if (created.MatchState == nullptr && created.ErrorCode != 0) {
    log_.Info("The invitation " + invitationId + " was refused with " + std::to_string(created.ErrorCode) +
              "; it waits for the next run");
    refusedThisRun_.insert(invitationId);
  }
  co_return created.MatchState != nullptr;
}

Engine::Task<bool> MatchInvitations::SimulateInvitation() {
  co_await matches_.RequireService().SimulateInvite();
  co_return true;
}

}  // namespace Vevidu::Game
