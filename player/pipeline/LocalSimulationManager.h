#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/CryptUtil.h"
#include "common/time/DateTime.h"
#include "engine/core/Task.h"

#include "game/commands/commands.pb.h"
#include "player/pipeline/PendingResults.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/pipeline/PlayerSaveFiles.h"
#include "player/pipeline/PlayerSaveWorker.h"
#include "player/pipeline/RecycledResults.h"
#include "player/ports/ISimulationManager.h"
#include "schema/game/player/Player.h"
#include "services/storage/storage.pb.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

class Player;

// The client's command pipeline and the keeper of the player record, which it
// owns. A command is stamped, queued with a promise of its result and run in
// a batch against the record; after the batch the model events of all its
// results reach their subscribers, and only then do the promises complete, so
// a caller that awaits a command sees the new state. Every update ends with the
// save check: the record is written to the device at most every 10 s of real
// time and uploaded at most every 300 s, at once after an urgent command or
// when asked. A save's main-thread half is a snapshot of the record (its
// binary form, which the worker renders as JSON without parsing it back); the
// save worker writes it, and its outcome comes back through the dispatcher;
// an upload starts from the bytes of a finished save. Pausing waits for the
// worker, so what was saved is on disk when the app goes. A failed command
// stops its batch and panics the run; the panic is final, after it nothing is
// accepted, run or saved by a forced save. Main thread only.
class LocalSimulationManager : public ISimulationManager {
 public:
  static constexpr int MAX_CHAINED_COMMAND_DEPTH = 10;
  // Seconds of the real-time clock between saves of the save check.
  static constexpr float SaveFrequencySeconds = 10;
  static constexpr float RemoteSaveFrequencySeconds = 300;

  // `commands` holds the executions of the command cases and must outlive the
  // manager; `persistentDataPath` is the directory the save directory goes in.
  LocalSimulationManager(const PlayerCommandRegistry& commands, std::filesystem::path persistentDataPath);
  ~LocalSimulationManager() override;
  LocalSimulationManager(const LocalSimulationManager&) = delete;
  LocalSimulationManager& operator=(const LocalSimulationManager&) = delete;

  Engine::Task<SimulationInitializationResult> Init(std::int64_t playerId, std::string applicationVersion,
                                                    ISaveStateManager* saveStateManager) override;
  Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) override;
  Engine::Task<bool> Reset() override;
  void Update() override { Update(0); }
  void Update(int depth);
  void Panic(const std::string& reason) override;
  void Panic(const std::string& header, const std::string& body, const std::string& message);
  // Sets the panic mark without showing anything.
  void Stop();
  void Suspend() override;
  void Resume() override {}
  void ForceSave() override;
  Engine::Task<bool> SaveToDevice() override;
  // Blocks until the save worker has written every snapshot handed to it and
  // has delivered their outcomes (a failure panics as a save on the main thread did).
  void WaitForSaves();
  // A save was handed to the worker and is not written yet.
  bool IsSaving() const { return saveWorker_.IsBusy(); }
  bool PersistenceEnabled() const override { return persistenceEnabled_; }
  void SetPersistenceEnabled(bool enabled) override { persistenceEnabled_ = enabled; }

  // Uploads that ended since the manager was made, and how many of them
  // stored the record: a caller that asked for a save sees when it is done.
  int RemoteSavesEnded() const { return remoteSavesEnded_; }
  int RemoteSavesStored() const { return remoteSavesStored_; }

  // The record commands run against; null before Init.
  Player* ActivePlayer() const { return activePlayer_.get(); }
  bool IsPanicked() const { return isPanicked_; }
  bool IsExecutingCommandBatch() const { return isExecutingCommandBatch_; }
  bool IsDirty() const { return isDirty_; }
  // Commands waiting or in the running batch: a batch leaves the queue when it ends.
  std::size_t QueuedCommandCount() const;
  // Results promised and not yet delivered.
  std::size_t PendingResultCount() const { return promises_.Size(); }
  // The sequence number the next command gets.
  std::int32_t SequenceId() const { return sequenceId_; }
  const std::string& SessionId() const { return sessionId_; }
  // "[" then each queued command's message type and ", ", then "]".
  std::string GetQueueString() const;
  // Hears each command that ran successfully, with its result (its model events in it), as its batch files it,
  // before the batch's events go out: a tool ties what a command paid to the command. It only reads; an empty
  // one stops it.
  using CommandObserver = std::function<void(const game::PlayerCommand&, const game::PlayerCommandResult&)>;
  void ObserveCommands(CommandObserver observer) { commandObserver_ = std::move(observer); }
  // Hears each command just before it runs, with the player it runs on: held against what the observer above
  // hears after it, the record tells what the command changed. It only reads; an empty one stops it.
  using CommandStartObserver = std::function<void(const game::PlayerCommand&, const Player&)>;
  void ObserveCommandStarts(CommandStartObserver observer) { commandStartObserver_ = std::move(observer); }

  // The registered execution of the envelope's case; null for an envelope
  // without a case; a case without an execution is a logic error.
  const PlayerCommandRegistry::Entry* Extract(const game::PlayerCommand& command) const;

  PlayerSaveFiles& SaveFiles() { return saveFiles_; }
  // At least 10 s (300 s) of real time since the last local (remote) save.
  bool IsSaveStateStale() const;
  bool IsSaveStateRemoteStale() const;

 private:
  struct LoadSaveStateResult {
    std::optional<Services::Storage::SaveState> SaveState;
    bool EncounteredError = false;
  };
  // The copy a start goes on from (none: a new player), its player when it
  // was read already, and whether the device copy is set aside as unreadable.
  struct ChosenCopy {
    const Services::Storage::SaveState* State = nullptr;
    std::unique_ptr<Player> Decoded;
    bool SetLocalAside = false;
  };
  // What a save needs of the main thread: the record's binary form and the
  // save state's other fields, stamped when it was taken. The binary form is
  // quicker to take than a copy, and the JSON form is rendered from it.
  struct SaveSnapshot {
    std::int64_t PlayerId = 0;
    std::int32_t SaveVersion = 0;
    game::RecordBytes Record;
    Services::Storage::SaveState State;
  };
  enum class SaveOn { Worker, ThisThread };
  // Marks the batch that holds the commands taken from the queue while it
  // runs; unless finished, it puts them back at the queue's front when it
  // goes (a fault, or a frame dropped unresumed), as long as the manager lives.
  // It moves with the rest of the batch into the frame that awaits a command.
  class RunningBatch {
   public:
    RunningBatch(LocalSimulationManager& manager, game::PlayerCommandBatch& batch, std::shared_ptr<bool> alive);
    ~RunningBatch();
    RunningBatch(RunningBatch&& other) noexcept;
    RunningBatch(const RunningBatch&) = delete;
    RunningBatch& operator=(const RunningBatch&) = delete;
    RunningBatch& operator=(RunningBatch&&) = delete;
    void Finish();
    bool ManagerAlive() const { return *alive_; }
    const std::shared_ptr<bool>& Alive() const { return alive_; }

   private:
    LocalSimulationManager& manager_;
    game::PlayerCommandBatch& batch_;
    std::shared_ptr<bool> alive_;
    bool finished_ = false;
  };
  // A command of the running batch whose task had not completed when it ran.
  struct PendingCommand {
    int Index = 0;
    const PlayerCommandRegistry::Entry* Executable = nullptr;
    Engine::Task<game::PlayerCommandResult> Result;
  };

  // Pipeline.
  void BuildHeader(game::PlayerCommand& command);
  void BuildHeader(game::PlayerCommandBatch& batch) const;
  // Runs the queued commands as one batch in `batch_`, their results filed in
  // `batchResult_`, and delivers the results. While each command completes at
  // once the batch runs here, without a frame; from the first that does not,
  // the rest of the batch waits in `AwaitRest`.
  void RunQueue();
  void RunBatch(const std::shared_ptr<bool>& alive);
  // Runs the batch's commands from `first` on, filing each result, up to the
  // first whose task is still pending, which it gives back; none once the
  // batch ran through or stopped at a failed command, or the manager went.
  std::optional<PendingCommand> RunCommands(RunningBatch& running, Player& player, int first);
  Engine::Task<void> AwaitRest(RunningBatch running, Player& player, PendingCommand pending);
  void EndBatch(RunningBatch& running);
  Engine::Task<game::PlayerCommandResult> ExecuteCommand(Player& player, const game::PlayerCommand& command,
                                                         const game::PlayerCommandBatch& batch,
                                                         const PlayerCommandRegistry::Entry*& executable);
  // Files a command's result in the batch result; false when the command
  // failed, which panics the run and ends the batch.
  bool FileCommandResult(Player& player, game::PlayerCommand& command, const PlayerCommandRegistry::Entry& executable,
                         game::PlayerCommandResult&& result);
  void CountFailure(const game::PlayerCommand& command, const game::PlayerCommandResult& result) const;

  // Persistence.
  Engine::Task<SimulationInitializationResult> InitPlayer(std::int64_t playerId);
  LoadSaveStateResult LoadLocalData();
  Engine::Task<LoadSaveStateResult> LoadRemoteData();
  ChosenCopy ChooseCopy(const LoadSaveStateResult& local, const LoadSaveStateResult& remote);
  // A payload that does not decrypt or parse throws; the Try form logs it and gives null.
  std::unique_ptr<Player> DecodePlayer(const Services::Storage::SaveState& state) const;
  std::unique_ptr<Player> TryDecodePlayer(const Services::Storage::SaveState& state) const;
  bool SetDamagedSaveAside();
  void AdoptLoadedPlayer(std::unique_ptr<Player> player, SimulationInitializationResult& result);
  bool CreateNewPlayer();
  void ReplaceActivePlayer(std::unique_ptr<Player> player);
  void SaveBackIfNecessary(SaveOn where = SaveOn::Worker);
  void DoSaveBack(bool upload, SaveOn where);
  bool SavePlayerBlobToDisk();
  SaveSnapshot TakeSnapshot();
  // The worker's half: the JSON form, the cipher and the write; gives the payload written.
  static std::vector<std::uint8_t> WriteSnapshot(const SaveSnapshot& snapshot, const Common::CryptUtil& crypt,
                                                 const PlayerSaveFiles& files);
  void AnswerSaveWaiters(std::uint64_t written, bool failed);
  void OnSaveWritten(std::uint64_t sequence, const SaveSnapshot& snapshot, std::vector<std::uint8_t> payload,
                     const std::exception_ptr& fault);
  bool SavePlayerPointer(const Player& player);
  Engine::Task<bool> DoRemoteSaveBack();
  Engine::Task<void> CountedRemoteSave();
  void StartRemoteSave();
  Services::Storage::SaveState BuildSaveState() const;
  Common::DateTime GameTimeNow() const;
  float RealtimeNow() const;

  Engine::Logger& log_;
  const PlayerCommandRegistry& commands_;

  // Pipeline state.
  std::deque<game::PlayerCommand> queue_;
  // The batch running now, whose commands have left `queue_`; null between batches.
  const game::PlayerCommandBatch* runningBatch_ = nullptr;
  PendingResults promises_;
  // The batch and its result, kept from batch to batch: one batch runs at a
  // time, and the header, the envelopes and the results keep their memory
  // rather than being made again for every batch.
  game::PlayerCommandBatch batch_;
  game::PlayerCommandBatchResult batchResult_;
  // The results callers let go of: their headers and events go to the next commands.
  std::shared_ptr<RecycledResults> recycled_ = std::make_shared<RecycledResults>();
  std::int32_t sequenceId_ = 0;
  std::string sessionId_;
  std::unique_ptr<Player> activePlayer_;
  // Players replaced by a reset stay alive, unused, until the manager goes:
  // the game state may still point at them until the restart that follows.
  std::vector<std::unique_ptr<Player>> retiredPlayers_;
  PlayerCommandExecutionContext executionContext_;
  bool isPanicked_ = false;
  bool isExecutingCommandBatch_ = false;
  bool isDirty_ = true;
  CommandObserver commandObserver_;
  CommandStartObserver commandStartObserver_;
  bool forceSave_ = false;
  bool persistenceEnabled_ = true;

  // Persistence state.
  std::int64_t playerId_ = 0;
  ISaveStateManager* saveStateManager_ = nullptr;
  std::string applicationVersion_;
  std::unique_ptr<Common::CryptUtil> crypt_;
  PlayerSaveFiles saveFiles_;
  float lastSave_ = std::numeric_limits<float>::lowest();
  float lastRemoteSave_ = std::numeric_limits<float>::lowest();
  bool isSavingRemotely_ = false;
  bool remoteSaveWaiting_ = false;
  bool hasArchived_ = false;
  int remoteSavesEnded_ = 0;
  int remoteSavesStored_ = 0;
  // The bytes of the last save written, and the time they were saved at: an
  // upload is stamped with that time, never its own, so a copy sent late can
  // never look newer than a later save on the device.
  std::vector<std::uint8_t> lastPlayerBytes_;
  google::protobuf::Timestamp lastPlayerSavedAt_;
  std::uint64_t saveSequence_ = 0;
  std::uint64_t writtenSequence_ = 0;
  // Callers of SaveToDevice, by the save that carries what they wait for.
  std::vector<std::pair<std::uint64_t, Engine::Promise<bool>>> saveWaiters_;
  // The first save whose completion starts an upload; a later one covers an earlier that it replaced.
  std::optional<std::uint64_t> uploadAfterSave_;
  // Last of the persistence state: it goes first, waiting for its jobs while what they use is still there.
  PlayerSaveWorker saveWorker_;

  // Cleared when the manager goes, so that an operation still waiting on a
  // command or an upload touches nothing when it resumes.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Vevidu::Game
