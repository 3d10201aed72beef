/*
 * Puts roster rows in rank order and turns raw search input into a term or an error key, with no
 * widget involved.
 */
#include "features/teams/TeamDialogRows.h"

#include <algorithm>

#include "common/text/Utf16.h"

namespace Vevidu::Game {

bool ComparePlayersByRankAndScore(const TeamMemberCellData& x, const TeamMemberCellData& y) {
  if (x.PlayerRole != y.PlayerRole) return static_cast<int>(x.PlayerRole) > static_cast<int>(y.PlayerRole);
  return x.ProgressionScore > y.ProgressionScore;
}

void RankRoster(std::vector<TeamMemberCellData>& rows) {
  // Rows equal in role and score keep the order they came in, yet still get different ranks.
  std::stable_sort(rows.begin(), rows.end(), ComparePlayersByRankAndScore);
  std::int32_t rank = 1;
  for (TeamMemberCellData& row : rows) row.Rank = rank++;
}

std::string TrimBlanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

TeamSearchTerm TeamSearchTerm::From(std::string_view input) {
  TeamSearchTerm search;
  search.Term = TrimBlanks(input);
  if (search.Term.empty()) {
    search.ErrorKey = "guild_search_error_empty";
  } else if (Common::Utf16::FromUtf8(search.Term).size() < MinLength) {
    // Length is counted in UTF-16 units, not bytes: two "é" are four bytes but two units, so too
    // short. The trimmed term stays set beside the error.
    search.ErrorKey = "guild_search_error_too_short";
  }
  return search;
}

}  // namespace Vevidu::Game
