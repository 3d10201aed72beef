#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Json.h"
#include "services/social/matches/PendingInvitation.h"
#include "services/social/matches/ScheduledBotMatch.h"

namespace Vevidu::Services::Social {

class MatchManager;

// The social service's record of the player as a match participant: active
// matches, recent levels, scores, blocked players, scheduled bot matches,
// invitation counters and pending invitations. Each reply brings a new one;
// none is changed after its parse.
class MatchParticipant {
 public:
  std::int64_t PlayerId = 0;
  std::vector<std::string> ActiveMatches;
  std::vector<std::string> RecentLevels;
  std::map<std::string, std::int64_t> Scores;
  // The keys of "BlockList" that are player ids, in reply order.
  std::vector<std::int64_t> BlockedPlayers;
  std::vector<ScheduledBotMatch> ScheduledBotMatches;
  std::vector<ScheduledBotMatch> PreviouslyScheduledBotMatches;
  std::int32_t MatchLimit = 0;
  std::int32_t InviteStrikes = 0;
  std::int32_t InvitesSinceSeen = 0;
  std::int32_t InviteAcceptStrikes = 0;
  std::int64_t LastInviteSent = 0;
  std::int64_t LastInviteReceived = 0;
  std::int64_t LastQueuedForInvites = 0;
  std::vector<std::int64_t> RecentPlayerActivity;
  std::vector<PendingInvitation> PendingInvitations;
  // The manager that parsed it; not owned.
  MatchManager* ContainingManager = nullptr;

  // False, with an error line, only for a negative "PlayerId" or a
  // non-text element of "ActiveMatches" or "RecentLevels"; every other
  // problem is logged or skipped.
  bool BaseParse(const Common::JsonValue& rawState, MatchManager* matchManager);
  bool IsBlocked(std::int64_t playerId) const;
};

}  // namespace Vevidu::Services::Social
