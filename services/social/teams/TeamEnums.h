#pragma once

#include <cstdint>

namespace Vevidu::Services::Social {

// A member's rank in a team; travels as its integer value.
enum class TeamRole : std::int32_t {
  NotAMember = -1,
  Member = 0,
  Officer = 1,
  Admin = 2,
  SecretAdmin = 3,
};

// Who may join a team; travels as its integer value.
enum class TeamJoinPolicy : std::int32_t {
  TeamPolicyOpen = 0,
  TeamPolicyApproval = 1,
  TeamPolicyClosed = 2,
};

}  // namespace Vevidu::Services::Social
