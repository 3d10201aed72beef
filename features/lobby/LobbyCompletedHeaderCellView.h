#pragma once

#include "engine/core/Task.h"
#include "features/lobby/LobbyHeaderCellView.h"

namespace Vevidu::Game {

class GameMatchManager;

// The header of the finished matches, whose trash button clears them all
// without asking; the list reloads when the match service reports the refresh.
class LobbyCompletedHeaderCellView : public LobbyHeaderCellView {
  ENGINE_COMPONENT(LobbyCompletedHeaderCellView)
 public:
  void OnTrashClicked();

 private:
  static Engine::Task<void> ClearFinishedMatches(GameMatchManager& matches);
};

}  // namespace Vevidu::Game
