/*
 * Times play sessions and banks them by sending commands to the player's pipeline. StartSession
 * opens the timing, Update banks once more than BankIntervalSeconds has passed since the last
 * flush, and OnSuspend banks a last time and then holds off until the next StartSession. Without a
 * player record no command is sent.
 */
#include "app/sessions/SessionManager.h"

#include <exception>
#include <limits>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/time/DateTime.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "player/commands/BankSessionTimeCommand.h"
#include "player/commands/StartSessionCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SessionManager"); }

float RealtimeNow() { return Engine::Clock::Main().RealtimeSinceStartup(); }

bool HasPlayer() { return GameState::PlayerRecord() != nullptr; }

}  // namespace

// The largest float makes the elapsed time in Update hugely negative, so it banks nothing until
// StartSession sets a real time.
void SessionManager::Init() { lastFlushTime_ = std::numeric_limits<float>::max(); }

void SessionManager::StartSession() {
  if (!HasPlayer()) return;
  isSuspended_ = false;
  lastFlushTime_ = lastStartTime_ = RealtimeNow();
  EnqueueLogged(StartSessionCommand::Create());
}

void SessionManager::Update() {
  if (isSuspended_ || !HasPlayer()) return;
  if (RealtimeNow() - lastFlushTime_ > BankIntervalSeconds) BankSession();
}

void SessionManager::BankSession() {
  if (!HasPlayer() || isSuspended_) return;
  // Moved on before the command has run, so after a failure Update waits a full interval and does
  // not send again each frame.
  lastFlushTime_ = RealtimeNow();
  EnqueueLogged(BankSessionTimeCommand::Create());
}

void SessionManager::OnSuspend() {
  // Has to come before the flag is set, as BankSession does nothing while suspended.
  BankSession();
  isSuspended_ = true;
}

void SessionManager::OnRestart() {
  isSuspended_ = true;
  lastFlushTime_ = std::numeric_limits<float>::max();
}

float SessionManager::RealtimeSinceSession() const { return RealtimeNow() - lastStartTime_; }

Common::TimeSpan SessionManager::SessionDuration() const {
  const auto* record = GameState::PlayerRecord();
  if (record == nullptr || !record->has_session_time()) return Common::TimeSpan::Zero();
  const auto since = Common::DateTime::UtcNow() - game::ToDateTime(record->session_time());
  // A stored time ahead of the clock gives zero, not a negative span.
  return since < Common::TimeSpan::Zero() ? Common::TimeSpan::Zero() : since;
}

void SessionManager::EnqueueLogged(game::PlayerCommand command) {
  auto task = game::Enqueue(std::move(command));
  // A null task: the pipeline is in its panic state or absent, and has logged it.
  if (task.IsNull()) return;
  Common::TaskExtensions::WrapErrors(AwaitLogged(std::move(task)));
}

// Takes the task by value, so the coroutine's frame keeps it alive after EnqueueLogged has
// returned.
Engine::Task<void> SessionManager::AwaitLogged(Engine::Task<game::PlayerCommandResult> task) {
  try {
    co_await task;
  } catch (const std::exception& error) {
    Log().Error(std::string("A session command failed: ") + error.what());
  }
}

}  // namespace Vevidu::Game
