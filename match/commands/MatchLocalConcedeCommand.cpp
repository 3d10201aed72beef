/*
 * Marks one local match in the player's record as complete and conceded, then prunes old finished
 * practice matches from the same map. Create wraps the match id in a command envelope, and
 * ExecuteCommand looks that id up in the record. The new status is written before the pruning,
 * which picks its candidates by status.
 */
#include "match/commands/MatchLocalConcedeCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "match/commands/PlayerTurnCommand.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using LocalMatches = google::protobuf::Map<std::string, game::LocalMatch>;

// Keeps the newest finished practice matches; on equal times the id decides,
// so that the same record always keeps the same matches. The match just
// conceded always stays: the rest of its end still reads it.
void TrimCompletePracticeMatches(LocalMatches& matches, const std::string& concededId) {
  std::vector<const game::LocalMatch*> complete;
  for (const auto& [id, local] : matches) {
    if (local.local_match_type() == game::Practice && local.status() == Services::Social::Match::MatchStatus_Complete) {
      complete.push_back(&local);
    }
  }
  // The conceded match sorts first, then later moves before earlier ones. With a limit of 2, a
  // conceded match X and others last moved at 90 and 80 sort as X, 90, 80, so the one at 80 goes.
  std::sort(complete.begin(), complete.end(), [&concededId](const game::LocalMatch* a, const game::LocalMatch* b) {
    if ((a->unique_id() == concededId) != (b->unique_id() == concededId)) return a->unique_id() == concededId;
    if (a->last_move_on() != b->last_move_on()) return a->last_move_on() > b->last_move_on();
    return a->unique_id() < b->unique_id();
  });
  // Ids are copied first because erasing a match destroys the string its pointer leads to.
  std::vector<std::string> surplus;
  // With two or fewer candidates the loop never runs and nothing is removed.
  for (std::size_t i = MatchLocalConcedeCommand::MaxCompletePracticeMatches; i < complete.size(); ++i) {
    surplus.push_back(complete[i]->unique_id());
  }
  for (const std::string& id : surplus) matches.erase(id);
}

}  // namespace

game::PlayerCommand MatchLocalConcedeCommand::Create(const std::string& matchId) {
  game::PlayerCommand envelope;
  envelope.mutable_match_local_concede()->set_match_id(matchId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchLocalConcedeCommand::ExecuteCommand(
    const game::MatchLocalConcedeCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  return PlayerTurnCommand::Run<"MatchLocalConcede">([&] {
    LocalMatches& matches = *player.Record().mutable_local_matches();
    const auto found = matches.find(command.match_id());
    // Looking up with find keeps an unknown id from inserting an empty match, as operator[] would.
    if (found == matches.end()) {
      return game::PlayerCommandResultError("Could not find local match with id " + command.match_id());
    }
    game::LocalMatch& local = found->second;
    local.set_last_move_on(PlayerTurnCommand::GameClockUnixSeconds());
    local.set_status(Services::Social::Match::MatchStatus_Complete);
    local.set_conceded(true);
    TrimCompletePracticeMatches(matches, command.match_id());
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
