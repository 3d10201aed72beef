#pragma once

#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/teams/TeamEnums.h"
#include "services/social/teams/TeamSummary.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Services::Social {
class Team;
}

namespace Vevidu::Game {

class ITeamDialog;
class TextLabel;

class TeamInfoDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/TeamInfoDialog";
  static constexpr const char* OfficerAsset = "UI/Dialogs/TeamInfoDialogOfficer";

  std::shared_ptr<Engine::Promise<bool>> Promise;
  Services::Social::TeamSummary Team;
  // The player's own full team, when opened from the team dialog's info button; not owned.
  const Services::Social::Team* FullTeam = nullptr;
  ITeamDialog* ContainingDialog = nullptr;
};

// One team's details with the actions that fit the player: join it, leave
// it, or, for its leader, edit it. The leader's and officers' layout needs
// the full team, so a team shown from a summary always gets the plain one.
// It renders once and does not follow team updates; every close answers true.
class TeamInfoDialog : public BaseDialog {
  ENGINE_COMPONENT(TeamInfoDialog)
  ENGINE_REFS(BaseDialog, TeamNameText, TotalScoreLabel, WeeklyHelpsLabel, MinLevelRequiredLabel, JoinPolicyLabel,
              MemberCountLabel, RosterLabelText, LeaveButtonGO, JoinButtonGO, EditButton, EmblemContainer,
              RenderedEmblem)
 public:
  Engine::Ref<TextLabel> TeamNameText;
  Engine::Ref<TextLabel> TotalScoreLabel;
  Engine::Ref<TextLabel> WeeklyHelpsLabel;
  Engine::Ref<TextLabel> MinLevelRequiredLabel;
  Engine::Ref<TextLabel> JoinPolicyLabel;
  Engine::Ref<TextLabel> MemberCountLabel;
  Engine::Ref<TextLabel> RosterLabelText;
  Engine::Ref<Engine::Node> LeaveButtonGO;
  Engine::Ref<Engine::Node> JoinButtonGO;
  Engine::Ref<Engine::Node> EditButton;
  Engine::Ref<Engine::Image> EmblemContainer;
  Engine::Ref<Engine::Node> RenderedEmblem;

  static Engine::Task<bool> Display(const Services::Social::TeamSummary& summary, ITeamDialog* containingDialog);
  static Engine::Task<bool> Display(const Services::Social::Team& team, ITeamDialog* containingDialog);

  void Show() override;
  void Close() override;
  Services::Social::TeamRole MyRole() const;

  void OnJoinClicked();
  void OnLeaveClicked();
  void OnEditTeamClicked();
  void OnEditRosterClicked() { Close(); }
  // The running join or leave, for tests; a completed task before any.
  const Engine::Task<void>& LastAction() const { return lastAction_; }

 private:
  static Engine::Task<bool> Show(std::shared_ptr<TeamInfoDialogParams> parameters);
  Engine::Task<void> BeginJoin();
  Engine::Task<void> BeginLeave();
  void LoadEmblem();

  Services::Social::TeamSummary CurrTeam;
  std::shared_ptr<TeamInfoDialogParams> Parameters;
  std::shared_ptr<Engine::Promise<bool>> _Promise;
  Engine::Task<void> lastAction_ = Engine::CompletedTask();
};

}  // namespace Vevidu::Game
