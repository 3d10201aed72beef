#pragma once

#include <filesystem>
#include <string>

#include "common/testing/FakeLocalizer.h"
#include "engine/test/Harness.h"
#include "game/match/player_match.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/screen/MatchFlowScreens.h"
#include "match/screen/testing/RealRequirements.h"
#include "match/testing/MatchTestBed.h"
#include "player/rules/GrantManager.h"
#include "player/rules/LevelManager.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

class BaseScene;
class GameScreenView;
class GameScreenView_TurnBased;
class ScreenView;

namespace Testing {

// The match screens as the game shows them, for tests and screenshots: the
// match world and the UI framework assembled, the home scene loaded with its
// "Game" and "Game_TurnBased" screens (and a bare "Lobby" when no lobby
// template is registered), the match-play flows opening the match screen.
// `AddMatch` adds a local match against the bot; `Open` plays it through
// `PellmoraGameManager::PlayMatch` and lets the screen slide in. Commands run
// through the real pipeline; time passes only in the harness's frames.
class GameScreenHost {
 public:
  static constexpr const char* MatchId = "game-match";
  // The bot of the host's matches, in the default pack.
  static constexpr std::int32_t BotDifficulty = 500;

  explicit GameScreenHost(Engine::HarnessConfig config = {}, const TestContentPack& pack = DefaultPack());
  ~GameScreenHost();
  GameScreenHost(const GameScreenHost&) = delete;
  GameScreenHost& operator=(const GameScreenHost&) = delete;

  // The match bed's basic content with plenty of the premium currency.
  static TestContentPack DefaultPack();

  Common::FakeLocalizer Localizer;
  // Declared before the harness: the match world's loop must exist first.
  MatchTestBed Match;
  UiTestBed Ui;
  GameMatchManager MatchUpdates;
  MatchFlowScreens Screens;
  // The player model's requirements, which the bar's widgets ask.
  RealRequirements Requirements;
  // The player's level, which the player cards show.
  LevelManager Levels;
  // The player model's grants, which pay the rewards of a match.
  GrantManager Grants;

  Engine::Harness& Harness() { return Ui.Harness; }
  BaseScene& Scene() const { return *scene_; }
  ScreenView* ActiveScreen() const;
  GameScreenView* Classic() const;
  GameScreenView_TurnBased* TurnBased() const;

  // A local classic (or turn-based) match against the bot, never opened.
  void AddMatch(const std::string& matchId = MatchId, bool turnBased = false);
  // Plays the match and frames until its screen has slid in; whether it did.
  bool Open(const std::string& matchId = MatchId);
  game::PlayerTurnState& TurnState(const std::string& matchId = MatchId);
  game::PlayerCommandResult Run(const game::PlayerCommand& command) { return Match.Run(command); }

  // The current frame as a PNG under the build's test output folder; its path.
  std::filesystem::path Screenshot(const std::string& name);

 private:
  BaseScene* scene_ = nullptr;
};

}  // namespace Testing
}  // namespace Vevidu::Game
