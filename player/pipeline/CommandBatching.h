#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "player/pipeline/PendingResults.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/pipeline/RecycledResults.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

class ModelEventRegistry;

// What the local and the remote simulation managers share when they stamp,
// gather and run their command batches.
class CommandBatching {
 public:
  // The envelope's type name: the subject of every command-processed event.
  static constexpr const char* EnvelopeTypeName = "PlayerCommand";

  // Stamps a fresh header: a new command id, `now`, the next sequence number
  // (advanced, wrapping at the int32 limit) and the session. A header the
  // envelope already has is stamped over, as a new one would be.
  static void StampCommandHeader(game::PlayerCommand& command, std::int32_t& sequenceId, const std::string& sessionId,
                                 const Common::DateTime& now);

  // Stamps a batch header with a new id, `now`, the platform, the app, content
  // and manifest versions.
  static void StampBatchHeader(game::PlayerCommandBatch& batch, const Common::DateTime& now);

  // Moves every queued envelope into `batch` in place of its commands; those
  // enqueued while it runs wait behind it. A batch kept from an earlier run
  // lends its envelopes' memory to the new ones.
  static void TakeQueued(std::deque<game::PlayerCommand>& queue, game::PlayerCommandBatch& batch);

  // Sees a batch's processing to its end; a fault is logged and panics through
  // `panic` unless the manager is gone (`alive` false). So does a batch that
  // can never end because a task it waits on lost its last completer (the
  // engine then drops the waiting flows without resuming them).
  static void RunGuarded(Engine::Task<void> processing, const std::shared_ptr<bool>& alive, Engine::Logger& log,
                         const std::function<void(const std::string&)>& panic);

  // Logs a batch's fault and panics through `panic`, unless the manager is gone.
  static void ReportFault(const std::exception_ptr& fault, const std::shared_ptr<bool>& alive, Engine::Logger& log,
                          const std::function<void(const std::string&)>& panic);

  // The registered execution of the envelope's case; null for an envelope
  // without a case; a case without an execution is a logic error.
  static const PlayerCommandRegistry::Entry* Extract(const PlayerCommandRegistry& commands,
                                                     const game::PlayerCommand& command);

  // Files one command's result in the batch result: it answers the command's
  // header, and the command's events, a command-processed event last, move
  // into it. Answers the filed result.
  static game::PlayerCommandResult& FileResult(ModelEventRegistry& player, const game::PlayerCommand& command,
                                               game::PlayerCommandResult&& result,
                                               game::PlayerCommandBatchResult& batchResult);
  // The same, the envelope's header handed over to the result instead of
  // copied: for a batch whose envelopes nobody reads after their commands ran.
  // The events take the memory of results that callers let go of, where there is some.
  static game::PlayerCommandResult& FileResultTakingHeader(ModelEventRegistry& player, game::PlayerCommand& command,
                                                           game::PlayerCommandResult&& result,
                                                           game::PlayerCommandBatchResult& batchResult,
                                                           RecycledResults& recycled);

  // Takes the promises the results answer out of `promises`, hands every
  // result's events, in batch order, to `dispatch`, then completes those
  // promises in batch order. False when the manager went (`alive` false)
  // while a completion's continuation ran; the rest are then left.
  static bool DeliverResults(game::PlayerCommandBatchResult& batchResult, PendingResults& promises,
                             const std::function<void(std::span<game::ModelEvent* const>)>& dispatch,
                             const std::shared_ptr<bool>& alive);

  // Sets the panic mark and shows the panic with a restart, once per run;
  // without a main game only the log gets it.
  static void PanicOnce(bool& isPanicked, Engine::Logger& log, const std::string& header, const std::string& body,
                        const std::string& message);
  // The general panic: its header and body, and `reason` as the message.
  static void PanicOnce(bool& isPanicked, Engine::Logger& log, const std::string& reason);
};

}  // namespace Vevidu::Game
