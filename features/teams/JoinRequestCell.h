#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/teams/TeamDialogRows.h"
#include "ui/widgets/ListCellItem.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class AnimatedTextLabel;
class TextLabel;

// One pending join request of the officer's team, with its approve and
// ignore buttons. A mark set while the dialog lives comes back still when
// the requester's row is drawn again; a fresh mark animates.
class JoinRequestCell : public ListCellItem {
  ENGINE_COMPONENT(JoinRequestCell)
  ENGINE_REFS(ListCellItem, ScreenName, LevelLabel, ProfilePicContainer, DeclinedState, DeclinedAnimatedLabel,
              DeclinedLabel, AcceptedState, AcceptedAnimatedLabel, AcceptedLabel)
 public:
  Engine::Ref<TextLabel> ScreenName;
  Engine::Ref<TextLabel> LevelLabel;
  Engine::Ref<Engine::Node> ProfilePicContainer;
  Engine::Ref<Engine::Node> DeclinedState;
  Engine::Ref<AnimatedTextLabel> DeclinedAnimatedLabel;
  Engine::Ref<Engine::Node> DeclinedLabel;
  Engine::Ref<Engine::Node> AcceptedState;
  Engine::Ref<AnimatedTextLabel> AcceptedAnimatedLabel;
  Engine::Ref<Engine::Node> AcceptedLabel;

  void OnNewDataReceived() override;
  void OnCellClicked();
  void OnAcceptClicked();
  void OnCancelClicked();
  // Calls for another requester than the one shown change nothing.
  void MarkApproved(std::int64_t playerId);
  void MarkIgnored(std::int64_t playerId);

  std::int64_t CurrentPlayerId() const { return currPid; }

 private:
  Engine::Task<void> LoadPicture(Services::Social::PlayerProfile profile);

  std::shared_ptr<JoinRequestData> _currData;
  std::int64_t currPid = 0;
};

}  // namespace Vevidu::Game
