/*
 * Fills the headers of player commands and their batches, drains the queue into a batch and guards
 * its asynchronous processing. The sequence counter and the queue belong to the caller and are
 * changed in place. Batch versions come from the current environment and the service locator; a
 * source that is absent leaves its field as it was.
 */
#include "player/CommandBatching.h"

#include <utility>

#include "common/ExceptionUtils.h"
#include "common/Guid.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "player/Environment.h"
#include "player/IManifestManager.h"
#include "player/ServiceLocator.h"
#include "schema/game/TimestampExtensions.h"

namespace Vevidu::Game {

void CommandBatching::StampCommandHeader(game::PlayerCommand& command, std::int32_t& sequenceId,
                                         const std::string& sessionId, const Common::DateTime& now) {
  game::PlayerCommandHeader& header = *command.mutable_header();
  // Whatever header the command arrived with is discarded, so no field of an earlier stamping
  // survives.
  header.Clear();
  header.set_command_id(Common::Guid::NewGuid());
  *header.mutable_created_on() = game::ToTimestamp(now);
  header.set_sequence_id(sequenceId);
  // The command keeps the value from before the increment. After 2147483647 comes -2147483648, so
  // a later command can carry a lower number.
  sequenceId = WrappingIncrement(sequenceId);
  header.set_session_id(sessionId);
}

void CommandBatching::StampBatchHeader(game::PlayerCommandBatch& batch, const Common::DateTime& now) {
  game::PlayerBatchCommandHeader& header = *batch.mutable_header();
  header.set_batch_id(Common::Guid::NewGuid());
  if (const auto* environment = Environment::Current()) {
    header.set_platform(environment->Platform);
    *header.mutable_app_version() = environment->AppVersion;
  }
  *header.mutable_created_on() = game::ToTimestamp(now);
  if (auto* templates = ServiceLocator::GlobalEntityTemplateManager()) {
    if (const auto& loaded = templates->LoadedVersion()) *header.mutable_data_version() = *loaded;
  }
  if (auto* manifest = ServiceLocator::Manifest()) {
    if (const auto loaded = manifest->LoadedVersion()) *header.mutable_manifest_version() = *loaded;
  }
}

// Queue order is kept, and the queue is empty on return.
game::PlayerCommandBatch CommandBatching::TakeQueued(std::deque<game::PlayerCommand>& queue) {
  game::PlayerCommandBatch batch;
  while (!queue.empty()) {
    *batch.add_commands() = std::move(queue.front());
    queue.pop_front();
  }
  return batch;
}

// The flag is shared by value, so it can still be read if the manager went away while the
// processing was suspended. In that case neither the log nor the panic callback is touched.
Engine::Task<void> CommandBatching::RunGuarded(Engine::Task<void> processing, std::shared_ptr<bool> alive,
                                               Engine::Logger& log, std::function<void(const std::string&)> panic) {
  std::string failure;
  std::string reason;
  try {
    co_await processing;
  } catch (const std::exception& error) {
    failure = Common::ExceptionUtils::FullText(error);
    reason = error.what();
  } catch (...) {
    failure = reason = "an error that is no exception";
  }
  if (failure.empty() || !*alive) co_return;
  log.Error("Caught exception processing queue " + failure);
  panic("Queue processing error " + reason);
}

}  // namespace Vevidu::Game
