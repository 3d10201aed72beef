// The command pipeline and the local save: enqueue-to-result of a simple
// command; one local save of a typical player, its main thread's share (the
// snapshot handed to the save worker) and the whole save through the worker
// (JSON form, cipher, write, flush and rename); and beside them the bare JSON
// form plus AES of the same record, the floor that a save cannot go below.

#include <benchmark/benchmark.h>

#include <thread>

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
// off, so that the terminal's speed is not measured. Its saves go to the disk
// or, where the system has one, to a folder in memory.
struct LoadedSimulation {
  explicit LoadedSimulation(Common::TempDirectory::Medium medium = Common::TempDirectory::Medium::Disk)
      : dir(medium), bed(dir.Path()) {
    Engine::Logger::EnableConsole(false);
    if (!bed.Init().Successful) throw std::runtime_error("The simulation did not start");
    bed.Player().Record() = SamplePlayerRecords::Typical(PlayerTestBed::PlayerId);
    bed.Manager().ForceSave();
    bed.Manager().WaitForSaves();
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

std::int64_t SaveSize(LocalSimulationManager& manager) {
  return static_cast<std::int64_t>(std::filesystem::file_size(manager.SaveFiles().SavePath(PlayerTestBed::PlayerId)));
}

// The goal: at most 0.15 ms. The worker is left to itself: a snapshot that
// finds an older one waiting replaces it, as in play.
void BM_LocalSaveMainThreadShare(benchmark::State& state) {
  LoadedSimulation simulation;
  auto& manager = simulation.bed.Manager();
  std::int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    manager.EnqueueCommand(SetFlagCommand::Create("bench_flag", ++value));  // makes the record dirty
    state.ResumeTiming();
    manager.ForceSave();
  }
  manager.WaitForSaves();
  state.SetBytesProcessed(state.iterations() * SaveSize(manager));
}
BENCHMARK(BM_LocalSaveMainThreadShare)->Unit(benchmark::kMicrosecond);

// Hand-over to the renamed file, in wall time (the worker's CPU is not the
// main thread's): the goal is within 2x of the bare JSON form plus AES. Beyond
// that floor a save does: the snapshot (the record's binary form, on the main
// thread), the save state around the payload, the temporary file, its flush
// and rename, and the delivery of the outcome, in which the test bed's cloud
// in memory takes the upload that every forced save starts.
//
// In play the worker's thread waits between saves and the main thread picks
// the outcome up at its next pump, as `Pump` does here. After a pause the
// thread is started afresh: `Finish` stops it after every save, as a pause or
// a start-up does, so its start and stop are counted too.
enum class AfterEachSave { Pump, Finish };

void WholeSaves(benchmark::State& state, Common::TempDirectory::Medium medium, AfterEachSave after) {
  LoadedSimulation simulation(medium);
  auto& manager = simulation.bed.Manager();
  std::int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    manager.EnqueueCommand(SetFlagCommand::Create("bench_flag", ++value));
    state.ResumeTiming();
    manager.ForceSave();
    if (after == AfterEachSave::Finish) {
      manager.WaitForSaves();
      continue;
    }
    while (manager.IsSaving()) std::this_thread::yield();
    simulation.bed.Loop.Pump();
  }
  manager.WaitForSaves();
  state.SetBytesProcessed(state.iterations() * SaveSize(manager));
}

void BM_LocalSaveWholeOnTheWorker(benchmark::State& state) {
  WholeSaves(state, Common::TempDirectory::Medium::Disk, AfterEachSave::Pump);
}
BENCHMARK(BM_LocalSaveWholeOnTheWorker)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same with the flush and rename in memory: the save's own work apart from the device's.
void BM_LocalSaveWholeOnTheWorkerInMemory(benchmark::State& state) {
  WholeSaves(state, Common::TempDirectory::Medium::Memory, AfterEachSave::Pump);
}
BENCHMARK(BM_LocalSaveWholeOnTheWorkerInMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LocalSaveWholeOnTheWorkerInMemoryAfterAPause(benchmark::State& state) {
  WholeSaves(state, Common::TempDirectory::Medium::Memory, AfterEachSave::Finish);
}
BENCHMARK(BM_LocalSaveWholeOnTheWorkerInMemoryAfterAPause)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
