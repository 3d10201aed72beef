// One whole local match per iteration, the driver's fixed player strategy
// against the bot turn generator, in each match model: every hand, turn-state,
// submit, turn end and resolution command through the pipeline, and every bot
// turn, with the saves they cause written to a temporary directory. Each
// model runs twice: waiting, in the timing, for the save worker to finish the
// match's saves; and with that wait outside the timing, so that the match's
// own cost (with the main thread's share of its saves) reads apart from the
// disk work. Wall time, since the worker's CPU is not the main thread's. The
// finished match is taken off the record outside the timing, so that each
// iteration starts from the same record.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/Logger.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"

namespace Vevidu::Game {
namespace {

using Testing::LocalMatchDriver;

struct LocalTable {
  LocalTable() {
    Engine::Logger::EnableConsole(false);
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
    bed = std::make_unique<Testing::MatchTestBed>(LocalMatchDriver::Pack());
    // After the bed, whose content doubles would stand in for these managers.
    ServiceLocator::SetUpDefaults();
    driver = std::make_unique<LocalMatchDriver>(*bed);
  }
  ~LocalTable() {
    driver.reset();
    bed.reset();
    Common::TimeZoneInfo::ResetLocal();
    Engine::Logger::EnableConsole(true);
  }

  std::unique_ptr<Testing::MatchTestBed> bed;
  std::unique_ptr<LocalMatchDriver> driver;
};

enum class DiskWork { Timed, Excluded };

void PlayMatches(benchmark::State& state, LocalMatchDriver::Model model, DiskWork disk) {
  LocalTable table;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string matchId = "bench-" + std::to_string(seed);
    table.driver->Seed(seed++);
    state.ResumeTiming();
    try {
      benchmark::DoNotOptimize(table.driver->Play(matchId, model).myScore);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
    if (disk == DiskWork::Timed) table.bed->Simulation().WaitForSaves();
    state.PauseTiming();
    table.bed->Simulation().WaitForSaves();
    game::Player& record = table.bed->Record();
    record.mutable_local_matches()->erase(matchId);
    record.clear_resolved_matches();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ClassicLocalMatch(benchmark::State& state) {
  PlayMatches(state, LocalMatchDriver::Model::Classic, DiskWork::Timed);
}
BENCHMARK(BM_ClassicLocalMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClassicLocalMatchWithoutDiskWork(benchmark::State& state) {
  PlayMatches(state, LocalMatchDriver::Model::Classic, DiskWork::Excluded);
}
BENCHMARK(BM_ClassicLocalMatchWithoutDiskWork)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurnBasedLocalMatch(benchmark::State& state) {
  PlayMatches(state, LocalMatchDriver::Model::TurnBased, DiskWork::Timed);
}
BENCHMARK(BM_TurnBasedLocalMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurnBasedLocalMatchWithoutDiskWork(benchmark::State& state) {
  PlayMatches(state, LocalMatchDriver::Model::TurnBased, DiskWork::Excluded);
}
BENCHMARK(BM_TurnBasedLocalMatchWithoutDiskWork)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Vevidu::Game
