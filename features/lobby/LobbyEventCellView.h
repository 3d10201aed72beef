#pragma once

#include "engine/scene/Ref.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyCellView.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class StateSwitch;

// A score-event row of the lobby's list: the high-score or the total-score
// event, by the row's kind. Its play buttons open that event's screen, and do
// nothing while the event has no active leaderboard.
class LobbyEventCellView : public LobbyCellView<LobbyEventCellData> {
  ENGINE_COMPONENT(LobbyEventCellView)
  ENGINE_REFS(Engine::Component, stateSwitch)
 public:
  Engine::Ref<StateSwitch> stateSwitch;

  void OnPlayHighScoreClicked();
  void OnPlayTotalScoreClicked();
  // The running event of the row's kind, or null. Looked up at each use: a
  // reload of the events frees the instances the row was rendered from.
  const Services::Social::EventInstance* Event() const;

 protected:
  void Render() override;

 private:
  void OpenEventScreen(const char* screenId) const;
  bool ShowsTotalScore() const;
};

}  // namespace Vevidu::Game
