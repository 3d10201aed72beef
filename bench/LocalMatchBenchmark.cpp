// One whole local match per iteration, the driver's fixed player strategy
// against the bot turn generator, in each match model: every hand, turn-state,
// submit, turn end and resolution command through the pipeline, and every bot
// turn. The finished match is taken off the record outside the timing, so
// that each iteration starts from the same record.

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

void PlayMatches(benchmark::State& state, LocalMatchDriver::Model model) {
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
    state.PauseTiming();
    game::Player& record = table.bed->Record();
    record.mutable_local_matches()->erase(matchId);
    record.clear_resolved_matches();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ClassicLocalMatch(benchmark::State& state) { PlayMatches(state, LocalMatchDriver::Model::Classic); }
BENCHMARK(BM_ClassicLocalMatch)->Unit(benchmark::kMillisecond);

void BM_TurnBasedLocalMatch(benchmark::State& state) { PlayMatches(state, LocalMatchDriver::Model::TurnBased); }
BENCHMARK(BM_TurnBasedLocalMatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vevidu::Game
