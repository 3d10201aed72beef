#pragma once

#include <limits>

#include "common/time/TimeSpan.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Measures play: marks a session's start in the player record and, while the
// app is in the foreground, banks the elapsed time into it on the first frame
// after more than 60 s since the start or the last bank, and once more on
// pause or quit. The banking is done by the session commands, so play time is
// part of the saved player. Times are the engine's real-time seconds; the
// commands themselves count on the device's clock. One per process: a
// restart of the game keeps it.
class SessionManager {
 public:
  static constexpr float BankIntervalSeconds = 60;

  void Init();
  // Nothing without a current player.
  void StartSession();
  void Update();
  void BankSession();
  void OnSuspend();
  void OnResume() { StartSession(); }
  // Suspends without banking: the time since the last bank is not counted.
  void OnRestart();

  // Before the first session this is a huge negative number.
  float RealtimeSinceSession() const;
  // Device time since the player record's session stamp; zero without a
  // player or a stamp, or when the stamp lies in the future.
  Common::TimeSpan SessionDuration() const;

  bool IsSuspended() const { return isSuspended_; }

 private:
  static void EnqueueLogged(game::PlayerCommand command);
  static Engine::Task<void> AwaitLogged(Engine::Task<game::PlayerCommandResult> task);

  float lastStartTime_ = std::numeric_limits<float>::max();
  float lastFlushTime_ = std::numeric_limits<float>::max();
  bool isSuspended_ = true;
};

}  // namespace Vevidu::Game
