/*
 * Changes one player's saved record of a word level as runs start, words are found, coins are
 * claimed, layouts are replaced and a run completes, and works out the coins of the daily puzzle.
 * The functions keep no state of their own; what they share is the record passed in. StartRun and
 * ClearRunMarkers hold the resets that more than one entry point needs. Calls that can be refused
 * check everything first and only then write, so an error leaves the record as it was.
 */
#include "schema/game/minigames/WordLevelPersistentState.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "schema/game/templates/IEntityTemplateProvider.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Game::KnownETs;

namespace {

// Stripped from protobuf enum names for error texts, so CoinLetterType_Red reads as Red.
constexpr std::string_view CoinTypePrefix = "CoinLetterType_";

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.WordLevelPersistentState"); }

// `tier` counts from 0 while the log counts stars from 1: with one grant tuned, tier 1 logs star
// tier 2 and pays 0.
std::int32_t TierAmount(const GlobalTuningComponent& tuning, int tier) {
  if (tier >= tuning.daily_puzzle_grants_size()) {
    Log().Error("The global tuning has no daily puzzle grant for star tier " + std::to_string(tier + 1));
    return 0;
  }
  return tuning.daily_puzzle_grants(tier).grant_amount();
}

bool Contains(const google::protobuf::RepeatedPtrField<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Shared by StartLevel and RestartLevel. It leaves `completed` and the word lists alone, so a
// caller that needs those reset does it itself.
void StartRun(WordLevelPersistentState& level, std::int32_t levelEntityTemplateId, DateTime commandTime) {
  level.set_level_entity_template_id(levelEntityTemplateId);
  *level.mutable_last_attempted_on() = ToTimestamp(commandTime);
  level.set_level_state(WordLevelState_InProgress);
  level.set_is_flawless(true);
  level.set_is_sublime(true);
}

// Shared by RestartLevel and ApplyLayoutUpdate, since points and markers gathered on the old board
// mean nothing once its words are emptied.
void ClearRunMarkers(WordLevelPersistentState& level) {
  level.set_has_done_initial_loi_placement(false);
  level.clear_letter_of_interest();
  level.set_points_accumulated(0);
  level.set_has_used_coin_spray(false);
}

}  // namespace

void OnDeserialized(const WordLevelPersistentState& level, Vevidu::Game::IEntityTemplateProvider& provider,
                    const WordStagePersistentState& stageState, Vevidu::Game::EntityLinks& links) {
  // The link holds the stage's address, so it is good only while that record stays where it is.
  links.Bind(level, {provider.GetEntityTemplateById(level.level_entity_template_id()), &stageState});
}

std::optional<Grant> GetDailyPuzzleReward(const Player& player, const GlobalTuningComponent& tuning,
                                          std::int32_t starsAwarded) {
  if (!player.has_daily_puzzle() || starsAwarded < 1) return std::nullopt;
  const DailyPuzzleState& puzzle = player.daily_puzzle();
  // Summed in 64 bits so that three large 32-bit amounts cannot overflow before the clamp below.
  std::int64_t amount = 0;
  if (!puzzle.one_star_rewarded()) amount += TierAmount(tuning, 0);
  // With grants of 10, 20 and 40, two stars with the first tier already rewarded pay 20; five
  // stars pay the same as three.
  if (starsAwarded >= 2) {
    if (!puzzle.two_star_rewarded()) amount += TierAmount(tuning, 1);
    if (starsAwarded >= 3 && !puzzle.three_star_rewarded()) amount += TierAmount(tuning, 2);
  }
  Grant grant;
  grant.set_grant_type(ResourceGrant);
  grant.set_grant_subject_id(KnownETs::Coins);
  grant.set_grant_amount(static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX)));
  return grant;
}

void StartLevel(WordLevelPersistentState& level, std::int32_t levelEntityTemplateId, DateTime commandTime) {
  *level.mutable_first_attempted_on() = ToTimestamp(commandTime);
  StartRun(level, levelEntityTemplateId, commandTime);
}

// `completed` has to be reset here: MarkLevelCompleted reads it to report a newly completed run,
// and ApplyLayoutUpdate reads it to decide whether to refill the answers.
void RestartLevel(WordLevelPersistentState& level, std::int32_t levelEntityTemplateId, DateTime commandTime) {
  level.set_completed(false);
  StartRun(level, levelEntityTemplateId, commandTime);
  level.clear_current_words_found();
  level.clear_current_bonus_words_found();
  level.clear_unlocked_hints();
  level.clear_revealed_letters();
  level.clear_level_hash();
  ClearRunMarkers(level);
}

// Leaves `completed`, the level state and the flawless and sublime marks as they are.
void ApplyLayoutUpdate(WordLevelPersistentState& level, const std::string& levelHash, const std::string& layoutHash,
                       std::span<const CoinLetter> coins, std::span<const std::string> answers) {
  level.clear_revealed_letters();
  level.clear_shuffle_state();
  level.clear_coin_layout();
  level.clear_unlocked_hints();
  level.clear_current_words_found();
  level.clear_current_bonus_words_found();
  ClearRunMarkers(level);
  level.set_level_hash(levelHash);
  level.set_layout_hash(layoutHash);
  if (!Contains(level.seen_layouts(), layoutHash)) level.add_seen_layouts(layoutHash);
  for (const CoinLetter& coin : coins) *level.add_coin_layout() = coin;
  // The found words were emptied above, so the answers go in without a duplicate check and
  // repeated updates do not pile them up.
  if (level.completed()) {
    for (const std::string& answer : answers) level.add_current_words_found(answer);
  }
}

std::optional<std::string> AddFoundWord(WordLevelPersistentState& level, const std::string& word, bool isBonusWord,
                                        std::int32_t numPoiCompleted) {
  // Main and bonus words are checked against their own list only, so one word can be found once in
  // each.
  auto& found = isBonusWord ? *level.mutable_current_bonus_words_found() : *level.mutable_current_words_found();
  if (Contains(found, word)) return "Provided word was already discovered " + word;
  found.Add()->assign(word);
  if (!isBonusWord) {
    // Added in 64 bits and clamped, so a total at the 32-bit limit stays there instead of
    // wrapping.
    level.set_points_accumulated(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(level.points_accumulated()) + numPoiCompleted, INT32_MIN, INT32_MAX)));
  }
  return std::nullopt;
}

bool IsLetterRevealed(const WordLevelPersistentState& level, const std::string& word, std::int32_t index) {
  return std::any_of(level.revealed_letters().begin(), level.revealed_letters().end(),
                     [&](const RevealedLetter& letter) { return letter.word() == word && letter.index() == index; });
}

std::optional<std::string> GetCoinRedeemError(CoinLetterType type) {
  if (type == CoinLetterType_Default) return std::nullopt;
  // A number outside the enum has no name in protobuf, so its digits are shown instead.
  std::string name = CoinLetterType_IsValid(type) ? CoinLetterType_Name(type) : std::to_string(type);
  if (name.starts_with(CoinTypePrefix)) name.erase(0, CoinTypePrefix.size());
  return "Unimplemented letter type " + name;
}

// Works in two passes: the first matches every claim and may refuse, the second deletes. Nothing
// is removed until all claims have passed.
CoinClaim TakeClaimedCoins(WordLevelPersistentState& level, std::span<const CoinLetter> claimed) {
  // Positions in the layout, found against the layout as it shrinks, so that
  // two claims of one letter need two coins there.
  std::vector<int> remaining(level.coin_layout_size());
  for (int i = 0; i < level.coin_layout_size(); ++i) remaining[i] = i;
  std::vector<int> taken;
  for (const CoinLetter& claim : claimed) {
    const auto match = std::find_if(remaining.begin(), remaining.end(), [&](int position) {
      const CoinLetter& coin = level.coin_layout(position);
      return coin.word() == claim.word() && coin.index() == claim.index();
    });
    if (match == remaining.end()) {
      return {0, "Couldn't find a coin " + claim.word() + " " + std::to_string(claim.index())};
    }
    // The type is read from the layout's coin, not from the claim, so a claim cannot name a type
    // of its own.
    if (auto error = GetCoinRedeemError(level.coin_layout(*match).coin_type())) return {0, std::move(error)};
    taken.push_back(*match);
    remaining.erase(match);
  }
  // Deleted from the highest position down, as each removal shifts the later coins: taking 0
  // before 2 would move the coin at 2 to 1.
  std::sort(taken.begin(), taken.end());
  for (auto position = taken.rbegin(); position != taken.rend(); ++position) {
    level.mutable_coin_layout()->DeleteSubrange(*position, 1);
  }
  return {static_cast<std::int32_t>(taken.size()), std::nullopt};
}

LevelCompletion MarkLevelCompleted(WordLevelPersistentState& level, DateTime commandTime) {
  // Both flags must be read before the setters below overwrite them.
  const LevelCompletion completion{!level.completed(), !level.has_ever_been_completed()};
  *level.mutable_last_completed_on() = ToTimestamp(commandTime);
  level.set_completed(true);
  level.set_level_state(WordLevelState_Completed);
  level.set_has_ever_been_completed(true);
  return completion;
}

}  // namespace game
