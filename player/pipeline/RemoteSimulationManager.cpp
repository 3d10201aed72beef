/*
 * Runs player commands in batches against a command service: a command gets a header and a
 * promise, its batch is executed on the client, then posted, and the reply completes the promises.
 * EnqueueCommand, Update and ProcessQueue form a cycle with one batch in flight, while later
 * commands gather for the next. Init, ProcessQueue and ProcessCommandBatchLocally copy alive_ and
 * test it after their waits, since the manager may be gone by then. A panic stops new commands and
 * new batches, but a batch whose client run failed is still posted.
 */
#include "player/pipeline/RemoteSimulationManager.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/Guid.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/commands/InitialHandshakeCommand.h"
#include "player/pipeline/CommandBatching.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IUserAccountManager.h"
#include "schema/game/commands/PlayerCommand.h"

namespace Vevidu::Game {

namespace {

constexpr const char* kCommandPath = "/Command";

// Stands for the failures PostCommandBatchToServer finds itself: no request manager, an
// unsuccessful response or an unreadable body. ProcessQueue looks only at all_successful, so they
// all lead to the same retry.
game::PlayerCommandBatchResult FailedBatchResult() {
  game::PlayerCommandBatchResult result;
  result.set_all_successful(false);
  return result;
}

// A reply can leave a command out; its caller gets an error rather than
// waiting for ever. False when that ended this manager.
bool FailUnanswered(const game::PlayerCommandBatch& batch, PendingResults& promises, Engine::Logger& log,
                    const std::shared_ptr<bool>& alive) {
  // Runs after DeliverResults, so a promise still found here belongs to a command the reply had no
  // result for. With three commands sent and two answered, only the third is failed.
  for (const auto& command : batch.commands()) {
    auto promise = promises.Take(command.header().command_id());
    if (!promise) continue;
    const std::string message = "The command service sent no result for command " + command.header().command_id();
    log.Error(message);
    promise->SetException(std::make_exception_ptr(std::runtime_error(message)));
    // Completing a promise may resume a caller that destroys the manager, and promises with it, so
    // the flag is read before the next Take.
    if (!*alive) return false;
  }
  return true;
}

}  // namespace

RemoteSimulationManager::RemoteSimulationManager(const PlayerCommandRegistry& commands, std::string commandServiceHost)
    : log_(Engine::Logger::Get("Vevidu.Game.RemoteSimulationManager")),
      commands_(commands),
      commandServiceHost_(std::move(commandServiceHost)) {}

RemoteSimulationManager::~RemoteSimulationManager() {
  *alive_ = false;
  // activePlayer_ is freed right after this body, so GameState must not go on pointing at it. The
  // comparison leaves a player set by someone else alone.
  if (activePlayer_ != nullptr && GameState::Player() == activePlayer_.get()) GameState::SetPlayer(nullptr);
}

// ---- Start-up ----

Engine::Task<SimulationInitializationResult> RemoteSimulationManager::Init(std::int64_t, std::string,
                                                                           ISaveStateManager*) {
  auto alive = alive_;
  executionContext_ = PlayerCommandExecutionContext{};
  sequenceId_ = 0;
  sessionId_ = Common::Guid::NewGuid();
  promises_.Clear();

  SimulationInitializationResult result;
  if (game::PlayerCommand::descriptor()->FindOneofByName("PlayerCommandInternal") == nullptr) {
    result.ErrorMessage = "Failed to find command binding site";
    co_return result;
  }
  if (const auto* accounts = ServiceLocator::UserAccountManager()) {
    // A missing token becomes an empty string. Both must be stored before the handshake is
    // enqueued, because its batch header already carries them.
    userSessionToken_ = accounts->UserSessionToken().value_or("");
    gameSessionToken_ = accounts->GameSessionToken().value_or("");
  }

  // Server-only: the client run skips it and the record comes from the service.
  const game::PlayerCommandResult answer = co_await game::Enqueue(
      ServiceLocator::SimulationManager(), InitialHandshakeCommand::Create(GameState::ApplicationStartTime()));
  if (!*alive) co_return result;
  // Reading an unset submessage gives a default one, so without these checks a player with an
  // empty record would be created instead of an error.
  if (!answer.has_initial_handshake_result() || !answer.initial_handshake_result().has_player_state()) {
    log_.Error("Failed to initialize account properly");
    co_return result;
  }
  activePlayer_ = std::make_unique<Player>(answer.initial_handshake_result().player_state());
  const auto& record = activePlayer_->Record();
  log_.Info("Completed initialization - active player is " + std::to_string(record.login_count()) + " _ " +
            std::to_string(record.id()));
  result.Successful = true;
  result.PlayerState = activePlayer_.get();
  co_return result;
}

// ---- Enqueueing ----

Engine::Task<game::PlayerCommandResult> RemoteSimulationManager::EnqueueCommand(game::PlayerCommand command) {
  // A null task, not a faulted one: callers recognise the refusal by IsNull().
  if (isPanicked_) return {};
  BuildHeader(command);
  Engine::Promise<game::PlayerCommandResult> promise;
  // Registered before Update, which may start the batch within this call, and before the move,
  // after which the command's id can no longer be read here.
  promises_.Add(command.header().command_id(), promise);
  queue_.push_back(std::move(command));
  Update();
  return promise.GetTask();
}

void RemoteSimulationManager::BuildHeader(game::PlayerCommand& command) {
  CommandBatching::StampCommandHeader(command, sequenceId_, sessionId_, GameTime::Now());
}

void RemoteSimulationManager::BuildHeader(game::PlayerCommandBatch& batch) const {
  CommandBatching::StampBatchHeader(batch, GameTime::Now());
  game::PlayerBatchCommandHeader& header = *batch.mutable_header();
  header.set_session_token(gameSessionToken_);
  header.set_account_session_token(userSessionToken_);
}

// ---- Batches ----

void RemoteSimulationManager::Update() {
  // One batch at a time: if A is being posted when B and C arrive, both stay queued until
  // ProcessQueue calls Update at its end, and then leave together.
  if (isPanicked_ || queue_.empty() || isExecutingCommandBatch_) return;
  RunQueue();  // its faults are logged and panic inside, so nothing escapes here
}

void RemoteSimulationManager::RunQueue() {
  // The executing mark stays set after a fault: no batch runs after it.
  CommandBatching::RunGuarded(ProcessQueue(), alive_, log_, [this](const std::string& reason) { Panic(reason); });
}

Engine::Task<void> RemoteSimulationManager::ProcessQueue() {
  auto alive = alive_;
  // Set before the first wait, so a command enqueued while this batch is under way only joins the
  // queue.
  isExecutingCommandBatch_ = true;
  game::PlayerCommandBatch batch;
  CommandBatching::TakeQueued(queue_, batch);
  // Stamped once, outside the retry loop, so a repeated post carries the same batch id.
  BuildHeader(batch);

  game::PlayerCommandBatchResult local = co_await ProcessCommandBatchLocally(batch);
  if (!*alive) co_return;
  // The client run has already panicked with the command's own text, so this second panic shows
  // nothing. There is no return: the batch is still posted and its results delivered.
  if (!local.all_successful()) Panic("Batch Command Failed");
  for (auto& result : *local.mutable_results()) {
    if (activePlayer_ != nullptr) RaiseEvents(result);
  }

  for (int attempt = 0;; ++attempt) {
    game::PlayerCommandBatchResult answer = co_await PostCommandBatchToServer(batch);
    if (!*alive) co_return;
    if (answer.all_successful()) {
      // activePlayer_ is null until Init has received the handshake's result, so events dispatched
      // before then are dropped.
      const auto dispatch = [this](std::span<game::ModelEvent* const> events) {
        if (activePlayer_ != nullptr) activePlayer_->RaiseEventsNow(events);
      };
      if (!CommandBatching::DeliverResults(answer, promises_, dispatch, alive)) co_return;
      if (!FailUnanswered(batch, promises_, log_, alive)) co_return;
      // Cleared before Update, which would otherwise return at once and leave the commands queued
      // during the post waiting.
      isExecutingCommandBatch_ = false;
      Update();
      co_return;
    }
    // attempt starts at 0: with a limit of 4, attempts 0, 1 and 2 go on to the delay and attempt 3
    // gives up, which makes four posts and three waits.
    if (attempt + 1 >= MaxPostAttempts) {
      log_.Error("Batch failed after multiple attempts, giving up");
      Panic("Failed to process command");
      co_return;
    }
    log_.Error("Failed to process batch, trying again in 250ms");
    co_await Engine::Delay(RetryDelayMilliseconds);
    if (!*alive) co_return;
  }
}

void RemoteSimulationManager::RaiseEvents(game::PlayerCommandResult& result) {
  std::vector<game::ModelEvent*> events;
  // Handlers get the result's own events, not copies, so result must stay in place until
  // RaiseEventsNow returns.
  for (auto& event : *result.mutable_model_events()) events.push_back(&event);
  activePlayer_->RaiseEventsNow(events);
}

// Awaits each command before starting the next, so a later command works on the record as the
// earlier ones left it.
Engine::Task<game::PlayerCommandBatchResult> RemoteSimulationManager::ProcessCommandBatchLocally(
    const game::PlayerCommandBatch& batch) {
  auto alive = alive_;
  game::PlayerCommandBatchResult batchResult;
  *batchResult.mutable_header() = batch.header();
  batchResult.set_all_successful(true);
  // One time for the whole batch, however long its earlier commands take.
  executionContext_.CurrentTime = GameTime::Now();
  for (const auto& command : batch.commands()) {
    const PlayerCommandRegistry::Entry* executable = nullptr;
    game::PlayerCommandResult result = co_await ExecuteCommand(command, batch, executable);
    if (!*alive) co_return batchResult;
    // A command left to the service gives nothing here: no result, no event.
    if (executable->Traits.ServerOnly) continue;
    const game::PlayerCommandResult& added =
        CommandBatching::FileResult(*activePlayer_, command, std::move(result), batchResult);
    // A command marked Refuses may fail with a mere warning. Any other failure ends the client
    // run: if B fails in A, B, C, then C is not executed here, though all three are posted.
    if (!added.successful() && executable->Traits.Refuses) {
      log_.Warn(game::CaseName(command) + " refused - " + added.error_message());
      continue;
    }
    if (!added.successful()) {
      batchResult.set_all_successful(false);
      Panic("Command Failed", added.error_message(), added.error_message());
      break;
    }
    // Nothing is saved by this manager; the mark only shows in the log.
    if (executable->Traits.Urgent)
      log_.Info(game::CaseName(command) + " was urgent, so we are forcing an immediate save");
  }
  co_return batchResult;
}

// Sets executable before it returns, and throws when there is none, so the caller can read its
// Traits without a null check.
Engine::Task<game::PlayerCommandResult> RemoteSimulationManager::ExecuteCommand(
    const game::PlayerCommand& command, const game::PlayerCommandBatch& batch,
    const PlayerCommandRegistry::Entry*& executable) {
  executable = Extract(command);
  if (executable == nullptr) throw std::logic_error("The command envelope holds no command");
  // Comes before the player check, which is what lets the handshake through while there is no
  // player yet. The caller tests ServerOnly again and never files this empty result.
  if (executable->Traits.ServerOnly) {
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResult());
  }
  // A command has a record to work on only once the service has sent one.
  if (activePlayer_ == nullptr) {
    throw std::logic_error(game::CaseName(command) + " ran before the service sent a player record");
  }
  activePlayer_->OnPreCommandExecute();
  return executable->ExecuteCommand(*activePlayer_, command, batch, executionContext_);
}

const PlayerCommandRegistry::Entry* RemoteSimulationManager::Extract(const game::PlayerCommand& command) const {
  return CommandBatching::Extract(commands_, command);
}

Engine::Task<game::PlayerCommandBatchResult> RemoteSimulationManager::PostCommandBatchToServer(
    const game::PlayerCommandBatch& batch) {
  auto* requests = ServiceLocator::Requests();
  if (requests == nullptr) {
    log_.Error("No HTTP worker to post the batch with");
    co_return FailedBatchResult();
  }
  const std::string body = batch.SerializeAsString();
  const Common::HttpResponse response =
      co_await requests->Post(commandServiceHost_ + kCommandPath,
                              std::optional<Common::HttpRequestManager::Bytes>(std::in_place, body.begin(), body.end()),
                              {}, true, {}, true, true);
  if (!response.Success) co_return FailedBatchResult();
  game::PlayerCommandBatchResult result;
  if (!result.ParseFromArray(response.Bytes.data(), static_cast<int>(response.Bytes.size()))) {
    log_.Error("Failed to parse batch response from server, the reply is not a valid command batch result");
    co_return FailedBatchResult();
  }
  co_return result;
}

// ---- Panic and the rest ----

void RemoteSimulationManager::Panic(const std::string& reason) {
  // The mark is passed by reference and makes later calls silent: after Panic("first"),
  // Panic("second") shows nothing.
  CommandBatching::PanicOnce(isPanicked_, log_, reason);
}

void RemoteSimulationManager::Panic(const std::string& header, const std::string& body, const std::string& message) {
  CommandBatching::PanicOnce(isPanicked_, log_, header, body, message);
}

void RemoteSimulationManager::Suspend() { log_.Info("Application is pausing or quitting"); }

void RemoteSimulationManager::SetPersistenceEnabled(bool enabled) {
  persistenceEnabled_ = enabled;
  throw std::logic_error("Suspending persistence isn't supported on this yet");
}

}  // namespace Vevidu::Game
