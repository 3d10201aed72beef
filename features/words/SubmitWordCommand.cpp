/*
 * Packs a found word into a command and later applies it to the level's saved state and the
 * player's history. Execution first passes everything that can refuse the word: the level lookup,
 * the duplicate test and the coin claim. Only then does it pay coins, store a free reveal, raise
 * the tallies and record the word. That order matters, because a refusal returns at once and must
 * leave no payment or tally behind.
 */
#include "features/words/SubmitWordCommand.h"

#include <algorithm>
#include <variant>

#include "engine/core/Logger.h"
#include "features/words/WordCommandSupport.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/minigames/WordLevelPersistentState.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SubmitWordCommand"); }

// Main and bonus words are kept in separate lists, so a word in one does not block it in the
// other. The comparison is exact, including letter case.
bool AlreadyFound(const game::WordLevelPersistentState& state, const std::string& word, bool isBonus) {
  const auto& found = isBonus ? state.current_bonus_words_found() : state.current_words_found();
  return std::find(found.begin(), found.end(), word) != found.end();
}

}  // namespace

game::PlayerCommand SubmitWordCommand::Create(std::int32_t levelId, game::LevelType type, const std::string& word,
                                              bool isBonus, const std::vector<game::CoinLetter>* claimedCoins,
                                              std::int32_t numPoiCompleted, std::int32_t dailyLevelId,
                                              const game::RevealedLetter* freeReveal) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_submit_word();
  command.set_level_id(levelId);
  command.set_level_type(type);
  command.set_word(word);
  command.set_is_bonus(isBonus);
  if (claimedCoins != nullptr) {
    // Coins and the reveal are copied into the message, so the caller's objects need not outlive
    // this call.
    for (const auto& coin : *claimedCoins) *command.add_coin_letters() = coin;
  }
  command.set_num_poi_completed(numPoiCompleted);
  command.set_daily_level_id(dailyLevelId);
  if (freeReveal != nullptr) *command.mutable_revealed_letter() = *freeReveal;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SubmitWordCommand::ExecuteCommand(const game::SubmitWordCommand& command,
                                                                          Player& player,
                                                                          const game::PlayerCommand& containingCommand,
                                                                          const game::PlayerCommandBatch&,
                                                                          PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  Log().Info("Executing submit word command " + command.word());
  auto found = FindBegunWordLevel(player, command.level_id());
  // The lookup yields either an error text or the begun level; the text must be ruled out first,
  // as std::get below would throw on it.
  if (const auto* error = std::get_if<std::string>(&found)) {
    return Result::FromResult(game::PlayerCommandResultError(*error));
  }
  game::WordLevelPersistentState& state = *std::get<BegunWordLevel>(found).State;
  const bool isBonus = command.is_bonus();
  if (AlreadyFound(state, command.word(), isBonus)) {
    return Result::FromResult(game::PlayerCommandResultError("Provided word was already discovered " + command.word()));
  }

  // A bonus word uncovers coins only through its free reveal. Every coin is
  // checked before the first is taken, so a refusal pays nothing.
  if (!isBonus || command.has_revealed_letter()) {
    const std::vector<game::CoinLetter> claimed(command.coin_letters().begin(), command.coin_letters().end());
    const game::CoinClaim claim = game::TakeClaimedCoins(state, claimed);
    if (claim.Error) return Result::FromResult(game::PlayerCommandResultError(*claim.Error));
    // Read once, so all coins of one command are redeemed with the same time.
    const Common::DateTime commandTime = WordCommandTime(containingCommand);
    // Payment covers the first CoinsRedeemed entries of the claim, in the order the command lists
    // them. Each is paid as a copy with its type set to default, leaving the claimed list
    // unchanged.
    for (std::int32_t i = 0; i < claim.CoinsRedeemed; ++i) {
      game::CoinLetter paid = claimed[i];
      paid.set_coin_type(game::CoinLetterType_Default);
      player.RedeemCoin(paid, commandTime);
    }
  }
  // A reveal sent with a main word is not stored and does not raise the count.
  if (isBonus && command.has_revealed_letter()) {
    state.set_free_reveal_count(state.free_reveal_count() + 1);
    *state.add_revealed_letters() = command.revealed_letter();
  }
  // A bonus word counts in both tallies: totals of 10 words and 2 bonus words become 11 and 3,
  // while a main word would give 11 and 2.
  if (!state.has_ever_been_completed()) {
    auto& history = *player.Record().mutable_player_history();
    history.set_total_words_found(history.total_words_found() + 1);
    if (isBonus) history.set_total_bonus_words_found(history.total_bonus_words_found() + 1);
  }
  // No refusal above reaches this call, so a rejected word is not recorded as found.
  game::AddFoundWord(state, command.word(), isBonus, command.num_poi_completed());
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
