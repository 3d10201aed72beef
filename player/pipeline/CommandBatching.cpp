/*
 * Holds the steps a command batch passes through: commands are stamped and moved from the queue
 * into a batch, their executors looked up, their results and events filed, and at last events
 * dispatched and waiting callers answered. Around these, RunGuarded turns a fault of the
 * processing into a log entry and a panic, whether the batch ends at once or later. The shared
 * `alive` flag tells whether the owner still exists, and it is checked before reports and after
 * each answered promise.
 */
#include "player/pipeline/CommandBatching.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include <boost/container/small_vector.hpp>

#include "common/ExceptionUtils.h"
#include "common/Guid.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "content/IManifestManager.h"
#include "engine/core/Logger.h"
#include "player/Environment.h"
#include "player/ports/IMainGame.h"
#include "player/rules/WrappingAdd.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/events/ModelEventRegistry.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

void CommandBatching::StampCommandHeader(game::PlayerCommand& command, std::int32_t& sequenceId,
                                         const std::string& sessionId, const Common::DateTime& now) {
  game::PlayerCommandHeader& header = *command.mutable_header();
  // A header kept from an earlier command keeps the room of its texts and its time.
  google::protobuf::Timestamp* createdOn = header.release_created_on();
  header.Clear();
  // Handed back after Clear, which would otherwise have wiped it. A header that had no time gives
  // a null here, which leaves the field unset until the next use creates it.
  header.set_allocated_created_on(createdOn);
  Common::Guid::NewGuid(*header.mutable_command_id());
  *header.mutable_created_on() = game::ToTimestamp(now);
  // The command takes the current number and the caller's counter moves on: with 7 coming in, the
  // command gets 7 and the next one gets 8.
  header.set_sequence_id(sequenceId);
  sequenceId = WrappingAdd(sequenceId, 1);
  header.set_session_id(sessionId);
}

void CommandBatching::StampBatchHeader(game::PlayerCommandBatch& batch, const Common::DateTime& now) {
  // Every field is set or cleared, so that a header kept from an earlier batch
  // comes out as a new one would.
  game::PlayerBatchCommandHeader& header = *batch.mutable_header();
  header.clear_session_token();
  header.clear_account_session_token();
  Common::Guid::NewGuid(*header.mutable_batch_id());
  if (const auto* environment = Environment::Current()) {
    // The batch before mostly had the same platform: comparing is cheaper than writing it again.
    if (header.platform() != environment->Platform) header.set_platform(environment->Platform);
    *header.mutable_app_version() = environment->AppVersion;
  } else {
    // Without these clears, a reused header would still name the platform and version of the batch
    // before.
    header.clear_platform();
    header.clear_app_version();
  }
  *header.mutable_created_on() = game::ToTimestamp(now);
  const auto* templates = ServiceLocator::GlobalEntityTemplateManager();
  if (templates != nullptr && templates->LoadedVersion()) {
    *header.mutable_data_version() = *templates->LoadedVersion();
  } else {
    header.clear_data_version();
  }
  const auto* manifest = ServiceLocator::Manifest();
  const auto manifestVersion = manifest != nullptr ? manifest->LoadedVersion() : std::nullopt;
  if (manifestVersion) {
    *header.mutable_manifest_version() = *manifestVersion;
  } else {
    header.clear_manifest_version();
  }
}

// Moves the queued commands into the batch in their order, replaces whatever the batch held and
// leaves the queue empty. The batch header is not touched.
void CommandBatching::TakeQueued(std::deque<game::PlayerCommand>& queue, game::PlayerCommandBatch& batch) {
  // The cleared envelopes stay allocated, and the adds below hand them out again.
  batch.clear_commands();
  while (!queue.empty()) {
    *batch.add_commands() = std::move(queue.front());
    queue.pop_front();
  }
}

namespace {

// Lives in the frame of a batch's guard: destroyed before it is dismissed, the
// frame was dropped unresumed, and the batch will never end. It refers to the
// guard's own parameters, which the frame destroys after it.
class AbandonedBatchWatch {
 public:
  AbandonedBatchWatch(const std::shared_ptr<bool>& alive, Engine::Logger& log,
                      const std::function<void(const std::string&)>& panic)
      : alive_(alive), log_(log), panic_(panic) {}
  ~AbandonedBatchWatch() {
    // Silent when the batch ended in the normal way or when the owner is gone; in the latter case
    // the log and the panic callback must not be used.
    if (dismissed_ || !*alive_) return;
    try {
      log_.Error("A command of the batch can never complete: its task lost its last completer");
      panic_("Queue processing error A command's task can never complete");
    } catch (...) {  // NOLINT(bugprone-empty-catch): a destructor must not throw; the panic is best effort here
    }
  }
  // A copy would have a destructor of its own and could report the same batch twice.
  AbandonedBatchWatch(const AbandonedBatchWatch&) = delete;
  AbandonedBatchWatch& operator=(const AbandonedBatchWatch&) = delete;
  void Dismiss() { dismissed_ = true; }

 private:
  const std::shared_ptr<bool>& alive_;
  Engine::Logger& log_;
  const std::function<void(const std::string&)>& panic_;
  bool dismissed_ = false;
};

// Waits for a batch that did not end before its processing returned.
Engine::Task<void> GuardPending(Engine::Task<void> processing, std::shared_ptr<bool> alive, Engine::Logger& log,
                                std::function<void(const std::string&)> panic) {
  std::exception_ptr fault;
  // Created before the wait, so that it is already in the frame if the frame is destroyed while
  // suspended.
  AbandonedBatchWatch watch(alive, log, panic);
  try {
    co_await processing;
  } catch (...) {
    fault = std::current_exception();
  }
  // The processing has ended, well or badly, so the batch isn't abandoned. Dismissed before the
  // report, so that one fault doesn't also count as a lost batch.
  watch.Dismiss();
  if (fault) CommandBatching::ReportFault(fault, alive, log, panic);
}

}  // namespace

void CommandBatching::ReportFault(const std::exception_ptr& fault, const std::shared_ptr<bool>& alive,
                                  Engine::Logger& log, const std::function<void(const std::string&)>& panic) {
  std::string failure;
  std::string reason;
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& error) {
    failure = Common::ExceptionUtils::FullText(error);
    reason = error.what();
  } catch (...) {
    // Something was thrown that doesn't derive from std::exception, so it has no text to read.
    failure = reason = "an error that is no exception";
  }
  // The owner may have gone while the batch was pending; then the fault is dropped without a log
  // entry or a panic.
  if (!*alive) return;
  log.Error("Caught exception processing queue " + failure);
  panic("Queue processing error " + reason);
}

void CommandBatching::RunGuarded(Engine::Task<void> processing, const std::shared_ptr<bool>& alive, Engine::Logger& log,
                                 const std::function<void(const std::string&)>& panic) {
  // Most batches have ended by now: only one still running needs a frame to wait in.
  if (!processing.IsCompleted()) {
    // The guard takes `alive` and `panic` by value, since the caller's references may not last
    // until the batch ends. `log` stays a reference and has to outlive the wait.
    GuardPending(std::move(processing), alive, log, panic);
    return;
  }
  try {
    // Called only to bring out a fault stored in the completed task.
    processing.Result();
  } catch (...) {
    ReportFault(std::current_exception(), alive, log, panic);
  }
}

// Three outcomes: null for an envelope with no case set, an exception for a case nobody
// registered, else the registered entry. Callers must handle the null.
const PlayerCommandRegistry::Entry* CommandBatching::Extract(const PlayerCommandRegistry& commands,
                                                             const game::PlayerCommand& command) {
  if (command.PlayerCommandInternal_case() == game::PlayerCommand::PLAYERCOMMANDINTERNAL_NOT_SET) return nullptr;
  const auto* entry = commands.Find(command.PlayerCommandInternal_case());
  if (entry == nullptr) {
    throw std::logic_error(game::UntypedCommand(command)->GetDescriptor()->full_name() + " is not executable");
  }
  return entry;
}

namespace {

// The command's events, a command-processed event last, move into its result,
// which joins the batch result.
game::PlayerCommandResult& FileEvents(ModelEventRegistry& player, const game::PlayerCommand& command,
                                      game::PlayerCommandResult&& result, game::PlayerCommandBatchResult& batchResult,
                                      std::unique_ptr<game::CommandProcessedModelEvent> room = nullptr) {
  // Must run before the result is moved into the batch below, and before the command-processed
  // event is added, which has to come last.
  player.OnPostCommandExecute(command, result);
  game::FileCommandProcessedModelEvent(result, command.header().command_id(), CommandBatching::EnvelopeTypeName,
                                       std::move(room));
  game::PlayerCommandResult& filed = *batchResult.add_results();
  filed = std::move(result);
  return filed;
}

}  // namespace

game::PlayerCommandResult& CommandBatching::FileResult(ModelEventRegistry& player, const game::PlayerCommand& command,
                                                       game::PlayerCommandResult&& result,
                                                       game::PlayerCommandBatchResult& batchResult) {
  // Copies the header, so the command stays whole and can still be read afterwards.
  game::PlayerCommandResult& filed = FileEvents(player, command, std::move(result), batchResult);
  *filed.mutable_for_command() = command.header();
  return filed;
}

// Files a result as FileResult does, but hands the command's header over instead of copying it and
// reuses recycled events. Afterwards the command has no header.
game::PlayerCommandResult& CommandBatching::FileResultTakingHeader(ModelEventRegistry& player,
                                                                   game::PlayerCommand& command,
                                                                   game::PlayerCommandResult&& result,
                                                                   game::PlayerCommandBatchResult& batchResult,
                                                                   RecycledResults& recycled) {
  recycled.LendEvents(result);
  // Reads the command's id from its header, so the header can be released only after this call.
  game::PlayerCommandResult& filed =
      FileEvents(player, command, std::move(result), batchResult, recycled.TakeProcessedEvent());
  filed.set_allocated_for_command(command.release_header());
  return filed;
}

bool CommandBatching::DeliverResults(game::PlayerCommandBatchResult& batchResult, PendingResults& promises,
                                     const std::function<void(std::span<game::ModelEvent* const>)>& dispatch,
                                     const std::shared_ptr<bool>& alive) {
  // Most batches hold one command, with a few events.
  boost::container::small_vector<std::pair<game::PlayerCommandResult*, Engine::Promise<game::PlayerCommandResult>>, 4>
      delivered;
  boost::container::small_vector<game::ModelEvent*, 16> events;
  // Gathers first and acts later: the pointers refer into batchResult, which must not change until
  // the events are dispatched.
  for (auto& result : *batchResult.mutable_results()) {
    // A result nobody waits for is passed over here, but its events are still dispatched.
    if (auto promise = promises.Take(result.for_command().command_id())) delivered.emplace_back(&result, *promise);
    for (auto& event : *result.mutable_model_events()) events.push_back(&event);
  }
  // Comes before the promises for two reasons: listeners hear the events before callers get their
  // answers, and the moves below take the results these event pointers refer to.
  dispatch(std::span<game::ModelEvent* const>(events.data(), events.size()));
  for (auto& [result, promise] : delivered) {
    promise.SetResult(std::move(*result));
    // Answering a caller can run its code, which may end the owner. The remaining promises are
    // then left unanswered, and false tells the caller to touch the owner no more.
    if (!*alive) return false;
  }
  return true;
}

void CommandBatching::PanicOnce(bool& isPanicked, Engine::Logger& log, const std::string& header,
                                const std::string& body, const std::string& message) {
  if (isPanicked) return;
  // Set before the panic is shown, so that a further panic raised while showing it returns at
  // once.
  isPanicked = true;
  if (auto* game = ServiceLocator::MainGame()) {
    game->Panic(header, body, message, PanicSolution::Restart);
  } else {
    log.Error("Panic with no main game to show it: " + message);
  }
}

// Shows the player a fixed text; the actual reason travels as the message.
void CommandBatching::PanicOnce(bool& isPanicked, Engine::Logger& log, const std::string& reason) {
  PanicOnce(isPanicked, log, "Oops", "An error occurred, please restart Tovrane.", reason);
}

}  // namespace Vevidu::Game
