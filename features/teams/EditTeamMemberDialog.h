#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/PlayerProfile.h"
#include "services/social/teams/Team.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ITeamDialog;
class TextLabel;

class EditTeamMemberDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/EditTeamMemberDialog";
  EditTeamMemberDialogParams() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  Services::Social::TeamMember Member;
  ITeamDialog* ContainingDialog = nullptr;
  Services::Social::PlayerProfile Profile;
};

// An officer's actions on a team mate: hand over the leadership or remove
// the mate. The team service decides whether the player may; whatever it
// answers, the team page behind is reloaded and the dialog closes. Its
// answer is always false.
class EditTeamMemberDialog : public BaseDialog {
  ENGINE_COMPONENT(EditTeamMemberDialog)
  ENGINE_REFS(BaseDialog, ScreenNameText, LevelLabel, LastSeenLabel, PlayerIconHolder, _loadedProfilePic)
 public:
  Engine::Ref<TextLabel> ScreenNameText;
  Engine::Ref<TextLabel> LevelLabel;
  Engine::Ref<TextLabel> LastSeenLabel;
  Engine::Ref<Engine::Node> PlayerIconHolder;

  static Engine::Task<bool> Display(const Services::Social::TeamMember& member, ITeamDialog* containingDialog,
                                    const Services::Social::PlayerProfile& profile);

  void Show() override;
  void Close() override;
  void OnOkClicked() { Close(); }
  void OnMakeLeaderClicked();
  void OnKickPlayerClicked();
  // The running action, for tests; a completed task before any.
  const Engine::Task<void>& LastAction() const { return lastAction_; }

 private:
  enum class Action { MakeLeader, Kick };
  Engine::Task<void> LoadPicture();
  Engine::Task<void> BeginAction(Action action);

  Engine::Ref<Engine::Node> _loadedProfilePic;
  std::shared_ptr<EditTeamMemberDialogParams> Parameters;
  std::shared_ptr<Engine::Promise<bool>> _Promise;
  bool DidChange = false;
  Engine::Task<void> lastAction_ = Engine::CompletedTask();
};

}  // namespace Vevidu::Game
