#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "player/pipeline/PendingResults.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/ports/ISimulationManager.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

class Player;

// The command pipeline of a server-authoritative set-up: the player record
// comes from a command service, each batch runs on the client first for its
// model events and is then posted to the service ("/Command"), and the callers
// receive the service's results. A batch is posted up to four times, 250 ms
// apart; after that the run panics and the batch's promises never complete.
// Nothing is ever saved. To work it must be the manager the service locator
// holds, because its Init enqueues the handshake through it; the game itself
// never creates one. Main thread only.
class RemoteSimulationManager : public ISimulationManager {
 public:
  static constexpr int MaxPostAttempts = 4;
  static constexpr int RetryDelayMilliseconds = 250;

  // `commands` holds the executions of the command cases and must outlive the
  // manager; `commandServiceHost` is the base URL the "/Command" path goes on.
  RemoteSimulationManager(const PlayerCommandRegistry& commands, std::string commandServiceHost);
  ~RemoteSimulationManager() override;
  RemoteSimulationManager(const RemoteSimulationManager&) = delete;
  RemoteSimulationManager& operator=(const RemoteSimulationManager&) = delete;

  // The arguments are not used: the record comes from the handshake's answer.
  Engine::Task<SimulationInitializationResult> Init(std::int64_t gameAccountId, std::string appVersion,
                                                    ISaveStateManager* saveStateManager) override;
  Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) override;
  Engine::Task<bool> Reset() override { return Engine::Task<bool>::FromResult(true); }
  void Update() override;
  void Panic(const std::string& reason) override;
  void Panic(const std::string& header, const std::string& body, const std::string& message);
  // Sets the panic mark without showing anything.
  void Stop() { isPanicked_ = true; }
  void Suspend() override;
  void Resume() override {}
  void ForceSave() override {}
  bool PersistenceEnabled() const override { return persistenceEnabled_; }
  // Stores the value, then throws std::logic_error: this manager cannot suspend persistence.
  void SetPersistenceEnabled(bool enabled) override;

  // The registered execution of the envelope's case; null for an envelope
  // without a case; a case without an execution is a logic error.
  const PlayerCommandRegistry::Entry* Extract(const game::PlayerCommand& command) const;

  // The record received from the service; null until the handshake answered with one.
  Player* ActivePlayer() const { return activePlayer_.get(); }
  bool IsPanicked() const { return isPanicked_; }
  bool IsExecutingCommandBatch() const { return isExecutingCommandBatch_; }
  std::size_t QueuedCommandCount() const { return queue_.size(); }
  std::size_t PendingResultCount() const { return promises_.Size(); }
  const std::string& SessionId() const { return sessionId_; }

 private:
  void BuildHeader(game::PlayerCommand& command);
  void BuildHeader(game::PlayerCommandBatch& batch) const;
  void RunQueue();
  Engine::Task<void> ProcessQueue();
  Engine::Task<game::PlayerCommandBatchResult> ProcessCommandBatchLocally(const game::PlayerCommandBatch& batch);
  Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::PlayerCommand& command,
                                                         const game::PlayerCommandBatch& batch,
                                                         const PlayerCommandRegistry::Entry*& executable);
  Engine::Task<game::PlayerCommandBatchResult> PostCommandBatchToServer(const game::PlayerCommandBatch& batch);
  void RaiseEvents(game::PlayerCommandResult& result);

  Engine::Logger& log_;
  const PlayerCommandRegistry& commands_;
  std::string commandServiceHost_;

  std::deque<game::PlayerCommand> queue_;
  PendingResults promises_;
  std::int32_t sequenceId_ = 0;
  std::string sessionId_;
  std::unique_ptr<Player> activePlayer_;
  bool isPanicked_ = false;
  bool isExecutingCommandBatch_ = false;
  PlayerCommandExecutionContext executionContext_;
  // Secrets: they travel in batch headers only and are never logged.
  std::string gameSessionToken_;
  std::string userSessionToken_;
  bool persistenceEnabled_ = true;

  // Cleared when the manager goes, so that a flow still waiting on the
  // service or a retry delay touches nothing when it resumes.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Vevidu::Game
