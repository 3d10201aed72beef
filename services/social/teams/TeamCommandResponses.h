#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/social/BaseSocialCommand.h"
#include "services/social/teams/TeamMemberRequest.h"
#include "services/social/teams/TeamSummary.h"

namespace Vevidu::Services::Social {

// The reply of the team actions that change the player's team.
struct BaseTeamCommandResponse : BaseSocialCommandResponse {};

// A new help request as the service stored it.
struct CreateRequestResponse : BaseTeamCommandResponse {
  std::shared_ptr<TeamMemberRequest> NewRequest;
};

// The clicked request with the clicker's reward payload and its signature,
// carried unchanged to the game side, which checks the signature.
struct ClickRequestResponse : BaseTeamCommandResponse {
  std::shared_ptr<TeamMemberRequest> NewRequest;
  std::string ClickerPayload;
  std::string Signature;
};

// The poster's reward for one click, with its signature.
struct ClaimRequestResponse : BaseTeamCommandResponse {
  std::string ReceiverPayload;
  std::string Signature;
};

struct GetTeamSummariesResponse : BaseSocialCommandResponse {
  std::vector<TeamSummary> TeamSummaries;
};

struct SearchForTeamsResponse : BaseSocialCommandResponse {
  std::vector<TeamSummary> Results;
};

}  // namespace Vevidu::Services::Social
