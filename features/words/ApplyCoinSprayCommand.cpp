/*
 * Packs a coin spray into a player command and, on execution, applies it to the stored state of a
 * begun word level. Execution first looks up the level, then checks every letter against the
 * state, and only then writes. A refused spray therefore leaves the state and the counter
 * untouched.
 */
#include "features/words/ApplyCoinSprayCommand.h"

#include <algorithm>
#include <variant>

#include "engine/core/Logger.h"
#include "features/words/WordCommandSupport.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/minigames/WordLevelPersistentState.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ApplyCoinSprayCommand"); }

}  // namespace

// Copies the letters and coins into the message, so the spans need to stay valid only for the
// duration of the call.
game::PlayerCommand ApplyCoinSprayCommand::Create(std::int32_t levelId, game::LevelType type,
                                                  std::span<const game::RevealedLetter> revealed,
                                                  std::span<const game::CoinLetter> coins, std::int32_t dailyLevelId) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_apply_coin_spray();
  command.set_level_id(levelId);
  command.set_level_type(type);
  for (const auto& letter : revealed) *command.add_revealed_letters() = letter;
  for (const auto& coin : coins) *command.add_coins_added() = coin;
  command.set_daily_level_id(dailyLevelId);
  return envelope;
}

// Of the command's fields only the level id, the letters and the coins are used here; level type
// and daily level id are carried along unread.
Engine::Task<game::PlayerCommandResult> ApplyCoinSprayCommand::ExecuteCommand(
    const game::ApplyCoinSprayCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  Log().Info("Executing apply coin spray command");
  // The lookup yields either an error text or the begun level. The text must be ruled out first,
  // because std::get below throws when the variant holds the other alternative.
  auto found = FindBegunWordLevel(player, command.level_id());
  if (const auto* error = std::get_if<std::string>(&found)) {
    return Result::FromResult(game::PlayerCommandResultError(*error));
  }
  game::WordLevelPersistentState& state = *std::get<BegunWordLevel>(found).State;
  const bool repeats = std::any_of(command.revealed_letters().begin(), command.revealed_letters().end(),
                                   [&state](const game::RevealedLetter& letter) {
                                     return game::IsLetterRevealed(state, letter.word(), letter.index());
                                   });
  if (repeats) return Result::FromResult(game::PlayerCommandResultError("Letter was already revealed!"));

  // Only the word and index are taken over from each letter; anything else the message holds is
  // not stored.
  for (const auto& letter : command.revealed_letters()) {
    game::RevealedLetter& added = *state.add_revealed_letters();
    added.set_word(letter.word());
    added.set_index(letter.index());
  }
  // The counter rises by the number of letters, not by one per spray: a spray revealing 3 letters
  // adds 3, and one with coins only adds 0.
  player.IncrementCounter(CoinSprayUsedCounter, command.revealed_letters_size());
  for (const auto& coin : command.coins_added()) *state.add_coin_layout() = coin;
  state.set_has_used_coin_spray(true);
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
