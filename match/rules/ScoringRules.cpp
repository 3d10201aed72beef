#include "match/rules/ScoringRules.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include <boost/container/small_vector.hpp>
#include <boost/container/static_vector.hpp>

#include "common/text/Loc.h"
#include "schema/game/match/PlayerTurnScore.h"

namespace Vevidu::Game {
namespace {

using game::Card;
using game::CardValue;
using game::PlayerTurnScore;
using game::ScoreType;

constexpr int kHandSize = 5;
constexpr int kFiveOfAKindCount = 5;
constexpr std::int32_t kFiveOfAKindPoints = 700;
constexpr std::int32_t kSmallRunPoints = 200;
constexpr std::int32_t kLargeRunPoints = 400;
constexpr std::int32_t kFullHousePoints = 300;
constexpr std::int32_t kRoyalFlushPoints = 450;

constexpr CardValue kSuitedValues[] = {game::Ten, game::Jack, game::Queen, game::King, game::Ace};
constexpr ScoreType kUpperSlots[] = {game::Tens, game::Jacks, game::Queens, game::Kings, game::Aces};

// The hand's own cards, by reference: the evaluation copies a card only into
// the slot records it gives back, and a hand of five needs no allocation.
using CardList = boost::container::small_vector<const Card*, kHandSize>;

// Value to cards in the order the values first appear; iteration follows that order.
class ValueLists {
 public:
  void Append(CardValue value, const Card& card) {
    for (auto& [listed, cards] : lists_) {
      if (listed == value) {
        cards.push_back(&card);
        return;
      }
    }
    // Filled in place: a list made aside would be copied in, inline storage and all.
    auto& [listed, cards] = lists_.emplace_back();
    listed = value;
    cards.push_back(&card);
  }
  const CardList* Find(CardValue value) const {
    for (const auto& [listed, cards] : lists_) {
      if (listed == value) return &cards;
    }
    return nullptr;
  }
  std::size_t KeyCount() const { return lists_.size(); }
  auto begin() const { return lists_.begin(); }
  auto end() const { return lists_.end(); }

 private:
  // The five suited values and the Joker.
  boost::container::small_vector<std::pair<CardValue, CardList>, std::size(kSuitedValues) + 1> lists_;
};

// The hand sorted by value: a Joker stands in for every suited value in the
// lists with Jokers and is also kept apart.
struct SortedHand {
  ValueLists withJokers;
  ValueLists withoutJokers;
  CardList jokers;
};

template <class CardRange>
SortedHand Sort(const CardRange& hand) {
  SortedHand sorted;
  for (const Card& card : hand) {
    if (card.value() == game::Joker) {
      for (const CardValue value : kSuitedValues) sorted.withJokers.Append(value, card);
      sorted.jokers.push_back(&card);
    } else {
      sorted.withJokers.Append(card.value(), card);
      sorted.withoutJokers.Append(card.value(), card);
    }
  }
  return sorted;
}

// One slot as the evaluation finds it, before any record is made of it: its
// cards are places in the hand, and its repeat bonus is the record of another
// slot of the same evaluation. Places (a hand holds at most a deck's 22
// cards) rather than pointers keep an evaluated hand's thirteen plans small
// enough for the allocator's quick sizes.
struct SlotPlan {
  ScoreType type = game::Tens;
  std::int32_t points = 0;
  CardValue ofAKindValue = game::Ten;
  boost::container::small_vector<std::uint8_t, kHandSize> cards;
  // The index of the slot whose record rides as `bonus_score`; -1 for none.
  int bonusFrom = -1;
};

// The thirteen slots at most, in the order the evaluation adds them.
using SlotPlans = boost::container::static_vector<SlotPlan, 13>;

// Whether the plans keep their cards: a caller that only compares the slots makes no record of them.
enum class PlanCards { Kept, Left };

// `wholeHand` lists the hand's cards in hand order, so that a card's place is its index there.
template <PlanCards kCards>
void AddPlan(SlotPlans& plans, ScoreType type, std::int32_t points, const CardList& cards, const CardList& wholeHand) {
  SlotPlan& plan = plans.emplace_back();
  plan.type = type;
  plan.points = points;
  if constexpr (kCards == PlanCards::Kept) {
    for (const Card* card : cards) {
      const auto place = std::find(wholeHand.begin(), wholeHand.end(), card) - wholeHand.begin();
      plan.cards.push_back(static_cast<std::uint8_t>(place));
    }
  }
}

int FindPlan(const SlotPlans& plans, ScoreType type) {
  for (int i = 0; i < std::ssize(plans); ++i) {
    if (plans[static_cast<std::size_t>(i)].type == type) return i;
  }
  return -1;
}

std::int32_t SumOfPoints(const CardList& cards) {
  std::int32_t sum = 0;
  for (const Card* card : cards) sum += ScoringRules::GetPointsForCard(card->value());
  return sum;
}

// N cards of the value, Jokers making up the count, plus whatever else the
// value's list holds (further cards of the value and spare Jokers).
std::int32_t OfAKindPoints(CardValue value, const CardList& cards, int n) {
  if (n == kFiveOfAKindCount) return kFiveOfAKindPoints;
  // The n counted are the value's first cards, then the first Jokers; the rest add their own points.
  int ofTheValue = 0;
  int jokers = 0;
  for (const Card* card : cards) {
    ofTheValue += card->value() == value ? 1 : 0;
    jokers += card->value() == game::Joker ? 1 : 0;
  }
  const int countedOfTheValue = std::min(ofTheValue, n);
  const int countedJokers = std::min(jokers, n - countedOfTheValue);
  const std::int32_t restPoints = SumOfPoints(cards) - countedOfTheValue * ScoringRules::GetPointsForCard(value) -
                                  countedJokers * ScoringRules::GetPointsForCard(game::Joker);
  return n * ScoringRules::GetPointsForCard(value) + restPoints;
}

template <PlanCards kCards>
void AddOfAKind(SlotPlans& plans, const SortedHand& sorted, const CardList& wholeHand, ScoreType type, int n) {
  std::int32_t best = 0;
  const std::pair<CardValue, CardList>* chosen = nullptr;
  for (const auto& entry : sorted.withJokers) {
    if (static_cast<int>(entry.second.size()) < n) continue;
    const std::int32_t points = OfAKindPoints(entry.first, entry.second, n);
    if (chosen == nullptr || points > best) {
      best = points;
      chosen = &entry;
    }
  }
  if (chosen == nullptr || best <= 0) return;
  AddPlan<kCards>(plans, type, best, chosen->second, wholeHand);
  plans.back().ofAKindValue = chosen->first;
}

// `length` consecutive values from `start`, Jokers filling the gaps; a spare
// Joker then takes the place of the run's first card that is not a Joker.
std::optional<CardList> RunCheck(const SortedHand& sorted, CardValue start, int length) {
  std::size_t usedJokers = 0;
  CardList run;
  for (int v = start; v < start + length && v <= game::Ace; ++v) {
    if (const CardList* cards = sorted.withoutJokers.Find(static_cast<CardValue>(v))) {
      run.push_back(cards->front());
    } else if (usedJokers < sorted.jokers.size()) {
      run.push_back(sorted.jokers[usedJokers++]);
    } else {
      return std::nullopt;
    }
  }
  for (std::size_t spare = usedJokers; spare < sorted.jokers.size(); ++spare) {
    for (const Card*& card : run) {
      if (card->value() != game::Joker) {
        card = sorted.jokers[spare];
        break;
      }
    }
  }
  return run;
}

// All non-Joker cards share one suit; only Jokers is a flush.
bool IsFlush(const CardList& cards) {
  const Card* first = nullptr;
  for (const Card* card : cards) {
    if (card->value() == game::Joker) continue;
    if (first == nullptr) {
      first = card;
    } else if (card->suit() != first->suit()) {
      return false;
    }
  }
  return true;
}

// The carriers never include the repeated slot, so the record ridden on stays as it is.
void AddRepeatBonus(SlotPlans& plans, ScoreType repeated, std::initializer_list<ScoreType> carriers) {
  const int bonus = FindPlan(plans, repeated);
  if (bonus < 0) return;
  for (const ScoreType carrier : carriers) {
    if (const int at = FindPlan(plans, carrier); at >= 0) plans[static_cast<std::size_t>(at)].bonusFrom = bonus;
  }
}

// Every slot the hand fills, in the order of GetPossibleScores. `CardRange`
// is any range of the hand's cards that stays put while the plans are read.
template <PlanCards kCards, class CardRange>
SlotPlans Evaluate(const CardRange& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind) {
  const SortedHand sorted = Sort(hand);
  SlotPlans plans;
  CardList wholeHand;
  for (const Card& card : hand) wholeHand.push_back(&card);

  for (int i = 0; i < std::ssize(kSuitedValues); ++i) {
    const CardValue value = kSuitedValues[i];
    if (const CardList* cards = sorted.withJokers.Find(value)) {
      const auto count = static_cast<std::int32_t>(cards->size());
      AddPlan<kCards>(plans, kUpperSlots[i], count * ScoringRules::GetPointsForCard(value), *cards, wholeHand);
    }
  }

  if (const std::int32_t sum = SumOfPoints(wholeHand); sum > 0) {
    AddPlan<kCards>(plans, game::Sum, sum, wholeHand, wholeHand);
  }

  AddOfAKind<kCards>(plans, sorted, wholeHand, game::ThreeOfAKind, 3);
  AddOfAKind<kCards>(plans, sorted, wholeHand, game::FourOfAKind, 4);
  AddOfAKind<kCards>(plans, sorted, wholeHand, game::FiveOfAKind, kFiveOfAKindCount);

  std::optional<CardList> smallRun = RunCheck(sorted, game::Ten, 4);
  if (!smallRun) smallRun = RunCheck(sorted, game::Jack, 4);
  if (smallRun) AddPlan<kCards>(plans, game::SmallRun, kSmallRunPoints, *smallRun, wholeHand);

  const std::optional<CardList> largeRun = RunCheck(sorted, game::Ten, 5);
  if (largeRun) AddPlan<kCards>(plans, game::LargeRun, kLargeRunPoints, *largeRun, wholeHand);
  if (largeRun && IsFlush(*largeRun)) {
    AddPlan<kCards>(plans, game::RoyalFlush, kRoyalFlushPoints, *largeRun, wholeHand);
  }

  // Two values at most and none four times is a full house only in a full
  // hand: fewer cards (an empty hand above all) would pass the same test.
  bool anyFour = false;
  for (const auto& [value, cards] : sorted.withoutJokers) anyFour = anyFour || cards.size() == 4;
  if (std::size(hand) >= kHandSize && sorted.withoutJokers.KeyCount() <= 2 && !anyFour) {
    AddPlan<kCards>(plans, game::FullHouse, kFullHousePoints, wholeHand, wholeHand);
  }

  if (addBonusRoyalFlush) {
    AddRepeatBonus(
        plans, game::RoyalFlush,
        {game::SmallRun, game::LargeRun, game::Sum, game::Tens, game::Jacks, game::Queens, game::Kings, game::Aces});
  }
  if (addBonusFiveOfAKind) {
    AddRepeatBonus(plans, game::FiveOfAKind,
                   {game::FourOfAKind, game::ThreeOfAKind, game::Sum, game::Tens, game::Jacks, game::Queens,
                    game::Kings, game::Aces});
  }
  return plans;
}

void CopyHand(const ScoringRules::Cards& hand, ScoringRules::Cards& into) { into = hand; }

void CopyHand(std::span<const Card> hand, ScoringRules::Cards& into) {
  into.Reserve(static_cast<int>(hand.size()));
  for (const Card& card : hand) *into.Add() = card;
}

// The record of one planned slot of `hand`, its repeat bonus's record inside
// it; it keeps a copy of the hand when asked to.
template <class CardRange>
void FillRecord(PlayerTurnScore& score, const SlotPlans& plans, const SlotPlan& plan, const CardRange& hand,
                bool keepHand) {
  score.set_type(plan.type);
  score.set_score(plan.points);
  auto& scored = *score.mutable_cards();
  scored.Reserve(static_cast<int>(plan.cards.size()));
  for (const std::uint8_t place : plan.cards) *scored.Add() = hand[place];
  if (keepHand) CopyHand(hand, *score.mutable_hand());
  score.set_of_a_kind_value(plan.ofAKindValue);
  if (plan.bonusFrom >= 0) {
    FillRecord(*score.mutable_bonus_score(), plans, plans[static_cast<std::size_t>(plan.bonusFrom)], hand, keepHand);
  }
}

// The records of an evaluated hand, made when the map reads them: it keeps
// its own copy of the hand, which its plans point into.
class PlannedRecords : public ScoreMap::RecordMaker {
 public:
  enum class Hand { Kept, Left };

  PlannedRecords(const ScoringRules::Cards& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind, Hand kept)
      : hand_(hand.begin(), hand.end()),
        plans_(Evaluate<PlanCards::Kept>(std::span<const Card>(hand_.data(), hand_.size()), addBonusRoyalFlush,
                                         addBonusFiveOfAKind)),
        kept_(kept) {}

  ScoreMap::Types Types() const {
    ScoreMap::Types types;
    for (const SlotPlan& plan : plans_) types.push_back(plan.type);
    return types;
  }

  void Make(std::size_t index, PlayerTurnScore& score) const override {
    const std::span<const Card> hand(hand_.data(), hand_.size());
    FillRecord(score, plans_, plans_[index], hand, kept_ == Hand::Kept);
  }

  std::optional<ScoreMap::CardUniques> Uniques(std::size_t index) const override {
    ScoreMap::CardUniques uniques;
    for (const std::uint8_t place : plans_[index].cards) uniques.push_back(hand_[place].unique());
    return uniques;
  }

  // As FillRecord scores the record and its bonus.
  std::int32_t Total(std::size_t index) const override {
    const SlotPlan& plan = plans_[index];
    return plan.bonusFrom >= 0 ? plan.points + plans_[static_cast<std::size_t>(plan.bonusFrom)].points : plan.points;
  }

 private:
  boost::container::small_vector<Card, kHandSize> hand_;
  SlotPlans plans_;
  Hand kept_;
};

// The slots of GetPossibleScores, their records made as they are read.
ScoreMap PossibleScores(const ScoringRules::Cards& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind,
                        PlannedRecords::Hand kept) {
  auto records = std::make_unique<const PlannedRecords>(hand, addBonusRoyalFlush, addBonusFiveOfAKind, kept);
  ScoreMap::Types types = records->Types();
  return ScoreMap(types, std::move(records));
}

template <class CardRange>
ScoringRules::PossibleSlots Slots(const CardRange& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind) {
  const SlotPlans plans = Evaluate<PlanCards::Left>(hand, addBonusRoyalFlush, addBonusFiveOfAKind);
  ScoringRules::PossibleSlots slots;
  for (const SlotPlan& plan : plans) {
    ScoringRules::PossibleSlot& slot = slots.emplace_back();
    slot.type = plan.type;
    slot.score = plan.points;
    if (plan.bonusFrom >= 0) {
      slot.hasBonus = true;
      slot.bonusScore = plans[static_cast<std::size_t>(plan.bonusFrom)].points;
    }
  }
  return slots;
}

template <class CardRange>
std::optional<PlayerTurnScore> OneSlot(const CardRange& hand, ScoreType type, bool addBonusRoyalFlush,
                                       bool addBonusFiveOfAKind) {
  const SlotPlans plans = Evaluate<PlanCards::Kept>(hand, addBonusRoyalFlush, addBonusFiveOfAKind);
  const int at = FindPlan(plans, type);
  if (at < 0) return std::nullopt;
  PlayerTurnScore score;
  FillRecord(score, plans, plans[static_cast<std::size_t>(at)], hand, true);
  return score;
}

const char* SlotKeyName(ScoreType type) {
  switch (type) {
    case game::Tens: return "tens";
    case game::Jacks: return "jacks";
    case game::Queens: return "queens";
    case game::Kings: return "kings";
    case game::Aces: return "aces";
    case game::Sum: return "sum";
    case game::ThreeOfAKind: return "3ofakind";
    case game::FourOfAKind: return "4ofakind";
    case game::FiveOfAKind: return "5ofakind";
    case game::SmallRun: return "smallrun";
    case game::LargeRun: return "largerun";
    case game::FullHouse: return "fullhouse";
    case game::RoyalFlush: return "royalflush";
    default: return nullptr;
  }
}

}  // namespace

std::int32_t ScoringRules::GetPointsForCard(game::CardValue cardValue) {
  switch (cardValue) {
    case game::Ten: return 10;
    case game::Jack: return 20;
    case game::Queen: return 30;
    case game::King: return 40;
    case game::Ace:
    case game::Joker: return 50;
    default: return 0;
  }
}

bool ScoringRules::IsTopScore(game::ScoreType type) { return type >= game::Tens && type <= game::Aces; }

ScoreMap ScoringRules::GetPossibleScores(const Cards& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind) {
  return PossibleScores(hand, addBonusRoyalFlush, addBonusFiveOfAKind, PlannedRecords::Hand::Kept);
}

ScoreMap ScoringRules::GetPossibleScoresWithoutHands(const Cards& hand, bool addBonusRoyalFlush,
                                                     bool addBonusFiveOfAKind) {
  return PossibleScores(hand, addBonusRoyalFlush, addBonusFiveOfAKind, PlannedRecords::Hand::Left);
}

ScoringRules::PossibleSlots ScoringRules::GetPossibleSlots(const Cards& hand, bool addBonusRoyalFlush,
                                                           bool addBonusFiveOfAKind) {
  return Slots(hand, addBonusRoyalFlush, addBonusFiveOfAKind);
}

ScoringRules::PossibleSlots ScoringRules::GetPossibleSlots(std::span<const game::Card> hand, bool addBonusRoyalFlush,
                                                           bool addBonusFiveOfAKind) {
  return Slots(hand, addBonusRoyalFlush, addBonusFiveOfAKind);
}

std::optional<game::PlayerTurnScore> ScoringRules::GetPossibleScore(const Cards& hand, game::ScoreType type,
                                                                    bool addBonusRoyalFlush, bool addBonusFiveOfAKind) {
  return OneSlot(hand, type, addBonusRoyalFlush, addBonusFiveOfAKind);
}

std::optional<game::PlayerTurnScore> ScoringRules::GetPossibleScore(std::span<const game::Card> hand,
                                                                    game::ScoreType type, bool addBonusRoyalFlush,
                                                                    bool addBonusFiveOfAKind) {
  return OneSlot(hand, type, addBonusRoyalFlush, addBonusFiveOfAKind);
}

void ScoringRules::Tally::Add(const PlayerTurnScore& score) {
  total += game::TotalScore(score);
  if (IsTopScore(score.type())) faceScoreTotal += score.score();
}

std::int32_t ScoringRules::Tally::UpperBonus() const {
  return faceScoreTotal >= BonusScoreThreshold ? BonusScorePoints : 0;
}

std::int32_t ScoringRules::CalculateScore(const Scores& scores, std::int32_t& faceScoreTotal, std::int32_t& bonusPoints,
                                          bool includeBonus) {
  Tally tally;
  for (const PlayerTurnScore& score : scores) tally.Add(score);
  faceScoreTotal = tally.faceScoreTotal;
  bonusPoints = includeBonus ? tally.UpperBonus() : 0;
  return tally.total + bonusPoints;
}

std::int32_t ScoringRules::CalculateTurnScore(const Scores& earlierScores, const game::PlayerTurnScore& score,
                                              std::int32_t& bonusPoints) {
  Tally earlier;
  for (const PlayerTurnScore& earlierScore : earlierScores) earlier.Add(earlierScore);
  return CalculateTurnScore(earlier, score, bonusPoints);
}

std::int32_t ScoringRules::CalculateTurnScore(const Tally& earlier, const game::PlayerTurnScore& score,
                                              std::int32_t& bonusPoints) {
  bonusPoints = 0;
  if (earlier.UpperBonus() == 0 && IsTopScore(score.type()) &&
      earlier.faceScoreTotal + score.score() >= BonusScoreThreshold) {
    bonusPoints = BonusScorePoints;
  }
  return game::TotalScore(score);
}

std::string ScoringRules::ScoreDescriptionKey(const game::PlayerTurnScore& score) {
  const char* slot = SlotKeyName(score.type());
  if (slot == nullptr) return {};
  return std::string(score.score() == 0 ? "scored_zero_" : "scored_") + slot;
}

std::string ScoringRules::GetScoreDescription(const game::PlayerTurnScore& score, const std::string& name) {
  const std::string key = ScoreDescriptionKey(score);
  if (key.empty()) return {};
  Common::LocSubstitutions subs = {{"name", name}};
  if (IsTopScore(score.type()) && score.score() != 0) subs.emplace_back("num", std::to_string(score.cards_size()));
  return Common::Loc::alize(Common::Loc::GeneralSheet, key, subs);
}

}  // namespace Vevidu::Game
