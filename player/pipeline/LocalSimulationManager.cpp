/*
 * Runs the player's commands on the device and keeps the resulting record on disk and in the
 * cloud. EnqueueCommand files a promise under the command's id and calls Update, which runs the
 * queue as one batch, raises its events and completes the promises. A command that suspends leaves
 * the rest of its batch to AwaitRest, and isExecutingCommandBatch_ holds back further batches and
 * saves meanwhile. A finished batch marks the record dirty, a snapshot of it goes to the save
 * worker, and the written bytes feed the upload. Init comes first: it makes the cipher and loads
 * or creates the player.
 */
#include "player/pipeline/LocalSimulationManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "common/CryptUtil.h"
#include "common/ExceptionUtils.h"
#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeManager.h"
#include "common/time/TimeZoneInfo.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "player/Environment.h"
#include "player/Player.h"
#include "player/pipeline/CommandBatching.h"
#include "player/pipeline/PlayerPayload.h"
#include "player/ports/ISaveStateManager.h"
#include "player/ports/IStats.h"
#include "player/rules/WrappingAdd.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

using Services::Storage::SaveState;

// The device's offset from UTC now, in whole seconds.
std::int32_t DeviceUtcOffsetSeconds() {
  // Asked for the present moment, so daylight saving counts where it is in force. A zone at
  // UTC+5:30 gives 19800, one at UTC-3 gives -10800.
  const auto offset = Common::TimeZoneInfo::Local().GetUtcOffset(Common::DateTime::UtcNow());
  return static_cast<std::int32_t>(offset.Ticks() / Common::TimeSpan::TicksPerSecond);
}

// A copy without a time counts as older than any copy with one.
bool IsLater(const SaveState& a, const SaveState& b) {
  // An absent time reads as protobuf's default of 0 seconds and 0 nanos, which is why it loses to
  // a real one.
  const auto& left = a.last_modified();
  const auto& right = b.last_modified();
  // Nanos decide only within the same second: 100 s 5 ns is later than 100 s 3 ns. Equal times
  // answer false both ways round, and ChooseCopy then takes the cloud copy.
  if (left.seconds() != right.seconds()) return left.seconds() > right.seconds();
  return left.nanos() > right.nanos();
}

std::string DescribeTime(const SaveState& state) {
  if (!state.has_last_modified()) return "(none)";
  return game::ToDateTime(state.last_modified()).ToString();
}

}  // namespace

LocalSimulationManager::LocalSimulationManager(const PlayerCommandRegistry& commands,
                                               std::filesystem::path persistentDataPath)
    : log_(Engine::Logger::Get("Vevidu.Game.LocalSimulationManager")),
      commands_(commands),
      saveFiles_(std::move(persistentDataPath)) {}

// Lowers the mark that suspended coroutines and save completions share with the manager; they test
// it when they resume and leave the members alone.
LocalSimulationManager::~LocalSimulationManager() {
  *alive_ = false;
  Player* current = GameState::Player();
  bool isMine = current != nullptr && current == activePlayer_.get();
  // The global player is cleared only if it is one this manager owns, retired ones included. A
  // player set by somebody else, such as a successor, stays in place.
  for (const auto& retired : retiredPlayers_) isMine = isMine || current == retired.get();
  if (isMine) GameState::SetPlayer(nullptr);
}

// ---- Enqueueing and batches ----

Engine::Task<game::PlayerCommandResult> LocalSimulationManager::EnqueueCommand(game::PlayerCommand command) {
  // After a panic or Stop nothing is queued, and neither a command id nor a sequence number is
  // used up.
  if (isPanicked_) return {};
  if (auto* time = ServiceLocator::Time()) time->Update();
  BuildHeader(command);
  const std::string& caseName = game::CaseName(command);
  Engine::Promise<game::PlayerCommandResult> promise;
  promise.SetValueRecycler(recycled_);
  // The promise must be filed before the envelope is moved away and before Update: the batch may
  // run to its end inside Update, and its results find their promises by command id.
  promises_.Add(command.header().command_id(), promise);
  queue_.push_back(std::move(command));
  Update(0);
  auto* bus = ServiceLocator::ViewEvents();
  if (bus != nullptr && bus->HearsUnsubjected(game::ViewEvent::kCommandEnqueued)) {
    game::ViewEvent event;
    event.mutable_command_enqueued()->set_command_name(caseName);
    bus->RaiseEvent(std::move(event), false);
  }
  // When the command did not have to wait, its promise was already completed inside Update.
  return promise.GetTask();
}

void LocalSimulationManager::BuildHeader(game::PlayerCommand& command) {
  recycled_->LendHeader(command);
  // The session id by reference: a conditional of the two would copy it for every command.
  if (sessionId_.empty()) {
    // Until Init has set a session id, each command gets a guid of its own in its place.
    CommandBatching::StampCommandHeader(command, sequenceId_, Common::Guid::NewGuid(), GameTimeNow());
  } else {
    CommandBatching::StampCommandHeader(command, sequenceId_, sessionId_, GameTimeNow());
  }
}

void LocalSimulationManager::BuildHeader(game::PlayerCommandBatch& batch) const {
  CommandBatching::StampBatchHeader(batch, GameTimeNow());
}

// Runs what is queued, then whatever the batch's own events and continuations have queued in the
// meantime, one level deeper for each further batch. Depths 0 to MAX_CHAINED_COMMAND_DEPTH may
// each run a batch; after that the remaining commands stay queued for a later Update. A call from
// within a running batch starts nothing, because the executing mark is set.
void LocalSimulationManager::Update(int depth) {
  if (isPanicked_) return;
  if (!queue_.empty() && !isExecutingCommandBatch_) {
    RunQueue();  // its faults are logged and panic inside, so nothing escapes here
  }
  if (!queue_.empty() && !isExecutingCommandBatch_) {
    if (depth < MAX_CHAINED_COMMAND_DEPTH) {
      Update(depth + 1);
    } else {
      log_.Error("Simulation Manager reached a chained event depth of " + std::to_string(MAX_CHAINED_COMMAND_DEPTH) +
                 " and gave up processing updates - this indicates that you have an infinite command loop. Queue: " +
                 GetQueueString());
    }
  }
  // Reached on every level of the recursion, but the first save clears the dirty mark, so the
  // outer levels find nothing to do.
  SaveBackIfNecessary();
}

void LocalSimulationManager::RunQueue() {
  // The executing mark stays set after a fault: no batch and no save runs after it.
  const auto alive = alive_;
  // Covers the part of a batch that runs before any command suspends. From the first suspension
  // on, RunGuarded watches over it instead.
  try {
    RunBatch(alive);
  } catch (...) {
    CommandBatching::ReportFault(std::current_exception(), alive, log_,
                                 [this](const std::string& reason) { Panic(reason); });
  }
}

void LocalSimulationManager::RunBatch(const std::shared_ptr<bool>& alive) {
  isExecutingCommandBatch_ = true;
  // The queued envelopes move into the batch, which still counts as queued
  // while it runs; a batch that never ends puts them back at the queue's front.
  CommandBatching::TakeQueued(queue_, batch_);
  RunningBatch running(*this, batch_, alive);
  BuildHeader(batch_);
  batchResult_.Clear();
  // Starts as true and is lowered by FileCommandResult for a failure that is not a refusal.
  batchResult_.set_all_successful(true);
  // The throw unwinds `running`, whose destructor puts the commands back into the queue.
  if (activePlayer_ == nullptr) throw std::logic_error("Commands ran before a player was loaded");
  Player& player = *activePlayer_;
  // Taken once for the batch: its commands all run at this time, also those that start after an
  // earlier one has waited.
  executionContext_.CurrentTime = GameTimeNow();
  auto pending = RunCommands(running, player, 0);
  if (pending) {
    // The guard moves into the coroutine, so the batch counts as running for as long as that
    // coroutine lives, and this function's own `running` no longer does anything.
    CommandBatching::RunGuarded(AwaitRest(std::move(running), player, std::move(*pending)), alive, log_,
                                [this](const std::string& reason) { Panic(reason); });
    return;
  }
  if (running.ManagerAlive()) EndBatch(running);
}

// Runs the commands from `first` on until one has to wait. An empty answer means that the batch is
// over, either because it ran through or because a failure or the manager's end broke it off. For
// a batch of three whose second command waits, index 1 comes back; AwaitRest files that result and
// calls again with `first` 2.
std::optional<LocalSimulationManager::PendingCommand> LocalSimulationManager::RunCommands(RunningBatch& running,
                                                                                          Player& player, int first) {
  auto& commands = *batch_.mutable_commands();
  for (int index = first; index < commands.size(); ++index) {
    game::PlayerCommand& command = *commands.Mutable(index);
    player.SetCommandTime(executionContext_.CurrentTime);
    if (commandStartObserver_) commandStartObserver_(command, player);
    const PlayerCommandRegistry::Entry* executable = nullptr;
    auto task = ExecuteCommand(player, command, batch_, executable);
    if (!task.IsCompleted()) return PendingCommand{index, executable, std::move(task)};
    // A command's task is mostly its own: its result is filed from where it lies.
    game::PlayerCommandResult* result = task.SoleResult();
    // Where the task does not give up its result, `shared` holds the one from Result() until it
    // has been filed.
    std::optional<game::PlayerCommandResult> shared;
    if (result == nullptr) result = &shared.emplace(task.Result());
    // The mark is tested first, since the command itself may have let the manager go and filing
    // touches its members. After a failure the later commands of the batch do not run.
    if (!running.ManagerAlive() || !FileCommandResult(player, command, *executable, std::move(*result))) break;
  }
  return std::nullopt;
}

// Finishes a batch that had to wait, alternating between the awaited command and the run of
// commands behind it that complete at once. It owns the RunningBatch, so a coroutine dropped
// without being resumed still returns the commands to the queue.
Engine::Task<void> LocalSimulationManager::AwaitRest(RunningBatch running, Player& player, PendingCommand pending) {
  for (;;) {
    game::PlayerCommandResult result = co_await std::move(pending.Result);
    if (!running.ManagerAlive()) co_return;
    // Looked up again by index after the wait, which is why PendingCommand carries the index
    // rather than the envelope.
    game::PlayerCommand& command = *batch_.mutable_commands()->Mutable(pending.Index);
    if (!FileCommandResult(player, command, *pending.Executable, std::move(result))) break;
    auto next = RunCommands(running, player, pending.Index + 1);
    // Empty both at the batch's end and after a broken-off run, so both go on to EndBatch, which
    // needs a living manager.
    if (!next) break;
    pending = std::move(*next);
  }
  if (running.ManagerAlive()) EndBatch(running);
}

// Closes a batch in a fixed order: the commands stop counting as queued, the record becomes dirty,
// events go out, promises complete, and only then may another batch or a save begin. After a
// failed command the results filed so far are still delivered.
void LocalSimulationManager::EndBatch(RunningBatch& running) {
  running.Finish();
  if (!batchResult_.all_successful()) Panic("Batch Command Failed");
  // Set ahead of the delivery, so that a continuation calling SaveToDevice waits for the save that
  // will contain this batch.
  isDirty_ = true;

  const auto dispatch = [this](std::span<game::ModelEvent* const> events) {
    if (activePlayer_ == nullptr) throw std::logic_error("The player went away while its batch ran");
    activePlayer_->RaiseEventsNow(events);
  };
  // The mark is read through the batch's own handle: a completion's continuation may destroy the manager.
  if (!CommandBatching::DeliverResults(batchResult_, promises_, dispatch, running.Alive())) return;
  // Commands queued during the delivery have waited because of this mark. Where the batch ran
  // inside Update, its second check picks them up.
  isExecutingCommandBatch_ = false;
}

// Files one result and decides whether the batch goes on. A refusal from a command that may refuse
// is an ordinary answer: it is logged, the batch continues and all_successful stays true. Any
// other failure lowers that mark, panics and answers false.
bool LocalSimulationManager::FileCommandResult(Player& player, game::PlayerCommand& command,
                                               const PlayerCommandRegistry::Entry& executable,
                                               game::PlayerCommandResult&& result) {
  // Nothing reads an envelope's header after its command ran: its result takes it over.
  const game::PlayerCommandResult& added =
      CommandBatching::FileResultTakingHeader(player, command, std::move(result), batchResult_, *recycled_);
  if (!added.successful() && executable.Traits.Refuses) {
    log_.Warn(game::CaseName(command) + " refused - " + added.error_message());
    if (commandObserver_) commandObserver_(command, added);
    return true;
  }
  if (!added.successful()) {
    CountFailure(command, added);
    batchResult_.set_all_successful(false);
    log_.Error(std::string(CommandBatching::EnvelopeTypeName) + " command failed - " + added.error_message());
    // EndBatch panics for the same batch later, but PanicOnce shows one panic per run, so the
    // command's own error is the one that appears.
    Panic("Command Failed", added.error_message(), added.error_message());
    return false;
  }
  if (commandObserver_) commandObserver_(command, added);
  const std::string& caseName = game::CaseName(command);
  log_.Join(Engine::LogLevel::Info, "Succesfully processed command ", caseName);
  if (executable.Traits.Urgent) {
    // Only a mark at this point, as no save starts while the batch runs. The next
    // SaveBackIfNecessary after the batch acts on it without waiting for the cadence.
    forceSave_ = true;
    log_.Join(Engine::LogLevel::Info, caseName, " was urgent, so we are forcing an immediate save");
  }
  return true;
}

Engine::Task<game::PlayerCommandResult> LocalSimulationManager::ExecuteCommand(
    Player& player, const game::PlayerCommand& command, const game::PlayerCommandBatch& batch,
    const PlayerCommandRegistry::Entry*& executable) {
  // Handed out to the caller as well, because FileCommandResult needs the entry's traits once the
  // task is done.
  executable = Extract(command);
  if (executable == nullptr) throw std::logic_error("The command envelope holds no command");
  // Called for each command just before it runs, and not for an envelope without a command, which
  // has thrown by now.
  player.OnPreCommandExecute();
  return executable->ExecuteCommand(player, command, batch, executionContext_);
}

const PlayerCommandRegistry::Entry* LocalSimulationManager::Extract(const game::PlayerCommand& command) const {
  return CommandBatching::Extract(commands_, command);
}

void LocalSimulationManager::CountFailure(const game::PlayerCommand& command,
                                          const game::PlayerCommandResult& result) const {
  auto* stats = ServiceLocator::Stats();
  if (stats == nullptr) return;
  // The envelope is sure to hold a command, since ExecuteCommand throws for an empty one before
  // there is a result to file.
  stats->Count(StatsAction::command_failed,
               {{StatsProp::command_type, std::string(CommandBatching::EnvelopeTypeName)},
                {StatsProp::command_name, game::UntypedCommand(command)->GetDescriptor()->name()},
                {StatsProp::message, result.error_message()}});
}

// Counts the whole running batch, including commands of it that have already run: two in the batch
// and one queued behind it make 3.
std::size_t LocalSimulationManager::QueuedCommandCount() const {
  return queue_.size() + (runningBatch_ != nullptr ? static_cast<std::size_t>(runningBatch_->commands_size()) : 0);
}

// Lists the running batch first, because its commands were queued earlier. Each name is followed
// by a comma and a space, the last one too, and an empty queue gives "[]".
std::string LocalSimulationManager::GetQueueString() const {
  std::string text = "[";
  const auto name = [&text](const game::PlayerCommand& command) {
    const auto* message = game::UntypedCommand(command);
    text += (message != nullptr ? message->GetDescriptor()->full_name() : std::string("None")) + ", ";
  };
  if (runningBatch_ != nullptr) {
    for (const auto& command : runningBatch_->commands()) name(command);
  }
  for (const auto& command : queue_) name(command);
  return text + "]";
}

LocalSimulationManager::RunningBatch::RunningBatch(LocalSimulationManager& manager, game::PlayerCommandBatch& batch,
                                                   std::shared_ptr<bool> alive)
    : manager_(manager), batch_(batch), alive_(std::move(alive)) {
  manager_.runningBatch_ = &batch_;
}

// Ownership passes on: the source counts as finished, so its destructor returns nothing and the
// commands cannot be queued twice.
LocalSimulationManager::RunningBatch::RunningBatch(RunningBatch&& other) noexcept
    : manager_(other.manager_), batch_(other.batch_), alive_(std::move(other.alive_)), finished_(other.finished_) {
  other.finished_ = true;
}

LocalSimulationManager::RunningBatch::~RunningBatch() {
  // The order of the two tests matters: a moved-from guard has an empty alive_ handle, and
  // finished_ keeps it from being dereferenced.
  if (finished_ || !*alive_) return;
  // The batch faulted or was dropped unresumed: its commands are queued again, as they were before it ran.
  manager_.runningBatch_ = nullptr;
  auto& commands = *batch_.mutable_commands();
  // Pushed from last to first to keep the order: with A, B, C in the batch and D queued meanwhile,
  // the queue becomes A, B, C, D.
  for (int i = commands.size() - 1; i >= 0; --i) manager_.queue_.push_front(std::move(*commands.Mutable(i)));
}

void LocalSimulationManager::RunningBatch::Finish() {
  finished_ = true;
  manager_.runningBatch_ = nullptr;
}

void LocalSimulationManager::Panic(const std::string& reason) {
  CommandBatching::PanicOnce(isPanicked_, log_, reason);
  // With `failed` set the number plays no part: everyone waiting for a save is answered false,
  // including those whose write is still with the worker.
  AnswerSaveWaiters(0, true);
}

void LocalSimulationManager::Panic(const std::string& header, const std::string& body, const std::string& message) {
  CommandBatching::PanicOnce(isPanicked_, log_, header, body, message);
  AnswerSaveWaiters(0, true);
}

// Uses the panic mark without showing a panic: from here on EnqueueCommand, Update, ForceSave and
// Suspend's save do nothing.
void LocalSimulationManager::Stop() { isPanicked_ = true; }

// ---- Loading ----

Engine::Task<SimulationInitializationResult> LocalSimulationManager::Init(std::int64_t playerId,
                                                                          std::string applicationVersion,
                                                                          ISaveStateManager* saveStateManager) {
  const auto* environment = Environment::Current();
  if (environment == nullptr || environment->VediVaraSessionId.empty()) {
    throw std::logic_error("The save cipher has no passphrase: the build environment's setting is missing");
  }
  saveWorker_.Finish();  // its jobs use the cipher that is replaced here
  crypt_ = std::make_unique<Common::CryptUtil>(environment->VediVaraSessionId, environment->SaveCipherSalt);
  ReplaceActivePlayer(nullptr);
  saveStateManager_ = saveStateManager;
  applicationVersion_ = std::move(applicationVersion);
  playerId_ = playerId;

  // Command numbers start over, and the new session id is what keeps them apart from those of an
  // earlier Init.
  executionContext_ = PlayerCommandExecutionContext{};
  sequenceId_ = 0;
  sessionId_ = Common::Guid::NewGuid();
  promises_.Clear();

  SimulationInitializationResult result;
  // The pipeline reaches each command through the envelope's oneof.
  if (game::PlayerCommand::descriptor()->FindOneofByName("PlayerCommandInternal") == nullptr) {
    result.ErrorMessage = "Failed to find command binding site";
    co_return result;
  }
  co_return co_await InitPlayer(playerId);
}

// Loads both copies, lets ChooseCopy pick one and makes its player the active one, or creates a
// player when there is no copy at all. The checks that can refuse the start come before the active
// player is replaced or the save file is touched, so a refused load leaves the file as it was.
Engine::Task<SimulationInitializationResult> LocalSimulationManager::InitPlayer(std::int64_t playerId) {
  auto alive = alive_;
  SimulationInitializationResult result;
  const LoadSaveStateResult local = LoadLocalData();
  const LoadSaveStateResult remote = co_await LoadRemoteData();
  if (!*alive) co_return result;
  // A device copy that cannot be read gives way to the cloud copy; with none,
  // every start stops here while the file stays.
  if (local.EncounteredError && !remote.SaveState) {
    result.ErrorMessage = "Failed to parse local player data";
    co_return result;
  }
  // Stops the start even with a readable device copy, because without the cloud copy the two
  // cannot be compared for age.
  if (remote.EncounteredError) {
    log_.Error("Failed to fetch remote data");
    result.ErrorMessage = "Failed to fetch remote player data";
    co_return result;
  }

  // The chosen state points into `local` or `remote`, so both must outlive it. The address
  // comparisons below tell which of the two was picked.
  ChosenCopy chosen = ChooseCopy(local, remote);
  if (chosen.State == nullptr) {
    if (CreateNewPlayer()) {
      result.Successful = true;
      result.DidCreateNewPlayer = true;
      result.PlayerState = activePlayer_.get();
    } else {
      result.ErrorMessage = "Failed to save back new player state";
    }
    co_return result;
  }
  // Concerns the cloud copy alone: if a newer application wrote it, say 1.5.0 while this one is
  // 1.4.0, the player has to upgrade, and an equal version passes. It is tested before the payload
  // is decoded, so a newer format is never read here.
  if (remote.SaveState && chosen.State == &*remote.SaveState &&
      !game::IsAtleast(game::ParseApplicationVersion(applicationVersion_),
                       game::ParseApplicationVersion(remote.SaveState->application_version()))) {
    result.UpgradeRequired = true;
    co_return result;
  }

  // Already filled if ChooseCopy had to read the device copy to see whether it could be used.
  std::unique_ptr<Player> player = std::move(chosen.Decoded);
  if (player == nullptr && local.SaveState && chosen.State == &*local.SaveState) {
    // No cloud copy to fall back on: refused as a file that does not parse is, and the file stays.
    player = TryDecodePlayer(*chosen.State);
    if (player == nullptr) {
      result.ErrorMessage = "Failed to parse local player data";
      co_return result;
    }
  }
  // Only the cloud copy is left to decode here. Unlike TryDecodePlayer this lets a decoding error
  // through to whoever awaits the load.
  if (player == nullptr) player = DecodePlayer(*chosen.State);
  if (player->Record().id() != playerId) {
    log_.Error("Id mismatch on disk");
    result.ErrorMessage = "Id Mismatch";
    co_return result;
  }
  // Only now, with the cloud copy certain to be used: loading it writes over the save.
  if (chosen.SetLocalAside && !SetDamagedSaveAside()) {
    result.ErrorMessage = "Failed to parse local player data";
    co_return result;
  }
  AdoptLoadedPlayer(std::move(player), result);
  co_return result;
}

// The cloud copy wins unless the device copy is strictly later and its payload can be read.
// Without a cloud copy the device copy is taken undecoded, and without either State stays null,
// which makes InitPlayer create a player.
LocalSimulationManager::ChosenCopy LocalSimulationManager::ChooseCopy(const LoadSaveStateResult& local,
                                                                      const LoadSaveStateResult& remote) {
  ChosenCopy chosen;
  chosen.SetLocalAside = local.EncounteredError;
  if (!remote.SaveState) {
    if (local.SaveState) chosen.State = &*local.SaveState;
    return chosen;
  }
  if (!remote.SaveState->has_last_modified()) log_.Error("Remote save state had empty last modified version");
  if (local.SaveState && !local.SaveState->has_last_modified()) {
    log_.Error("Local save state had empty last modified version");
  }
  if (local.SaveState && IsLater(*local.SaveState, *remote.SaveState)) {
    // Read here, so that a payload that cannot be read gives way to the cloud copy.
    chosen.Decoded = TryDecodePlayer(*local.SaveState);
    if (chosen.Decoded) {
      log_.Info("Using local state since we have a newer version " + DescribeTime(*local.SaveState) + " vs " +
                DescribeTime(*remote.SaveState));
      chosen.State = &*local.SaveState;
      return chosen;
    }
    // The later device copy is unreadable and about to be replaced by the older cloud copy, so it
    // has to be kept under another name.
    chosen.SetLocalAside = true;
  }
  log_.Info(chosen.SetLocalAside ? "Using remote state since the local one cannot be read"
                                 : "Using remote state since it is up to date");
  chosen.State = &*remote.SaveState;
  return chosen;
}

std::unique_ptr<Player> LocalSimulationManager::DecodePlayer(const SaveState& state) const {
  return std::make_unique<Player>(PlayerPayload::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(state.pay_load().data()), state.pay_load().size()), *crypt_));
}

// Turns the two errors of an unreadable payload, failed decryption and a malformed record, into
// null. Other exceptions pass through, as they say nothing about the payload.
std::unique_ptr<Player> LocalSimulationManager::TryDecodePlayer(const SaveState& state) const {
  try {
    return DecodePlayer(state);
  } catch (const Common::CryptographicException& error) {
    log_.Error(std::string("The local save's payload does not decrypt: ") + error.what());
  } catch (const game::PlayerJsonError& error) {
    log_.Error(std::string("The local save's payload is no player record: ") + error.what());
  }
  return nullptr;
}

// Renamed, never deleted: support may still read what the player had.
bool LocalSimulationManager::SetDamagedSaveAside() {
  try {
    const std::filesystem::path aside = saveFiles_.SetDamagedSaveAside(playerId_);
    log_.Error("Set the unreadable local save aside as " + aside.filename().string());
    return true;
  } catch (const std::filesystem::filesystem_error& error) {
    log_.Error(std::string("Could not set the unreadable local save aside: ") + error.what());
    return false;
  }
}

LocalSimulationManager::LoadSaveStateResult LocalSimulationManager::LoadLocalData() {
  LoadSaveStateResult result;
  saveFiles_.CreateDataDirectory();
  try {
    result.SaveState = saveFiles_.ReadSaveState(playerId_);
  } catch (const SaveStateParseError& error) {
    log_.Error(std::string("Caught exception parsing local data ") + error.what() + " " +
               Common::ExceptionUtils::TypeName(error));
    result.EncounteredError = true;
  }
  return result;
}

Engine::Task<LocalSimulationManager::LoadSaveStateResult> LocalSimulationManager::LoadRemoteData() {
  LoadSaveStateResult result;
  // Having no save-state manager is no error: the empty result lets the device copy, or a new
  // player, stand alone.
  if (saveStateManager_ == nullptr) co_return result;
  // A restart may let the manager go while the fetch is out.
  const auto alive = alive_;
  SaveStateFetchResult fetched = co_await saveStateManager_->Fetch(Environment::MainPlayerStateBlobName());
  if (!*alive) co_return result;
  if (!fetched.Successful) {
    log_.Error("Failed to fetch remote data");
    result.EncounteredError = true;
  }
  result.SaveState = std::move(fetched.State);
  co_return result;
}

void LocalSimulationManager::AdoptLoadedPlayer(std::unique_ptr<Player> player, SimulationInitializationResult& result) {
  // The record gets its UTC offset before Init runs on the player.
  ReplaceActivePlayer(std::move(player));
  log_.Info("Successfully loaded player " + std::to_string(activePlayer_->Record().id()));
  result.PlayerState = activePlayer_.get();
  activePlayer_->Record().set_utc_offset_seconds(DeviceUtcOffsetSeconds());
  activePlayer_->Init(ServiceLocator::GlobalEntityTemplateManager(), GameTimeNow());
  // Comes before the upload, which sends the bytes that this write leaves in lastPlayerBytes_.
  SavePlayerBlobToDisk();
  StartRemoteSave();
  result.Successful = true;
}

bool LocalSimulationManager::CreateNewPlayer() {
  const auto& account = GameState::GameAccount();
  // The game account's id takes precedence; the id given to Init serves when there is no account.
  ReplaceActivePlayer(Player::Create(GameTimeNow(), account ? account->GameAccountId : playerId_));
  activePlayer_->Record().set_utc_offset_seconds(DeviceUtcOffsetSeconds());
  activePlayer_->Init(ServiceLocator::GlobalEntityTemplateManager(), GameTimeNow());
  // The pointer is written only after the record is on disk, so it does not come to name a player
  // whose save failed.
  if (!SavePlayerBlobToDisk() || !SavePlayerPointer(*activePlayer_)) {
    log_.Error("Failed to save back new player state");
    return false;
  }
  log_.Info("Created a new player a new player id " + std::to_string(activePlayer_->Record().id()));
  StartRemoteSave();
  return true;
}

// Retired players live as long as the manager, because raw pointers and references to them are
// still about: the PlayerState handed to callers, the global player, and the Player reference
// AwaitRest keeps across a wait.
void LocalSimulationManager::ReplaceActivePlayer(std::unique_ptr<Player> player) {
  if (activePlayer_ != nullptr) retiredPlayers_.push_back(std::move(activePlayer_));
  activePlayer_ = std::move(player);
}

Engine::Task<bool> LocalSimulationManager::Reset() {
  // Replaces the player alone: the session id, the command numbers and the waiting promises carry
  // on.
  const auto& account = GameState::GameAccount();
  ReplaceActivePlayer(Player::Create(GameTimeNow(), account ? account->GameAccountId : playerId_));
  activePlayer_->Record().set_utc_offset_seconds(DeviceUtcOffsetSeconds());
  activePlayer_->Init(ServiceLocator::GlobalEntityTemplateManager(), GameTimeNow());
  if (SavePlayerBlobToDisk() && SavePlayerPointer(*activePlayer_)) {
    log_.Info("Created a new player a new player id " + std::to_string(activePlayer_->Record().id()));
    StartRemoteSave();
  }
  co_return true;
}

// ---- Saving ----

void LocalSimulationManager::Suspend() {
  log_.Info(std::string("Application is pausing or quitting, forcing save back ") + (isDirty_ ? "True" : "False"));
  if (isPanicked_) return;
  forceSave_ = true;
  // The main thread waits for the disk anyway, so the last save is written here rather than handed over.
  SaveBackIfNecessary(SaveOn::ThisThread);
  // Needed even when nothing was dirty, as an earlier save may still be with the worker.
  WaitForSaves();
}

void LocalSimulationManager::ForceSave() {
  if (isPanicked_) return;
  // The mark outlasts this call if a batch is running, and the save then follows once the batch
  // has ended.
  forceSave_ = true;
  SaveBackIfNecessary();
}

Engine::Task<bool> LocalSimulationManager::SaveToDevice() {
  if (isPanicked_ || !persistenceEnabled_ || activePlayer_ == nullptr) return Engine::Task<bool>::FromResult(false);
  ForceSave();
  // Inside a batch the save waits for the batch's end, as the next one.
  const std::uint64_t wanted = isDirty_ ? saveSequence_ + 1 : saveSequence_;
  // Save numbers tell whether there is anything to wait for. If ForceSave has just handed over
  // save 5 and 4 is the last one written, the caller waits for 5. If nothing was dirty and 5 is
  // already written, the answer is true at once.
  if (wanted <= writtenSequence_) return Engine::Task<bool>::FromResult(true);
  Engine::Promise<bool> promise;
  saveWaiters_.emplace_back(wanted, promise);
  return promise.GetTask();
}

void LocalSimulationManager::AnswerSaveWaiters(std::uint64_t written, bool failed) {
  // Waiters are taken out of the list before any is answered: a continuation may call
  // SaveToDevice, which would change the list under the loop. The last loop uses locals only.
  std::vector<Engine::Promise<bool>> answered;
  std::vector<bool> answers;
  for (auto waiter = saveWaiters_.begin(); waiter != saveWaiters_.end();) {
    if (failed || waiter->first <= written) {
      answered.push_back(waiter->second);
      answers.push_back(!failed);
      waiter = saveWaiters_.erase(waiter);
    } else {
      ++waiter;
    }
  }
  for (std::size_t i = 0; i < answered.size(); ++i) answered[i].TrySetResult(answers[i]);
}

void LocalSimulationManager::WaitForSaves() { saveWorker_.Finish(); }

bool LocalSimulationManager::IsSaveStateStale() const { return RealtimeNow() - lastSave_ >= SaveFrequencySeconds; }

bool LocalSimulationManager::IsSaveStateRemoteStale() const {
  return RealtimeNow() - lastRemoteSave_ >= RemoteSaveFrequencySeconds;
}

void LocalSimulationManager::SaveBackIfNecessary(SaveOn where) {
  // A record in the middle of a batch is not saved. The forced mark is left as it is, so the
  // request is not lost.
  if (!persistenceEnabled_ || !isDirty_ || isExecutingCommandBatch_) return;
  const bool forced = forceSave_;
  if (!forced && !IsSaveStateStale()) return;
  // A forced save uploads even while another upload is in flight, once that one ends.
  const bool upload = (forced || IsSaveStateRemoteStale()) && (forced || !isSavingRemotely_);
  DoSaveBack(upload, where);
}

// The cadence counts from the hand-over: the record is clean again once its snapshot is taken.
void LocalSimulationManager::DoSaveBack(bool upload, SaveOn where) {
  if (activePlayer_ == nullptr) return;
  try {
    if (crypt_ == nullptr) throw std::logic_error("The save cipher is not made before Init");
    // The worker gets this unchanging copy and never the live record, which later commands may
    // alter while the file is being written.
    auto snapshot = std::make_shared<const SaveSnapshot>(TakeSnapshot());
    const std::uint64_t sequence = ++saveSequence_;
    // The upload is only noted here, since OnSaveWritten must first put the new bytes into
    // lastPlayerBytes_.
    if (upload && !uploadAfterSave_) uploadAfterSave_ = sequence;
    // A batch that ends during the write sets the mark again for the next save, and a failed write
    // sets it back.
    isDirty_ = false;
    forceSave_ = false;
    lastSave_ = RealtimeNow();
    // Shared by the two lambdas: the job fills it and the completion moves it on.
    auto payload = std::make_shared<std::vector<std::uint8_t>>();
    // Holds plain pointers to the cipher and the files, so neither may be replaced or destroyed
    // before the job has run.
    PlayerSaveWorker::Job job = [snapshot, payload, crypt = crypt_.get(), files = &saveFiles_] {
      *payload = WriteSnapshot(*snapshot, *crypt, *files);
    };
    PlayerSaveWorker::Completion done = [this, alive = alive_, payload, sequence,
                                         snapshot](const std::exception_ptr& fault) {
      if (*alive) OnSaveWritten(sequence, *snapshot, std::move(*payload), fault);
    };
    if (where == SaveOn::Worker) {
      saveWorker_.Submit(std::move(job), std::move(done));
      return;
    }
    saveWorker_.Finish();  // never beside or before an earlier save
    // Kept rather than thrown, so that a write on this thread reports through the same completion
    // as one on the worker.
    std::exception_ptr fault;
    try {
      job();
    } catch (...) {
      fault = std::current_exception();
    }
    done(fault);
  } catch (const std::exception& error) {
    log_.Error("Caught exception during save back " + Common::ExceptionUtils::FullText(error));
    Panic("Save back failure " + Common::ExceptionUtils::FullText(error));
  }
}

void LocalSimulationManager::OnSaveWritten(std::uint64_t sequence, const SaveSnapshot& snapshot,
                                           std::vector<std::uint8_t> payload, const std::exception_ptr& fault) {
  if (fault) {
    std::string failure;
    try {
      std::rethrow_exception(fault);
    } catch (const std::exception& error) {
      failure = Common::ExceptionUtils::FullText(error);
    } catch (...) {
      failure = "an error that is no exception";
    }
    isDirty_ = true;
    log_.Error("Caught error saving blob to disk " + failure);
    Panic("Save failure " + failure);
    AnswerSaveWaiters(sequence, true);
    return;
  }
  // The maximum keeps the number from going back, and SaveToDevice relies on that.
  writtenSequence_ = std::max(writtenSequence_, sequence);
  lastPlayerBytes_ = std::move(payload);
  lastPlayerSavedAt_ = snapshot.State.last_modified();
  log_.Info("Saved back player blob at version " + std::to_string(snapshot.SaveVersion));
  // Follows the assignment of the new bytes and their time, which the upload reads.
  if (uploadAfterSave_ && sequence >= *uploadAfterSave_ && !isPanicked_) {
    uploadAfterSave_.reset();
    StartRemoteSave();
  }
  // Answered last, when the members already describe the finished save, because a continuation may
  // act on them.
  AnswerSaveWaiters(sequence, false);
}

LocalSimulationManager::SaveSnapshot LocalSimulationManager::TakeSnapshot() {
  game::Player& record = activePlayer_->Record();
  // Raised before serializing, so the stored record carries its own version. The addition wraps at
  // the limit instead of overflowing.
  record.set_save_version(WrappingAdd(record.save_version(), 1));
  *record.mutable_last_save_date() = game::ToTimestamp(GameTimeNow());
  SaveSnapshot snapshot;
  snapshot.PlayerId = record.id();
  snapshot.SaveVersion = record.save_version();
  // Serialized at once, on the caller's thread; encryption and the file write are left to
  // WriteSnapshot.
  record.SerializeToString(&snapshot.Record.Bytes);
  snapshot.State = BuildSaveState();
  return snapshot;
}

std::vector<std::uint8_t> LocalSimulationManager::WriteSnapshot(const SaveSnapshot& snapshot,
                                                                const Common::CryptUtil& crypt,
                                                                const PlayerSaveFiles& files) {
  // Works from its arguments alone, which is what allows it to run on the worker. The encoded
  // bytes are returned because the upload sends exactly what went to disk.
  std::vector<std::uint8_t> payload = PlayerPayload::Encode(snapshot.Record, crypt);
  files.WriteSaveState(snapshot.PlayerId, snapshot.State, payload);
  return payload;
}

// The saves of start-up and reset, whose callers need the outcome: written
// here, after any save handed to the worker.
bool LocalSimulationManager::SavePlayerBlobToDisk() {
  if (activePlayer_ == nullptr) return false;
  saveWorker_.Finish();
  try {
    const SaveSnapshot snapshot = TakeSnapshot();
    if (crypt_ == nullptr) throw std::logic_error("The save cipher is not made before Init");
    // These saves take no number from saveSequence_, so SaveToDevice reckons only with those made
    // by DoSaveBack.
    lastPlayerBytes_ = WriteSnapshot(snapshot, *crypt_, saveFiles_);
    lastPlayerSavedAt_ = snapshot.State.last_modified();
    return true;
  } catch (const std::exception& error) {
    log_.Error("Caught error saving blob to disk " + Common::ExceptionUtils::FullText(error));
    Panic("Save failure " + Common::ExceptionUtils::FullText(error));
    return false;
  }
}

SaveState LocalSimulationManager::BuildSaveState() const {
  SaveState state;
  state.set_application_version(applicationVersion_);
  // This is the time IsLater compares at a later start, so the save-state manager's clock is
  // preferred wherever there is one.
  const Common::DateTime modified =
      saveStateManager_ != nullptr ? saveStateManager_->TimeProvider().GameTime() : GameTimeNow();
  *state.mutable_last_modified() = game::ToTimestamp(modified);
  return state;
}

bool LocalSimulationManager::SavePlayerPointer(const Player& player) {
  try {
    saveFiles_.WriteActivePlayer(player.Record().id());
    return true;
  } catch (const std::exception& error) {
    log_.Error("Caught error saving active player point to disk " + Common::ExceptionUtils::FullText(error));
    // Does not panic, unlike a failed save of the record; the caller decides what the failure
    // means.
    return false;
  }
}

// One upload at a time: two on the wire may land in either order, and the
// cloud would keep the older bytes. One asked for meanwhile follows at once.
void LocalSimulationManager::StartRemoteSave() {
  if (isSavingRemotely_) {
    remoteSaveWaiting_ = true;
    return;
  }
  Common::TaskExtensions::WrapErrors(CountedRemoteSave());
}

Engine::Task<void> LocalSimulationManager::CountedRemoteSave() {
  auto alive = alive_;
  do {
    // Cleared before the upload starts, so a request arriving during it is kept. Three requests
    // during one upload lead to a single further upload, which sends the newest written bytes.
    remoteSaveWaiting_ = false;
    const bool stored = co_await DoRemoteSaveBack();
    if (!*alive) co_return;
    ++remoteSavesEnded_;
    if (stored) ++remoteSavesStored_;
  } while (remoteSaveWaiting_ && !isPanicked_);
}

// Uploads the last written save and answers whether it was stored. isSavingRemotely_ is held
// across the awaits and released on every way out, except when the manager has gone and there is
// nothing left to release.
Engine::Task<bool> LocalSimulationManager::DoRemoteSaveBack() {
  auto alive = alive_;
  if (saveStateManager_ == nullptr) co_return false;
  isSavingRemotely_ = true;
  const std::string blobName = Environment::MainPlayerStateBlobName();
  std::string failure;
  try {
    const bool valid = co_await saveStateManager_->ValidateSession();
    if (!*alive) co_return false;
    if (!valid) {
      log_.Error("Session became invalid. Preventing save back");
      isSavingRemotely_ = false;
      co_return false;
    }
    // Each upload sends the bytes of the last local save at the moment it starts.
    const std::vector<std::uint8_t> bytes = lastPlayerBytes_;
    const bool saved = co_await saveStateManager_->Save(blobName, bytes, lastPlayerSavedAt_);
    if (!*alive) co_return false;
    // Archives once in the manager's life, whether or not the save was stored. The bytes are read
    // afresh, so they may be newer than those just uploaded.
    if (!hasArchived_) {
      const std::vector<std::uint8_t> archived = lastPlayerBytes_;
      co_await saveStateManager_->Archive(blobName, archived);
      if (!*alive) co_return false;
      hasArchived_ = true;
    }
    isSavingRemotely_ = false;
    // lastRemoteSave_ stays unchanged, so the cloud copy still counts by the old time and a later
    // save can try again.
    if (!saved) co_return false;
    lastRemoteSave_ = RealtimeNow();
    co_return true;
  } catch (const std::exception& error) {
    failure = Common::ExceptionUtils::FullText(error);
  }
  // The exception may have come out of an await, so the manager has to be checked before the log
  // and the mark are used.
  if (!*alive) co_return false;
  log_.Error("Caught exception during remote save back " + failure);
  isSavingRemotely_ = false;
  co_return false;
}

Common::DateTime LocalSimulationManager::GameTimeNow() const { return GameTime::Now(); }

// Measures the save cadence only; commands and records are stamped with GameTimeNow.
float LocalSimulationManager::RealtimeNow() const { return Engine::Clock::Main().RealtimeSinceStartup(); }

}  // namespace Vevidu::Game
