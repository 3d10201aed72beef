/*
 * Turns the lobby's button clicks into matches: each handler launches a coroutine and returns
 * without awaiting it. StartMatch creates a local match and then opens it, while StartFirstMatch
 * makes a single call to the game manager. Both share starting_, raised before the first
 * suspension and lowered once the awaited calls are done.
 */
#include "app/lobby/LobbyScreen.h"

#include "app/lobby/LocalPlay.h"
#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "match/play/PellmoraGameManager.h"
#include "ui/core/IUXScriptManager.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kSource = "lobby";
// Both kinds of match are created with this mode; what sets a turn-based one apart is the choice
// on LocalPlay.
constexpr const char* kMode = "classic";

Engine::Logger& LobbyLog() { return Engine::Logger::Get("Vevidu.Game.LobbyScreen"); }

}  // namespace

void LobbyScreen::OnShown(bool back) {
  ScreenView::OnShown(back);
  if (IUXScriptManager* scripts = ServiceLocator::UXScripts())
    scripts->LookForAndStartScripts(game::LobbyScreenContext, -1, "", -1);
}

void LobbyScreen::OnClassicClicked() { Common::TaskExtensions::WrapErrors(StartMatch(false)); }

void LobbyScreen::OnTurnBasedClicked() { Common::TaskExtensions::WrapErrors(StartMatch(true)); }

void LobbyScreen::OnFirstMatchClicked() { Common::TaskExtensions::WrapErrors(StartFirstMatch()); }

Engine::Task<void> LobbyScreen::StartMatch(bool turnBased) {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  LocalPlay* play = LocalPlay::Installed();
  if (starting_) co_return;
  if (pellmora == nullptr || play == nullptr) {
    LobbyLog().Error("No local play to start a match in");
    co_return;
  }
  // No co_await lies between the check above and this line, so a click during creation finds the
  // flag already raised.
  starting_ = true;
  play->SetTurnBasedChoice(turnBased);
  const auto matchId = co_await pellmora->CreateLocalMatch(game::Practice, "", 0, "", "", 0, kMode);
  // The choice matters only while the match is created; it is cleared before play begins, also
  // when no id came back.
  play->SetTurnBasedChoice(false);
  if (matchId) {
    LobbyLog().Info(std::string("Opening the new ") + (turnBased ? "turn-based" : "classic") + " match " + *matchId);
    co_await pellmora->BeginPlayMatch(*matchId, kSource);
  } else {
    LobbyLog().Error("The new match could not be created");
  }
  starting_ = false;
}

Engine::Task<void> LobbyScreen::StartFirstMatch() {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (starting_) co_return;
  if (pellmora == nullptr) {
    LobbyLog().Error("No local play to start a match in");
    co_return;
  }
  starting_ = true;
  // Always a classic match, opened behind the loading screen.
  const bool played = co_await pellmora->BeginPlayFtueMatch();
  if (!played) LobbyLog().Error("The first-time-user match could not be started");
  starting_ = false;
}

}  // namespace Vevidu::Game
