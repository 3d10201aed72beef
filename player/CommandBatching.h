#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "common/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands.pb.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

// What the local and the remote simulation managers share when they stamp,
// gather and run their command batches.
class CommandBatching {
 public:
  // Stamps a fresh header: a new command id, `now`, the next sequence number
  // (advanced, wrapping at the int32 limit) and the session.
  static void StampCommandHeader(game::PlayerCommand& command, std::int32_t& sequenceId, const std::string& sessionId,
                                 const Common::DateTime& now);

  // Stamps a batch header with a new id, `now`, the platform, the app, content
  // and manifest versions.
  static void StampBatchHeader(game::PlayerCommandBatch& batch, const Common::DateTime& now);

  // Moves every queued envelope into a new batch; those enqueued while it runs
  // wait behind it.
  static game::PlayerCommandBatch TakeQueued(std::deque<game::PlayerCommand>& queue);

  // Awaits a batch's processing; a fault is logged and panics through `panic`
  // unless the manager is gone (`alive` false).
  static Engine::Task<void> RunGuarded(Engine::Task<void> processing, std::shared_ptr<bool> alive, Engine::Logger& log,
                                       std::function<void(const std::string&)> panic);

  static std::int32_t WrappingIncrement(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
  }
};

}  // namespace Vevidu::Game
