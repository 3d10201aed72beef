#include <benchmark/benchmark.h>

#include <vector>

#include "common/ListExtensions.h"
#include "match/rules/ScoringRules.h"
#include "schema/game/match/CardDeck.h"

namespace {

using Vevidu::Game::ScoreMap;
using Vevidu::Game::ScoringRules;

// Hands of five from repeatably shuffled decks, as the screens and the bots evaluate them.
std::vector<ScoringRules::Cards> Hands(int count) {
  std::vector<ScoringRules::Cards> hands;
  for (int i = 0; i < count; ++i) {
    ScoringRules::Cards deck = game::CreateStandardDeck();
    Vevidu::Common::ListExtensions::ShuffleSeeded(deck, i);
    deck.DeleteSubrange(5, deck.size() - 5);
    hands.push_back(deck);
  }
  return hands;
}

// One evaluation of every slot a hand fills, with both repeat bonuses asked
// for. The map makes a slot's record when it is first read, so this is the
// cost of a caller that asks which slots are held.
void BM_PossibleScoresOfAHand(benchmark::State& state) {
  const std::vector<ScoringRules::Cards> hands = Hands(256);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScoringRules::GetPossibleScores(hands[next], true, true));
    next = (next + 1) % hands.size();
  }
}
BENCHMARK(BM_PossibleScoresOfAHand);

// The same with every record read, cards and hand included, as a scoreboard does.
void BM_PossibleScoresOfAHandEveryRecordRead(benchmark::State& state) {
  const std::vector<ScoringRules::Cards> hands = Hands(256);
  std::size_t next = 0;
  for (auto _ : state) {
    const ScoreMap scores = ScoringRules::GetPossibleScores(hands[next], true, true);
    for (const game::PlayerTurnScore& score : scores) benchmark::DoNotOptimize(score.hand_size());
    next = (next + 1) % hands.size();
  }
}
BENCHMARK(BM_PossibleScoresOfAHandEveryRecordRead);

}  // namespace
