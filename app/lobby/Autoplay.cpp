/*
 * Drives the running game through one practice match, a small step after each frame, by pushing
 * SDL mouse events at the nodes it finds on screen. Step is the only entry: it releases a pending
 * press, checks the time-out, waits out the pause between moves and then hands over to the step of
 * the current phase. The lobby phase creates the match and opens it from its row, the match phase
 * plays the moves of ScriptedMatchPlayer, and the closing phase waits for the lobby to be active
 * again. Click records the press and the time of the next move, which ties the phases to the same
 * rhythm.
 */
#include "app/lobby/Autoplay.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Logger.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/lobby/LobbyMatchCellView.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "player/Player.h"
#include "services/social/matches/Match.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kRowPlayButton = "Card/PlayButton";
// A new player meets the lobby's tutorial first: its overlay's button and the
// gift dialog it may open.
constexpr const char* kTutorialButtons[] = {"ContinueButton", "Collect"};

Engine::Logger& AutoplayLog() { return Engine::Logger::Get("Vevidu.Game.Autoplay"); }

// A steady clock does not jump when the system time is changed. Its values mean something only as
// differences, as in the time-out and the pause between moves.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Walks the tree under each root of the main world. There is no activity test here, so a caller
// that needs one makes it on the results, as the lobby checks do with IsActive.
template <class T>
std::vector<T*> ActiveComponents() {
  std::vector<T*> found;
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (T* component : root->GetComponentsInChildren<T>()) found.push_back(component);
  }
  return found;
}

// The point is in window coordinates with y growing downwards, and is rounded to whole pixels:
// 10.6 becomes 11.
void PushMouse(SDL_Window* window, Uint32 type, Engine::Vec2 at) {
  SDL_Event event{};
  event.type = type;
  const Uint32 id = SDL_GetWindowID(window);
  const int x = static_cast<int>(std::lround(at.x));
  const int y = static_cast<int>(std::lround(at.y));
  // SDL_Event is a union, so only the member that belongs to the type is filled.
  if (type == SDL_MOUSEMOTION) {
    event.motion = {type, 0, id, 0, 0, x, y, 0, 0};
  } else {
    const Uint8 state = type == SDL_MOUSEBUTTONDOWN ? Uint8{SDL_PRESSED} : Uint8{SDL_RELEASED};
    event.button = {type, 0, id, 0, SDL_BUTTON_LEFT, state, 1, 0, x, y};
  }
  SDL_PushEvent(&event);
}

const char* PhaseName(Autoplay::Phase phase) {
  switch (phase) {
    case Autoplay::Phase::Lobby: return "lobby";
    case Autoplay::Phase::Match: return "match";
    case Autoplay::Phase::Closing: return "closing";
    case Autoplay::Phase::Done: return "done";
    case Autoplay::Phase::TimedOut: return "timed out";
  }
  return "";
}

}  // namespace

Autoplay::Autoplay(Engine::FrameLoop& loop, double timeOutSeconds)
    : loop_(loop), started_(WallSeconds()), timeOut_(timeOutSeconds) {}

std::string Autoplay::Describe() const {
  std::string text = std::string("phase ") + PhaseName(phase_) + ", " + std::to_string(moves_) + " moves";
  if (match_) text += ", match " + match_->MatchId();
  return text;
}

// The order matters. A press is released on the next call, before the time-out and the pause are
// looked at, so the button is down for one step and is let go before any phase can end the run.
void Autoplay::Step() {
  if (Finished()) return;
  if (pressed_) {
    Release();
    return;
  }
  const double now = WallSeconds();
  if (now - started_ > timeOut_) {
    phase_ = Phase::TimedOut;
    return;
  }
  if (now < nextMove_) return;
  switch (phase_) {
    case Phase::Lobby: StepLobby(); break;
    case Phase::Match: StepMatch(); break;
    case Phase::Closing: StepClosing(); break;
    case Phase::Done:
    case Phase::TimedOut: break;
  }
}

void Autoplay::StepLobby() {
  for (const char* name : kTutorialButtons) {
    Engine::Node* next = ScriptedMatchPlayer::FindShown(name);
    // The first button shown ends this step even when its click fails, so nothing behind the
    // tutorial is touched. A failed click sets no pause, and the next frame tries again.
    if (next == nullptr) continue;
    if (Click(*next)) AutoplayLog().Info(std::string("Autoplay: the tutorial's ") + name);
    return;
  }
  const auto lobbies = ActiveComponents<LobbyScreenView>();
  const bool shown =
      std::any_of(lobbies.begin(), lobbies.end(), [](const LobbyScreenView* lobby) { return lobby->IsActive(); });
  auto* player = GameState::Player();
  if (!shown || player == nullptr) return;
  if (DismissADialog()) return;
  if (!practice_) {
    StartPracticeMatch();
    return;
  }
  if (!practice_->IsCompleted()) return;
  // A failed task and one that finished without an id both end up empty here. The run then ends in
  // the time-out phase, so Finished turns true and Succeeded stays false.
  const std::optional<std::string> id = practice_->IsCompletedSuccessfully() ? practice_->Result() : std::nullopt;
  if (!id) {
    AutoplayLog().Error("Autoplay: the practice match could not be made");
    phase_ = Phase::TimedOut;
    return;
  }
  if (!listed_) {
    // The new match joins the list at its next reload.
    for (LobbyScrollerView* list : ActiveComponents<LobbyScrollerView>()) list->SetMatchesDirty();
    listed_ = true;
  }
  // The match is played from its row, as a person would; the lobby shows the
  // row under the carousel, and a list that leaves it below is scrolled on.
  for (LobbyMatchCellView* row : ActiveComponents<LobbyMatchCellView>()) {
    // A cell may hold no data or no match, so both are checked before the id is compared.
    if (row->data == nullptr || row->data->match == nullptr || row->data->match->UniqueId != *id) continue;
    Engine::Node* button = row->GetNode().Find(kRowPlayButton);
    if (button == nullptr || !button->ActiveInHierarchy()) continue;
    if (Click(*button)) {
      AutoplayLog().Info("Autoplay: the practice match " + *id + " from its lobby row");
      match_.emplace(*id);
      phase_ = Phase::Match;
      return;
    }
    // The step repeats while the button stays covered, so the flag keeps the warning to one line
    // for the run.
    if (!coveredTold_) {
      coveredTold_ = true;
      const Engine::Node* over = Engine::EventSystem::Main().TopHit(ScriptedMatchPlayer::ScreenCentre(*button));
      AutoplayLog().Warn("Autoplay: the row's play button is under " + (over != nullptr ? over->Path() : "nothing"));
    }
  }
  ScrollTheListOn();
}

bool Autoplay::DismissADialog() {
  UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return false;
  // The layers are searched only to learn whether a dialog shows. One back key is sent for each
  // call, and the pause set here gives the dialog time to go before the next look.
  for (const int layer : ui->DialogSortOrder()) {
    if (ui->CurrentlyDisplayedDialog(layer) == nullptr) continue;
    // A prompt of the home tab (a season's start, an offer) stands over the list.
    ui->OnEscapePressed();
    AutoplayLog().Info("Autoplay: a dialog over the lobby, closed with the back key");
    nextMove_ = WallSeconds() + MoveInterval;
    return true;
  }
  return false;
}

void Autoplay::ScrollTheListOn() {
  for (LobbyScrollerView* list : ActiveComponents<LobbyScrollerView>()) {
    Engine::RecyclingScroller* scroller = list->scroller.Get();
    if (scroller == nullptr) continue;
    const float end = scroller->ScrollSize();
    const float next = scroller->ScrollPosition() + scroller->ViewportSize() / 2;
    // Moves by half a viewport, so neighbouring positions overlap. With a viewport of 400 and an
    // end of 500 the positions are 0, 200 and 400; the next, 600, is past 501 and the search
    // starts again at 0.
    scroller->SetScrollPosition(next > end + 1 ? 0 : std::min(next, end));
  }
  nextMove_ = WallSeconds() + MoveInterval;
}

void Autoplay::StartPracticeMatch() {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  // The task stays unset here, so StepLobby asks again at its next step.
  if (pellmora == nullptr) return;
  practice_.emplace(pellmora->CreateLocalMatch(game::Practice, "", 0, "", "", 0, "classic"));
  AutoplayLog().Info("Autoplay: a practice match for the lobby's list");
}

void Autoplay::StepMatch() {
  auto* player = GameState::Player();
  if (player == nullptr) return;
  if (!match_) return;
  const auto move = match_->Next();
  if (!move) return;
  if (move->kind == ScriptedMatchPlayer::Kind::Close) {
    AutoplayLog().Info("Autoplay: the match is over");
    // Set before the click below: if that click does not land, StepClosing looks for the close
    // button itself and presses it again.
    phase_ = Phase::Closing;
  }
  Click(*move->target);
}

void Autoplay::StepClosing() {
  const auto lobbies = ActiveComponents<LobbyScreenView>();
  if (std::any_of(lobbies.begin(), lobbies.end(), [](const LobbyScreenView* lobby) { return lobby->IsActive(); })) {
    AutoplayLog().Info("Autoplay: back in the lobby after " + std::to_string(moves_) + " moves");
    phase_ = Phase::Done;
    return;
  }
  if (Engine::Node* close = ScriptedMatchPlayer::FindShown(ScriptedMatchPlayer::CloseButton)) Click(*close);
}

// Returns false without counting a move or setting a pause when there is no SDL window or no touch
// point on the node. Callers can simply try again on a later step.
bool Autoplay::Click(const Engine::Node& node) {
  auto* sdl = dynamic_cast<Engine::SdlRenderBackend*>(&loop_.Backend());
  if (sdl == nullptr || sdl->Window() == nullptr) return false;
  const std::optional<Engine::Vec2> at = ScriptedMatchPlayer::TouchPoint(node);
  if (!at) return false;
  const Engine::Vec2 centre = *at;
  const auto& config = loop_.Config();
  // The scene's y grows upwards and the window's downwards, so y is flipped before scaling. At
  // height 720 and scale 0.5, the point (100, 700) becomes (50, 10).
  const Engine::Vec2 window{centre.x * config.windowScale,
                            (static_cast<float>(config.height) - centre.y) * config.windowScale};
  PushMouse(sdl->Window(), SDL_MOUSEMOTION, window);
  PushMouse(sdl->Window(), SDL_MOUSEBUTTONDOWN, window);
  // Kept so that the release lands where the press did, even if the node has moved by then.
  pressed_ = window;
  ++moves_;
  nextMove_ = WallSeconds() + MoveInterval;
  return true;
}

// Call only while a press is pending, since the point is read unchecked. It is cleared even when
// the window is gone; otherwise Step would come back here on every frame.
void Autoplay::Release() {
  auto* sdl = dynamic_cast<Engine::SdlRenderBackend*>(&loop_.Backend());
  if (sdl != nullptr && sdl->Window() != nullptr) PushMouse(sdl->Window(), SDL_MOUSEBUTTONUP, *pressed_);
  pressed_.reset();
}

}  // namespace Vevidu::Game
