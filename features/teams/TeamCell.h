#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/teams/TeamSummary.h"
#include "ui/widgets/ListCellItem.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class AnimatedTextLabel;
class TeamDialog;
class TextLabel;

// One team of the search and recommendation lists: its name, emblem and
// member count, the markers of a full team or of a request the player awaits,
// and the join button that fits the team's policy. A reused cell draws
// everything from its new row, and an emblem that arrives for an earlier row
// is dropped.
class TeamCell : public ListCellItem {
  ENGINE_COMPONENT(TeamCell)
  ENGINE_REFS(ListCellItem, TeamName, FullLabel, WaitingLabel, WaitingLabelAnimated, OpenJoinButton,
              ApprovalNeededButton, MemberCapacityLabel, TeamEmblem, RenderedEmblem)
 public:
  Engine::Ref<TextLabel> TeamName;
  Engine::Ref<Engine::Node> FullLabel;
  Engine::Ref<Engine::Node> WaitingLabel;
  Engine::Ref<AnimatedTextLabel> WaitingLabelAnimated;
  Engine::Ref<Engine::Node> OpenJoinButton;
  Engine::Ref<Engine::Node> ApprovalNeededButton;
  Engine::Ref<TextLabel> MemberCapacityLabel;
  Engine::Ref<Engine::Node> TeamEmblem;
  Services::Social::TeamSummary CurrTeam;
  Engine::Ref<Engine::Node> RenderedEmblem;

  void OnNewDataReceived() override;
  void OnClick();
  void OnJoinClicked();
  // The latest join started from this row, for tests.
  const Engine::Task<void>& LastJoin() const { return lastJoin_; }

 private:
  void LoadEmblem();
  Engine::Task<void> BeginJoin();

  TeamDialog* _containingDialog = nullptr;
  std::string _currentlyLoadedEmblem;
  Engine::Task<void> lastJoin_ = Engine::CompletedTask();
};

}  // namespace Vevidu::Game
