#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/social/matches/MatchCommandResponses.h"
#include "services/social/matches/PendingInvitation.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

class GameMatchManager;

// The advertising progression of the player, as far as invitations ask for it.
enum class AdProgressionLevel { Low, Medium, High };

// Quiet invitations of the match manager: registering to be invited, the
// rules that queue the occasional player and let the power user send, a
// batch of invitations, and the invitation pass that turns each pending
// invitation into a match against its sender. Main thread only.
class MatchInvitations {
 public:
  using ProgressionLevel = std::function<AdProgressionLevel()>;

  static constexpr const char* InvitationLocale = "en-US";
  static constexpr const char* InvitationSource = "invitation";

  // Without a progression source the player never counts as a power user.
  explicit MatchInvitations(GameMatchManager& matches, ProgressionLevel progressionLevel = {});
  void SetProgressionLevel(ProgressionLevel progressionLevel) { progressionLevel_ = std::move(progressionLevel); }

  bool IsActivating() const { return isActivating_; }

  // `delay` below 0 takes the tuned default; `force` skips the retry time.
  Engine::Task<bool> RegisterForInvitations(std::int32_t delay, bool force);
  Engine::Task<bool> EnqueueForQuietInvitesIfNecessary();
  // `batchSize` below 1 takes the tuned batch size.
  Engine::Task<std::shared_ptr<Services::Social::SendInvitationsResponse>> SendInvites(std::int32_t batchSize);
  Engine::Task<bool> SendQuietInvitesIfNecessary();
  // The invitations tried in this pass, failed ones included. One the service
  // refused is not tried again in this run: the pass runs every second, and a
  // refusal (the match limit, a block) would repeat as often.
  Engine::Task<std::int32_t> ActivatePendingInvitations();
  // True once the invitation's match is made; a lost request is a failure too.
  Engine::Task<bool> ActivateInvite(Services::Social::PendingInvitation invite);
  // Always true.
  Engine::Task<bool> SimulateInvitation();

 private:
  bool IsPowerUser() const;
  bool InSilentInviteMatch() const;
  bool HasPendingInvitation() const;
  static std::string Locale();

  GameMatchManager& matches_;
  ProgressionLevel progressionLevel_;
  Engine::Logger& log_;
  bool isActivating_ = false;
  std::set<std::string> refusedThisRun_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
