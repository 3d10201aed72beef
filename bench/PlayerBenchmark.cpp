// The command pipeline and the local save: enqueue-to-result of a simple
// command, one local save of a typical player, and beside it the bare JSON
// form plus AES of the same record, the floor that a save cannot go below.

#include <benchmark/benchmark.h>

#include "common/CryptUtil.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/SamplePlayerRecords.h"
#include "schema/game/player/Player.h"

namespace Vevidu::Game {
namespace {

// An initialised simulation whose player is a typical one; console logging
// off, so that the terminal's speed is not measured.
struct LoadedSimulation {
  LoadedSimulation() : bed(dir.Path()) {
    Engine::Logger::EnableConsole(false);
    if (!bed.Init().Successful) throw std::runtime_error("The simulation did not start");
    bed.Player().Record() = SamplePlayerRecords::Typical(PlayerTestBed::PlayerId);
    bed.Manager().ForceSave();
  }
  ~LoadedSimulation() { Engine::Logger::EnableConsole(true); }

  Common::TempDirectory dir;
  PlayerTestBed bed;
};

void BM_EnqueueToResult(benchmark::State& state) {
  LoadedSimulation simulation;
  std::int32_t value = 0;
  for (auto _ : state) {
    auto task = simulation.bed.Manager().EnqueueCommand(SetFlagCommand::Create("bench_flag", ++value));
    benchmark::DoNotOptimize(task.Result().successful());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnqueueToResult);

void BM_LocalSaveOfATypicalPlayer(benchmark::State& state) {
  LoadedSimulation simulation;
  auto& manager = simulation.bed.Manager();
  std::int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    manager.EnqueueCommand(SetFlagCommand::Create("bench_flag", ++value));  // makes the record dirty
    state.ResumeTiming();
    manager.ForceSave();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(
                                                   manager.SaveFiles().SavePath(PlayerTestBed::PlayerId))));
}
BENCHMARK(BM_LocalSaveOfATypicalPlayer)->Unit(benchmark::kMicrosecond);

void BM_JsonAndAesOfATypicalPlayer(benchmark::State& state) {
  const game::Player record = SamplePlayerRecords::Typical(PlayerTestBed::PlayerId);
  // Benchmark values only; the game's own come from its settings.
  const Common::CryptUtil crypt("0123456789abcdef0123456789abcdef",
                                {'b', 'e', 'n', 'c', 'h', '-', 's', 'a', 'l', 't', '-', '1', '3'});
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const auto encrypted = crypt.Encrypt(game::ToJson(record));
    bytes = static_cast<std::int64_t>(encrypted.size());
    benchmark::DoNotOptimize(encrypted.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_JsonAndAesOfATypicalPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vevidu::Game
