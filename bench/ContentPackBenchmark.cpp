// The content pack at the size a live game reaches: 20,000 templates built
// from an authoring set with inheritance and tags (200 abstract bases, each
// with 99 children), then opened, indexed and looked up the way the game
// does: by id, by name and by tag, the first lookup (which reads and parses
// the template) apart from the repeated one (served from the cache).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "content/EntityTemplateManager.h"
#include "content/IManifestManager.h"
#include "content/authoring/ContentPackWriter.h"
#include "content/authoring/ContentSetBuilder.h"
#include "engine/core/Logger.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kFirstId = 1'000'000;
constexpr int kBases = 200;
constexpr int kChildrenPerBase = 99;
constexpr int kTemplates = kBases * (kChildrenPerBase + 1);

std::int32_t BaseId(int base) { return kFirstId + base * (kChildrenPerBase + 1); }
std::int32_t ChildId(int base, int child) { return BaseId(base) + 1 + child; }
std::string NameOf(std::int32_t id) { return "e_Bench" + std::to_string(id); }

ProcessedEntityTemplate Authored(std::int32_t id, Common::JsonValue data) {
  ProcessedEntityTemplate processed;
  processed.EntityTemplateId = id;
  processed.EntityTemplateName = NameOf(id);
  processed.FileName = NameOf(id) + ".json";
  processed.FileCheckSum = std::to_string(id);
  processed.OriginalData = data;
  processed.Data = std::move(data);
  return processed;
}

// The authoring set, children listed before their bases so the build's
// flattening does real work, compiled and written as the game's pack.
void WritePack(const std::string& path) {
  ProcessedEntityTemplateSet set;
  for (int base = 0; base < kBases; ++base) {
    for (int child = 0; child < kChildrenPerBase; ++child) {
      const std::int32_t id = ChildId(base, child);
      Common::JsonValue data = {
          {"entityTemplateId", id},
          {"inherits", BaseId(base)},
          {"tags", child % 3 == 0 ? Common::JsonValue{"Resource", "IAP"} : Common::JsonValue{"Resource"}},
          {"components", {{"resource", {{"maxValue", child + 10}}}}}};
      set.ProcessedEntityTemplates.push_back(Authored(id, std::move(data)));
    }
  }
  for (int base = 0; base < kBases; ++base) {
    const std::int32_t id = BaseId(base);
    Common::JsonValue data = {{"entityTemplateId", id},
                              {"tags", {"Abstract", "Resource"}},
                              {"components", {{"resource", {{"minValue", base}, {"maxValue", 5000}}}}}};
    set.ProcessedEntityTemplates.push_back(Authored(id, std::move(data)));
  }
  for (const auto& processed : set.ProcessedEntityTemplates) {
    set.NameToId[processed.EntityTemplateName] = processed.EntityTemplateId;
    set.IdToName[processed.EntityTemplateId] = processed.EntityTemplateName;
  }
  ContentSetBuilder builder;
  if (!builder.Load(std::move(set))) throw std::runtime_error("The benchmark's content set does not build");
  builder.GenerateIndex();
  ContentPackWriter::Write(builder.TakeLibrary(), path);
}

// The manifest service of a device that already holds the pack.
class PackOnDevice : public IManifestManager {
 public:
  Engine::Task<LoadManifestFileResult> LoadFileDefinedInManifest(const std::string&, const std::string&,
                                                                 const std::string&, UrlFromVersion, bool) override {
    LoadManifestFileResult result;
    result.succeeded = true;
    return Engine::Task<LoadManifestFileResult>::FromResult(result);
  }
  std::optional<game::ApplicationVersion> LoadedVersion() const override { return std::nullopt; }
};

// One pack on disk for the whole run; a manager opens it afresh where a benchmark needs a cold cache.
struct BenchPack {
  BenchPack() {
    Engine::Logger::EnableConsole(false);
    WritePack((dir.Path() / EntityTemplateManager::GameDataZipName).string());
  }

  std::unique_ptr<EntityTemplateManager> Open() {
    auto manager = std::make_unique<EntityTemplateManager>(&manifest, "https://cdn.invalid/", "android");
    auto init = manager->Init(dir.Path().string());
    if (!init.IsCompleted() || !init.Result()) throw std::runtime_error("The benchmark's pack did not open");
    return manager;
  }

  Engine::TestLoop loop;
  Common::TempDirectory dir;
  PackOnDevice manifest;
};

BenchPack& Pack() {
  static BenchPack pack;
  return pack;
}

void BM_OpenAndIndexThePack(benchmark::State& state) {
  BenchPack& pack = Pack();
  for (auto _ : state) {
    auto manager = pack.Open();
    benchmark::DoNotOptimize(manager->Index());
    state.PauseTiming();
    manager.reset();
    state.ResumeTiming();
  }
  state.counters["templates"] = kTemplates;
}
BENCHMARK(BM_OpenAndIndexThePack)->Unit(benchmark::kMillisecond);

// Each iteration looks up a template the manager has not read yet; a fresh
// manager is opened, outside the timing, when every one has been read.
template <class Lookup>
void FirstLookups(benchmark::State& state, Lookup lookup) {
  BenchPack& pack = Pack();
  std::unique_ptr<EntityTemplateManager> manager;
  int next = kTemplates;
  for (auto _ : state) {
    if (next == kTemplates) {
      state.PauseTiming();
      manager.reset();
      manager = pack.Open();
      next = 0;
      state.ResumeTiming();
    }
    const int base = next / (kChildrenPerBase + 1);
    const int child = next % (kChildrenPerBase + 1);
    const std::int32_t id = child == kChildrenPerBase ? BaseId(base) : ChildId(base, child);
    benchmark::DoNotOptimize(lookup(*manager, id));
    ++next;
  }
}

void BM_FirstLookupById(benchmark::State& state) {
  FirstLookups(state, [](EntityTemplateManager& m, std::int32_t id) { return m.GetEntityTemplateById(id); });
}
BENCHMARK(BM_FirstLookupById);

void BM_FirstLookupByName(benchmark::State& state) {
  FirstLookups(state, [](EntityTemplateManager& m, std::int32_t id) {
    return m.GetEntityTemplateByNameThisIsExpensive(NameOf(id));
  });
}
BENCHMARK(BM_FirstLookupByName);

void BM_RepeatedLookupById(benchmark::State& state) {
  auto manager = Pack().Open();
  const std::int32_t id = ChildId(kBases / 2, 7);
  manager->GetEntityTemplateById(id);
  for (auto _ : state) benchmark::DoNotOptimize(manager->GetEntityTemplateById(id));
}
BENCHMARK(BM_RepeatedLookupById);

void BM_RepeatedLookupByName(benchmark::State& state) {
  auto manager = Pack().Open();
  const std::string name = NameOf(ChildId(kBases / 2, 7));
  manager->GetEntityTemplateByNameThisIsExpensive(name);
  for (auto _ : state) benchmark::DoNotOptimize(manager->GetEntityTemplateByNameThisIsExpensive(name));
}
BENCHMARK(BM_RepeatedLookupByName);

// The IAP tag: a third of the children, 6,600 templates.
void BM_FirstLookupByTag(benchmark::State& state) {
  BenchPack& pack = Pack();
  for (auto _ : state) {
    state.PauseTiming();
    auto manager = pack.Open();
    state.ResumeTiming();
    benchmark::DoNotOptimize(manager->GetEntityTemplatesByTag(game::IAP, false).size());
    state.PauseTiming();
    manager.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLookupByTag)->Unit(benchmark::kMillisecond);

void BM_RepeatedLookupByTag(benchmark::State& state) {
  auto manager = Pack().Open();
  manager->GetEntityTemplatesByTag(game::IAP, false);
  for (auto _ : state) benchmark::DoNotOptimize(manager->GetEntityTemplatesByTag(game::IAP, false).size());
}
BENCHMARK(BM_RepeatedLookupByTag)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vevidu::Game
