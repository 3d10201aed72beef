#include <benchmark/benchmark.h>

#include "engine/core/Task.h"
#include "engine/core/TestLoop.h"

namespace {

Engine::Task<int> AddOne(Engine::Task<int> inner) { co_return co_await inner + 1; }

// A promise completed on the main thread resuming a chain of awaiting flows.
void BM_PromiseResumesChain(benchmark::State& state) {
  Engine::TestLoop loop;
  for (auto _ : state) {
    Engine::Promise<int> promise;
    auto chain = AddOne(AddOne(AddOne(promise.GetTask())));
    promise.SetResult(1);
    benchmark::DoNotOptimize(chain.Result());
  }
}
BENCHMARK(BM_PromiseResumesChain);

}  // namespace
