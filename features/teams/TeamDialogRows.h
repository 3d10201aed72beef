#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/social/PlayerProfile.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamEnums.h"
#include "services/social/teams/TeamSummary.h"
#include "ui/widgets/ListCellData.h"

namespace Vevidu::Game {

class TeamDialog;

// A team in the search or recommendation list.
struct TeamCellData : ListCellData {
  Services::Social::TeamSummary Summary;
  TeamDialog* ContainingDialog = nullptr;
};

// A player asking to join the officer's team.
struct JoinRequestData : ListCellData {
  std::int64_t PlayerId = 0;
  Services::Social::PlayerProfile PlayerProfile;
  Services::Social::TeamJoinRequest Request;
  TeamDialog* ContainingDialog = nullptr;
};

// One roster row; the profile is missing when it could not be loaded.
struct TeamMemberCellData : ListCellData {
  TeamDialog* ContainingDialog = nullptr;
  std::optional<Services::Social::PlayerProfile> Profile;
  Services::Social::TeamRole PlayerRole = Services::Social::TeamRole::Member;
  std::int64_t PlayerId = 0;
  std::int32_t Rank = 0;
  std::int32_t ProgressionScore = 0;
};

// The higher role first, then the higher score; ties have no order.
bool ComparePlayersByRankAndScore(const TeamMemberCellData& x, const TeamMemberCellData& y);

// Sorts the roster rows and numbers them from 1.
void RankRoster(std::vector<TeamMemberCellData>& rows);

// Text without white space at either end.
std::string TrimBlanks(std::string_view text);

// What a search box holds: the term to search for, or the localization key of
// why nothing is searched.
struct TeamSearchTerm {
  static constexpr std::size_t MinLength = 3;
  std::string Term;
  std::string ErrorKey;

  static TeamSearchTerm From(std::string_view input);
};

}  // namespace Vevidu::Game
