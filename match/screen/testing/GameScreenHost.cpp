/*
 * Assembles the match world, the UI and the services that the match screens look up, then loads
 * the home scene so that a test can play a match through the real opening path. A test usually
 * calls AddMatch, then Open, and then inspects the active screen through Classic or TurnBased. The
 * service locator and the match manager hold plain pointers to this host's members, which is why
 * the destructor clears them. Time moves only when the harness is advanced, so Open and Screenshot
 * run frames themselves.
 */
#include "match/screen/testing/GameScreenHost.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchScreenTemplates.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"

namespace Vevidu::Game::Testing {

TestContentPack GameScreenHost::DefaultPack() {
  TestContentPack pack = MatchTestBed::BasicPack();
  AddPremiumCurrency(pack);
  // A bot that plays a plausible card, so that a submitted turn gets its reply.
  game::BotDifficultyComponent& bot =
      *pack.Add(BotDifficulty, "e_bot_difficulty_screen").mutable_components()->mutable_bot_difficulty();
  bot.add_tuning()->set_bot_win_percentage(50);
  bot.set_min_bot_score(100);
  bot.set_max_bot_score(1500);
  for (const int offset : {20, 120}) bot.add_bot_win_score_offset(offset);
  for (const int offset : {10, 60}) bot.add_bot_lose_score_offset(offset);
  return pack;
}

GameScreenHost::GameScreenHost(Engine::HarnessConfig config, const TestContentPack& pack)
    : Match(pack), Ui(std::move(config)) {
  LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  RegisterMatchScreenTemplates();
  InstallTileCards(Ui.UI);
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  const std::string lobby = MainScene::ScreenAssetPath("Lobby");
  // The registry is shared, so a lobby that is already registered is kept. Otherwise a bare screen
  // view, stretched over its parent, fills the place.
  if (!registry.Has(lobby))
    registry.Register(lobby, [](Engine::NodeBuilder& root) { root.Stretch().Add<ScreenView>(); });
  (*Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 1000000;
  // Tests of the basic rules page clear this; the others play without it.
  (*Match.Record().mutable_flags())[FtueRulesDialog::BasicRulesFlag] = 1;
  ServiceLocator::SetGameMatches(&MatchUpdates);
  ServiceLocator::SetLevelManager(&Levels);
  ServiceLocator::SetGrants(&Grants);
  GameScreenView::RegisterAsOpener(Screens);
  Match.Pellmora.SetScreens(&Screens);
  // Loading comes after the templates, services and opener are set, so whatever the scene looks up
  // while it loads is already there.
  scene_ = Harness().Await(Ui.UI.LoadScene("MainScene", nullptr, false));
  if (scene_ == nullptr) throw std::logic_error("The home scene did not load");
}

GameScreenHost::~GameScreenHost() {
  // Pending scene loads are cancelled first, while the services they may use are still installed.
  Ui.UI.CancelSceneLoads();
  Match.Pellmora.SetScreens(nullptr);
  ServiceLocator::SetGrants(nullptr);
  ServiceLocator::SetLevelManager(nullptr);
  ServiceLocator::SetGameMatches(nullptr);
}

ScreenView* GameScreenHost::ActiveScreen() const { return scene_->GetActiveScreenView(); }

// Null when no screen is active or when the active one is of the other kind, so a test can use the
// pointer to tell which screen opened.
GameScreenView* GameScreenHost::Classic() const { return dynamic_cast<GameScreenView*>(ActiveScreen()); }

GameScreenView_TurnBased* GameScreenHost::TurnBased() const {
  return dynamic_cast<GameScreenView_TurnBased*>(ActiveScreen());
}

void GameScreenHost::AddMatch(const std::string& matchId, bool turnBased) {
  // The bot's id, 500, is the one DefaultPack adds; a host built with another pack needs an entry
  // for it there too.
  Match.AddLocalMatch(matchId, "classic", turnBased).mutable_game_state()->set_bot_difficulty_etid(BotDifficulty);
}

bool GameScreenHost::Open(const std::string& matchId) {
  const Engine::Task<bool> played = Match.Pellmora.PlayMatch(matchId, "test");
  // Waits at most 10 seconds of harness time. The completion test stands first, so Result is read
  // only from a task that has ended.
  if (!Harness().AdvanceUntil([&played] { return played.IsCompleted(); }, 10) || !played.Result()) return false;
  // The swipe takes 0.3 s; a little more lets the shown hooks run.
  Harness().Advance(0.5);
  ScreenView* screen = ActiveScreen();
  return screen != nullptr && (screen->Id() == "Game" || screen->Id() == "Game_TurnBased");
}

game::PlayerTurnState& GameScreenHost::TurnState(const std::string& matchId) {
  // The entry must already exist: at does not create an empty turn state as operator[] would.
  return Match.Record().mutable_player_turn_states()->at(matchId);
}

std::filesystem::path GameScreenHost::Screenshot(const std::string& name) {
  Harness().Frame(2);
  const std::filesystem::path dir = std::filesystem::current_path() / "test-out";
  std::filesystem::create_directories(dir);
  std::filesystem::path png = dir / ("game_" + name + ".png");
  if (!Harness().Screenshot(png)) throw std::runtime_error("No screenshot at " + png.string());
  return png;
}

}  // namespace Vevidu::Game::Testing
