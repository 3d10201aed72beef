#pragma once

#include <cstdint>

#include "services/accounts/ServiceErrorCodes.h"

namespace Vevidu::Services::Social {

// The social service's error codes beside the codes every service client
// shares. Only 1001, 1003 and 9100 are made by the client; the rest come from
// the reply.
struct SocialErrorCodes : Accounts::ServiceErrorCodes {
  static constexpr std::int32_t InvalidUserSessionToken = 1004;
  static constexpr std::int32_t ExpiredUserSessionToken = 1005;
  static constexpr std::int32_t ScreennameTooShort = 9001;
  static constexpr std::int32_t ScreennameProfane = 9002;
  static constexpr std::int32_t ScreennameTaken = 9003;
  static constexpr std::int32_t ScreennameTooFrequent = 9004;
  static constexpr std::int32_t ScreennameTooLong = 9005;
  // A successful reply without the player's own "CurrentPlayer" profile.
  static constexpr std::int32_t FailedToRetrievePlayerProfile = 9100;
  static constexpr std::int32_t InvalidPlayerProfileReturned = 9101;
  static constexpr std::int32_t SocialConnectAlreadyConnected = 13005;
  static constexpr std::int32_t TeamsNotSupported = 15000;
  static constexpr std::int32_t TeamsCannotJoinSecond = 15001;
  static constexpr std::int32_t TeamsStorageError = 15002;
  static constexpr std::int32_t TeamsCannotJoinFull = 15003;
  static constexpr std::int32_t TeamsNotAMember = 15004;
  static constexpr std::int32_t TeamsAdminCantLeave = 15005;
  static constexpr std::int32_t TeamsInsufficientLevel = 15006;
  static constexpr std::int32_t TeamsPendingApproval = 15007;
  static constexpr std::int32_t TeamsNameTooShort = 15008;
  static constexpr std::int32_t TeamsNameTooLong = 15009;
  static constexpr std::int32_t TeamsNameProfane = 15010;
  static constexpr std::int32_t TeamsBadEmblem = 15011;
  static constexpr std::int32_t TeamsBadPerms = 15012;
  static constexpr std::int32_t TeamsNameChangedTooRecently = 15013;
  static constexpr std::int32_t TeamsCantEditNewbieTeam = 15014;
  static constexpr std::int32_t MatchMakingTooManyActiveMatches = 16001;
  // The events service's two refusals of a claim that no later claim turns: it knows no such event, or the
  // player had no part in it.
  static constexpr std::int32_t EventUnknown = 17001;
  // Refused for good: the event has not started or has ended.
  static constexpr std::int32_t EventNotRunning = 17002;
  static constexpr std::int32_t EventNotRegistered = 17003;
  static constexpr std::int32_t MatchMakingBlockedByPlayer = 16017;
  static constexpr std::int32_t MatchMakingPassTurnWrongMatchId = 90000;
  static constexpr std::int32_t MatchMakingPassTurnSaveFailed = 90001;
};

}  // namespace Vevidu::Services::Social
