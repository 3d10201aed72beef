#include "match/rules/BotTurnGenerator.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <boost/container/static_vector.hpp>

#include "common/ListExtensions.h"
#include "common/hub/GameState.h"
#include "common/random/Xoro128.h"
#include "content/ET.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "game/player/player.pb.h"
#include "game/templates/content.pb.h"
#include "player/Player.h"
#include "schema/game/match/BotDifficultyComponent.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/match/PlayerTurnScore.h"

namespace Vevidu::Game {
namespace {

using game::Card;
using game::CardSuit;
using game::CardValue;
using game::PlayerTurnScore;
using game::ScoreType;
using BotTurn = BotTurnGenerator::BotTurn;
using ScoreTypes = BotTurnGenerator::ScoreTypes;

constexpr const char* kDuelJourneyMode = "duel_journey";
constexpr std::int32_t kPercent = 100;
constexpr std::int32_t kSecondsLeftMin = 30;
constexpr std::int32_t kSecondsLeftMaxExclusive = 180;
// Zero chance of a losing bot: 0 up to five scored slots, rising to 80 at twelve.
constexpr float kMaxZeroChance = 80.0f;
constexpr std::int32_t kZeroChanceFromSlots = 6;
constexpr float kZeroChanceRampSlots = 7.0f;
// A winning leader scratches a big slot from this many scored slots.
constexpr std::int32_t kLeaderScratchFromSlots = 11;
// Sum stays closed below this many slots; a winner's FiveOfAKind below the second.
constexpr std::int32_t kSumOpenFromSlots = 6;
constexpr std::int32_t kWinnerFiveOfAKindOpenFromSlots = 4;
// From this many slots a winner leaves RoyalFlush open on a roll below the second.
constexpr std::int32_t kWinnerRoyalFlushOpenFromSlots = 6;
constexpr std::int32_t kWinnerRoyalFlushOpenRollBelow = 11;
// The ten best slots under the band's top stand in when none lies inside it.
constexpr std::size_t kMaxFallbackSlots = 10;
// Percent: a first Joker, then a second.
constexpr std::int32_t kJokerConversionChance = 20;

constexpr std::array<CardValue, 5> kSuitedValues = {game::Ten, game::Jack, game::Queen, game::King, game::Ace};
constexpr std::array<CardSuit, 4> kSuits = {game::Spades, game::Clubs, game::Hearts, game::Diamonds};

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.BotTurnGenerator"); }

std::string& TraceText() {
  static std::string text;
  return text;
}

void Append(std::string_view line) { TraceText() += line; }

const char* Text(bool value) { return value ? "true" : "false"; }

std::int32_t RollPercent() { return Engine::Random::Range(1, kPercent + 1); }

bool Contains(const ScoreTypes& types, ScoreType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

void AddOnce(ScoreTypes& types, ScoreType type) {
  if (!Contains(types, type)) types.push_back(type);
}

// Each name followed by a blank.
std::string Names(const ScoreTypes& types) {
  std::string names;
  for (const ScoreType type : types) names += game::ScoreType_Name(type) + " ";
  return names;
}

const game::Player* CurrentRecord() { return Vevidu::Game::GameState::PlayerRecord(); }

const game::PlayerStatistics* Statistics(const game::Player* player) {
  return player != nullptr && player->has_player_stats() ? &player->player_stats() : nullptr;
}

// A uniform index below `size` (at least 1) from the engine's random range.
std::size_t PickIndex(std::size_t size) {
  return static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(size)));
}

bool HasJoker(const BotTurnGenerator::Cards& cards) {
  return std::any_of(cards.begin(), cards.end(), [](const Card& card) { return card.value() == game::Joker; });
}

bool SameCard(const Card& a, const Card& b) {
  return a.unique() == b.unique() && a.suit() == b.suit() && a.value() == b.value();
}

Card MakeCard(std::int32_t unique, CardValue value, CardSuit suit) {
  Card card;
  card.set_unique(unique);
  card.set_value(value);
  card.set_suit(suit);
  return card;
}

// Score types as bits, for the checks of a filter against each slot of 130
// hands; a type outside the scorecard is never a slot's and sets none.
using ScoreTypeBits = std::uint32_t;

ScoreTypeBits Bits(const ScoreTypes& types) {
  ScoreTypeBits bits = 0;
  for (const ScoreType type : types) {
    if (type >= game::Tens && type <= game::RoyalFlush) bits |= ScoreTypeBits{1} << type;
  }
  return bits;
}

bool Has(ScoreTypeBits bits, ScoreType type) {
  return type >= game::Tens && type <= game::RoyalFlush && (bits & (ScoreTypeBits{1} << type)) != 0;
}

// Sum is passed over when the hand also makes a combination.
bool DropsSum(const ScoringRules::PossibleSlots& slots) {
  constexpr std::array<ScoreType, 6> kCombinations = {game::ThreeOfAKind, game::FourOfAKind, game::FiveOfAKind,
                                                      game::SmallRun,     game::LargeRun,    game::FullHouse};
  const auto holds = [&](ScoreType type) {
    return std::any_of(slots.begin(), slots.end(), [type](const auto& slot) { return slot.type == type; });
  };
  return holds(game::Sum) && std::any_of(kCombinations.begin(), kCombinations.end(), holds);
}

// The slots of a hand that can be its highest, best first: those worth
// something, without Sum where the hand makes a combination, by total from the
// highest, slots of one total in the hand's order.
ScoringRules::PossibleSlots Ranked(const ScoringRules::PossibleSlots& slots) {
  const bool dropSum = DropsSum(slots);
  ScoringRules::PossibleSlots ranked;
  for (const ScoringRules::PossibleSlot& slot : slots) {
    if (slot.Total() > 0 && !(dropSum && slot.type == game::Sum)) ranked.push_back(slot);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.Total() > b.Total(); });
  return ranked;
}

// The slot TryGetHighestScore picks, found without making a record: the first
// of the ranked slots that the filter and the bonus rule leave.
std::optional<ScoringRules::PossibleSlot> HighestSlot(const ScoringRules::PossibleSlots& ranked, ScoreTypeBits filtered,
                                                      bool canBotPlayBonusScore) {
  for (const ScoringRules::PossibleSlot& slot : ranked) {
    if (Has(filtered, slot.type)) continue;
    if (!canBotPlayBonusScore && slot.hasBonus) continue;
    return slot;
  }
  return std::nullopt;
}

// A hand the bot tries, held by value, and the slots it fills with each pair
// of repeat-bonus flags, also ranked: the slots of a hand are a pure function
// of its cards, so each is found once for the process rather than at each of
// a match's turns.
struct TriedHand {
  std::array<Card, 5> cards;
  std::array<ScoringRules::PossibleSlots, 4> slots;
  std::array<ScoringRules::PossibleSlots, 4> ranked;

  static std::size_t FlagsIndex(bool addBonusRoyalFlush, bool addBonusFiveOfAKind) {
    return (addBonusRoyalFlush ? 2 : 0) + (addBonusFiveOfAKind ? 1 : 0);
  }
  std::span<const Card> Hand() const { return cards; }
  const ScoringRules::PossibleSlots& Slots(bool addBonusRoyalFlush, bool addBonusFiveOfAKind) const {
    return slots[FlagsIndex(addBonusRoyalFlush, addBonusFiveOfAKind)];
  }
  std::optional<ScoringRules::PossibleSlot> Highest(bool addBonusRoyalFlush, bool addBonusFiveOfAKind,
                                                    ScoreTypeBits filtered, bool canBotPlayBonusScore) const {
    return HighestSlot(ranked[FlagsIndex(addBonusRoyalFlush, addBonusFiveOfAKind)], filtered, canBotPlayBonusScore);
  }
};

TriedHand WithItsSlots(std::array<Card, 5> cards) {
  TriedHand hand{std::move(cards), {}, {}};
  for (const bool royalFlush : {false, true}) {
    for (const bool fiveOfAKind : {false, true}) {
      const std::size_t index = TriedHand::FlagsIndex(royalFlush, fiveOfAKind);
      hand.slots[index] = ScoringRules::GetPossibleSlots(hand.Hand(), royalFlush, fiveOfAKind);
      hand.ranked[index] = Ranked(hand.slots[index]);
    }
  }
  return hand;
}

// Every sequence of five values from Ten to Ace that never falls, in
// lexicographic order (126), then the four royal flushes: 130 hands. Of the
// loop that this set grew from, the ten sequences of four equal values and a
// higher fifth are kept on purpose: they are the only ones that make a four
// of a kind without a Joker, and leaving them out would be an accident of the
// enumeration, not a rule of the bot. The first four cards rotate through the
// suits on a running counter, so only the royal flushes are suited; five
// equal values become four and a Joker of Spades or Clubs, rolled at each
// call: such a place holds both forms, its Joker of Spades first.
constexpr std::size_t kTriedPlaces = 130;

struct TriedHands {
  std::vector<TriedHand> forms;
  std::vector<std::array<std::size_t, 2>> places;  // a form twice where the place has no Joker
};

// The hands of one call, on the stack: a call's lists are too long for the
// allocator's quick sizes, and a bot turn makes a few of them.
using HandsOfACall = boost::container::static_vector<const TriedHand*, kTriedPlaces>;

TriedHands MakeTriedHands() {
  TriedHands tried;
  tried.forms.reserve(kTriedPlaces + 5);  // the places and a second form of the five with a Joker
  tried.places.reserve(kTriedPlaces);
  std::size_t counter = 0;
  const auto suitAt = [](std::size_t index) { return kSuits[index % kSuits.size()]; };
  const auto add = [&tried](std::array<Card, 5> cards) {
    tried.forms.push_back(WithItsSlots(std::move(cards)));
    return tried.forms.size() - 1;
  };
  const std::size_t values = kSuitedValues.size();
  for (std::size_t a = 0; a < values; ++a) {
    for (std::size_t b = a; b < values; ++b) {
      for (std::size_t c = b; c < values; ++c) {
        for (std::size_t d = c; d < values; ++d) {
          for (std::size_t e = d; e < values; ++e) {
            std::array<Card, 5> hand;
            const std::array<std::size_t, 4> firstFour = {a, b, c, d};
            for (std::size_t i = 0; i < firstFour.size(); ++i) {
              hand[i] = MakeCard(static_cast<std::int32_t>(i + 1), kSuitedValues[firstFour[i]], suitAt(counter + i));
            }
            if (a == e) {
              hand[4] = MakeCard(5, game::Joker, game::Spades);
              const std::size_t spades = add(hand);
              hand[4] = MakeCard(5, game::Joker, game::Clubs);
              tried.places.push_back({spades, add(hand)});
              counter += 4;
            } else {
              hand[4] = MakeCard(5, kSuitedValues[e], suitAt(counter + 4));
              const std::size_t only = add(hand);
              tried.places.push_back({only, only});
              counter += 5;
            }
          }
        }
      }
    }
  }
  for (const CardSuit suit : kSuits) {
    std::array<Card, 5> hand;
    for (std::size_t i = 0; i < kSuitedValues.size(); ++i) hand[i] = MakeCard(0, kSuitedValues[i], suit);
    const std::size_t only = add(hand);
    tried.places.push_back({only, only});
  }
  return tried;
}

// The hands of one call, each Joker's suit rolled in the order of the places.
HandsOfACall HandsToTry() {
  static const TriedHands tried = MakeTriedHands();
  HandsOfACall hands;
  for (const auto& [spadesOrOnly, clubs] : tried.places) {
    const bool spades = spadesOrOnly == clubs || Engine::Random::Range(0, 2) == 0;
    hands.push_back(&tried.forms[spades ? spadesOrOnly : clubs]);
  }
  return hands;
}

}  // namespace

// The bot difficulty of the game state, checked once: a component with both
// offset pairs, and its tuning entry in force for the current player.
struct BotTurnGenerator::Difficulty {
  const game::BotDifficultyComponent* component = nullptr;
  const game::BotDifficultyTuning* entry = nullptr;
};

std::optional<BotTurnGenerator::Difficulty> BotTurnGenerator::ReadDifficulty(const game::MatchGameState& gameState) {
  const game::EntityTemplate* et = ET::Get(gameState.bot_difficulty_etid());
  const game::BotDifficultyComponent* component =
      et != nullptr && et->components().has_bot_difficulty() ? &et->components().bot_difficulty() : nullptr;
  const game::BotDifficultyTuning* entry =
      component != nullptr ? game::ChooseBotDifficultyTuning(*component, RequirementChecks::ForCurrentPlayer())
                           : nullptr;
  if (entry == nullptr || !game::GetBotWinScoreOffsets(*component) || !game::GetBotLoseScoreOffsets(*component)) {
    Log().Error(fmt::format("No usable bot difficulty in template {} for match {}", gameState.bot_difficulty_etid(),
                            gameState.match_id()));
    return std::nullopt;
  }
  return Difficulty{component, entry};
}

game::MatchGameStateTurn BotTurnGenerator::BotTurn::CreatePlayerTurn() const& {
  return game::CreatePlayerTurn(playerId, turnScore, bonusPoints, scores, secondsLeft);
}

game::MatchGameStateTurn BotTurnGenerator::BotTurn::CreatePlayerTurn() && {
  return game::CreatePlayerTurn(playerId, turnScore, bonusPoints, std::move(scores), secondsLeft);
}

const std::string& BotTurnGenerator::Trace() { return TraceText(); }

std::int32_t BotTurnGenerator::MatchWinRoll(const std::string& matchId) {
  constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
  constexpr std::uint32_t kFnvPrime = 16777619u;
  std::uint32_t hash = kFnvOffsetBasis;
  for (const char byte : matchId) {
    hash ^= static_cast<std::uint8_t>(byte);
    hash *= kFnvPrime;
  }
  Common::Xoro128 generator;
  generator.Init(hash);
  return generator.Next(kPercent) + 1;
}

std::optional<BotTurn> BotTurnGenerator::Generate(const game::MatchGameState& gameState,
                                                  const game::MatchTuningComponent& matchTuning,
                                                  bool /*isDuelJourneyMatch*/) {
  TraceText().clear();
  const game::MatchGamePlayer* bot = game::OpponentPlayer(gameState);
  if (bot == nullptr) {
    Log().Error("Cannot generate a bot turn without an opponent in match " + gameState.match_id());
    return std::nullopt;
  }
  const std::optional<Difficulty> difficulty = ReadDifficulty(gameState);
  if (!difficulty) return std::nullopt;
  if (!gameState.enable_turn_based()) return GenerateClassic(gameState, *difficulty, bot->player_id());

  std::optional<BotTurn> turn = GenerateV2(gameState, matchTuning, *difficulty, bot->player_id());
  if (turn) turn->playerId = bot->player_id();
  Log().Info(TraceText());
  return turn;
}

BotTurn BotTurnGenerator::GenerateClassic(const game::MatchGameState& gameState, const Difficulty& difficulty,
                                          std::int64_t botId) {
  const std::int32_t roll = RollPercent();

  std::int32_t reference = 0;
  const game::Player* player = CurrentRecord();
  const game::MatchGameStateTurn* lastTurn =
      player != nullptr ? game::GetPlayersLastTurn(gameState, player->id()) : nullptr;
  if (lastTurn != nullptr) {
    reference = lastTurn->score();
  } else if (const game::PlayerStatistics* stats = Statistics(player)) {
    reference = stats->average_score();
  }
  const game::BotDifficultyComponent& component = *difficulty.component;
  const std::int32_t base = game::ClampBotReferenceScore(component, reference);

  // Both draws exist: the offset pairs were checked with the difficulty.
  std::int32_t offset = 0;
  if (!game::BotWinsClassicMatch(*difficulty.entry, roll)) {
    const game::BotScoreDraw draw = *game::GetClassicLoseOffsetDraw(component, base);
    offset = -Engine::Random::Range(draw.min, draw.maxExclusive);
  } else {
    const game::BotScoreDraw draw = *game::GetClassicWinOffsetDraw(component);
    offset = Engine::Random::Range(draw.min, draw.maxExclusive);
  }

  BotTurn turn;
  turn.playerId = botId;
  turn.turnScore = base + offset;
  turn.secondsLeft = Engine::Random::Range(kSecondsLeftMin, kSecondsLeftMaxExclusive);
  return turn;
}

std::optional<BotTurn> BotTurnGenerator::GenerateV2(const game::MatchGameState& gameState,
                                                    const game::MatchTuningComponent& matchTuning,
                                                    const Difficulty& difficulty, std::int64_t botId) {
  const bool duelJourney = matchTuning.mode_filter() == kDuelJourneyMode;
  const game::Player* player = CurrentRecord();
  const game::PlayerStatistics* stats = Statistics(player);

  const std::int32_t seededRoll = MatchWinRoll(gameState.match_id());
  // In the duel journey the percentage counts the other way round: the bot
  // wins on a roll above it (30 wins on 31 to 100).
  const bool botWin = game::BotWinsTurnBasedMatch(*difficulty.entry, duelJourney, stats, seededRoll);
  Append(fmt::format("botWin? {}", Text(botWin)));

  std::int32_t mine = stats != nullptr ? stats->average_score() : 0;
  if (player != nullptr && game::GetPlayersLastTurn(gameState, player->id()) != nullptr) {
    const game::MatchGamePlayer* me = game::MyPlayer(gameState);
    mine = me != nullptr ? me->score() : 0;
  }
  const game::MatchGamePlayer* botSeat = game::GetPlayer(gameState, botId, false);
  const std::int32_t botScore = botSeat != nullptr ? botSeat->score() : 0;

  const game::BotTurnScoreRange band = *game::GetTurnBasedScoreRange(*difficulty.component, botWin, botScore, mine);
  const std::int32_t minTurnScore = band.min;
  const std::int32_t maxTurnScore = band.max;
  Append(fmt::format("\nminTurnScore {}", minTurnScore));
  Append(fmt::format("\nmaxTurnScore {}", maxTurnScore));

  ScoreTypes scored;
  for (const game::MatchGameStateTurn& submitted : gameState.submitted_turns()) {
    if (submitted.player_id() == botId && submitted.scores_size() > 0) scored.push_back(submitted.scores(0).type());
  }
  const auto n = static_cast<std::int32_t>(scored.size());
  const game::MatchGameStateTurn* botLastTurn = game::GetPlayersLastTurn(gameState, botId);

  if (!botWin) {
    const float ramp = std::clamp(static_cast<float>(n + 1 - kZeroChanceFromSlots) / kZeroChanceRampSlots, 0.0f, 1.0f);
    const float zeroChance = kMaxZeroChance * ramp;
    Append(fmt::format("\nzeroChance {}", zeroChance));
    if (static_cast<float>(RollPercent()) <= zeroChance) {
      if (std::optional<BotTurn> zero = GenerateZeroTurn(scored)) return zero;
    }
  } else if (botScore > mine && n >= kLeaderScratchFromSlots &&
             (!Contains(scored, game::RoyalFlush) || !Contains(scored, game::FiveOfAKind))) {
    const ScoreType scratch = !Contains(scored, game::RoyalFlush) ? game::RoyalFlush : game::FiveOfAKind;
    if (std::optional<BotTurn> zero = GenerateZeroTurn(scratch, scored)) return zero;
  }

  ScoreTypes filter = scored;
  if (n < kSumOpenFromSlots) AddOnce(filter, game::Sum);
  if (botWin && n < kWinnerFiveOfAKindOpenFromSlots) AddOnce(filter, game::FiveOfAKind);
  const bool royalFlushOpen =
      botWin && n >= kWinnerRoyalFlushOpenFromSlots && RollPercent() < kWinnerRoyalFlushOpenRollBelow;
  if (!royalFlushOpen) AddOnce(filter, game::RoyalFlush);

  Flags flags;
  flags.addBonusRoyalFlush = Contains(scored, game::RoyalFlush);
  flags.addBonusFiveOfAKind = Contains(scored, game::FiveOfAKind);
  // No two repeat bonuses in a row.
  flags.canBotPlayBonusScore = botWin && (botLastTurn == nullptr || botLastTurn->scores_size() == 0 ||
                                          !botLastTurn->scores(0).has_bonus_score());

  std::optional<BotTurn> turn = GenerateTurn(minTurnScore, maxTurnScore, filter, flags);
  if (!turn) return GenerateZeroTurn(scored);

  ScoringRules::Tally botScores;
  game::VisitPlayerTurnScores(gameState, botId, [&botScores](const PlayerTurnScore& score) { botScores.Add(score); });
  if (botScores.UpperBonus() == 0) {
    botScores.Add(turn->scores.Get(0));
    if (botScores.UpperBonus() > 0) turn->bonusPoints = botScores.UpperBonus();
  }

  game::PlayerTurnScore& slot = *turn->scores.Mutable(0);
  if (!HasJoker(slot.hand())) ConvertCardToJoker(slot, filter, flags);
  return turn;
}

std::optional<BotTurn> BotTurnGenerator::GenerateTurn(std::int32_t minScore, std::int32_t maxScore,
                                                      const ScoreTypes& filterScoreTypes, const Flags& flags) {
  Append(fmt::format("\nGenerateTurn Success {} {} {} {}", Text(flags.addBonusRoyalFlush),
                     Text(flags.addBonusFiveOfAKind), Text(flags.canBotPlayBonusScore), Names(filterScoreTypes)));

  // One slot per hand, so an outcome that several hands make weighs more.
  // Only the slot picked in the end is made a record.
  struct Candidate {
    std::size_t hand = 0;
    ScoringRules::PossibleSlot slot;
  };
  const HandsOfACall hands = HandsToTry();
  boost::container::static_vector<Candidate, kTriedPlaces> collected;
  const ScoreTypeBits filtered = Bits(filterScoreTypes);
  for (std::size_t i = 0; i < hands.size(); ++i) {
    if (const auto best = hands[i]->Highest(flags.addBonusRoyalFlush, flags.addBonusFiveOfAKind, filtered,
                                            flags.canBotPlayBonusScore)) {
      collected.push_back({i, *best});
    }
  }

  boost::container::static_vector<const Candidate*, kTriedPlaces> slots;
  for (const Candidate& candidate : collected) {
    const std::int32_t total = candidate.slot.Total();
    if (total >= minScore && total <= maxScore) slots.push_back(&candidate);
  }
  if (slots.empty()) {
    // The ten best slots that stay within the band's top.
    for (const Candidate& candidate : collected) {
      if (candidate.slot.Total() <= maxScore) slots.push_back(&candidate);
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](const Candidate* a, const Candidate* b) { return a->slot.Total() < b->slot.Total(); });
    if (slots.size() > kMaxFallbackSlots) slots.erase(slots.begin(), slots.end() - kMaxFallbackSlots);
  }

  const char* kind = "\nPreferred Score ";
  if (slots.empty()) {
    if (collected.empty()) {
      Append("\nNo possible scores");
      return std::nullopt;
    }
    for (const Candidate& candidate : collected) slots.push_back(&candidate);
    kind = "\nPossible Score ";
  }
  const Candidate& picked = *slots[PickIndex(slots.size())];
  BotTurn turn;
  *turn.scores.Add() = *ScoringRules::GetPossibleScore(hands[picked.hand]->Hand(), picked.slot.type,
                                                       flags.addBonusRoyalFlush, flags.addBonusFiveOfAKind);
  turn.turnScore = picked.slot.Total();
  Append(kind + game::ScoreType_Name(picked.slot.type));
  return turn;
}

bool BotTurnGenerator::TryGetHighestScore(const Cards& hand, const ScoreTypes& filterScoreTypes,
                                          bool addBonusRoyalFlush, bool addBonusFiveOfAKind, bool canBotPlayBonusScore,
                                          game::PlayerTurnScore& turnScore) {
  const ScoringRules::PossibleSlots slots =
      ScoringRules::GetPossibleSlots(hand, addBonusRoyalFlush, addBonusFiveOfAKind);
  const auto best = HighestSlot(Ranked(slots), Bits(filterScoreTypes), canBotPlayBonusScore);
  if (!best) return false;
  turnScore = *ScoringRules::GetPossibleScore(hand, best->type, addBonusRoyalFlush, addBonusFiveOfAKind);
  return true;
}

std::vector<BotTurnGenerator::Cards> BotTurnGenerator::GenerateAllHands() {
  std::vector<Cards> hands;
  for (const TriedHand* tried : HandsToTry()) {
    Cards& hand = hands.emplace_back();
    for (const Card& card : tried->cards) *hand.Add() = card;
  }
  return hands;
}

std::optional<BotTurn> BotTurnGenerator::GenerateZeroTurn(const ScoreTypes& botScoreTypes) {
  Append("\nGEN ZERO TURN");
  const std::vector<ScoreTypes> tiers = {{game::RoyalFlush, game::FiveOfAKind},
                                         {game::Sum},
                                         {game::FourOfAKind, game::LargeRun},
                                         {game::ThreeOfAKind, game::FullHouse},
                                         {game::SmallRun}};
  for (const ScoreTypes& tier : tiers) {
    ScoreTypes open;
    for (const ScoreType type : tier) {
      if (!Contains(botScoreTypes, type)) open.push_back(type);
    }
    if (open.empty()) continue;
    const ScoreType scratch = open[PickIndex(open.size())];
    return GenerateZeroTurn(scratch, botScoreTypes);
  }
  Append("\nGEN ZERO TURN NULL");
  return std::nullopt;
}

std::optional<BotTurn> BotTurnGenerator::GenerateZeroTurn(game::ScoreType scoreType, const ScoreTypes& alreadyScored) {
  Append("\nGenerateZeroTurn scoreType " + game::ScoreType_Name(scoreType));
  const HandsOfACall hands = HandsToTry();
  boost::container::static_vector<std::size_t, kTriedPlaces> collected;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    const ScoringRules::PossibleSlots& slots = hands[i]->Slots(false, false);
    const bool fillsAnOpenSlot = std::any_of(slots.begin(), slots.end(), [&](const ScoringRules::PossibleSlot& slot) {
      return !Contains(alreadyScored, slot.type);
    });
    if (!fillsAnOpenSlot) collected.push_back(i);
  }
  if (collected.empty()) {
    Append("\nGenerateZeroTurn No Possible Scores");
    return std::nullopt;
  }
  Append("\nGenerateZeroTurn Success");
  const TriedHand& hand = *hands[collected[PickIndex(collected.size())]];
  BotTurn turn;
  PlayerTurnScore& scratch = *turn.scores.Add();
  scratch.set_type(scoreType);
  scratch.set_score(0);
  for (const Card& card : hand.cards) *scratch.mutable_hand()->Add() = card;
  turn.turnScore = 0;
  return turn;
}

void BotTurnGenerator::ConvertCardToJoker(game::PlayerTurnScore& slot, const ScoreTypes& filterScoreTypes,
                                          const Flags& flags) {
  if (RollPercent() > kJokerConversionChance) return;
  std::vector<CardSuit> suits = {game::Spades, game::Clubs};
  CardSuit used = game::Spades;
  if (!TryConvertCardToJoker(slot, suits, filterScoreTypes, flags, used)) return;
  suits.erase(std::find(suits.begin(), suits.end(), used));
  if (RollPercent() <= kJokerConversionChance) TryConvertCardToJoker(slot, suits, filterScoreTypes, flags, used);
}

// A card of the slot becomes a Joker, in the slot and in its hand alike, only
// when the hand's best slot stays the same slot for the same points.
bool BotTurnGenerator::TryConvertCardToJoker(game::PlayerTurnScore& slot, const std::vector<CardSuit>& jokerSuits,
                                             const ScoreTypes& filterScoreTypes, const Flags& flags,
                                             CardSuit& usedSuit) {
  std::vector<int> positions;
  for (int i = 0; i < slot.cards_size(); ++i) {
    if (slot.cards(i).value() != game::Joker) positions.push_back(i);
  }
  Common::ListExtensions::Shuffle(positions);

  for (const int position : positions) {
    Card& card = *slot.mutable_cards(position);
    Card* inHand = nullptr;
    for (Card& candidate : *slot.mutable_hand()) {
      if (SameCard(candidate, card)) {
        inHand = &candidate;
        break;
      }
    }
    if (inHand == nullptr) continue;

    const Card original = card;
    const CardSuit suit = jokerSuits[PickIndex(jokerSuits.size())];
    for (Card* changed : {&card, inHand}) {
      changed->set_value(game::Joker);
      changed->set_suit(suit);
    }
    PlayerTurnScore best;
    if (TryGetHighestScore(slot.hand(), filterScoreTypes, flags.addBonusRoyalFlush, flags.addBonusFiveOfAKind,
                           flags.canBotPlayBonusScore, best) &&
        best.type() == slot.type() && best.score() == slot.score()) {
      usedSuit = suit;
      return true;
    }
    card = original;
    *inHand = original;
  }
  return false;
}

}  // namespace Vevidu::Game
