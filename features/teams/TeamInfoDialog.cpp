/*
 * Fills a dialog with one team's details and runs the player's actions on it. The static Display
 * calls pack the team, the dialog behind it and a promise into parameters and hand them to the UI
 * manager; Show() then reads them once and fills the labels and buttons. Joining and leaving are
 * coroutines that may outlive this dialog and the one behind it, so both are checked again after
 * the waits. Close() completes the promise, which ends the task that Display returned.
 */
#include "features/teams/TeamInfoDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IProfileManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/teams/CreateEditTeamDialog.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/ITeamDialog.h"
#include "services/social/teams/Team.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::TeamJoinPolicy;
using Services::Social::TeamRole;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TeamInfoDialog"); }

std::string General(std::string_view key, const Common::LocSubstitutions& subs = {}) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, key, subs);
}

using Common::N0;

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

GameTeamManager* Teams() { return dynamic_cast<GameTeamManager*>(ServiceLocator::Teams()); }

// 0 stands for "no player record loaded".
std::int64_t MyPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

// The team id on the player's social profile; 0 without a team or a profile manager.
std::int64_t MyProfileTeamId() {
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  return profiles != nullptr ? profiles->Me().GuildId : 0;
}

// The locator is asked on each call, so a manager installed later takes over from the static
// fallback, which is built on first use.
Common::IAssetManager& Assets() {
  static Common::EngineAssetManager engineAssets;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : engineAssets;
}

}  // namespace

// FullTeam stays null on this path, so MyRole answers NotAMember and the edit button stays hidden,
// even for the player's own team.
Engine::Task<bool> TeamInfoDialog::Display(const Services::Social::TeamSummary& summary,
                                           ITeamDialog* containingDialog) {
  auto parameters = std::make_shared<TeamInfoDialogParams>();
  parameters->Team = summary;
  parameters->ContainingDialog = containingDialog;
  parameters->AssetName = TeamInfoDialogParams::Asset;
  return Show(std::move(parameters));
}

Engine::Task<bool> TeamInfoDialog::Display(const Services::Social::Team& team, ITeamDialog* containingDialog) {
  auto parameters = std::make_shared<TeamInfoDialogParams>();
  parameters->Team = team.ToSummary();
  // Only the address is kept, unlike the summary above it, so the caller's team has to outlive the
  // dialog: MyRole and the edit action read it later.
  parameters->FullTeam = &team;
  parameters->ContainingDialog = containingDialog;
  const TeamRole role = team.GetRole(MyPlayerId());
  const bool officer = role == TeamRole::Officer || role == TeamRole::Admin || role == TeamRole::SecretAdmin;
  parameters->AssetName = officer ? TeamInfoDialogParams::OfficerAsset : TeamInfoDialogParams::Asset;
  return Show(std::move(parameters));
}

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> TeamInfoDialog::Show(std::shared_ptr<TeamInfoDialogParams> parameters) {
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken first because the parameters are moved away on the next line. Without an
  // installed manager they are released on return, and the promise with them.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

TeamRole TeamInfoDialog::MyRole() const {
  if (Parameters == nullptr || Parameters->FullTeam == nullptr) return TeamRole::NotAMember;
  return Parameters->FullTeam->GetRole(MyPlayerId());
}

void TeamInfoDialog::Show() {
  // Parameters of another type give null, and then nothing is filled in.
  Parameters = std::dynamic_pointer_cast<TeamInfoDialogParams>(BaseParameters());
  if (Parameters == nullptr) return;
  CurrTeam = Parameters->Team;
  // The dialog keeps its own share of the promise, which Close() uses up.
  _Promise = Parameters->Promise;
  GameTeamManager* teams = Teams();
  SetActive(JoinButtonGO, teams != nullptr && teams->CanJoinTeam(CurrTeam));
  // Compared with the profile's team id, so this also works for a team shown from a summary.
  SetActive(LeaveButtonGO, CurrTeam.TeamId == MyProfileTeamId());
  SetText(TeamNameText, CurrTeam.TeamNameWithoutSuffix());
  // Shared by the member count and the roster label: 12 members of 50 give "curr" 12 and "max" 50.
  const Common::LocSubstitutions count = {{"curr", N0(CurrTeam.TeamMemberCount)},
                                          {"max", N0(CurrTeam.TeamMemberCapacity)}};
  SetText(MemberCountLabel, General("guild_capacity_label", count));
  SetText(RosterLabelText, General("guild_roster_label", count));
  SetText(TotalScoreLabel, N0(CurrTeam.TotalProgressionScore));
  SetText(WeeklyHelpsLabel, N0(CurrTeam.WeeklyHelps));
  SetText(JoinPolicyLabel, General(CurrTeam.JoinPolicy == TeamJoinPolicy::TeamPolicyOpen ? "guild_join_policy_open"
                                                                                         : "guild_join_policy_closed"));
  const TeamRole role = MyRole();
  // Narrower than the choice of layout: an officer gets the officer layout but no edit button.
  SetActive(EditButton, role == TeamRole::Admin || role == TeamRole::SecretAdmin);
  // A minimum of 0 or below means that any level may join; from 1 up the number itself is shown.
  if (CurrTeam.MinLevel < 1) {
    SetText(MinLevelRequiredLabel, General("guild_join_min_level_any"));
  } else {
    SetText(MinLevelRequiredLabel, General("guild_join_min_level_plus", {{"levelAmount", N0(CurrTeam.MinLevel)}}));
  }
  LoadEmblem();
}

// A missing asset leaves the placeholder image in view. Otherwise the emblem is hung below the
// placeholder's node and only the image is disabled, as hiding the node would hide the emblem too.
void TeamInfoDialog::LoadEmblem() {
  Engine::Node* emblem = Assets().CreateAsset("UI/TeamEmblems/" + CurrTeam.TeamEmblem, "", true);
  if (emblem == nullptr) return;
  if (!EmblemContainer) {
    // Without a container the new node would stay behind with no parent, so it is destroyed.
    Engine::Object::Destroy(emblem);
    return;
  }
  RenderedEmblem = emblem;
  Common::UIUtils::SetParent(*emblem, EmblemContainer->GetNode(), true);
  EmblemContainer->SetEnabled(false);
}

void TeamInfoDialog::Close() {
  BaseDialog::Close();
  // The promise is taken out of the field before it is completed, so a second Close() finds it
  // empty and cannot set the result twice.
  if (auto promise = std::exchange(_Promise, nullptr)) promise->SetResult(true);
}

void TeamInfoDialog::OnJoinClicked() {
  // Kept in a field so that LastAction() can be waited on, besides being passed to the error
  // wrapper.
  lastAction_ = BeginJoin();
  Common::TaskExtensions::WrapErrors(lastAction_);
}

Engine::Task<void> TeamInfoDialog::BeginJoin() {
  // Tests false once the dialog is gone; after a wait it has to be checked before any member is
  // touched.
  const Engine::Ref<TeamInfoDialog> self(*this);
  GameTeamManager* teams = Teams();
  if (teams == nullptr) co_return;
  // A copy in the coroutine's own frame, because CurrTeam goes with the dialog while the join is
  // still running and the team is needed again after Close().
  const auto team = CurrTeam;
  ITeamDialog* containing = Parameters != nullptr ? Parameters->ContainingDialog : nullptr;
  // Taken before the wait, while the dialog behind is known to exist; IfAlive later uses it to
  // decide whether the pointer may still be used.
  const std::optional<ITeamDialog::Token> containingAlive = ITeamDialog::WatchOf(containing);
  const bool joined = co_await teams->JoinTeam(team, "team_info");
  // A call that succeeds but leaves the profile without a team is not yet a membership, so the
  // dialog stays open.
  if (!joined || MyProfileTeamId() <= 0 || !self) co_return;
  Close();
  if (ITeamDialog* behind = ITeamDialog::IfAlive(containing, containingAlive)) behind->OnNewTeamJoined(team);
}

void TeamInfoDialog::OnLeaveClicked() {
  lastAction_ = BeginLeave();
  Common::TaskExtensions::WrapErrors(lastAction_);
}

Engine::Task<void> TeamInfoDialog::BeginLeave() {
  const Engine::Ref<TeamInfoDialog> self(*this);
  GameTeamManager* teams = Teams();
  const Services::Social::Team* myTeam = teams != nullptr ? teams->MyTeamRecord() : nullptr;
  // The loaded team may have changed since the dialog opened; only the team shown here may be
  // left.
  if (myTeam == nullptr || myTeam->TeamId != CurrTeam.TeamId) co_return;
  // The role comes from the current team record rather than from the parameters, which date from
  // the opening.
  const TeamRole role = myTeam->GetRole(MyPlayerId());
  const std::string name = CurrTeam.TeamNameWithoutSuffix();
  // Watched before the first wait: the dialog behind may go during any of them.
  ITeamDialog* containing = Parameters != nullptr ? Parameters->ContainingDialog : nullptr;
  const std::optional<ITeamDialog::Token> containingAlive = ITeamDialog::WatchOf(containing);
  // A leader alone on the roster (size 1) goes on to the confirmation; from two members on, the
  // alert is shown and nothing is left.
  if (role == TeamRole::Admin && myTeam->Roster.size() >= 2) {
    // A leader with team mates hands the team over first.
    std::string header = General("abdication_required_title");
    std::string body = General("abdication_required_body", {{"teamName", name}});
    Common::TaskExtensions::WrapErrors(AlertDialog::Display(std::move(header), std::move(body), "", true));
    co_return;
  }
  std::string header = General("guild_leave_confirm_title");
  std::string body = General("guild_leave_confirm_body", {{"guildName", name}});
  const bool shouldLeave = co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, std::move(header),
                                                                std::move(body), "", "", true);
  // The player may have declined, or the dialog may have gone while the question was open.
  if (!shouldLeave || !self) co_return;
  std::string title = General("guild_leaving_loading_screen", {{"guildName", name}});
  // The overlay covers the request from start to end and is hidden before the result is looked at,
  // so a failed leave does not keep the screen blocked.
  BusyOverlayHold overlay;
  co_await overlay.Display(std::move(title), 0, 0, LoadingScreen::DefaultAsset);
  const bool left = co_await teams->LeaveTeam();
  co_await overlay.Hide();
  if (!left || !self) co_return;
  Log().Info("Successfully left guild!");
  Close();
  if (ITeamDialog* behind = ITeamDialog::IfAlive(containing, containingAlive)) behind->OnTeamLeft();
}

void TeamInfoDialog::OnEditTeamClicked() {
  // Both pointers are read before Close(), so nothing of this dialog is needed afterwards.
  ITeamDialog* containing = Parameters != nullptr ? Parameters->ContainingDialog : nullptr;
  const Services::Social::Team* full = Parameters != nullptr ? Parameters->FullTeam : nullptr;
  Close();
  Common::TaskExtensions::WrapErrors(CreateEditTeamDialog::Display(containing, full));
}

}  // namespace Vevidu::Game
