#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/match/content_match_tuning.pb.h"
#include "game/match/player_match.pb.h"
#include "match/rules/ScoringRules.h"

namespace Vevidu::Game {

// Makes up a bot's turn instead of playing cards: a target total in the
// classic model, one scored slot with a plausible hand in the turn-based
// model, steered by the bot difficulty of the game state so that the bot ends
// ahead of or behind the current player by an amount the tuning allows. Rolls
// come from the engine's random range; the turn-based win decision depends on
// the match id alone. Stateless apart from the trace text of the last call,
// one for the process: main thread only.
class BotTurnGenerator {
 public:
  using Cards = ScoringRules::Cards;
  using Scores = ScoringRules::Scores;
  using ScoreTypes = std::vector<game::ScoreType>;

  // The outcome of one bot turn.
  struct BotTurn {
    // The bot's seat: the game state's opponent player.
    std::int64_t playerId = 0;
    // Turn-based: exactly one slot; classic: none.
    Scores scores;
    // Classic: the bot's total; turn-based: the slot's total, 0 when scratched. The upper bonus is apart.
    std::int32_t turnScore = 0;
    // Classic: 30 to 179; turn-based: 0.
    std::int32_t secondsLeft = 0;
    // Turn-based: the upper bonus when this slot lifts the bot's upper section to the threshold.
    std::int32_t bonusPoints = 0;

    // A turn of the bot played now, scoring turnScore + bonusPoints; from a
    // turn about to go, its slots are moved into the turn rather than copied.
    game::MatchGameStateTurn CreatePlayerTurn() const&;
    game::MatchGameStateTurn CreatePlayerTurn() &&;
  };

  // The bot's turn in the game state. None, with an error log, when the game
  // state has no opponent seat or its bot difficulty template lacks the
  // component, a tuning entry or either offset pair; none for a turn-based
  // state when neither a slot nor a scratch can be made. The turn-based path
  // logs its trace at Info.
  // `isDuelJourneyMatch` is ignored: the match tuning's mode tells a duel-journey match.
  static std::optional<BotTurn> Generate(const game::MatchGameState& gameState,
                                         const game::MatchTuningComponent& matchTuning, bool isDuelJourneyMatch);

  // What the last Generate traced of its decisions.
  static const std::string& Trace();

  // The turn-based win roll of a match, 1 to 100: the 32-bit FNV-1a hash of
  // the id's UTF-8 bytes seeds a Xoro128 (through SplitMix64) whose first
  // draw below 100, plus 1, is the roll. Written out so that the roll of a
  // match never changes between platforms, builds or runs.
  static std::int32_t MatchWinRoll(const std::string& matchId);

  // The hands the bot picks its slots from; a fresh list per call, Jokers of
  // random suit. See the definition for which hands.
  static std::vector<Cards> GenerateAllHands();

  // The hand's best slot that is not filtered, by total above 0 (the earlier
  // slot on a tie); Sum only when the hand makes no combination. With
  // `canBotPlayBonusScore` false, slots that carry a repeat bonus are passed over.
  static bool TryGetHighestScore(const Cards& hand, const ScoreTypes& filterScoreTypes, bool addBonusRoyalFlush,
                                 bool addBonusFiveOfAKind, bool canBotPlayBonusScore, game::PlayerTurnScore& turnScore);

  // A scratch of the first slot tier the bot still has open, when a hand exists that fills no open slot.
  static std::optional<BotTurn> GenerateZeroTurn(const ScoreTypes& botScoreTypes);
  // A scratch of that slot with a hand that fills none of the slots not yet scored.
  static std::optional<BotTurn> GenerateZeroTurn(game::ScoreType scoreType, const ScoreTypes& alreadyScored);

 private:
  struct Difficulty;
  struct Flags {
    bool addBonusRoyalFlush = false;
    bool addBonusFiveOfAKind = false;
    bool canBotPlayBonusScore = false;
  };

  static std::optional<Difficulty> ReadDifficulty(const game::MatchGameState& gameState);
  static BotTurn GenerateClassic(const game::MatchGameState& gameState, const Difficulty& difficulty,
                                 std::int64_t botId);
  static std::optional<BotTurn> GenerateV2(const game::MatchGameState& gameState,
                                           const game::MatchTuningComponent& matchTuning, const Difficulty& difficulty,
                                           std::int64_t botId);
  static std::optional<BotTurn> GenerateTurn(std::int32_t minScore, std::int32_t maxScore,
                                             const ScoreTypes& filterScoreTypes, const Flags& flags);
  static void ConvertCardToJoker(game::PlayerTurnScore& slot, const ScoreTypes& filterScoreTypes, const Flags& flags);
  static bool TryConvertCardToJoker(game::PlayerTurnScore& slot, const std::vector<game::CardSuit>& jokerSuits,
                                    const ScoreTypes& filterScoreTypes, const Flags& flags, game::CardSuit& usedSuit);
};

}  // namespace Vevidu::Game
