#pragma once

#include <functional>
#include <utility>

#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {

// Runs a check after every command of every batch the pipeline ends, with the
// record as the whole batch left it: each state it sees is one a kill of the
// game could leave saved. Use it to show that an exchange is never half done
// between batches (paid and not yet given, or given and not yet paid).
class BatchEndProbe {
 public:
  BatchEndProbe(Player& player, std::function<void()> check) : player_(player), check_(std::move(check)) {
    game::SubscribeCommandProcessedModelEvent(player_, {this, &BatchEndProbe::OnCommandProcessed});
  }
  ~BatchEndProbe() { game::UnsubscribeCommandProcessedModelEvent(player_, {this, &BatchEndProbe::OnCommandProcessed}); }
  BatchEndProbe(const BatchEndProbe&) = delete;
  BatchEndProbe& operator=(const BatchEndProbe&) = delete;

  // Commands ended since the probe was made: a check that never ran proves nothing.
  int CommandsSeen() const { return seen_; }

 private:
  void OnCommandProcessed(game::ModelEvent&) {
    ++seen_;
    check_();
  }

  Player& player_;
  std::function<void()> check_;
  int seen_ = 0;
};

}  // namespace Vevidu::Game
