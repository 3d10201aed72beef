#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/text/ILocalizer.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyCellView.h"
#include "game/match/player_match.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class PlayerProfileWidget;
class StateSwitch;
class TextLabel;

// One match of the lobby's list: whose turn, the last scores, the
// head-to-head record, the time left, and play, rematch and concede or
// cancel. Everything but the time left is fixed at Setup; the time left is
// rewritten each second of real time while the row is shown.
class LobbyMatchCellView : public LobbyCellView<LobbyMatchCellData> {
  ENGINE_COMPONENT(LobbyMatchCellView)
  ENGINE_REFS(Engine::Component, mainStateSwitch, playerProfile, descriptionLabel, challengedContainer, playButtonText,
              concedeButtonText, timeRemainingText, winsContainer, myWinsText, theirWinsText, timeRemainingState,
              onlineState)
 public:
  static constexpr float tickRate = 1.0F;

  Engine::Ref<StateSwitch> mainStateSwitch;
  Engine::Ref<PlayerProfileWidget> playerProfile;
  Engine::Ref<TextLabel> descriptionLabel;
  Engine::Ref<Engine::Node> challengedContainer;
  Engine::Ref<TextLabel> playButtonText;
  Engine::Ref<TextLabel> concedeButtonText;
  std::vector<Engine::Ref<TextLabel>> timeRemainingText;
  Engine::Ref<Engine::Node> winsContainer;
  Engine::Ref<TextLabel> myWinsText;
  Engine::Ref<TextLabel> theirWinsText;
  Engine::Ref<StateSwitch> timeRemainingState;
  Engine::Ref<Engine::Node> onlineState;

  void OnPlayClicked();
  void OnRematch();
  void OnConcedeClicked();

  std::string GetDescription();
  void UpdateTime();
  bool HasAcceptedMatch() const;
  bool IsMatchCancellable() const;
  // Early when the player never opened the match, or opened a bot match before its second turn.
  bool IsEarlyConcede() const;

 protected:
  void Render() override;
  void OnUpdate() override;

 private:
  std::string FinishedDescription();
  std::string PlayerTurnDescription();
  std::string OpponentTurnDescription();
  Engine::Task<void> BeginConcede();

  float lastTick_ = 0;
  Common::LocSubstitutions subs_;
  std::optional<game::MatchGameState> matchGameState_;
};

}  // namespace Vevidu::Game
