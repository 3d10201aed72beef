#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "engine/core/Task.h"
#include "game/match/content_match_tuning.pb.h"
#include "game/player/player.pb.h"
#include "match/play/MaybeOwned.h"
#include "match/rules/ScoreMap.h"
#include "match/rules/ScoringRules.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Services::Social {
class Match;
class MatchManager;
}  // namespace Vevidu::Services::Social

namespace Engine {
class Logger;
class Prefs;
}  // namespace Engine

namespace Vevidu::Game {

// The match-play service, one for the process: the deck and the card points,
// the scoring of hands and scorecards, the lookups of a match and of the
// player's turn state in it, and the game state of a new match. It keeps no
// state of its own: everything lives in the current player record (the game
// state's), in the social client's match table and in local preferences.
// Main thread only.
class PellmoraGameManager {
 public:
  using Match = Services::Social::Match;
  using Cards = ScoringRules::Cards;
  using Scores = ScoringRules::Scores;
  // ExperimentManager.GetVariant of the current player: name, default, whether player overrides count.
  using ExperimentVariant = std::function<std::int32_t(const std::string&, std::int32_t, bool)>;
  // PlayerPreferencesManager.Locale: the player's chosen locale; without one
  // the manager reads the preference "Locale" itself, "en-US" when none was stored.
  using PreferredLocale = std::function<std::string()>;

  static constexpr std::int32_t NumJokers = 2;
  static constexpr std::int32_t BonusScoreThreshold = ScoringRules::BonusScoreThreshold;
  static constexpr std::int32_t BonusScorePoints = ScoringRules::BonusScorePoints;
  // The premium currency pays for draws beyond the free ones.
  static constexpr std::int32_t DrawResourceEtid = KnownETs::PremiumCurrency;
  // Factor of the classic model's time bonus.
  static constexpr float ScoreTimeMultiplier = 2.0f;

  // `matches` is the social client's match table, null without a social
  // manager; without an experiment lookup every variant reads 0; the local
  // preferences are the device's unless others are given.
  explicit PellmoraGameManager(Services::Social::MatchManager* matches = nullptr,
                               ExperimentVariant experimentVariant = {}, PreferredLocale preferredLocale = {},
                               Engine::Prefs* preferences = nullptr);

  Services::Social::MatchManager* SocialMatches() const { return matches_; }

  // Cards and deck.
  static std::int32_t GetPointsForCard(game::CardValue cardValue) { return ScoringRules::GetPointsForCard(cardValue); }
  static Cards CreateStandardDeck();
  // A shuffled standard deck appended to the pile, set up for the first slot.
  void CreateNewMatchDeck(const std::string& matchId, game::PlayerTurnState& turnState) const;
  // The whole deck back into the pile, shuffled, with the match tuning's
  // curated deck `turnCount` on top; an unknown match gets no curation.
  void SetupDeck(const std::string& matchId, game::PlayerTurnState& turnState, std::int32_t turnCount) const;
  // The current player has watched today's cap of rewarded videos for gems
  // and the cap has not expired on the game clock.
  bool IsGemRvCapped() const;

  // Scoring. The static members are the scoring rules' own, kept here for
  // the screens that reach them through this service; match code calls
  // ScoringRules directly.
  static ScoreMap GetPossibleScores(const Cards& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind) {
    return ScoringRules::GetPossibleScores(hand, addBonusRoyalFlush, addBonusFiveOfAKind);
  }
  // The local player's hand in the match, with the repeat bonuses of the slots
  // the player has already scored (points or not).
  ScoreMap GetPossibleScores(const std::string& matchId) const;
  // Turn-based: the player's slots from all of the player's submitted turns;
  // classic (or an unknown match): a copy of the local player's turn-state
  // scores, whatever the id.
  Scores GetSubmittedScores(std::int64_t playerId, const std::string& matchId) const;
  ScoreMap GetSubmittedScoresDic(std::int64_t playerId, const std::string& matchId) const;
  // The first scored slot of that type, with true; none with false.
  bool TryGetScoreFor(std::int64_t playerId, const std::string& matchId, game::ScoreType scoreType,
                      std::optional<game::PlayerTurnScore>& score) const;
  static bool IsTopScore(game::ScoreType type) { return ScoringRules::IsTopScore(type); }
  static std::int32_t CalculateScore(const Scores& scores, std::int32_t& faceScoreTotal, std::int32_t& bonusPoints,
                                     bool includeBonus) {
    return ScoringRules::CalculateScore(scores, faceScoreTotal, bonusPoints, includeBonus);
  }
  // The points of a newly scored slot of a turn-based match after the
  // player's earlier slots there; the upper bonus apart, in `bonusPoints`.
  std::int32_t CalculateTurnScore(const std::string& matchId, std::int64_t playerId, const game::PlayerTurnScore& score,
                                  std::int32_t& bonusPoints) const;
  static std::string GetScoreDescription(const game::PlayerTurnScore& score, const std::string& name) {
    return ScoringRules::GetScoreDescription(score, name);
  }

  // Lookups.
  // A new view of the current player's local match of that id, else the
  // social client's cached match; none (logged) when neither holds it.
  MaybeOwned<Match> GetMatch(const std::string& matchId) const;
  // The turn state stored under the id in `player`'s record (the current
  // player's when null). A missing one is made fresh, and stored only when a
  // player was given.
  MaybeOwned<game::PlayerTurnState> GetPlayerTurnState(const std::string& matchId, game::Player* player) const;
  // Server matches in progress whose move is the local player's, in table order.
  bool HasPlayerTurnMatch(std::vector<Match*>& matches) const;
  // A view of the first practice match of the current player, in id order.
  bool HasPracticeMatch(MaybeOwned<Match>& match) const;

  // The game state of a new match, turn-based when the experiment says so
  // (never for "ftue" and "ranking_challenge"; "_tb" is then appended to the
  // mode); an empty locale means the player's. Completes at once.
  Engine::Task<game::MatchGameState> CreateMatchGameState(const std::string& matchId, const std::string& local,
                                                          std::string mode) const;
  // A classic-mode state for a server match, with the match's players seated in order.
  Engine::Task<game::MatchGameState> CreateMatchGameState(const Match& match) const;

  // Debug settings in local preferences (1 on, anything else off). The last
  // two are always off in a release build.
  bool SpeedUpScoringAnimations() const;
  void SetSpeedUpScoringAnimations(bool value);
  bool DebugLetterCheat() const;
  void SetDebugLetterCheat(bool value);
  // While on, the match screens neither check the turn for time-out nor refresh the timer.
  bool DebugPauseTimer() const;
  void SetDebugPauseTimer(bool value);

 private:
  std::optional<game::MatchTuningComponent> TuningOf(const std::string& matchId) const;

  Engine::Logger& log_;
  Services::Social::MatchManager* matches_;
  ExperimentVariant experimentVariant_;
  PreferredLocale preferredLocale_;
  Engine::Prefs& preferences_;
};

}  // namespace Vevidu::Game
