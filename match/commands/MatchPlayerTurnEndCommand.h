#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace game {
class TurnProgressChestComponent;
}  // namespace game

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Closes the player's turn of a match once the turn has been delivered: the
// turn state rests in RoundOver with the next hand dealt, keeps the turn as the
// saved turn while it has not reached the server, and the turn is counted in
// the player's totals, the daily best-turn history and the ad pacing. Turns of
// matches on the social service also fill the daily turn-progress chest and
// the player's best turn and average. Its "now" is the command time.
class MatchPlayerTurnEndCommand {
 public:
  // `turnScore`: the turn's points without the upper bonus. `savedPlayerTurn`
  // (none for none): the turn to keep until it has reached the server; a
  // caller done with its turn moves it in.
  static game::PlayerCommand Create(const std::string& matchId, std::int32_t turnScore,
                                    std::optional<game::MatchGameStateTurn> savedPlayerTurn);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnEndCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);

  // Counts one played turn for every forced prompt's pacing at `commandTime`.
  // The forced interstitial's daily turn counter first starts over when the
  // pacing in force says so and the last counted turn lies before today's
  // reset hour (local time). Also called by the developer tools.
  static void AdTuningTurnPlayed(Player& player, Common::DateTime commandTime);

  // Adds `score` to today's turn-progress chest (local day of `commandTime`)
  // and pays a chest the moment it fills. Nothing while the feature is locked
  // or the content has no chest tuning. Only a turn that fills a chest needs
  // the grant manager; without one such a turn throws before any change.
  static void HandleTurnProgressChest(Player& player, Common::DateTime commandTime, std::int32_t score);

 private:
  // The chest tuning while the feature is unlocked, else null.
  static const game::TurnProgressChestComponent* ActiveChests();
  static void RequireGrantsIfChestFills(const Player& player, Common::DateTime commandTime, std::int32_t score);
};

}  // namespace Vevidu::Game
