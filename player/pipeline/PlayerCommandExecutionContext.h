#pragma once

#include "common/time/DateTime.h"

namespace Vevidu::Game {

// Where a batch runs; the client is the only context there is.
enum class ContextType {
  Client = 0,
};

// The context handed to every command of a batch. One per simulation manager,
// reused for every batch.
struct PlayerCommandExecutionContext {
  ContextType Type = ContextType::Client;
  // The game time at which the running batch started, in UTC.
  Common::DateTime CurrentTime;
};

}  // namespace Vevidu::Game
