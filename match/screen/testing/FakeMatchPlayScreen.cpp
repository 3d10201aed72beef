/*
 * Gives the draw and scoring flows a screen to call back into, built on a host's real table and
 * boards. The constructor lends parts of this object to places that live longer: its level manager
 * to the service locator, its variants to the active player and its tap handler to the host's
 * board. The destructor ends the flows and then takes each loan back, so the host must outlive
 * this object.
 */
#include "match/screen/testing/FakeMatchPlayScreen.h"

#include <memory>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"

namespace Vevidu::Game::Testing {
namespace {

constexpr float kBallSize = 36;

}  // namespace

FakeMatchPlayScreen::FakeMatchPlayScreen(MatchScreenHost& host, bool turnBased)
    : Host(host), Scoring(*this, turnBased), previousLevels_(ServiceLocator::LevelManager()), turnBased_(turnBased) {
  // Installed before the control bar is built, because the bar asks for the player's level. The
  // manager it replaces was read in the initializer list, so the destructor can put it back.
  ServiceLocator::SetLevelManager(&Levels);
  host.Match.ActivePlayer().SetExperiments(std::make_unique<MapExperiments>(Variants));
  handler_.Init(MatchScreenHost::MatchId);
  Bar = &BuildMatchControlBar(host.Screen(), "ControlBar").bar;
  Bar->Init();
  Bar->Setup(MatchScreenHost::MatchId);
  Engine::NodeBuilder ball = Engine::NodeBuilder(host.Screen()).Child("FlyingBall");
  ball.Size(kBallSize, kBallSize).Image(Engine::Color(1, 0.8F, 0.2F));
  Ball = &ball.GetNode();
  Ball->SetActive(false);
  BallTarget = &Engine::NodeBuilder(host.Screen()).Child("FlyingBallTo").Anchor(Engine::AnchorPreset::Top).GetNode();
  host.PlayerBoard().Init([this](game::ScoreType type) { Scoring.OnScoreSelected(type); });
}

FakeMatchPlayScreen::~FakeMatchPlayScreen() {
  // As a screen's destruction does: its flows go before anything of it.
  flows_.End();
  // The board belongs to the host and its callback captures this object, so a tap after
  // destruction would reach a dead Scoring.
  Host.PlayerBoard().Init(nullptr);
  // The installed experiments hold a reference to Variants, not a copy, so they have to go before
  // that map does.
  Host.Match.ActivePlayer().SetExperiments(nullptr);
  ServiceLocator::SetLevelManager(previousLevels_);
}

const std::string& FakeMatchPlayScreen::MatchId() const { return handler_.MatchId(); }
GameCardController& FakeMatchPlayScreen::CardController() { return Host.Table(); }
GameScoreBoard& FakeMatchPlayScreen::PlayerScoreBoard() { return Host.PlayerBoard(); }
GameScoreBoard* FakeMatchPlayScreen::OpponentScoreBoard() { return turnBased_ ? &Host.OpponentBoard() : nullptr; }
Engine::Node& FakeMatchPlayScreen::ScreenNode() { return Host.Screen(); }

void FakeMatchPlayScreen::ToggleInput(bool on) {
  InputOn = on;
  InputSwitches.push_back(on);
}

Engine::Task<void> FakeMatchPlayScreen::OpenDialog(Engine::Task<void> dialogTask) {
  ++Dialogs;
  handler_.PauseTurn();
  co_await dialogTask;
  handler_.ResumeTurn();
}

bool FakeMatchPlayScreen::TryStartNoPointsTutorial() {
  ++NoPointsTutorialTries;
  return NoPointsTutorialStarts;
}

void FakeMatchPlayScreen::SubmitTurn(bool /*timesUp*/) { Submissions.emplace_back(std::nullopt); }

void FakeMatchPlayScreen::SubmitTurn(game::PlayerTurnScore score, bool /*timesUp*/) {
  Submissions.emplace_back(std::move(score));
}

}  // namespace Vevidu::Game::Testing
