#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/lobby/GameBoot.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/Node.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/TabButton.h"
#include "game/match/player_match.pb.h"
#include "match/screen/testing/GameScreenHost.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "services/social/matches/Match.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/FeatureBar.h"

namespace {

using Vevidu::Game::LobbyScreenView;
using Vevidu::Game::Testing::GameScreenHost;

constexpr int kMatchRows = 12;
// Game seconds for the list's first reload (at least 0.3 s) and the tab's slide.
constexpr double kSettleSeconds = 2;

// The lobby on the null backend at 1080x1920, its home tab shown as the booted
// game builds it (every template of the game program, the feature bar the
// last start-up step makes) with twelve of the player's matches listed, the
// list settled and nothing moving.
class HomeTab {
 public:
  HomeTab() {
    for (const game::LocalizationSheet sheet : {game::General, game::Embedded, game::Shop})
      Vevidu::Game::Testing::LoadBakedSheet(host_.Localizer, sheet, VEVIDU_SHEETS_DIR);
    Vevidu::Game::GameBoot::RegisterTemplates();
    host_.MatchUpdates.Init(&host_.Match.Matches);
    for (int i = 0; i < kMatchRows; ++i) AddServerMatch("m" + std::to_string(i), 100 + i);
    Vevidu::Game::FeatureBar::Create(host_.Ui.UI, false);
    host_.Scene().ShowScreen(Vevidu::Game::MainScene::LobbyScreenViewId);
    for (double spent = 0; spent < kSettleSeconds; spent += 0.1) {
      host_.Harness().Advance(0.1);
      host_.Match.Simulation().Update();
    }
    // The first list draws the placeholder textures that every later frame reuses.
    Frame();
    Shown();
  }

  // How many match rows the home tab's list holds.
  int Rows() const {
    auto* lobby = dynamic_cast<LobbyScreenView*>(host_.ActiveScreen());
    if (lobby == nullptr || !lobby->HomeTabButton) return -1;
    auto* home = dynamic_cast<Vevidu::Game::HomeTabContent*>(lobby->HomeTabButton->Contents.Get());
    if (home == nullptr || !home->LobbyScrollerView) return -1;
    return static_cast<int>(home->LobbyScrollerView->CellDatas().size());
  }
  void Frame() { host_.Harness().Frame(); }
  const Engine::DrawList& Shown() { return host_.Harness().Shown(); }

 private:
  // A match of the player's in progress against a service opponent, in the cache.
  void AddServerMatch(const std::string& id, std::int64_t lastMove) {
    using Vevidu::Services::Social::Match;
    auto record = std::make_unique<Match>();
    record->UniqueId = id;
    record->Players = {Vevidu::Game::Testing::MatchTestBed::PlayerId, 7000 + lastMove};
    record->LastMoveOn = lastMove;
    record->TurnCount = 2;
    record->Status = Match::MatchStatus_InProgress;
    game::MatchGameState state;
    state.set_match_id(id);
    state.set_mode("classic");
    state.add_players()->set_player_id(Vevidu::Game::Testing::MatchTestBed::PlayerId);
    state.add_players()->set_player_id(7000 + lastMove);
    record->SetDeserializedGameState(state);
    host_.Match.Matches.StoreMatch(std::move(record));
  }

  GameScreenHost host_;
};

// One frame (update, layout and the draw list) of the home tab.
void BM_LobbyHomeTabFrame(benchmark::State& state) {
  HomeTab home;
  if (home.Rows() < kMatchRows) {
    state.SkipWithError("the home tab does not list the twelve matches");
    return;
  }
  for (auto _ : state) {
    home.Frame();
    benchmark::DoNotOptimize(home.Shown());
  }
  state.counters["items"] = static_cast<double>(home.Shown().items.size());
}
BENCHMARK(BM_LobbyHomeTabFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
