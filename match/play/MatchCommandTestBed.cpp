/*
 * Wires up a test's command pipeline, match services and analytics double around one new player.
 * Commands go through the installed simulation manager, and Run pumps the loop until their result
 * is there.
 */
#include "match/play/MatchCommandTestBed.h"

#include <stdexcept>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "match/commands/MatchCommands.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/Match.h"

namespace Vevidu::Game::Testing {

Common::DateTime RealtimeGameClock::GameTime() const {
  // The offset counts from engine startup, not from this clock's making: at 90 seconds since
  // startup a 12:00:00 start reads 12:01:30.
  return start_.AddSeconds(Engine::Clock::Main().RealtimeSinceStartupPrecise());
}

MatchCommandTestBed::MatchCommandTestBed(const TestContentPack& pack)
    : Content(pack),
      Pellmora(&Matches),
      Clock(Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc)),
      bed_(Directory.Path()),
      services_(&Content.Manager()) {
  // Installed ahead of Init, so that whatever making the player looks up finds this bed's clock,
  // commands and doubles.
  ServiceLocator::SetTime(&Clock);
  MatchCommands::Register(bed_.Registry);
  MatchServices::SetPellmora(&Pellmora);
  ServiceLocator::SetAnalytics(&Analytics);
  if (!bed_.Init().Successful) throw std::runtime_error("The test player could not be made");
}

MatchCommandTestBed::~MatchCommandTestBed() = default;

game::Player& MatchCommandTestBed::Record() { return bed_.ActivePlayer().Record(); }

Engine::Task<game::PlayerCommandResult> MatchCommandTestBed::Enqueue(game::PlayerCommand command) {
  return game::Enqueue(ServiceLocator::SimulationManager(), std::move(command));
}

game::PlayerCommandResult MatchCommandTestBed::Run(game::PlayerCommand command) {
  return Await(Enqueue(std::move(command)));
}

game::LocalMatch& MatchCommandTestBed::AddLocalMatch(const std::string& matchId, const std::string& mode,
                                                     bool turnBased) {
  // A new id makes its entry here; a repeated id gets the existing match back and would gain two
  // more players below, so add each id once.
  game::LocalMatch& local = (*Record().mutable_local_matches())[matchId];
  local.set_unique_id(matchId);
  local.set_local_match_type(game::Practice);
  local.set_status(Services::Social::Match::MatchStatus_InProgress);
  local.set_is_player_turn(true);
  game::MatchGameState& state = *local.mutable_game_state();
  state.set_match_id(matchId);
  state.set_mode(mode);
  state.set_enable_turn_based(turnBased);
  state.add_players()->set_player_id(Record().id());
  // The opponent follows the player, under the id -1.
  state.add_players()->set_player_id(-1);
  return local;
}

}  // namespace Vevidu::Game::Testing
