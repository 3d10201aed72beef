#pragma once

// The replies of the match commands. Each holds what its command's reply
// blocks carried; a block that was missing or broken leaves its field empty,
// whatever the reply's flags say.

#include <memory>
#include <vector>

#include "services/social/BaseSocialCommand.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchParticipant.h"
#include "services/social/matches/SentInvitation.h"

namespace Vevidu::Services::Social {

struct BaseMatchCommandResponse : BaseSocialCommandResponse {
  std::shared_ptr<Match> NewMatch;
  std::shared_ptr<MatchParticipant> MyParticipant;
};

struct FindMatchResponse : BaseMatchCommandResponse {
  std::shared_ptr<MatchParticipant> Opponent;
};
struct CreateCustomMatchResponse : BaseMatchCommandResponse {
  std::shared_ptr<MatchParticipant> Opponent;
};
struct ActivateBotMatchResponse : BaseMatchCommandResponse {
  std::shared_ptr<MatchParticipant> Opponent;
};
struct SendInvitationsResponse : BaseMatchCommandResponse {
  std::vector<SentInvitation> SentInvites;
};

struct AdminSetELOResponse : BaseMatchCommandResponse {};
struct ClearRecentMatchesCommandResponse : BaseMatchCommandResponse {};
struct DepositStakesResponse : BaseMatchCommandResponse {};
struct RegisterForInvitationsResponse : BaseMatchCommandResponse {};
struct ScheduleBotMatchCommandResponse : BaseMatchCommandResponse {};
struct SetMatchLimitResponse : BaseMatchCommandResponse {};
struct SimulateInvitationsResponse : BaseMatchCommandResponse {};
struct StartMatchResponse : BaseMatchCommandResponse {};
struct UpdateBlockListResponse : BaseMatchCommandResponse {};
struct UpdateMatchStateResponse : BaseMatchCommandResponse {};

// The match manager's answer to a deposit: `Successful` when the service's
// record of the match shows the player's deposit; `Refused` when the service
// answered and its answer shows none (a refusal, or a match without it). A
// reply that never came or could not be read is neither.
struct DepositStakesResult {
  std::shared_ptr<Match> NewMatchState;
  bool Successful = false;
  bool Refused = false;
};

}  // namespace Vevidu::Services::Social
