/*
 * Shows a team mate's profile and carries out one of two actions on them: handing over the
 * leadership or removing them. Display packs the member, the profile and a promise into the
 * parameters, Show copies that promise onto the dialog and fills the labels, and Close resolves
 * it. Both buttons run the same coroutine, which asks for confirmation, calls the team manager
 * under a busy overlay, reloads the page behind and closes. The dialog may go during a wait, so
 * the coroutines test a reference to it before using it again.
 */
#include "features/teams/EditTeamMemberDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/ITeamDialog.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

std::string General(std::string_view key, const Common::LocSubstitutions& subs = {}) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, key, subs);
}

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> EditTeamMemberDialog::Display(const Services::Social::TeamMember& member,
                                                 ITeamDialog* containingDialog,
                                                 const Services::Social::PlayerProfile& profile) {
  auto parameters = std::make_shared<EditTeamMemberDialogParams>();
  parameters->Member = member;
  parameters->ContainingDialog = containingDialog;
  parameters->Profile = profile;
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // Taken while the pointer is still set: the move into ShowDialog below empties it.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void EditTeamMemberDialog::Show() {
  Parameters = std::dynamic_pointer_cast<EditTeamMemberDialogParams>(BaseParameters());
  if (Parameters == nullptr) return;
  _Promise = Parameters->Promise;
  const auto& profile = Parameters->Profile;
  SetText(ScreenNameText, profile.ScreenNameWithoutSuffix());
  SetText(LevelLabel, Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(profile.XpLevel)));
  SetText(LastSeenLabel, profile.LastSeenLocalized());
  Common::TaskExtensions::WrapErrors(LoadPicture());
}

Engine::Task<void> EditTeamMemberDialog::LoadPicture() {
  const Engine::Ref<EditTeamMemberDialog> self(*this);
  // The icon of an earlier run goes first, even when no new one can be loaded, so a repeated Show
  // does not stack a second icon on it.
  if (Engine::Node* shown = _loadedProfilePic.Get()) Engine::Object::Destroy(shown);
  if (!PlayerIconHolder || Parameters == nullptr) co_return;
  Engine::Node* picture = co_await Common::UIUtils::LoadPlayerProfileIcon(Parameters->Profile, PlayerIconHolder.Get());
  // If the dialog went during the load, the reference tests false and the field is left alone.
  if (self) _loadedProfilePic = picture;
}

void EditTeamMemberDialog::OnMakeLeaderClicked() {
  lastAction_ = BeginAction(Action::MakeLeader);
  Common::TaskExtensions::WrapErrors(lastAction_);
}

void EditTeamMemberDialog::OnKickPlayerClicked() {
  lastAction_ = BeginAction(Action::Kick);
  Common::TaskExtensions::WrapErrors(lastAction_);
}

Engine::Task<void> EditTeamMemberDialog::BeginAction(Action action) {
  const Engine::Ref<EditTeamMemberDialog> self(*this);
  auto* teams = dynamic_cast<GameTeamManager*>(ServiceLocator::Teams());
  if (Parameters == nullptr || teams == nullptr) co_return;
  // This copy keeps the member and the profile alive through the waits, even after the dialog and
  // its own pointer have gone.
  const auto parameters = Parameters;
  // Watched before the first wait: the dialog behind may go during any of them.
  const std::optional<ITeamDialog::Token> behindAlive = ITeamDialog::WatchOf(parameters->ContainingDialog);
  const Services::Social::Team* team = teams->MyTeamRecord();
  const Common::LocSubstitutions subs = {{"playerName", parameters->Profile.ScreenNameWithoutSuffix()},
                                         {"teamName", team != nullptr ? team->TeamNameWithoutSuffix() : ""}};
  const bool leader = action == Action::MakeLeader;
  // Every text is made before the first wait: the compiler mishandles temporaries of a conditional inside co_await.
  std::string header = leader ? General("abdicate_header") : General("kick_player_header", subs);
  std::string body = General(leader ? "abdicate_body" : "kick_player_body", subs);
  std::string title = General(leader ? "abdicate_loading_screen" : "kick_player_loading_screen");
  const bool confirmed = co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Warning, std::move(header),
                                                              std::move(body), "", "", true);
  // Cancelling leaves the dialog open. A confirmation that arrives after the dialog has gone is
  // dropped too, so no team call is made.
  if (!confirmed || !self) co_return;
  BusyOverlayHold overlay;
  co_await overlay.Display(std::move(title), 0, 0, LoadingScreen::DefaultAsset);
  if (leader) {
    co_await teams->AbdicateLeadershipTo(parameters->Member);
  } else {
    co_await teams->KickPlayer(parameters->Member);
  }
  // The overlay comes down before the page behind reloads. That page and this dialog are checked
  // separately, since either can go while the other stays.
  co_await overlay.Hide();
  if (ITeamDialog* behind = ITeamDialog::IfAlive(parameters->ContainingDialog, behindAlive)) behind->ReloadTeam();
  if (self) Close();
}

void EditTeamMemberDialog::Close() {
  BaseDialog::Close();
  // The exchange empties the field before the result is set, so a second Close, even one made by
  // the code that was waiting, cannot resolve the promise twice.
  if (auto promise = std::exchange(_Promise, nullptr)) promise->SetResult(DidChange);
}

}  // namespace Vevidu::Game
