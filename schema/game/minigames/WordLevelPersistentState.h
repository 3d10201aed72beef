#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "game/minigames/player_words.pb.h"
#include "game/player/player.pb.h"
#include "game/player/tuning_global.pb.h"
#include "game/templates/content_grants.pb.h"
#include "schema/game/templates/EntityLinks.h"

namespace Vevidu::Game {
class IEntityTemplateProvider;
}

namespace game {

// Binds the record to its level template (looked up through the provider,
// null when unknown) and to the stage record whose `levels` holds it; each
// call replaces both bindings. No saved field changes.
void OnDeserialized(const WordLevelPersistentState& level, Vevidu::Game::IEntityTemplateProvider& provider,
                    const WordStagePersistentState& stageState, Vevidu::Game::EntityLinks& links);

// The coins a daily puzzle pays for `starsAwarded` stars: a coin grant summing
// the tuning's `daily_puzzle_grants` amounts of every star tier up to the
// stars (3 at most) not yet rewarded, 0 when all are. Nothing without a daily
// puzzle or below one star. A tier the tuning has no entry for pays 0.
std::optional<Grant> GetDailyPuzzleReward(const Player& player, const GlobalTuningComponent& tuning,
                                          std::int32_t starsAwarded);

// A first start of the level at `commandTime`: in progress, flawless and sublime.
void StartLevel(WordLevelPersistentState& level, std::int32_t levelEntityTemplateId,
                Vevidu::Common::DateTime commandTime);

// A completed level begun again: the run's words, hints, reveals, level hash
// and markers start over; coins, layout, seen layouts, shuffle, reveal count,
// first attempt and the ever-completed mark stay.
void RestartLevel(WordLevelPersistentState& level, std::int32_t levelEntityTemplateId,
                  Vevidu::Common::DateTime commandTime);

// A new layout: the run's words, reveals, shuffle, coins and hints are emptied,
// the hashes taken, the layout remembered once, the command's coins laid; a
// completed level shows all its answer words again.
void ApplyLayoutUpdate(WordLevelPersistentState& level, const std::string& levelHash, const std::string& layoutHash,
                       std::span<const CoinLetter> coins, std::span<const std::string> answers);

// A submitted word; refused (with the error text, nothing changed) when the
// run already found it. A main word adds its points of interest.
std::optional<std::string> AddFoundWord(WordLevelPersistentState& level, const std::string& word, bool isBonusWord,
                                        std::int32_t numPoiCompleted);

bool IsLetterRevealed(const WordLevelPersistentState& level, const std::string& word, std::int32_t index);

// The error that redeeming a coin of this type raises; none for the default
// coin, the only type that pays (1 coin).
std::optional<std::string> GetCoinRedeemError(CoinLetterType type);

// Takes the coins a word claims off the layout, matched by word and index.
// Refused with the error text, and nothing taken, when one is not on the
// layout or lies there as a coin that cannot be redeemed. Answers the number
// of coins to pay.
struct CoinClaim {
  std::int32_t CoinsRedeemed = 0;
  std::optional<std::string> Error;
};
CoinClaim TakeClaimedCoins(WordLevelPersistentState& level, std::span<const CoinLetter> claimed);

// What a completion changed, for the caller's counters and grants.
struct LevelCompletion {
  bool RunNewlyCompleted = false;  // `completed` was false
  bool FirstCompletion = false;    // `has_ever_been_completed` was false
};
LevelCompletion MarkLevelCompleted(WordLevelPersistentState& level, Vevidu::Common::DateTime commandTime);

}  // namespace game
