#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/math/Vec2.h"
#include "match/screen/ScriptedMatchPlayer.h"

namespace Engine {
class FrameLoop;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

// Plays one classic match in the game window as a person would, through the
// window system's own mouse events: the lobby tutorial's buttons, the play button of a new practice match's
// lobby row, the cards to
// hold, the draw button, the slot to score and, at the match end, the
// overlay's close button, as the scripted match player picks them. Call Step
// after every frame. Main thread only.
class Autoplay {
 public:
  enum class Phase { Lobby, Match, Closing, Done, TimedOut };

  // Seconds of wall time between two moves, so the screen's animations settle.
  static constexpr double MoveInterval = 0.35;

  Autoplay(Engine::FrameLoop& loop, double timeOutSeconds);

  void Step();
  Phase CurrentPhase() const { return phase_; }
  bool Finished() const { return phase_ == Phase::Done || phase_ == Phase::TimedOut; }
  bool Succeeded() const { return phase_ == Phase::Done; }
  // Phase and match of the time-out, for the log line.
  std::string Describe() const;

 private:
  void StepLobby();
  // Closes a dialog that stands over the lobby; false when none does.
  bool DismissADialog();
  void ScrollTheListOn();
  void StartPracticeMatch();
  void StepMatch();
  void StepClosing();
  // Presses the mouse over the node when it is what a click there reaches.
  bool Click(const Engine::Node& node);
  void Release();

  Engine::FrameLoop& loop_;
  double started_ = 0;
  double timeOut_ = 0;
  double nextMove_ = 0;
  Phase phase_ = Phase::Lobby;
  std::optional<Engine::Task<std::optional<std::string>>> practice_;
  bool listed_ = false;
  bool coveredTold_ = false;
  std::optional<ScriptedMatchPlayer> match_;
  std::optional<Engine::Vec2> pressed_;
  int moves_ = 0;
};

}  // namespace Vevidu::Game
