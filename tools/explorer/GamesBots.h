#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/player/player.pb.h"

namespace Vevidu::Tools::Explorer {

// The bots the game adds to the services' rows, as the record held them: a daily board's targets, kept by its
// entry, and a ranking challenge week's day scores, kept by its week. Both leave the record once settled, so
// what they held is kept here, from each rest and each command that settles one, to place the player on a board
// that ended as the game places them. The walk reckons what a board's bot shows by its own rule, and counts only
// the bots the services list as theirs, whose accounts the game picks a board's bots from.
class GamesBots {
 public:
  void Note(const game::Player& record);
  // The services' bot accounts; while none are known, every bot the record holds counts.
  void KnowTheServicesBots(const std::vector<std::int64_t>& bots);

  // The player's 0-based place on a daily board of `type` ("Wins") among the services' rows and the bots its
  // entry shows above the score (a bot level with the player ranks below); `servicesPlace` when none was held.
  std::int64_t OnDailyBoard(std::int64_t eventId, const std::string& type, std::int64_t servicesPlace,
                            std::int64_t score) const;
  // The same on a ranking challenge's day (`dayIndex`) or, with -1, over its week: the bots whose day scores
  // add up above the score.
  std::int64_t InRankingChallenge(std::int64_t weekId, int dayIndex, std::int64_t servicesPlace,
                                  std::int64_t score) const;

 private:
  std::map<std::int64_t, game::DailyLeaderboardEventState> boards_;
  std::map<std::int64_t, game::RankingChallengeState> weeks_;
  std::set<std::int64_t> servicesBots_;
};

}  // namespace Vevidu::Tools::Explorer
