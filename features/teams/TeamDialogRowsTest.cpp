/*
 * Runs the roster order and the search term through tables of cases, with a trace that tells which
 * case failed. Members are turned into rows, ranked, and then compared by id and by rank.
 */
#include "features/teams/TeamDialogRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Game {
namespace {

using Services::Social::TeamRole;

struct Member {
  std::int64_t Id;
  TeamRole Role;
  std::int32_t Score;
};

// Fills just the id and the two fields the ranking compares; the profile and the dialog pointer
// keep their defaults.
std::vector<TeamMemberCellData> Rows(const std::vector<Member>& members) {
  std::vector<TeamMemberCellData> rows;
  for (const Member& member : members) {
    TeamMemberCellData row;
    row.PlayerId = member.Id;
    row.PlayerRole = member.Role;
    row.ProgressionScore = member.Score;
    rows.push_back(row);
  }
  return rows;
}

struct RosterCase {
  const char* Name;
  std::vector<Member> Roster;
  std::vector<std::int64_t> IdsInRankOrder;
};

TEST(TeamDialogRowsTest, TheRosterGoesByRoleThenScoreAndIsNumberedFromOne) {
  // In the first case officers 2 and 3 tie on role and score, so 2 comes before 3 only because the
  // sort is stable.
  const std::vector<RosterCase> cases = {
      {"admin, two officers, the local member",
       {{4, TeamRole::Member, 0}, {2, TeamRole::Officer, 0}, {1, TeamRole::Admin, 0}, {3, TeamRole::Officer, 0}},
       {1, 2, 3, 4}},
      {"the local member with a score leads the members",
       {{7, TeamRole::Member, 0}, {8, TeamRole::Member, 12}},
       {8, 7}},
      {"a role outranks any score",
       {{5, TeamRole::Member, 900}, {6, TeamRole::Officer, 1}, {9, TeamRole::SecretAdmin, 0}},
       {9, 6, 5}},
  };
  for (const RosterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TeamMemberCellData> rows = Rows(c.Roster);
    RankRoster(rows);
    // Stops the test on a size mismatch, before the loop could index past the expected ids.
    ASSERT_EQ(rows.size(), c.IdsInRankOrder.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].PlayerId, c.IdsInRankOrder[i]);
      EXPECT_EQ(rows[i].Rank, static_cast<std::int32_t>(i + 1));
    }
  }
}

TEST(TeamDialogRowsTest, ASearchTermIsTrimmedAndNeedsThreeCharacters) {
  struct Case {
    const char* Input;
    const char* Term;
    const char* ErrorKey;
  };
  // The escaped bytes are "é" in UTF-8, two bytes but one UTF-16 unit each: two of them fail the
  // minimum of three and three pass. "red fox" shows that a blank inside the term is kept.
  const std::vector<Case> cases = {
      {"", "", "guild_search_error_empty"},
      {" \t  ", "", "guild_search_error_empty"},
      {" ab ", "ab", "guild_search_error_too_short"},
      {"  abc  ", "abc", ""},
      {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "guild_search_error_too_short"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9", ""},
      {"red fox", "red fox", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("input '") + c.Input + "'");
    const TeamSearchTerm search = TeamSearchTerm::From(c.Input);
    EXPECT_EQ(search.Term, c.Term);
    EXPECT_EQ(search.ErrorKey, c.ErrorKey);
  }
}

}  // namespace
}  // namespace Vevidu::Game
