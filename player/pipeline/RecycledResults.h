#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// The results that callers let go of, taken apart so that later commands
// reuse their memory: a result's header becomes the header of a new command,
// its events (cleared, with the room of their texts) the events of a new
// result, and their command-processed payloads those of new such events. Main thread only: a result let go of elsewhere
// is simply destroyed.
class RecycledResults final : public Engine::ValueRecycler<game::PlayerCommandResult> {
 public:
  RecycledResults();

  void Recycle(game::PlayerCommandResult&& result) override;
  // Gives the envelope a kept header in place of its own, when one is kept.
  void LendHeader(game::PlayerCommand& command);
  // Gives a result without events the room of a kept event list, when one is kept.
  void LendEvents(game::PlayerCommandResult& result);
  // A kept payload of a command-processed event, cleared; null when none is kept.
  std::unique_ptr<game::CommandProcessedModelEvent> TakeProcessedEvent();

 private:
  // Kept at most of each: a caller that lets go of many results at once leaves no more than these.
  static constexpr std::size_t MaxKept = 8;

  std::vector<std::unique_ptr<game::PlayerCommandHeader>> headers_;
  std::vector<google::protobuf::RepeatedPtrField<game::ModelEvent>> events_;
  // Clearing an event would free its payload: that of a command-processed event is kept apart.
  std::vector<std::unique_ptr<game::CommandProcessedModelEvent>> processed_;
};

}  // namespace Vevidu::Game
