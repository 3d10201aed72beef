// TryScore of one scored slot over the sample achievements: it runs once per
// scored slot of every match, through the manager's checks and the commands
// of the achievements that score.

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "common/testing/TempDirectory.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"

// The benchmark's build names the sample pack; a tool that reads this file without its flags sees none.
#ifndef VEVIDU_SAMPLE_CONTENT_PACK
#define VEVIDU_SAMPLE_CONTENT_PACK ""
#endif

namespace Vevidu::Game {
namespace {

struct SampleAchievements {
  SampleAchievements() {
    Engine::Logger::EnableConsole(false);
    ServiceLocator::SetUpDefaults();
    ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());
    AchievementCommands::Register(bed.Registry);
    if (!bed.Init().Successful) throw std::runtime_error("The simulation did not start");
    manager.emplace(AchievementsManager::Sources{[] { return true; }, [] { return true; }, {}});
    manager->Init();
    manager->SetNewDay(false);
    Drive(manager->RunUpdatePass());
    if (!manager->IsEnabled()) throw std::runtime_error("The achievements did not become ready");
  }
  ~SampleAchievements() { Engine::Logger::EnableConsole(true); }

  void Drive(const Engine::Task<void>& task) {
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) bed.Loop.Pump();
    if (!task.IsCompleted()) throw std::runtime_error("The task did not complete");
  }

  Common::TempDirectory dir;
  TestContentManager content{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  PlayerTestBed bed{dir.Path()};
  std::optional<AchievementsManager> manager;
};

void BM_TryScoreOneScoredSlot(benchmark::State& state) {
  SampleAchievements sample;
  const std::vector<game::Card> cards(5);
  const game::AchievementScoreValues values = game::MakeSubmitScoreValues(game::FullHouse, 30, std::nullopt, cards);
  for (auto _ : state) {
    state.PauseTiming();
    // Progress starts over, so every round scores as a fresh player's would.
    sample.bed.Record().mutable_achievement_states()->clear();
    state.ResumeTiming();
    sample.Drive(sample.manager->TryScore(game::SubmitScore, values, 1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TryScoreOneScoredSlot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vevidu::Game
