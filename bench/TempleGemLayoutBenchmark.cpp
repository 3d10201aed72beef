#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "features/rewards/temple/TempleBoards.h"
#include "features/rewards/temple/TempleGemLayout.h"

namespace {

using Vevidu::Game::TempleBoard;
using Vevidu::Game::TempleBoards;
using Vevidu::Game::TempleGemLayout;

// The five doors of a window laid out, as every showing of the temple screen
// does; a new window id each time, so the searches differ.
void BM_LayOutFiveDoors(benchmark::State& state) {
  const std::vector<TempleBoard> boards(TempleBoards::Doors().begin(), TempleBoards::Doors().end());
  std::int32_t week = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TempleGemLayout::LayOutDoors(1767571200 + week * 604800, boards));
    week = (week + 1) % 520;
  }
}
BENCHMARK(BM_LayOutFiveDoors);

}  // namespace
