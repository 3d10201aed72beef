#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <google/protobuf/repeated_ptr_field.h>
#include <boost/container/static_vector.hpp>

#include "game/match/content_match_tuning.pb.h"
#include "match/rules/ScoreMap.h"

namespace Vevidu::Game {

// The scorecard's rules as pure functions of cards and slot records: the
// points of a card, every slot a hand can fill with the repeat bonuses, the
// totals of a scorecard and of one newly scored slot, and the localized line
// that announces a scored slot. Nothing here reads the player or the clock.
class ScoringRules {
 public:
  using Cards = google::protobuf::RepeatedPtrField<game::Card>;
  using Scores = google::protobuf::RepeatedPtrField<game::PlayerTurnScore>;

  // A slot a hand fills, without its cards: what a caller that compares the
  // slots and keeps at most one needs, for no record made.
  struct PossibleSlot {
    game::ScoreType type = game::Tens;
    std::int32_t score = 0;
    // The repeat bonus riding on the slot, as `bonus_score` does on its record.
    bool hasBonus = false;
    std::int32_t bonusScore = 0;

    // game::TotalScore of the slot's record.
    std::int32_t Total() const { return score + bonusScore; }
  };
  using PossibleSlots = boost::container::static_vector<PossibleSlot, 13>;

  // Upper-section face total that earns the upper bonus, and the bonus.
  static constexpr std::int32_t BonusScoreThreshold = 450;
  static constexpr std::int32_t BonusScorePoints = 350;

  // Ten 10 up to Ace 50 in steps of 10, Joker 50; any other number 0.
  static std::int32_t GetPointsForCard(game::CardValue cardValue);

  // Tens to Aces.
  static bool IsTopScore(game::ScoreType type);

  // Every slot the hand fills, in the order Tens, Jacks, Queens, Kings, Aces,
  // Sum, ThreeOfAKind, FourOfAKind, FiveOfAKind, SmallRun, LargeRun,
  // RoyalFlush, FullHouse; slots it cannot fill are absent. With a flag set, a
  // second royal flush (five of a kind) rides as `bonus_score` on the slots
  // that the repeat bonus names.
  static ScoreMap GetPossibleScores(const Cards& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind);
  // The same slots with records that leave out `hand`, theirs and their bonus
  // records': for a caller that reads the slots and keeps at most one, to
  // which it adds the hand itself.
  static ScoreMap GetPossibleScoresWithoutHands(const Cards& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind);
  // The slots of GetPossibleScores, in its order, as PossibleSlot values.
  static PossibleSlots GetPossibleSlots(const Cards& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind);
  static PossibleSlots GetPossibleSlots(std::span<const game::Card> hand, bool addBonusRoyalFlush,
                                        bool addBonusFiveOfAKind);
  // The record GetPossibleScores gives for the slot `type`, hand included;
  // none when the hand does not fill it.
  static std::optional<game::PlayerTurnScore> GetPossibleScore(const Cards& hand, game::ScoreType type,
                                                               bool addBonusRoyalFlush, bool addBonusFiveOfAKind);
  static std::optional<game::PlayerTurnScore> GetPossibleScore(std::span<const game::Card> hand, game::ScoreType type,
                                                               bool addBonusRoyalFlush, bool addBonusFiveOfAKind);

  // The sums of a scorecard, taken one slot at a time, for a caller that walks
  // its slots where they are instead of copying them into a list.
  struct Tally {
    // Every slot's score plus its bonus score.
    std::int32_t total = 0;
    // The upper slots' own scores, their bonus scores left out.
    std::int32_t faceScoreTotal = 0;

    void Add(const game::PlayerTurnScore& score);
    // The upper bonus earned: 0 or BonusScorePoints.
    std::int32_t UpperBonus() const;
  };

  // The scorecard total: every slot's score plus its bonus score, and with
  // `includeBonus` the upper bonus once the upper slots' own scores (their
  // bonus scores left out) reach the threshold. Gives back that face total
  // and the upper bonus earned (0 or BonusScorePoints).
  static std::int32_t CalculateScore(const Scores& scores, std::int32_t& faceScoreTotal, std::int32_t& bonusPoints,
                                     bool includeBonus);

  // The points of `score`, newly scored after `earlierScores`: its score plus
  // its bonus score. The upper bonus comes back apart, in `bonusPoints`, when
  // this slot is the one that crosses the threshold.
  static std::int32_t CalculateTurnScore(const Scores& earlierScores, const game::PlayerTurnScore& score,
                                         std::int32_t& bonusPoints);
  static std::int32_t CalculateTurnScore(const Tally& earlier, const game::PlayerTurnScore& score,
                                         std::int32_t& bonusPoints);

  // The localization key that announces the slot: "scored_<slot>" with points,
  // "scored_zero_<slot>" when scratched; empty for a type outside the scorecard.
  static std::string ScoreDescriptionKey(const game::PlayerTurnScore& score);

  // The localized line of the General sheet for the slot, with "{name}" the
  // player's name and, for an upper slot with points, "{num}" its card count
  // (Jokers included); empty for a type outside the scorecard.
  static std::string GetScoreDescription(const game::PlayerTurnScore& score, const std::string& name);
};

}  // namespace Vevidu::Game
