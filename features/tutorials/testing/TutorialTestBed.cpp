/*
 * Sets up the content, services and templates that tutorial tests run on, and offers helpers to
 * step frames and read balances. BasePack() supplies the minimum content, to which a test adds its
 * own before handing the pack to the constructor.
 */
#include "features/tutorials/testing/TutorialTestBed.h"

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "features/tutorials/TutorialTemplates.h"
#include "match/screen/MatchScreenTemplates.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

TestContentPack TutorialTestBed::BasePack() {
  TestContentPack pack;
  for (const std::int32_t id : {Coins, Gems, Tickets, Xp}) TestResources::Add(pack, id, 0, 1'000'000);
  pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning")
      .mutable_components()
      ->mutable_global_tuning()
      ->add_active_ux_script_series(Series);
  auto& components = *pack.Add(Ladder, "e_player_level", {game::LevelConfig}).mutable_components();
  // Only marks the feature component as present; its fields keep their defaults.
  components.mutable_feature();
  auto& ladder = *components.mutable_level_config();
  ladder.set_xp_currency_id(Xp);
  for (std::int32_t level = 1; level <= 40; ++level) {
    auto& rung = *ladder.add_levels();
    // Level 1 has threshold 0 and levels 2 to 40 have 100 each, so the thresholds do not grow with
    // the level.
    rung.set_threshold(level == 1 ? 0 : 100);
    rung.set_level(level);
  }
  return pack;
}

// UI is declared before Player and is therefore built first; the registrations in the body run
// once both exist.
TutorialTestBed::TutorialTestBed(const TestContentPack& pack, Engine::HarnessConfig config) : UI(config), Player(pack) {
  ServiceLocator::SetSimulationManager(&Player.Manager());
  RegisterMatchScreenTemplates();
  InstallRewardPresentation();
  RegisterTutorialTemplates();
}

TutorialTestBed::~TutorialTestBed() = default;

// The path is relative to the working directory of the test run. A directory that already exists
// is kept, and a failure to create it throws.
std::filesystem::path TutorialTestBed::ScreenshotDirectory(const std::string& name) {
  std::filesystem::path directory = std::filesystem::current_path() / "screens" / name;
  std::filesystem::create_directories(directory);
  return directory;
}

std::int32_t TutorialTestBed::Amount(std::int32_t resource) {
  return Player.Player().GetResourceValue(resource, GameTime::Now(), true);
}

// Runs whole harness frames one after another; a count of zero or less runs none.
void TutorialTestBed::Settle(int frames) {
  for (int i = 0; i < frames; ++i) {
    Harness().Frame();
  }
}

}  // namespace Vevidu::Game
