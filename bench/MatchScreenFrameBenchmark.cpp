#include <benchmark/benchmark.h>

#include "match/screen/testing/MatchScreenHost.h"

namespace {

using Vevidu::Game::Testing::MatchScreenHost;

// One frame (update, layout and the draw list on the null backend at
// 1080x1920) of the classic match screen in the middle of a turn: the hand
// dealt, two cards held and one draw made, nothing moving.
void BM_ClassicMatchScreenFrameMidTurn(benchmark::State& state) {
  MatchScreenHost host;
  host.FillHand();
  host.Draw({0, 1});
  host.Harness().Advance(3);
  for (auto _ : state) {
    host.Harness().Frame();
    benchmark::DoNotOptimize(host.Harness().Shown());
  }
}
BENCHMARK(BM_ClassicMatchScreenFrameMidTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
