/*
 * Fills a list row with one team and starts a join from it. New data resets the buttons, markers,
 * count and emblem, since the cell may still show an earlier row. A tap on the join button runs
 * BeginJoin as a task, which works on copies because the cell can get a new row while the service
 * answers; a successful join ends in the containing dialog if that still exists.
 */
#include "features/teams/TeamCell.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/IProfileManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/TeamDialog.h"
#include "features/teams/TeamEmblems.h"
#include "features/teams/TeamInfoDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::TeamJoinPolicy;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TeamCell"); }

using Common::N0;

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Null when no team service is registered or it is of another type; both callers check for that.
GameTeamManager* Teams() { return dynamic_cast<GameTeamManager*>(ServiceLocator::Teams()); }

bool PlayerHasTeam() {
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  return profiles != nullptr && profiles->Me().GuildId > 0;
}

}  // namespace

void TeamCell::OnNewDataReceived() {
  const auto row = std::dynamic_pointer_cast<TeamCellData>(Data);
  if (row == nullptr) return;
  _containingDialog = row->ContainingDialog;
  CurrTeam = row->Summary;
  if (TeamName) TeamName->SetText(CurrTeam.TeamNameWithoutSuffix());
  SetActive(OpenJoinButton, false);
  SetActive(ApprovalNeededButton, false);
  const GameTeamManager* teams = Teams();
  // At most one join button shows, and neither if the manager is missing or the team cannot be
  // joined.
  if (teams != nullptr && teams->CanJoinTeam(CurrTeam)) {
    SetActive(CurrTeam.JoinPolicy == TeamJoinPolicy::TeamPolicyApproval ? ApprovalNeededButton : OpenJoinButton, true);
  }
  // BeginJoin turns this on, so a reused cell would otherwise carry it to the next team.
  if (WaitingLabelAnimated) WaitingLabelAnimated->GetNode().SetActive(false);
  if (PlayerHasTeam()) {
    SetActive(WaitingLabel, false);
    SetActive(FullLabel, false);
  } else if (CurrTeam.IsAwaiting) {
    SetActive(WaitingLabel, true);
    SetActive(FullLabel, false);
  } else {
    SetActive(WaitingLabel, false);
    // A team of 50 with room for 50 counts as full, but only a player with no team and no request
    // pending here sees it.
    SetActive(FullLabel, CurrTeam.TeamMemberCount >= CurrTeam.TeamMemberCapacity);
  }
  if (MemberCapacityLabel) {
    MemberCapacityLabel->SetText(
        Common::Loc::alize(Common::Loc::GeneralSheet, "guild_capacity_label_with_members",
                           {{"curr", N0(CurrTeam.TeamMemberCount)}, {"max", N0(CurrTeam.TeamMemberCapacity)}}));
  }
  _currentlyLoadedEmblem = CurrTeam.TeamEmblem;
  LoadEmblem();
}

void TeamCell::LoadEmblem() {
  // The former row's emblem goes first, so a cell left without a new one shows none.
  if (RenderedEmblem) Engine::Object::Destroy(RenderedEmblem.Get());
  RenderedEmblem = Engine::Ref<Engine::Node>();
  Engine::Node* emblem = TeamEmblems::Create(_currentlyLoadedEmblem);
  if (emblem == nullptr) return;
  if (!TeamEmblem || _currentlyLoadedEmblem != CurrTeam.TeamEmblem) {
    // Not yet parented, so it has to be destroyed here.
    Engine::Object::Destroy(emblem);
    return;
  }
  RenderedEmblem = *emblem;
  Common::UIUtils::SetParent(*emblem, *TeamEmblem, true);
}

void TeamCell::OnClick() { Common::TaskExtensions::WrapErrors(TeamInfoDialog::Display(CurrTeam, _containingDialog)); }

void TeamCell::OnJoinClicked() {
  lastJoin_ = BeginJoin();
  Common::TaskExtensions::WrapErrors(lastJoin_);
}

Engine::Task<void> TeamCell::BeginJoin() {
  const Services::Social::TeamSummary team = CurrTeam;
  Engine::Ref<TeamDialog> dialog;
  // A Ref can be tested after the awaits below, which the raw pointer could not if the dialog was
  // destroyed meanwhile.
  if (_containingDialog != nullptr) dialog = Engine::Ref<TeamDialog>(*_containingDialog);
  const bool approval = team.JoinPolicy == TeamJoinPolicy::TeamPolicyApproval;
  BusyOverlayHold overlay;
  if (approval) {
    // The marker shows before the service answers.
    SetActive(ApprovalNeededButton, false);
    if (WaitingLabelAnimated) {
      WaitingLabelAnimated->GetNode().SetActive(true);
      WaitingLabelAnimated->TriggerAnimIfRelevant();
    }
  } else {
    std::string title = Common::Loc::alize(Common::Loc::GeneralSheet, "guild_join_loading_screen",
                                           {{"teamName", team.TeamNameWithoutSuffix()}});
    co_await overlay.Display(std::move(title), 0, 0, LoadingScreen::DefaultAsset);
  }
  GameTeamManager* teams = Teams();
  bool joined = false;
  if (teams != nullptr) joined = co_await teams->JoinTeam(team, "search");
  // A true answer alone is not enough: the profile must also show a team, so a request that leaves
  // the player without one does not count as joined.
  if (joined && PlayerHasTeam()) {
    if (dialog) {
      dialog->OnNewTeamJoined(team);
    } else {
      Log().Info("Joined " + team.TeamNameWithoutSuffix() + " after its list was gone");
    }
  }
  if (!approval) co_await overlay.Hide();
}

}  // namespace Vevidu::Game
